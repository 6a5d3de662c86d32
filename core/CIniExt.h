#pragma once

#include "core/BasicString.h"
#include "core/CIni.h"

// The extension lookup of "拡張子別設定.ini": section "拡張子" maps a lower-case extension
// without its dot to the path of a format file.
class CIniExt : public CIni {
public:
    CIniExt();  // "拡張子別設定.ini" in the program folder

    // The format-file path for an extension (any letter case, without its dot); empty when
    // none. The caller resolves a ".\" or "..\" path.
    BasicString<wchar_t> GetFormatPath(const wchar_t* extension);
};
