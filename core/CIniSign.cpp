#include "core/CIniSign.h"

#include <cwchar>
#include <string>

#include "core/CSignTable.h"

namespace {

constexpr wchar_t kSection[] = L"署名";

void ReadText(const wchar_t* format, int index, wchar_t* out, int size, const wchar_t* path)
{
    wchar_t key[32] = {};
    swprintf(key, 32, format, index);
    ::GetPrivateProfileStringW(kSection, key, L"", out, static_cast<DWORD>(size), path);
}

}  // namespace

CIniSign::CIniSign() : CIni(L"署名.ini") {}

void CIniSign::Read(CSignTable& table)
{
    std::wstring content(CSignTable::kContentSize, L'\0');
    for (int i = 0; i < CSignTable::kEntries; ++i) {
        ReadText(L"タイトル：%d", i, table.titles[i], CSignTable::kTitleSize, GetPath());
        ReadText(L"ファンクション：%d", i, table.functions[i], CSignTable::kTitleSize, GetPath());
        ReadText(L"内容：%d", i, content.data(), CSignTable::kContentSize, GetPath());
        table.contents[i] = BasicString<wchar_t>(content.c_str());
    }
}
