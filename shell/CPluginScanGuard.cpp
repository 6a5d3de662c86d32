#include "shell/CPluginScanGuard.h"

#include <cwchar>
#include <string_view>
#include <utility>

#include "core/CProfileFile.h"

namespace {

constexpr wchar_t kSection[] = L"除外";
constexpr wchar_t kPathKey[] = L"パス：%d";
constexpr wchar_t kSizeKey[] = L"サイズ：%d";
constexpr wchar_t kWrittenKey[] = L"更新日時：%d";
// A mark longer than the longest path of the system is not one this program wrote.
constexpr LONGLONG kMaxMarkBytes = 32768 * sizeof(wchar_t);

std::wstring KeyOf(const wchar_t* format, size_t index)
{
    wchar_t key[32] = {};
    std::swprintf(key, 32, format, static_cast<int>(index));
    return key;
}

std::wstring ValueOf(const CProfileFile& file, const wchar_t* format, size_t index)
{
    std::wstring_view value;
    return file.Find(kSection, KeyOf(format, index), value) ? std::wstring(value) : std::wstring();
}

bool SamePath(const std::wstring& a, const std::wstring& b)
{
    return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

}  // namespace

CPluginScanGuard::CPluginScanGuard(std::wstring folder) : folder_(std::move(folder)) {}

CPluginScanGuard::~CPluginScanGuard()
{
    End();
}

bool CPluginScanGuard::StampOf(const std::wstring& path, Skipped& stamp)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return false;
    }
    const ULARGE_INTEGER size = {{data.nFileSizeLow, data.nFileSizeHigh}};
    const ULARGE_INTEGER written = {{data.ftLastWriteTime.dwLowDateTime, data.ftLastWriteTime.dwHighDateTime}};
    stamp.path = path;
    stamp.size = std::to_wstring(size.QuadPart);
    stamp.written = std::to_wstring(written.QuadPart);
    return true;
}

std::wstring CPluginScanGuard::TakeLeftMark()
{
    if (folder_.empty()) {
        return std::wstring();
    }
    bool changed = false;
    const bool listRead = ReadList(changed);
    std::wstring marked;
    const bool left = ReadLeftMark(marked);
    std::wstring named;
    Skipped stamp;
    if (left && !marked.empty() && StampOf(marked, stamp)) {
        named = marked;
        if (!Skips(marked)) {
            skipped_.push_back(stamp);
            changed = true;
        }
    }
    // The mark goes only once the list holds its library: where the list cannot be read or
    // written, the mark stays to tell the next start again, and this scan writes none over
    // it. A list that could not be read is never written over.
    const bool listed = !changed || (listRead && WriteList());
    if (left) {
        markKept_ = !listed || !::DeleteFileW(MarkPath().c_str());
    }
    return named;
}

bool CPluginScanGuard::Skips(const std::wstring& path) const
{
    for (const Skipped& entry : skipped_) {
        if (SamePath(entry.path, path)) {
            return true;
        }
    }
    return false;
}

void CPluginScanGuard::Begin(const std::wstring& path)
{
    End();
    if (folder_.empty() || markKept_) {
        return;
    }
    // Held for writing while the calls run and shared for reading alone, so that another
    // scan can neither write it nor open it as a mark left behind (ReadLeftMark does not
    // share writing).
    const HANDLE mark = ::CreateFileW(MarkPath().c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (mark == INVALID_HANDLE_VALUE) {
        return;
    }
    mark_.Reset(mark);
    const DWORD bytes = static_cast<DWORD>(path.size() * sizeof(wchar_t));
    DWORD written = 0;
    if (!::WriteFile(mark, path.data(), bytes, &written, nullptr) || written != bytes) {
        End();
    }
}

void CPluginScanGuard::End()
{
    if (!mark_) {
        return;
    }
    mark_.Reset();
    ::DeleteFileW(MarkPath().c_str());
}

bool CPluginScanGuard::ReadList(bool& dropped)
{
    skipped_.clear();
    dropped = false;
    CProfileFile file;
    if (file.Load(SkipListPath().c_str()) != CProfileFile::LoadResult::Read) {
        return false;
    }
    for (size_t n = 0;; ++n) {
        Skipped entry;
        entry.path = ValueOf(file, kPathKey, n);
        if (entry.path.empty()) {
            break;
        }
        entry.size = ValueOf(file, kSizeKey, n);
        entry.written = ValueOf(file, kWrittenKey, n);
        Skipped now;
        if (StampOf(entry.path, now) && now.size == entry.size && now.written == entry.written) {
            skipped_.push_back(entry);
        } else {
            dropped = true;
        }
    }
    return true;
}

bool CPluginScanGuard::WriteList() const
{
    const std::wstring path = SkipListPath();
    if (skipped_.empty()) {
        return ::DeleteFileW(path.c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND;
    }
    CProfileFile file;
    for (size_t n = 0; n < skipped_.size(); ++n) {
        const Skipped& entry = skipped_[n];
        if (!file.Set(kSection, KeyOf(kPathKey, n), entry.path) ||
            !file.Set(kSection, KeyOf(kSizeKey, n), entry.size) ||
            !file.Set(kSection, KeyOf(kWrittenKey, n), entry.written)) {
            return false;
        }
    }
    return file.Save(path.c_str()) == ERROR_SUCCESS;
}

bool CPluginScanGuard::ReadLeftMark(std::wstring& path) const
{
    path.clear();
    // A mark that a running scan holds for writing cannot be opened without sharing writing:
    // it is not left behind.
    const HANDLE opened = ::CreateFileW(MarkPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                        nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        return false;
    }
    const CUniqueHandle<HANDLE, &::CloseHandle> mark(opened);
    LARGE_INTEGER size = {};
    if (::GetFileSizeEx(opened, &size) && size.QuadPart > 0 && size.QuadPart <= kMaxMarkBytes) {
        std::wstring text(static_cast<size_t>(size.QuadPart) / sizeof(wchar_t), L'\0');
        const DWORD wanted = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        DWORD read = 0;
        if (::ReadFile(opened, text.data(), wanted, &read, nullptr) && read == wanted) {
            path = std::move(text);
        }
    }
    return true;
}
