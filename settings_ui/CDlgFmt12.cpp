#include "settings_ui/CDlgFmt12.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "core/CFmtSettings.h"
#include "resources/resource.h"
#include "settings_ui/PageFileChooser.h"

namespace {

constexpr int kFontHeight = 12;
constexpr int kLastEntry = CFmtSettings::kHighlightFiles - 1;

void CopyPath(wchar_t (&to)[CFmtSettings::kTextSize], const wchar_t* from)
{
    wcsncpy(to, from, CFmtSettings::kTextSize - 1);
    to[CFmtSettings::kTextSize - 1] = L'\0';
}

// The file name and extension of a path: what follows its last folder separator or drive.
std::wstring FileNameOf(const wchar_t* path)
{
    const std::wstring whole = path;
    const size_t separator = whole.find_last_of(L"\\/:");
    return separator == std::wstring::npos ? whole : whole.substr(separator + 1);
}

}  // namespace

CDlgFmt12::CDlgFmt12(HINSTANCE instance)
    : CDlgFmtPage(instance, L"IDD_FORMAT12", L"強調表示", IDC_FMT_HIGHLIGHT_USE, IDC_FMT_HIGHLIGHT_NAME)
{
}

void CDlgFmt12::OnInitPage()
{
    if (!record) {
        return;
    }
    ::CheckDlgButton(hDlg, IDC_FMT_HIGHLIGHT_USE, record->useHighlight ? BST_CHECKED : BST_UNCHECKED);
    // The definition in use is always listed. Adding one that is listed already would only
    // push the last remembered entries out of a full list.
    if (record->highlightPath[0] != L'\0' && ListedIndexOf(record->highlightPath) < 0) {
        record->AddHighlightFile(1, record->highlightPath);
    }
    FillList(std::max(ListedIndexOf(record->highlightPath), 0));
    const LRESULT selected = ::SendDlgItemMessageW(hDlg, IDC_FMT_HIGHLIGHT_LIST, CB_GETCURSEL, 0, 0);
    const wchar_t* shown = selected >= 0 ? record->highlightFiles[selected] : L"";
    CopyPath(path_, shown);
    ::SetDlgItemTextW(hDlg, IDC_FMT_HIGHLIGHT_PATH, shown);
    ShowFileName();
    SetControlFont(::GetDlgItem(hDlg, IDC_FMT_HIGHLIGHT_PATH), font_, kFontHeight, L"ＭＳ ゴシック");
    ::SendDlgItemMessageW(hDlg, IDC_FMT_HIGHLIGHT_LIST, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    ::SetFocus(::GetDlgItem(hDlg, IDC_FMT_HIGHLIGHT_USE));
}

void CDlgFmt12::FillList(int select)
{
    const HWND list = ::GetDlgItem(hDlg, IDC_FMT_HIGHLIGHT_LIST);
    ::SendMessageW(list, CB_RESETCONTENT, 0, 0);
    for (const auto& entry : record->highlightFiles) {
        if (entry[0] == L'\0') {
            break;
        }
        ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    }
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(select), 0);
}

int CDlgFmt12::ListedIndexOf(const wchar_t* path) const
{
    for (int i = kLastEntry; i >= 0; --i) {
        if (wcscmp(record->highlightFiles[i], path) == 0) {
            return i;
        }
    }
    return -1;
}

void CDlgFmt12::UseSelectedEntry()
{
    const LRESULT selected = ::SendDlgItemMessageW(hDlg, IDC_FMT_HIGHLIGHT_LIST, CB_GETCURSEL, 0, 0);
    const int entry = static_cast<int>(std::clamp<LRESULT>(selected, 0, kLastEntry));
    CopyPath(record->highlightPath, record->highlightFiles[entry]);
}

void CDlgFmt12::ShowFileName()
{
    ::SetDlgItemTextW(hDlg, IDC_FMT_HIGHLIGHT_NAME, FileNameOf(path_).c_str());
}

void CDlgFmt12::OnPathChanged()
{
    wchar_t text[CFmtSettings::kTextSize] = {};
    ::GetDlgItemTextW(hDlg, IDC_FMT_HIGHLIGHT_PATH, text, CFmtSettings::kTextSize);
    if (wcscmp(text, path_) != 0) {
        CopyPath(path_, text);
        ShowFileName();
    }
}

void CDlgFmt12::Choose()
{
    static const wchar_t kFilter[] = L"強調定義体(*.hlt)\0*.hlt\0All files(*.*)\0*.*\0";
    wchar_t chosen[MAX_PATH] = {};
    if (ChoosePageFile(::GetParent(hDlg), kFilter, L"hlt", chosen)) {
        ::SetDlgItemTextW(hDlg, IDC_FMT_HIGHLIGHT_PATH, chosen);
    }
}

void CDlgFmt12::Add()
{
    // An empty path names no file; adding it would only push remembered entries out.
    if (path_[0] == L'\0' || ListedIndexOf(path_) >= 0) {
        return;
    }
    record->AddHighlightFile(1, path_);
    // The list shows the record's entries in their order, wherever the new one was put.
    FillList(ListedIndexOf(path_));
    UseSelectedEntry();
}

void CDlgFmt12::Remove()
{
    const LRESULT count = ::SendDlgItemMessageW(hDlg, IDC_FMT_HIGHLIGHT_LIST, CB_GETCOUNT, 0, 0);
    const LRESULT selected = ::SendDlgItemMessageW(hDlg, IDC_FMT_HIGHLIGHT_LIST, CB_GETCURSEL, 0, 0);
    if (count <= 0 || selected < 0 || selected > kLastEntry) {
        return;
    }
    record->highlightFiles[selected][0] = L'\0';
    record->AddHighlightFile(0, L"");
    const int remaining = static_cast<int>(count) - 1;
    FillList(std::min(static_cast<int>(selected), remaining - 1));
    UseSelectedEntry();
}

void CDlgFmt12::OnCommand(int id)
{
    switch (id) {
    case IDC_FMT_HIGHLIGHT_USE:
        StoreCheck(IDC_FMT_HIGHLIGHT_USE, record->useHighlight);
        if (record->useHighlight) {
            UseSelectedEntry();
        }
        break;
    case IDC_FMT_HIGHLIGHT_LIST:
        UseSelectedEntry();
        break;
    case IDC_FMT_HIGHLIGHT_PATH:
        OnPathChanged();
        break;
    case IDC_FMT_HIGHLIGHT_CHOOSE:
        Choose();
        break;
    case IDC_FMT_HIGHLIGHT_ADD:
        Add();
        break;
    case IDC_FMT_HIGHLIGHT_REMOVE:
        Remove();
        break;
    default:
        break;
    }
}
