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

void WriteText(const wchar_t* format, int index, const wchar_t* value, const wchar_t* path)
{
    wchar_t key[32] = {};
    swprintf(key, 32, format, index);
    ::WritePrivateProfileStringW(kSection, key, value, path);
}

void SetEntry(CSignTable& table, int index, const wchar_t* title, const wchar_t* function, const wchar_t* content)
{
    wcsncpy(table.titles[index], title, CSignTable::kTitleSize - 1);
    wcsncpy(table.functions[index], function, CSignTable::kTitleSize - 1);
    table.contents[index] = BasicString<wchar_t>(content);
}

// Line ends of a content are stored as the two characters backslash and n.
constexpr wchar_t kSignatureContent[] =
    L"//---------------------------------------------//\\n// 名　前：\\n// メール：\\n// ＵＲＬ：\\n"
    L"//---------------------------------------------//\\n";
constexpr wchar_t kFunctionContent[] = L"//\\n//  関数: ()\\n//\\n//  目的: 。\\n//\\n//  コメント:\\n//\\n";
constexpr wchar_t kMacroContent[] = L".\\surface\\署名.mac";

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

int CIniSign::WriteDefaults(CSignTable& table)
{
    if (::GetFileAttributesW(GetPath()) != INVALID_FILE_ATTRIBUTES) {
        return 0;
    }
    SetEntry(table, 0, L"署名(&S)", L"署名", kSignatureContent);
    SetEntry(table, 1, L"関数(&F)", L"関数", kFunctionContent);
    SetEntry(table, 50, L"マクロによる署名(&M)", L"M署名", kMacroContent);
    for (int i = 0; i < CSignTable::kEntries; ++i) {
        WriteText(L"タイトル：%d", i, table.titles[i], GetPath());
        WriteText(L"ファンクション：%d", i, table.functions[i], GetPath());
        WriteText(L"内容：%d", i, table.contents[i].c_str(), GetPath());
    }
    return 1;
}
