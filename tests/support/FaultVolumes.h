#pragma once

#include <windows.h>

#include <string>

// Faults that a test cannot make from inside Wine: tools/test prepares them where the machine
// lets it (a small volume that a test fills, a volume mounted read-only) and names their
// folders in the environment. Each function gives the folder as a Windows path ending with a
// backslash, or an empty one when the harness could not make it; such a test then skips.

// A small volume of its own that a test may fill (TARVEL_SMALL_VOLUME).
std::wstring SmallVolumeFolder();
// A volume mounted read-only that holds the file "既存.txt" with the bytes "old\r\n"
// (TARVEL_READONLY_VOLUME).
std::wstring ReadOnlyVolumeFolder();

// Fills the volume of a folder with one file until nothing more fits; the file goes when the
// object goes, and the volume has room again.
class VolumeFiller {
public:
    explicit VolumeFiller(const std::wstring& folder);
    ~VolumeFiller();
    VolumeFiller(const VolumeFiller&) = delete;
    VolumeFiller& operator=(const VolumeFiller&) = delete;

    // Whether the volume is full now (a write of one more byte failed for lack of room).
    bool Full() const { return full_; }

private:
    std::wstring path_;
    bool full_ = false;
};

// Makes nested folders under base (which ends with a backslash) until their path holds at
// least length units, and returns that folder, ending with a backslash.
std::wstring MakeLongFolder(const std::wstring& base, size_t length);
