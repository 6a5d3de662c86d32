#pragma once

#include "core/CIni.h"

struct CPrnSettings;

// The print settings in section "印刷設定" of "印刷設定.ini" (Windows profile format).
class CIniPrn : public CIni {
public:
    CIniPrn();  // "印刷設定.ini" in the program folder
    using CIni::Read;
    using CIni::Write;

    void Read(CPrnSettings& settings);
    // Clamps the four margins of the record and writes them; the print dialogs write the
    // other keys.
    void Write(CPrnSettings& settings);
};
