#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "core/CUniqueHandle.h"

// Keeps a plug-in that ends the process while the start-up scan calls it from ending every
// start. While a library is loaded, asked for its texts and unloaded, a mark file beside the
// program's settings names it; the mark is removed when the library is unloaded again. A
// start that finds a mark left behind knows that the library named there ended an earlier
// start: the library goes on the list of skipped libraries with its size and last-write
// time, and the scans pass it over until the file is replaced. A fault inside a plug-in's
// call is not caught: a foreign library's stack cannot be unwound safely from outside, so
// the start that follows the crash is the one that recovers.
//
// None of this may stop a scan: where the mark cannot be written, the scan runs without it.
class CPluginScanGuard {
public:
    // The mark: the full path of the library being called (raw UTF-16LE, no byte-order mark,
    // no terminator), held open for writing while the calls run, so that a scan of another
    // copy of the program in the same folder never takes it for a mark left behind.
    static constexpr wchar_t kMarkFileName[] = L"プラグイン読込中.ini";
    // The skipped libraries: section "除外", keys "パス：n", "サイズ：n" and "更新日時：n"
    // (the last-write time in 100-nanosecond units) from n = 0; no file while the list is
    // empty.
    static constexpr wchar_t kSkipFileName[] = L"除外プラグイン.ini";

    // folder: where the mark and the list lie, ending with a backslash; empty: no mark and no
    // list at all.
    explicit CPluginScanGuard(std::wstring folder);
    // Removes a mark that is still held.
    ~CPluginScanGuard();
    CPluginScanGuard(const CPluginScanGuard&) = delete;
    CPluginScanGuard& operator=(const CPluginScanGuard&) = delete;

    // Reads the list, dropping the libraries replaced or removed since they went on it, and
    // takes a mark left behind by a start that ended while it called a library: that library
    // goes on the list. Returns the path of the library the left mark names while it is still
    // there, else an empty text. A mark held by a running scan is not looked at.
    std::wstring TakeLeftMark();
    // Whether the library is on the list (TakeLeftMark has read it).
    bool Skips(const std::wstring& path) const;

    // Writes the mark naming the library; nothing when it cannot be written or a mark left
    // behind had to stay.
    void Begin(const std::wstring& path);
    // Removes the mark that Begin wrote.
    void End();

    std::wstring MarkPath() const { return folder_ + kMarkFileName; }
    std::wstring SkipListPath() const { return folder_ + kSkipFileName; }

private:
    // A skipped library as the list keeps it: its path, its size and its last-write time,
    // each as the list's text.
    struct Skipped {
        std::wstring path;
        std::wstring size;
        std::wstring written;
    };

    // The size and last-write time of the file as the list writes them; false when the file
    // is not there.
    static bool StampOf(const std::wstring& path, Skipped& stamp);
    // Reads the list, keeping the libraries that are still as they were put on it (dropped
    // tells whether one was not); false when the file is there but cannot be read.
    bool ReadList(bool& dropped);
    // Writes the list, or removes its file when the list is empty; true when done.
    bool WriteList() const;
    // Reads a mark left behind; false when there is none or a running scan holds it.
    bool ReadLeftMark(std::wstring& path) const;

    std::wstring folder_;
    std::vector<Skipped> skipped_;
    CUniqueHandle<HANDLE, &::CloseHandle> mark_;
    // A mark left behind stays for the next start: no mark of this scan takes its place.
    bool markKept_ = false;
};
