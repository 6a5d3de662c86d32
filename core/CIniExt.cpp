#include "core/CIniExt.h"

#include <cwctype>

CIniExt::CIniExt() : CIni(L"拡張子別設定.ini") {}

BasicString<wchar_t> CIniExt::GetFormatPath(const wchar_t* extension)
{
    if (extension == nullptr || extension[0] == L'\0') {
        return BasicString<wchar_t>();
    }
    wchar_t key[MAX_PATH] = {};
    for (int i = 0; i < MAX_PATH - 1 && extension[i] != L'\0'; ++i) {
        key[i] = static_cast<wchar_t>(std::towlower(extension[i]));
    }
    wchar_t path[MAX_PATH] = {};
    ::GetPrivateProfileStringW(L"拡張子", key, L"", path, MAX_PATH, GetPath());
    return BasicString<wchar_t>(path);
}
