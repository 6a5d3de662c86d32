#pragma once

#include <windows.h>

// The print settings of "印刷設定.ini". Margins are in hundredths of a millimetre.
struct CPrnSettings {
    int marginLeft = 2500;
    int marginTop = 2500;
    int marginRight = 2500;
    int marginBottom = 2500;
    int lineNumbers = 0;  // 0 to 2
    int headerOn = 1;
    wchar_t header[MAX_PATH] = L"%f          Page：%p / %P";
};
