#include "settings_ui/CDlgFmt11.h"

#include "core/CFmtSettings.h"
#include "resources/resource.h"
#include "win/CChooseColor.h"
#include "win/CSelectGuard.h"

namespace {

int SelectionOf(HWND dialog, int id)
{
    return static_cast<int>(::SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0));
}

}  // namespace

const CDlgFmt11::StandardColour CDlgFmt11::kStandard[kStandardColours] = {
    {L"黒", 0x000000},     {L"暗い青", 0x800000}, {L"暗い緑", 0x008000},   {L"暗い水色", 0x808000},
    {L"暗い赤", 0x000080}, {L"暗い紫", 0x800080}, {L"暗い黄色", 0x008080}, {L"暗い白", 0xC0C0C0},
    {L"灰色", 0x808080},   {L"青", 0xFF0000},     {L"緑", 0x00FF00},       {L"水色", 0xFFFF00},
    {L"赤", 0x0000FF},     {L"紫", 0xFF00FF},     {L"黄色", 0x00FFFF},     {L"白", 0xFFFFFF},
};

CDlgFmt11::CDlgFmt11(HINSTANCE instance)
    : CDlgFmtPage(instance, L"IDD_FORMAT11", L"色彩設計", IDC_COLOR_ELEMENT, IDC_PRINT_COLOR_SAMPLE),
      screen{IDC_COLOR_ELEMENT,
             IDC_COLOR_STANDARD,
             IDC_COLOR_PALETTE,
             IDC_COLOR_CONFIRM,
             IDC_COLOR_STATE,
             IDC_COLOR_SAMPLE,
             0,
             CFmtSettings::kDisplayColors,
             -1,
             0},
      print{IDC_PRINT_COLOR_ELEMENT,
            IDC_PRINT_COLOR_STANDARD,
            IDC_PRINT_COLOR_PALETTE,
            IDC_PRINT_COLOR_CONFIRM,
            IDC_PRINT_COLOR_STATE,
            IDC_PRINT_COLOR_SAMPLE,
            CFmtSettings::kDisplayColors,
            CFmtSettings::kHighlightColors,
            -1,
            0}
{
}

COLORREF* CDlgFmt11::Stored(const Group& group, int element) const
{
    if (element < 0 || element >= group.count) {
        return nullptr;
    }
    return &group == &screen ? &record->colors[element] : &record->highlightColors[element];
}

void CDlgFmt11::FillGroup(const Group& group)
{
    const HWND elements = ::GetDlgItem(hDlg, group.elementId);
    for (int i = 0; i < group.count; ++i) {
        ::SendMessageW(elements, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(record->colorNames.names[group.firstName + i]));
    }
    const HWND standard = ::GetDlgItem(hDlg, group.standardId);
    for (const StandardColour& colour : kStandard) {
        ::SendMessageW(standard, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(colour.name));
    }
}

void CDlgFmt11::OnInitPage()
{
    if (!record) {
        return;
    }
    FillGroup(screen);
    FillGroup(print);
    ::SetFocus(::GetDlgItem(hDlg, IDC_COLOR_ELEMENT));
}

void CDlgFmt11::PaintSample(const Group& group) const
{
    // Painted when the candidate changes, not on every repaint of the page.
    const HWND sample = ::GetDlgItem(hDlg, group.sampleId);
    const HDC dc = ::GetDC(sample);
    if (!dc) {
        return;
    }
    RECT client = {};
    ::GetClientRect(sample, &client);
    if (const HBRUSH brush = ::CreateSolidBrush(group.candidate)) {
        {
            const CSelectGuard selected(dc, brush);
            ::Rectangle(dc, client.left, client.top, client.right, client.bottom);
        }
        ::DeleteObject(brush);
    }
    ::ReleaseDC(sample, dc);
}

void CDlgFmt11::SelectStandard(const Group& group) const
{
    int match = -1;
    for (int i = 0; i < kStandardColours && match < 0; ++i) {
        if (kStandard[i].colour == group.candidate) {
            match = i;
        }
    }
    ::SendDlgItemMessageW(hDlg, group.standardId, CB_SETCURSEL, static_cast<WPARAM>(match), 0);
}

void CDlgFmt11::ShowState(const Group& group, bool confirmed) const
{
    ::SetDlgItemTextW(hDlg, group.stateId, confirmed ? L"確定済み" : L"未確定");
}

void CDlgFmt11::OnElement(Group& group)
{
    const int element = SelectionOf(hDlg, group.elementId);
    if (element == group.element) {
        return;
    }
    group.element = element;
    const COLORREF* stored = Stored(group, element);
    group.candidate = stored ? *stored : 0;
    PaintSample(group);
    SelectStandard(group);
    ShowState(group, true);
}

void CDlgFmt11::OnStandard(Group& group)
{
    const int chosen = SelectionOf(hDlg, group.standardId);
    if (chosen < 0 || chosen >= kStandardColours || kStandard[chosen].colour == group.candidate) {
        return;
    }
    group.candidate = kStandard[chosen].colour;
    PaintSample(group);
    const COLORREF* stored = Stored(group, group.element);
    ShowState(group, group.candidate == (stored ? *stored : 0));
}

void CDlgFmt11::OnPalette(Group& group)
{
    CChooseColor chooser;
    chooser.block.lStructSize = sizeof(chooser.block);
    chooser.block.hwndOwner = ::GetParent(hDlg);
    chooser.block.lpCustColors = chooser.custom;
    chooser.block.Flags = CC_FULLOPEN;
    if (group.candidate != 0) {
        chooser.block.Flags |= CC_RGBINIT;
        chooser.block.rgbResult = group.candidate;
    }
    if (!chooser.DoModal()) {
        return;
    }
    group.candidate = chooser.chosen;
    PaintSample(group);
    SelectStandard(group);
    ShowState(group, false);
}

void CDlgFmt11::OnConfirm(Group& group)
{
    COLORREF* stored = Stored(group, group.element);
    if (!stored) {
        return;
    }
    *stored = group.candidate;
    ShowState(group, true);
}

void CDlgFmt11::OnCommand(int id)
{
    Group& group = id >= IDC_PRINT_COLOR_ELEMENT ? print : screen;
    if (id == group.elementId) {
        OnElement(group);
    } else if (id == group.standardId) {
        OnStandard(group);
    } else if (id == group.paletteId) {
        OnPalette(group);
    } else if (id == group.confirmId) {
        OnConfirm(group);
    }
}
