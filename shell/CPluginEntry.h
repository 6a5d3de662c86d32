#pragma once

#include <string>
#include <vector>

#include "shell/CPluginFunction.h"

// One item of the plug-in menu: its caption, the library that carries it and the one to five
// functions that choosing it calls in order.
struct CPluginEntry {
    static constexpr int kTextSize = 260;

    wchar_t caption[kTextSize] = {};
    // The library, whole: a path cut to a buffer would load another library.
    std::wstring libraryPath;
    std::vector<CPluginFunction> functions;
};
