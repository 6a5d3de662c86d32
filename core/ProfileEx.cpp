#include "core/ProfileEx.h"

#include <windows.h>

#include <cstring>
#include <cwchar>
#include <new>
#include <string_view>

#include "core/CSystemCalls.h"
#include "core/MemoryError.h"

namespace {

constexpr MemoryErrorCode kMemoryWrite = 3126;
constexpr MemoryErrorCode kMemoryWholeFile = 3127;

constexpr wchar_t kByteOrderMark = 0xFEFF;
constexpr wchar_t kKeySeparator = L'>';

// Settings files are small; anything near the 32-bit limit is not one of ours.
constexpr LONGLONG kMaxFileBytes = 0x7FFFFFF0;

using Line = std::wstring_view;

// Splits a text into lines ending at CR LF, a lone CR or a lone LF. Every unit, NULs included,
// belongs to a line, so a damaged file is walked like any other.
class LineWalker {
public:
    explicit LineWalker(Line text) : rest_(text) {}

    bool Next(Line& line)
    {
        if (rest_.empty()) {
            return false;
        }
        const size_t end = rest_.find_first_of(L"\r\n");
        if (end == Line::npos) {
            line = rest_;
            rest_ = {};
            return true;
        }
        line = rest_.substr(0, end);
        size_t next = end + 1;
        if (rest_[end] == L'\r' && next < rest_.size() && rest_[next] == L'\n') {
            ++next;
        }
        rest_.remove_prefix(next);
        return true;
    }

private:
    Line rest_;
};

Line SkipBlanks(Line line)
{
    const size_t start = line.find_first_not_of(L" \t");
    return start == Line::npos ? Line{} : line.substr(start);
}

bool StartsWith(Line line, Line prefix)
{
    return line.size() >= prefix.size() && line.compare(0, prefix.size(), prefix) == 0;
}

// A section header is "[" name "]" at the start of the (unindented) line; what follows the
// "]" does not matter.
bool IsSectionHeader(Line line, Line section)
{
    return line.size() >= section.size() + 2 && line[0] == L'[' && line.compare(1, section.size(), section) == 0 &&
           line[section.size() + 1] == L']';
}

bool IsKeyLine(Line line, Line key)
{
    return line.size() > key.size() && line[key.size()] == kKeySeparator && StartsWith(line, key) &&
           key.find(kKeySeparator) == Line::npos;
}

// Calls visit(line) for each unindented line of the first section of that name, up to the
// next section header; visit returns false to stop.
template <class Visit>
void WalkSection(Line text, Line section, Visit visit)
{
    LineWalker walker(text);
    Line line;
    bool inside = false;
    while (walker.Next(line)) {
        line = SkipBlanks(line);
        if (!inside) {
            inside = IsSectionHeader(line, section);
            continue;
        }
        if (!line.empty() && line[0] == L'[') {
            return;
        }
        if (!visit(line)) {
            return;
        }
    }
}

bool FindValue(Line text, Line section, Line key, Line& value)
{
    bool found = false;
    WalkSection(text, section, [&](Line line) {
        if (IsKeyLine(line, key)) {
            value = line.substr(key.size() + 1);
            found = true;
        }
        return !found;
    });
    return found;
}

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

bool HasLineBreak(Line text)
{
    return text.find_first_of(L"\r\n") != Line::npos;
}

// The old file is read whole before anything is written: a failure here leaves the file as
// it is. A missing file is an empty one.
struct OldFile {
    std::unique_ptr<wchar_t[]> text;
    int length = 0;
};

bool ReadOldFile(OldFile& old, const wchar_t* path)
{
    old.length = ReadWholeFile(old.text, path);
    return old.length >= 0;
}

void AppendEntry(std::wstring& out, bool inSection, Line section, Line key, Line value)
{
    if (!inSection) {
        out.append(L"[").append(section).append(L"]\r\n");
    }
    out.append(key).append(1, kKeySeparator).append(value).append(L"\r\n");
}

void BuildNewFile(std::wstring& out, Line old, Line section, Line key, Line value)
{
    const std::wstring sectionLine = L"[" + std::wstring(section) + L"]";
    out.push_back(kByteOrderMark);
    bool inside = false;
    bool written = false;
    LineWalker walker(old);
    Line raw;
    while (walker.Next(raw)) {
        const Line line = SkipBlanks(raw);
        if (line.empty()) {
            continue;
        }
        if (!written && !inside) {
            inside = StartsWith(line, sectionLine);
        } else if (!written && line[0] == L'[') {
            AppendEntry(out, true, section, key, value);
            written = true;
        } else if (!written && IsKeyLine(line, key)) {
            AppendEntry(out, true, section, key, value);
            written = true;
            continue;
        }
        out.append(raw);
        out.append(L"\r\n");
    }
    if (!written) {
        AppendEntry(out, inside, section, key, value);
    }
}

void ReportWriteFailure(DWORD error)
{
    if (error != ERROR_SHARING_VIOLATION) {
        CSystemCalls::Get().MessageBoxW(nullptr, L"エラー：編集中.ini オープンに失敗しました", L"タルベルエディタ",
                                        MB_OK);
    }
}

std::wstring FolderOf(const wchar_t* path)
{
    const Line full(path);
    const size_t slash = full.find_last_of(L"\\/");
    return slash == Line::npos ? std::wstring(L".") : std::wstring(full.substr(0, slash + 1));
}

bool WriteAll(HANDLE file, const std::wstring& content)
{
    const char* bytes = reinterpret_cast<const char*>(content.data());
    size_t remaining = content.size() * sizeof(wchar_t);
    while (remaining > 0) {
        const DWORD chunk = remaining > 0x100000 ? 0x100000 : static_cast<DWORD>(remaining);
        DWORD written = 0;
        if (!::WriteFile(file, bytes, chunk, &written, nullptr) || written != chunk) {
            return false;
        }
        bytes += chunk;
        remaining -= chunk;
    }
    return true;
}

// Writes content to a fresh file beside path and moves it over path in one step.
bool ReplaceFile(const wchar_t* path, const std::wstring& content)
{
    // Moving a file over a read-only one would succeed on some systems; the user's
    // protection stands, as it does when the file is opened for writing.
    const DWORD attributes = ::GetFileAttributesW(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        ReportWriteFailure(ERROR_ACCESS_DENIED);
        return false;
    }
    wchar_t temp[MAX_PATH] = {};
    if (!::GetTempFileNameW(FolderOf(path).c_str(), L"ini", 0, temp)) {
        ReportWriteFailure(::GetLastError());
        return false;
    }
    HANDLE file = ::CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ReportWriteFailure(::GetLastError());
        ::DeleteFileW(temp);
        return false;
    }
    const bool wrote = WriteAll(file, content);
    DWORD error = wrote ? ERROR_SUCCESS : ::GetLastError();
    const bool closed = ::CloseHandle(file) != 0;
    if (wrote && !closed) {
        error = ::GetLastError();
    }
    if (!wrote || !closed || !::MoveFileExW(temp, path, MOVEFILE_REPLACE_EXISTING)) {
        if (error == ERROR_SUCCESS) {
            error = ::GetLastError();
        }
        ::DeleteFileW(temp);
        ReportWriteFailure(error);
        return false;
    }
    return true;
}

}  // namespace

int ReadWholeFile(std::unique_ptr<wchar_t[]>& text, const wchar_t* path)
{
    text.reset();
    HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            text.reset(new (std::nothrow) wchar_t[1]{});
            if (!text) {
                ShowMemoryError(nullptr, kMemoryWholeFile);
                return kReadWholeFileFailed;
            }
            return 0;
        }
        return error == ERROR_SHARING_VIOLATION ? kReadWholeFileShared : kReadWholeFileFailed;
    }
    LARGE_INTEGER size = {};
    if (!::GetFileSizeEx(file, &size) || size.QuadPart > kMaxFileBytes) {
        ::CloseHandle(file);
        return kReadWholeFileFailed;
    }
    const size_t bytes = static_cast<size_t>(size.QuadPart);
    text.reset(new (std::nothrow) wchar_t[bytes / 2 + 1]);
    if (!text) {
        ::CloseHandle(file);
        ShowMemoryError(nullptr, kMemoryWholeFile);
        return kReadWholeFileFailed;
    }
    char* buffer = reinterpret_cast<char*>(text.get());
    size_t total = 0;
    while (total < bytes) {
        DWORD read = 0;
        const DWORD want = static_cast<DWORD>(bytes - total);
        if (!::ReadFile(file, buffer + total, want, &read, nullptr)) {
            ::CloseHandle(file);
            text.reset();
            return kReadWholeFileFailed;
        }
        if (read == 0) {
            break;  // the file shrank while it was read
        }
        total += read;
    }
    ::CloseHandle(file);
    size_t units = total / 2;
    if (units > 0 && text[0] == kByteOrderMark) {
        std::memmove(text.get(), text.get() + 1, (units - 1) * sizeof(wchar_t));
        --units;
    }
    text[units] = L'\0';
    return static_cast<int>(units);
}

ProfileLookup ReadProfileValue(const wchar_t* section, const wchar_t* key, std::wstring& value, const wchar_t* path)
{
    std::unique_ptr<wchar_t[]> text;
    const int length = ReadWholeFile(text, path);
    if (length < 0) {
        return ProfileLookup::Failed;
    }
    Line found;
    if (!FindValue(Line(text.get(), length), ViewOf(section), ViewOf(key), found)) {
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
    std::unique_ptr<wchar_t[]> text;
    const int length = ReadWholeFile(text, path);
    Line value;
    if (length < 0 || !FindValue(Line(text.get(), length), ViewOf(section), ViewOf(key), value)) {
        value = ViewOf(defaultValue);
    }
    return CopyOut(value, out, outSize);
}

int GetProfileIntEx(const wchar_t* section, const wchar_t* key, int defaultValue, const wchar_t* path)
{
    std::unique_ptr<wchar_t[]> text;
    const int length = ReadWholeFile(text, path);
    Line value;
    if (length < 0 || !FindValue(Line(text.get(), length), ViewOf(section), ViewOf(key), value)) {
        return defaultValue;
    }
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
    std::unique_ptr<wchar_t[]> text;
    const int length = ReadWholeFile(text, path);
    if (length <= 0) {
        return 0;
    }
    size_t placed = 0;
    const size_t size = static_cast<size_t>(outSize);
    WalkSection(Line(text.get(), length), ViewOf(section), [&](Line line) {
        const size_t separator = line.find(kKeySeparator);
        if (separator == Line::npos || separator == 0) {
            return true;
        }
        // A name, its NUL and the list's final NUL must fit whole: a cut name is another key.
        if (placed + separator + 2 > size) {
            return false;
        }
        line.copy(out + placed, separator);
        placed += separator;
        out[placed++] = L'\0';
        out[placed] = L'\0';
        return true;
    });
    return static_cast<int>(placed);
}

void WriteProfileEntry(std::wstring& stream, int inSection, const wchar_t* section, const wchar_t* key,
                       const wchar_t* value)
{
    AppendEntry(stream, inSection != 0, ViewOf(section), ViewOf(key), ViewOf(value));
}

int WriteProfileStringEx(const wchar_t* section, const wchar_t* key, const wchar_t* value, const wchar_t* path)
{
    const Line sectionText = ViewOf(section);
    const Line keyText = ViewOf(key);
    if (HasLineBreak(sectionText) || HasLineBreak(keyText) || HasLineBreak(ViewOf(value)) ||
        keyText.find(kKeySeparator) != Line::npos) {
        return 0;
    }
    OldFile old;
    if (!ReadOldFile(old, path)) {
        return 0;
    }
    std::wstring content;
    try {
        content.reserve(static_cast<size_t>(old.length) + sectionText.size() + keyText.size() +
                        ViewOf(value).size() + 16);
        BuildNewFile(content, Line(old.text.get(), old.length), sectionText, keyText, ViewOf(value));
    } catch (const std::bad_alloc&) {
        ShowMemoryError(nullptr, kMemoryWrite);
        return 0;
    }
    old.text.reset();
    return ReplaceFile(path, content) ? 1 : 0;
}
