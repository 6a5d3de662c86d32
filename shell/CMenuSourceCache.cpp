#include "shell/CMenuSourceCache.h"

#include "core/CProfileCalls.h"

CMenuSourceCache::CMenuSourceCache() : signatures_(std::make_unique<CSignTable>()) {}

bool CMenuSourceCache::FileStamp::operator==(const FileStamp& other) const
{
    return path == other.path && exists == other.exists && ::CompareFileTime(&written, &other.written) == 0 &&
           size == other.size;
}

CMenuSourceCache::FileStamp CMenuSourceCache::StampOf(const wchar_t* path)
{
    FileStamp stamp;
    stamp.path = path;
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (CProfileCalls::Get().GetFileAttributesExW(path, &data)) {
        stamp.exists = true;
        stamp.written = data.ftLastWriteTime;
        stamp.size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    }
    return stamp;
}

void CMenuSourceCache::Refresh(HACCEL& accelerators)
{
    CIniAccel accelFile;
    CIniSign signFile;
    Refresh(accelerators, accelFile, signFile);
}

void CMenuSourceCache::Refresh(HACCEL& accelerators, CIniAccel& accelFile, CIniSign& signFile)
{
    const bool unchanged = read_ && StampOf(accelFile.GetPath()) == accelFile_ &&
                           StampOf(signFile.GetPath()) == signFile_;
    if (unchanged) {
        if (!accelerators) {
            accelerators = accelerators_.CreateHandle();
        }
        return;
    }
    accelerators_ = CAccelTable();
    accelFile.LoadAccelerators(accelerators_, accelerators);
    signatures_ = std::make_unique<CSignTable>();
    signFile.Read(*signatures_);
    signFile.WriteDefaults(*signatures_);
    // Taken after the defaults were written, so that writing them is not taken for a change.
    accelFile_ = StampOf(accelFile.GetPath());
    signFile_ = StampOf(signFile.GetPath());
    read_ = true;
}
