#include "core/CIniExt.h"

#include <cwctype>

#include "core/CProfileCalls.h"
#include "core/CProfileSection.h"

namespace {

constexpr wchar_t kSwitchSection[] = L"拡張子設定";

}  // namespace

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
    CProfileCalls::Get().GetPrivateProfileStringW(L"拡張子", key, L"", path, MAX_PATH, GetPath());
    return BasicString<wchar_t>(path);
}

void CIniExt::ReadSwitches(int& apply, int& readFormat, int& initOnFormat)
{
    const CProfileSection stored(kSwitchSection, GetPath());
    const auto flag = [&](const wchar_t* key, int defaultValue) {
        return stored.ReadInt(key, defaultValue) != 0 ? 1 : 0;
    };
    apply = flag(L"適用する", 1);
    readFormat = flag(L"書式設定を読込", 0);
    initOnFormat = flag(L"書式設定時、初期化", 1);
}
