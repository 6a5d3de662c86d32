#include "settings_ui/CDlgFmtSignPage.h"

#include <cwchar>

#include "core/CIniSign.h"
#include "core/CSignTable.h"
#include "core/CSystemCalls.h"

namespace {

constexpr wchar_t kSection[] = L"署名";
constexpr int kFieldFontHeight = 12;
constexpr int kKeyChars = 32;
constexpr int kRowChars = 100;

}  // namespace

CDlgFmtSignPage::CDlgFmtSignPage(HINSTANCE instance, const wchar_t* templateName, const wchar_t* title,
                                 CSignTable& table, int firstEntry, const Controls& controls, int contentChars)
    : table(table), firstEntry_(firstEntry), controls_(controls), contentChars_(contentChars)
{
    page.hInstance = instance;
    page.pszTemplate = templateName;
    page.pszTitle = title;
}

void CDlgFmtSignPage::OnInit(HWND dialog)
{
    hDlg = dialog;
    CIniSign().Read(table);
    shownItem_ = -1;
    SetControlFont(::GetDlgItem(hDlg, controls_.content), font_, kFieldFontHeight, L"ＭＳ ゴシック");
    ::SendDlgItemMessageW(hDlg, controls_.title, EM_LIMITTEXT, kTitleChars, 0);
    ::SendDlgItemMessageW(hDlg, controls_.content, EM_LIMITTEXT, static_cast<WPARAM>(contentChars_), 0);
    FillList(0);
    ShowEntry(0);
    ::SetFocus(::GetDlgItem(hDlg, controls_.list));
}

void CDlgFmtSignPage::FillList(int selected)
{
    const HWND list = ::GetDlgItem(hDlg, controls_.list);
    ::SendMessageW(list, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < kEntries; ++i) {
        wchar_t row[kRowChars] = {};
        swprintf(row, kRowChars, L"%2d：%ls", i, table.titles[firstEntry_ + i]);
        ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
    }
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void CDlgFmtSignPage::ShowEntry(int item)
{
    shownItem_ = item;
    const int entry = firstEntry_ + item;
    ::SetDlgItemTextW(hDlg, controls_.title, table.titles[entry]);
    ::SetDlgItemTextW(hDlg, controls_.content, ShownContent(table.contents[entry].c_str()).c_str());
}

std::wstring CDlgFmtSignPage::FieldText(int id, int maxChars) const
{
    std::wstring text(static_cast<size_t>(maxChars) + 1, L'\0');
    const int length = ::GetDlgItemTextW(hDlg, id, text.data(), maxChars + 1);
    text.resize(static_cast<size_t>(length > 0 ? length : 0));
    return text;
}

void CDlgFmtSignPage::WriteKey(const wchar_t* format, int entry, const wchar_t* value) const
{
    wchar_t key[kKeyChars] = {};
    swprintf(key, kKeyChars, format, entry);
    ::WritePrivateProfileStringW(kSection, key, value, CIniSign().GetPath());
}

void CDlgFmtSignPage::OnRegister()
{
    const std::wstring title = FieldText(controls_.title, kTitleChars);
    const std::wstring typed = FieldText(controls_.content, contentChars_);
    if (title.empty() || typed.empty()) {
        CSystemCalls::Get().MessageBoxW(hDlg, L"注意：全ての情報が入力されていません", BoxCaption(), MB_OK);
        return;
    }
    const int item = shownItem_;
    const int entry = firstEntry_ + item;
    wcsncpy(table.titles[entry], title.c_str(), CSignTable::kTitleSize - 1);
    table.titles[entry][CSignTable::kTitleSize - 1] = L'\0';
    WriteKey(L"タイトル：%d", entry, table.titles[entry]);
    const std::wstring stored = StoredContent(typed);
    table.contents[entry] = BasicString<wchar_t>(stored.c_str());
    WriteKey(L"内容：%d", entry, stored.c_str());
    FillList(item);
}

void CDlgFmtSignPage::OnDelete()
{
    const int item = shownItem_;
    const int entry = firstEntry_ + item;
    // The keys stay in the file with empty values.
    WriteKey(L"タイトル：%d", entry, L"");
    WriteKey(L"ファンクション：%d", entry, L"");
    WriteKey(L"内容：%d", entry, L"");
    table.titles[entry][0] = L'\0';
    table.functions[entry][0] = L'\0';
    table.contents[entry] = BasicString<wchar_t>(L"");
    ::SetDlgItemTextW(hDlg, controls_.title, L"");
    ::SetDlgItemTextW(hDlg, controls_.content, L"");
    FillList(item);
}

bool CDlgFmtSignPage::OnCommand(int id)
{
    if (id == controls_.list) {
        const int item = static_cast<int>(::SendDlgItemMessageW(hDlg, controls_.list, CB_GETCURSEL, 0, 0));
        if (item >= 0 && item < kEntries && item != shownItem_) {
            ShowEntry(item);
        }
        return true;
    }
    if (shownItem_ < 0) {
        return id == controls_.registerButton || id == controls_.deleteButton;
    }
    if (id == controls_.registerButton) {
        OnRegister();
        return true;
    }
    if (id == controls_.deleteButton) {
        OnDelete();
        return true;
    }
    return false;
}

void CDlgFmtSignPage::ReleaseFont()
{
    ::SendDlgItemMessageW(hDlg, controls_.content, WM_SETFONT, 0, FALSE);
    font_.Reset();
}

bool CDlgFmtSignPage::OnSheetNote(LPARAM lParam)
{
    const auto* note = reinterpret_cast<const NMHDR*>(lParam);
    if (!note || (note->code != static_cast<UINT>(PSN_APPLY) && note->code != static_cast<UINT>(PSN_RESET))) {
        return false;
    }
    ReleaseFont();
    return true;
}
