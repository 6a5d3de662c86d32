#pragma once

#include <cstdint>

// One function that a plug-in menu text names: the library's export and whether it opens a
// dialog (the extension "dlg").
struct CPluginFunction {
    static constexpr int kNameSize = 260;

    char name[kNameSize] = {};
    uint32_t isDialog = 0;
};
