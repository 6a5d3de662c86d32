#include "core/CGlobal.h"

#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <string>

#include "core/CSystemCalls.h"

namespace {

const wchar_t kAppTitle[] = L"タルベルエディタ";
constexpr size_t kMessageChars = 1024;

// Removes the last folder of a path built so far: everything after the last backslash
// that stands before its final character. Without such a backslash nothing changes, so
// climbing past the root stops at the root.
void RemoveLastFolder(std::wstring& result)
{
    if (result.size() < 2) {
        return;
    }
    const size_t slash = result.find_last_of(L'\\', result.size() - 2);
    if (slash != std::wstring::npos) {
        result.resize(slash + 1);
    }
}

void CopyBounded(wchar_t* out, const std::wstring& text)
{
    const size_t count = text.size() < MAX_PATH - 1 ? text.size() : MAX_PATH - 1;
    text.copy(out, count);
    out[count] = L'\0';
}

}  // namespace

void CGlobal::GetModuleDir(wchar_t* out)
{
    if (!moduleDir_.empty()) {
        CopyBounded(out, moduleDir_);
        return;
    }
    wchar_t module[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    wchar_t drive[_MAX_DRIVE] = {};
    wchar_t dir[_MAX_DIR] = {};
    _wsplitpath_s(module, drive, _MAX_DRIVE, dir, _MAX_DIR, nullptr, 0, nullptr, 0);
    swprintf(out, MAX_PATH, L"%ls%ls", drive, dir);
}

void CGlobal::SetModuleDir(const wchar_t* folder)
{
    moduleDir_ = folder ? folder : L"";
}

wchar_t* CGlobal::GetFullPath(wchar_t* out, const wchar_t* path)
{
    std::wstring result;
    const wchar_t* rest = path;
    if (rest[0] == L'.' && rest[1] == L'\\') {
        wchar_t dir[MAX_PATH] = {};
        GetModuleDir(dir);
        result = dir;
        rest += 2;
    }
    while (*rest != L'\0') {
        if (rest[0] == L'.' && rest[1] == L'.' && rest[2] == L'\\') {
            RemoveLastFolder(result);
            rest += 3;
        } else {
            result.push_back(*rest++);
        }
    }
    CopyBounded(out, result);
    return out;
}

int CGlobal::MessageBoxFormat(HWND owner, UINT type, const wchar_t* caption, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = MessageBoxFormatV(owner, type, caption, format, args);
    va_end(args);
    return result;
}

int CGlobal::MessageBoxFormatV(HWND owner, UINT type, const wchar_t* caption, const wchar_t* format, va_list args)
{
    wchar_t text[kMessageChars] = {};
    vswprintf(text, kMessageChars, format, args);
    text[kMessageChars - 1] = L'\0';
    return CSystemCalls::Get().MessageBoxW(owner, text, caption, type);
}

int CGlobal::MessageBoxFormatA(HWND owner, UINT type, const char* caption, const char* format, ...)
{
    char text[kMessageChars] = {};
    va_list args;
    va_start(args, format);
    vsnprintf(text, kMessageChars, format, args);
    va_end(args);
    return CSystemCalls::Get().MessageBoxA(owner, text, caption, type);
}

DWORD CGlobal::ShowLastError(HWND owner)
{
    const DWORD error = ::GetLastError();
    wchar_t* text = nullptr;
    ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&text), 0,
                     nullptr);
    CSystemCalls::Get().MessageBoxW(owner, text ? text : L"", kAppTitle, MB_ICONERROR);
    if (text) {
        ::LocalFree(text);
    }
    return error;
}

std::wstring CGlobal::SystemErrorText(DWORD error)
{
    wchar_t* text = nullptr;
    ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&text), 0,
                     nullptr);
    std::wstring result = text ? text : L"";
    if (text) {
        ::LocalFree(text);
    }
    while (!result.empty() && (result.back() == L'\n' || result.back() == L'\r' || result.back() == L' ')) {
        result.pop_back();
    }
    return result;
}
