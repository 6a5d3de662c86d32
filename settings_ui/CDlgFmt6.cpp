#include "settings_ui/CDlgFmt6.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "core/CSystemCalls.h"
#include "core/CommandTable.h"
#include "core/ToolbarCommands.h"
#include "resources/resource.h"

namespace {

constexpr UINT kSeparatorCaption = 20000;
constexpr int kCaptionChars = 128;

bool IsButton(int value)
{
    return value >= 0 && value < CDlgFmt6::kButtonCount;
}

int SelectionOf(HWND dialog, int id)
{
    return static_cast<int>(::SendDlgItemMessageW(dialog, id, LB_GETCURSEL, 0, 0));
}

}  // namespace

CDlgFmt6::CDlgFmt6(HINSTANCE instance)
    : CDlgFmtPage(instance, L"IDD_FORMAT6", L"ツールバー", IDC_TOOL_ALL, IDC_TOOL_DOWN)
{
    std::fill(std::begin(working), std::end(working), -1);
}

std::wstring CDlgFmt6::ButtonText(int button) const
{
    if (button == 0) {
        wchar_t text[kCaptionChars] = {};
        return ::LoadStringW(hInstance, kSeparatorCaption, text, kCaptionChars) > 0 ? text : L"";
    }
    return CommandCaption(hInstance, static_cast<uint32_t>(kToolbarCommands[button]));
}

void CDlgFmt6::LoadWorking()
{
    std::fill(std::begin(working), std::end(working), -1);
    bool seen[kButtonCount] = {};
    int count = 0;
    for (int place = 0; place < kPlaces && IsButton(record->toolButtons[place]); ++place) {
        const int button = record->toolButtons[place];
        // A button shows once; separators as often as they stand.
        if (button != 0 && seen[button]) {
            continue;
        }
        seen[button] = true;
        working[count++] = button;
    }
}

void CDlgFmt6::FillAll()
{
    const HWND list = ::GetDlgItem(hDlg, IDC_TOOL_ALL);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (int button = 0; button < kButtonCount; ++button) {
        const std::wstring text = ButtonText(button);
        if (text.empty()) {
            continue;
        }
        const LRESULT row = ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        ::SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(row), static_cast<LPARAM>(button));
    }
}

void CDlgFmt6::FillShown(int selected)
{
    const HWND list = ::GetDlgItem(hDlg, IDC_TOOL_SHOWN);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    // Every place gets its row, so that a row stands for the place of the same index.
    for (int place = 0; place < ShownCount(); ++place) {
        const std::wstring text = ButtonText(working[place]);
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

int CDlgFmt6::ShownCount() const
{
    int count = 0;
    while (count < kPlaces && working[count] != -1) {
        ++count;
    }
    return count;
}

void CDlgFmt6::OnInitPage()
{
    if (!record) {
        return;
    }
    LoadWorking();
    FillAll();
    FillShown(0);
    ::SendDlgItemMessageW(hDlg, IDC_TOOL_ALL, LB_SETCURSEL, 0, 0);
    ::SetFocus(::GetDlgItem(hDlg, IDC_TOOL_ALL));
}

void CDlgFmt6::Insert(int button)
{
    const int selected = SelectionOf(hDlg, IDC_TOOL_SHOWN);
    if (selected == kPlaces - 1) {
        CSystemCalls::Get().MessageBoxW(::GetParent(hDlg), L"情報：これ以上、項目を増やせません", BoxCaption(), MB_OK);
        return;
    }
    const int place = selected + 1;
    for (int i = kPlaces - 1; i > place; --i) {
        working[i] = working[i - 1];
    }
    working[place] = button;
    FillShown(place);
}

void CDlgFmt6::Remove()
{
    const int selected = SelectionOf(hDlg, IDC_TOOL_SHOWN);
    if (selected < 0) {
        return;
    }
    for (int i = selected; i + 1 < kPlaces; ++i) {
        working[i] = working[i + 1];
    }
    working[kPlaces - 1] = -1;
    FillShown(selected - 1);
}

void CDlgFmt6::Swap(int step)
{
    const int selected = SelectionOf(hDlg, IDC_TOOL_SHOWN);
    const int other = selected + step;
    if (selected < 0 || other < 0 || other >= ShownCount()) {
        return;
    }
    std::swap(working[selected], working[other]);
    FillShown(other);
}

void CDlgFmt6::StoreWorking()
{
    int kept[kPlaces];
    std::fill(std::begin(kept), std::end(kept), -1);
    bool seen[kButtonCount] = {};
    int count = 0;
    for (int place = 0; place < kPlaces && working[place] != -1; ++place) {
        const int button = working[place];
        if (!IsButton(button) || (button != 0 && seen[button])) {
            continue;
        }
        seen[button] = true;
        kept[count++] = button;
    }
    for (int place = 0; place < kPlaces; ++place) {
        record->toolButtons[place] = IsButton(kept[place]) ? kept[place] : -1;
    }
}

void CDlgFmt6::OnCommand(int id)
{
    switch (id) {
    case IDC_TOOL_ADD: {
        const int row = SelectionOf(hDlg, IDC_TOOL_ALL);
        const int button = row < 0 ? 0
                                   : static_cast<int>(::SendDlgItemMessageW(hDlg, IDC_TOOL_ALL, LB_GETITEMDATA,
                                                                            static_cast<WPARAM>(row), 0));
        Insert(IsButton(button) ? button : 0);
        break;
    }
    case IDC_TOOL_SEPARATOR:
        Insert(0);
        break;
    case IDC_TOOL_REMOVE:
        Remove();
        break;
    case IDC_TOOL_UP:
        Swap(-1);
        break;
    case IDC_TOOL_DOWN:
        Swap(1);
        break;
    default:
        break;
    }
}
