#include "search/CDlgOutline.h"

#include <algorithm>
#include <climits>
#include <cwchar>

#include "core/CFmtSettings.h"
#include "core/CIniFmt.h"
#include "resources/resource.h"

namespace {

// Characters read from the expression box (its NUL included) and from a number box.
constexpr int kPatternRead = 500;
constexpr int kNumberRead = 11;

void SetNumber(HWND dialog, int id, int value)
{
    wchar_t text[16] = {};
    swprintf(text, 16, L"%d", value);
    ::SetDlgItemTextW(dialog, id, text);
}

int ReadNumber(HWND dialog, int id)
{
    wchar_t text[kNumberRead] = {};
    ::GetDlgItemTextW(dialog, id, text, kNumberRead);
    return _wtoi(text);
}

}  // namespace

void CDlgOutline::OnInitDialog(HWND dialog)
{
    hDlg = dialog;
    if (!settings && hOwner) {
        settings = reinterpret_cast<CFmtSettings*>(::GetWindowLongPtrW(hOwner, 0));
    }
    SetControlFont(::GetDlgItem(dialog, IDC_OUTLINE_PATTERN), font_, 12, L"ＭＳ ゴシック");
    if (!settings) {
        return;
    }
    // Filling a box stores what it holds at once, so every box is filled with its own value.
    ::SetDlgItemTextW(dialog, IDC_OUTLINE_PATTERN, settings->outlinePattern);
    SetNumber(dialog, IDC_OUTLINE_GROUP, settings->outlineGroup);
    SetNumber(dialog, IDC_OUTLINE_COLUMNS, settings->outlineColumns);
    SetNumber(dialog, IDC_OUTLINE_LINES, settings->outlineLines);
    SetNumber(dialog, IDC_OUTLINE_IGNORED, settings->outlineIgnoredLines);
    ::SetFocus(::GetDlgItem(dialog, IDC_OUTLINE_PATTERN));
}

void CDlgOutline::OnBoxChanged(HWND dialog, int id)
{
    if (!settings || ended_) {
        return;
    }
    CFmtSettings& s = *settings;
    switch (id) {
    case IDC_OUTLINE_PATTERN: {
        wchar_t pattern[kPatternRead] = {};
        ::GetDlgItemTextW(dialog, id, pattern, kPatternRead);
        if (wcscmp(pattern, s.outlinePattern) != 0) {
            wcsncpy(s.outlinePattern, pattern, CFmtSettings::kOutlinePatternSize - 1);
            s.outlinePattern[CFmtSettings::kOutlinePatternSize - 1] = L'\0';
        }
        break;
    }
    case IDC_OUTLINE_GROUP:
        s.outlineGroup = std::max(ReadNumber(dialog, id), 0);
        break;
    case IDC_OUTLINE_COLUMNS:
        s.outlineColumns = std::clamp(ReadNumber(dialog, id), 1, 1000);
        break;
    case IDC_OUTLINE_LINES:
        s.outlineLines = std::clamp(ReadNumber(dialog, id), 1, 10000);
        break;
    case IDC_OUTLINE_IGNORED:
        s.outlineIgnoredLines = std::clamp(ReadNumber(dialog, id), 1, 100);
        break;
    default:
        break;
    }
}

INT_PTR CDlgOutline::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog(dialog);
        return FALSE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (id == IDOK) {
            ended_ = true;
            if (settings) {
                CIniFmt().WriteOutline(*settings);
            }
            ::EndDialog(dialog, 1);
        } else if (id == IDCANCEL) {
            ended_ = true;
            if (settings) {
                CIniFmt().ReadOutline(*settings);
            }
            ::EndDialog(dialog, 2);
        } else {
            OnBoxChanged(dialog, id);
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}
