#pragma once

#include "core/BasicString.h"
#include "core/CIni.h"

// The extension lookup of "拡張子別設定.ini": section "拡張子" maps a lower-case extension
// without its dot to the path of a format file; section "拡張子設定" holds the three
// per-extension switches.
class CIniExt : public CIni {
public:
    CIniExt();  // "拡張子別設定.ini" in the program folder

    // The format-file path for an extension (any letter case, without its dot); empty when
    // none. The caller resolves a ".\" or "..\" path.
    BasicString<wchar_t> GetFormatPath(const wchar_t* extension);

    // The switches "適用する" (default 1), "書式設定を読込" (default 0) and "書式設定時、初期化"
    // (default 1), each 1 when stored non-zero, else 0.
    void ReadSwitches(int& apply, int& readFormat, int& initOnFormat);
};
