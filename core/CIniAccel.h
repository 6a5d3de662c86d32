#pragma once

#include "core/CIni.h"

class CAccelTable;

// The key bindings in section "アクセラレータ" of "書式設定.ini": "Cmd：n", "Key：n" and
// "Virt：n" for entries 0 to 299; the first entry whose command is 0 ends the list.
class CIniAccel : public CIni {
public:
    CIniAccel();  // "書式設定.ini" in the program folder
    using CIni::Read;
    using CIni::Write;

    // Empties the table and adds the bindings of the file in order.
    void Read(CAccelTable& table);
    // Writes the bindings followed by one all-zero entry that ends the list (none after a
    // full table).
    void Write(const CAccelTable& table);
};
