#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "core/CAccelTable.h"
#include "core/CIniAccel.h"
#include "core/CIniSign.h"
#include "core/CSignTable.h"

// The key assignments and the signatures that the menus show, read from their files once and
// read again only when a file changed on disk (saved by the settings or by hand), appeared or
// went away, or the files are looked for in another folder.
class CMenuSourceCache {
public:
    CMenuSourceCache();

    // Brings the tables up to the files; when the files were read again, or accelerators has
    // no handle, the handle is made again from the key assignments.
    void Refresh(HACCEL& accelerators);
    // The same with the files where the given ones point.
    void Refresh(HACCEL& accelerators, CIniAccel& accelFile, CIniSign& signFile);

    CAccelTable& Accelerators() { return accelerators_; }
    const CSignTable& Signatures() const { return *signatures_; }

private:
    // What tells a file's contents apart without reading it.
    struct FileStamp {
        std::wstring path;
        bool exists = false;
        FILETIME written = {};
        ULONGLONG size = 0;

        bool operator==(const FileStamp& other) const;
    };
    static FileStamp StampOf(const wchar_t* path);

    bool read_ = false;
    FileStamp accelFile_;
    FileStamp signFile_;
    CAccelTable accelerators_;
    std::unique_ptr<CSignTable> signatures_;
};
