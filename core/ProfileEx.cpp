#include "core/ProfileEx.h"

#include <windows.h>

#include <cstring>
#include <cwchar>
#include <new>
#include <string_view>

#include "core/CProfileCalls.h"
#include "core/CProfileFile.h"
#include "core/CUniqueHandle.h"
#include "core/MemoryError.h"

namespace {

constexpr MemoryErrorCode kMemoryWholeFile = 3127;

constexpr wchar_t kByteOrderMark = 0xFEFF;
constexpr wchar_t kKeySeparator = L'>';

// Settings files are small; anything near the 32-bit limit is not one of ours.
constexpr LONGLONG kMaxFileBytes = 0x7FFFFFF0;

using Line = std::wstring_view;
using FileHandle = CUniqueHandle<HANDLE, &::CloseHandle>;

// Copies text cut to outSize - 1 units and ends it with two NULs where they fit.
int CopyOut(Line text, wchar_t* out, int outSize)
{
    if (outSize <= 0) {
        return 0;
    }
    const size_t count = text.size() < static_cast<size_t>(outSize - 1) ? text.size() : outSize - 1;
    text.copy(out, count);
    out[count] = L'\0';
    if (count + 1 < static_cast<size_t>(outSize)) {
        out[count + 1] = L'\0';
    }
    return static_cast<int>(count);
}

Line ViewOf(const wchar_t* text)
{
    return text ? Line(text) : Line{};
}

// The value of a key, read through one whole-file read; false when the file could not be
// read or the section or key is missing.
bool LookUp(const wchar_t* section, const wchar_t* key, const wchar_t* path, CProfileFile& file, Line& value)
{
    return file.Load(path) == CProfileFile::LoadResult::Read && file.Find(ViewOf(section), ViewOf(key), value);
}

// OpenWholeFile results besides the two failures of ReadWholeFile.
constexpr int kWholeFileOpen = 0;
constexpr int kWholeFileMissing = 1;

// Opens path for its whole read through the profile calls and learns its size in bytes:
// kWholeFileOpen, kWholeFileMissing (file then stays empty), kReadWholeFileShared or
// kReadWholeFileFailed.
int OpenWholeFile(const wchar_t* path, FileHandle& file, size_t& bytes)
{
    const HANDLE opened = CProfileCalls::Get().OpenForReading(path);
    if (opened == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            return kWholeFileMissing;
        }
        return error == ERROR_SHARING_VIOLATION ? kReadWholeFileShared : kReadWholeFileFailed;
    }
    file.Reset(opened);
    LARGE_INTEGER size = {};
    if (!::GetFileSizeEx(opened, &size) || size.QuadPart > kMaxFileBytes) {
        return kReadWholeFileFailed;
    }
    bytes = static_cast<size_t>(size.QuadPart);
    return kWholeFileOpen;
}

// Reads at most bytes bytes of the open file into buffer; false on a read error. total is what
// was read: less than bytes when the file shrank while it was read.
bool ReadOpenFile(HANDLE file, char* buffer, size_t bytes, size_t& total)
{
    total = 0;
    while (total < bytes) {
        DWORD read = 0;
        if (!::ReadFile(file, buffer + total, static_cast<DWORD>(bytes - total), &read, nullptr)) {
            return false;
        }
        if (read == 0) {
            break;
        }
        total += read;
    }
    return true;
}

}  // namespace

int ReadWholeFile(std::unique_ptr<wchar_t[]>& text, const wchar_t* path)
{
    text.reset();
    FileHandle file;
    size_t bytes = 0;
    const int opened = OpenWholeFile(path, file, bytes);
    if (opened != kWholeFileOpen && opened != kWholeFileMissing) {
        return opened;
    }
    text.reset(new (std::nothrow) wchar_t[bytes / 2 + 1]);
    if (!text) {
        ShowMemoryError(nullptr, kMemoryWholeFile);
        return kReadWholeFileFailed;
    }
    size_t total = 0;
    if (!ReadOpenFile(file.Get(), reinterpret_cast<char*>(text.get()), bytes, total)) {
        text.reset();
        return kReadWholeFileFailed;
    }
    size_t units = total / 2;
    if (units > 0 && text[0] == kByteOrderMark) {
        std::memmove(text.get(), text.get() + 1, (units - 1) * sizeof(wchar_t));
        --units;
    }
    text[units] = L'\0';
    return static_cast<int>(units);
}

int ReadWholeBytes(std::string& bytes, const wchar_t* path)
{
    bytes.clear();
    FileHandle file;
    size_t size = 0;
    const int opened = OpenWholeFile(path, file, size);
    if (opened == kWholeFileMissing) {
        return 0;
    }
    if (opened != kWholeFileOpen) {
        return opened;
    }
    try {
        bytes.resize(size);
    } catch (const std::bad_alloc&) {
        ShowMemoryError(nullptr, kMemoryWholeFile);
        return kReadWholeFileFailed;
    }
    size_t total = 0;
    // A file that changed size while it was read was not read whole.
    if (!ReadOpenFile(file.Get(), bytes.data(), size, total) || total != size) {
        bytes.clear();
        return kReadWholeFileFailed;
    }
    return static_cast<int>(size);
}

ProfileLookup ReadProfileValue(const wchar_t* section, const wchar_t* key, std::wstring& value, const wchar_t* path)
{
    CProfileFile file;
    if (file.Load(path) != CProfileFile::LoadResult::Read) {
        return ProfileLookup::Failed;
    }
    Line found;
    if (!file.Find(ViewOf(section), ViewOf(key), found)) {
        return ProfileLookup::Missing;
    }
    try {
        value.assign(found);
    } catch (const std::bad_alloc&) {
        ShowMemoryError(nullptr, kMemoryWholeFile);
        return ProfileLookup::Failed;
    }
    return ProfileLookup::Found;
}

int GetProfileStringEx(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue, wchar_t* out,
                       int outSize, const wchar_t* path)
{
    CProfileFile file;
    Line value;
    if (!LookUp(section, key, path, file, value)) {
        value = ViewOf(defaultValue);
    }
    return CopyOut(value, out, outSize);
}

int GetProfileIntEx(const wchar_t* section, const wchar_t* key, int defaultValue, const wchar_t* path)
{
    CProfileFile file;
    Line value;
    if (!LookUp(section, key, path, file, value)) {
        return defaultValue;
    }
    return ProfileIntOf(value);
}

int ProfileIntOf(std::wstring_view value)
{
    // At most the first ten units of the stored text count, as they always have.
    wchar_t number[11] = {};
    CopyOut(value, number, 11);
    // wcstol saturates instead of overflowing; long is 32 bits here.
    return static_cast<int>(std::wcstol(number, nullptr, 10));
}

int GetProfileKeysEx(const wchar_t* section, wchar_t* out, int outSize, const wchar_t* path)
{
    if (outSize <= 0) {
        return 0;
    }
    out[0] = L'\0';
    if (outSize > 1) {
        out[1] = L'\0';
    }
    CProfileFile file;
    if (file.Load(path) != CProfileFile::LoadResult::Read) {
        return 0;
    }
    size_t placed = 0;
    const size_t size = static_cast<size_t>(outSize);
    for (const Line name : file.Keys(ViewOf(section))) {
        // A name, its NUL and the list's final NUL must fit whole: a cut name is another key.
        if (placed + name.size() + 2 > size) {
            break;
        }
        name.copy(out + placed, name.size());
        placed += name.size();
        out[placed++] = L'\0';
        out[placed] = L'\0';
    }
    return static_cast<int>(placed);
}

void WriteProfileEntry(std::wstring& stream, int inSection, const wchar_t* section, const wchar_t* key,
                       const wchar_t* value)
{
    if (!inSection) {
        stream.append(L"[").append(ViewOf(section)).append(L"]\r\n");
    }
    stream.append(ViewOf(key)).append(1, kKeySeparator).append(ViewOf(value)).append(L"\r\n");
}

int WriteProfileStringEx(const wchar_t* section, const wchar_t* key, const wchar_t* value, const wchar_t* path)
{
    CProfileFile file;
    // The old file is read whole before anything is written: a file that cannot be read is
    // not replaced by one that lost its other lines.
    if (file.Load(path) != CProfileFile::LoadResult::Read) {
        return 0;
    }
    if (!file.Set(ViewOf(section), ViewOf(key), ViewOf(value))) {
        return 0;
    }
    return file.Write(path) ? 1 : 0;
}
