#pragma once

#include "core/CIni.h"

class CEnvSettings;

// The environment settings in section "環境設定" of "環境設定.ini" in the program folder, in
// the program's own profile format, so that histories in any script survive.
class CIniEnv : public CIni {
public:
    CIniEnv();  // "環境設定.ini" in the program folder
    using CIni::Read;
    using CIni::Write;

    // Fills every field from one read of the file, with defaults for missing keys and values
    // brought into their ranges. A file that exists but cannot be read (held by another
    // process, unreadable) gives every default and marks the record, so that it is not
    // written back.
    void Read(CEnvSettings& settings);

    // Writes every field: the file is read once, every key set in memory and the file
    // replaced once. Returns false, writing nothing, for a record read from an unreadable
    // file or a file that cannot be read now; false after the one box of a failed write.
    bool Write(const CEnvSettings& settings);
};
