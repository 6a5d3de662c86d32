#include "core/CIniSign.h"

#include <cwchar>
#include <string>

#include "core/CProfileCalls.h"
#include "core/CProfileSection.h"
#include "core/CSignTable.h"

namespace {

constexpr wchar_t kSection[] = L"署名";

std::wstring KeyOf(const wchar_t* format, int index)
{
    wchar_t key[32] = {};
    swprintf(key, 32, format, index);
    return key;
}

// Reads through a buffer of size units, as the profile function would.
void ReadText(const CProfileSection& stored, const wchar_t* format, int index, wchar_t* out, int size)
{
    const std::wstring value = stored.ReadText(KeyOf(format, index).c_str(), L"", static_cast<size_t>(size));
    value.copy(out, value.size());
    out[value.size()] = L'\0';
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
    const CProfileSection stored(kSection, GetPath());
    for (int i = 0; i < CSignTable::kEntries; ++i) {
        ReadText(stored, L"タイトル：%d", i, table.titles[i], CSignTable::kTitleSize);
        ReadText(stored, L"ファンクション：%d", i, table.functions[i], CSignTable::kTitleSize);
        const std::wstring content = stored.ReadText(KeyOf(L"内容：%d", i).c_str(), L"", CSignTable::kContentSize);
        table.contents[i] = BasicString<wchar_t>(content.c_str());
    }
}

int CIniSign::WriteDefaults(CSignTable& table)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (CProfileCalls::Get().GetFileAttributesExW(GetPath(), &data)) {
        return 0;
    }
    SetEntry(table, 0, L"署名(&S)", L"署名", kSignatureContent);
    SetEntry(table, 1, L"関数(&F)", L"関数", kFunctionContent);
    SetEntry(table, 50, L"マクロによる署名(&M)", L"M署名", kMacroContent);
    CProfileSection::Entries entries;
    for (int i = 0; i < CSignTable::kEntries; ++i) {
        entries.emplace_back(KeyOf(L"タイトル：%d", i), table.titles[i]);
        entries.emplace_back(KeyOf(L"ファンクション：%d", i), table.functions[i]);
        entries.emplace_back(KeyOf(L"内容：%d", i), table.contents[i].c_str());
    }
    // The file is not there: one write of the whole section makes the file that writing the
    // entries one by one makes, without rewriting it for each of them.
    CProfileSection stored(kSection, GetPath());
    if (!stored.WriteWhole(entries)) {
        for (const auto& entry : entries) {
            CProfileCalls::Get().WritePrivateProfileStringW(kSection, entry.first.c_str(), entry.second.c_str(),
                                                            GetPath());
        }
    }
    return 1;
}
