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

    // Fills the table from the file; when the file binds no key, the 55 default bindings
    // are added and written to it. Then the accelerator table in accelerators (destroyed
    // first when there is one) is made again from the bindings. 1.
    int LoadAccelerators(CAccelTable& table, HACCEL& accelerators);
    // Adds the default bindings to the table and writes it to the file; 1.
    int WriteDefaults(CAccelTable& table);
};
