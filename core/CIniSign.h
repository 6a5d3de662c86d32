#pragma once

#include "core/CIni.h"

struct CSignTable;

// The signature and macro-file table in section "署名" of "署名.ini": "タイトル：n",
// "ファンクション：n" and "内容：n" for entries 0 to 99.
class CIniSign : public CIni {
public:
    CIniSign();  // "署名.ini" in the program folder
    using CIni::Read;

    void Read(CSignTable& table);
    // When the file does not exist: fills entries 0, 1 and 50 of the table with the three
    // default signatures and writes all 100 entries; 1 written, 0 the file already exists.
    int WriteDefaults(CSignTable& table);
};
