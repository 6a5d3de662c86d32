#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "core/CFmtSettings.h"
#include "core/CIniFmt.h"
#include "resources/resource.h"
#include "settings_ui/CDlgFmt10.h"
#include "settings_ui/CDlgFmt11.h"
#include "tests/settings_ui/FormatPageRunner.h"
#include "tests/support/RecordingSystemCalls.h"

namespace {

using namespace fmtpage;

constexpr int kViewBackground = 3;  // "ビュー背景"
constexpr int kNewline = 4;         // "改行"
constexpr int kRed = 12;
constexpr int kWhite = 15;

// A record of the colour pages and "書式設定.ini", which comes back after the test.
class ColourPagesTest : public testing::Test {
protected:
    void RunPage(CPropertyPage& page, const std::function<void(HWND)>& work, int button)
    {
        ASSERT_TRUE(runner.Run(page, record.get(), work, button));
    }

    void RunColours(const std::function<void(HWND)>& work, int button)
    {
        CDlgFmt11 page(::GetModuleHandleW(nullptr));
        RunPage(page, work, button);
    }

    static std::wstring State(HWND page, int id) { return ItemTextOf(page, id); }

    ScopedSettingsFile formatFile{CIniFmt().GetPath()};
    RecordingSystemCalls calls;
    FormatPageRunner runner;
    std::unique_ptr<CFmtSettings> record = std::make_unique<CFmtSettings>();
};

TEST_F(ColourPagesTest, ScreenColourPageShowsAndStoresItsTwoSettings)
{
    record->changedLineColorPlace = 2;
    record->searchHighlight = 1;
    int shownPlace = -2;
    bool shownHighlight = false;
    int rows = 0;
    std::wstring lastRow;
    CDlgFmt10 page(::GetModuleHandleW(nullptr));
    RunPage(
        page,
        [&](HWND window) {
            shownPlace = ComboSelection(window, IDC_CHANGED_LINE_PLACE);
            shownHighlight = ::IsDlgButtonChecked(window, IDC_SEARCH_EMPHASIS) == BST_CHECKED;
            rows = static_cast<int>(::SendDlgItemMessageW(window, IDC_CHANGED_LINE_PLACE, CB_GETCOUNT, 0, 0));
            lastRow = ComboRowText(window, IDC_CHANGED_LINE_PLACE, 3);
            ChooseComboRow(window, IDC_CHANGED_LINE_PLACE, 3);
            ClickItem(window, IDC_SEARCH_EMPHASIS);
        },
        IDOK);
    EXPECT_EQ(2, shownPlace);
    EXPECT_TRUE(shownHighlight);
    EXPECT_EQ(4, rows);
    EXPECT_EQ(L"文字と背景を変える", lastRow);
    EXPECT_EQ(3, record->changedLineColorPlace);
    EXPECT_EQ(0, record->searchHighlight);
    CFmtSettings written;
    CIniFmt().Read(written);
    EXPECT_EQ(3, written.changedLineColorPlace);
    EXPECT_EQ(0, written.searchHighlight);
}

TEST_F(ColourPagesTest, ScreenColourPageCancelReadsTheFileBack)
{
    CIniFmt().Write(*record);
    CDlgFmt10 page(::GetModuleHandleW(nullptr));
    int placeDuringRun = -2;
    RunPage(
        page,
        [&](HWND window) {
            ChooseComboRow(window, IDC_CHANGED_LINE_PLACE, 0);
            placeDuringRun = record->changedLineColorPlace;
        },
        IDCANCEL);
    EXPECT_EQ(0, placeDuringRun);
    EXPECT_EQ(CFmtSettings().changedLineColorPlace, record->changedLineColorPlace);
}

TEST_F(ColourPagesTest, ChoosingAnElementShowsItsColourAsConfirmed)
{
    record->colors[kViewBackground] = 0xFFFFFF;
    int elementRows = 0;
    int printRows = 0;
    int elementAtStart = -2;
    int standard = -2;
    std::wstring state, firstName, lastPrintName;
    RunColours(
        [&](HWND page) {
            elementAtStart = ComboSelection(page, IDC_COLOR_ELEMENT);
            elementRows = static_cast<int>(::SendDlgItemMessageW(page, IDC_COLOR_ELEMENT, CB_GETCOUNT, 0, 0));
            printRows = static_cast<int>(::SendDlgItemMessageW(page, IDC_PRINT_COLOR_ELEMENT, CB_GETCOUNT, 0, 0));
            firstName = ComboRowText(page, IDC_COLOR_ELEMENT, 0);
            lastPrintName = ComboRowText(page, IDC_PRINT_COLOR_ELEMENT, printRows - 1);
            ChooseComboRow(page, IDC_COLOR_ELEMENT, kViewBackground);
            standard = ComboSelection(page, IDC_COLOR_STANDARD);
            state = State(page, IDC_COLOR_STATE);
        },
        IDCANCEL);
    EXPECT_EQ(-1, elementAtStart);
    EXPECT_EQ(28, elementRows);
    EXPECT_EQ(19, printRows);
    EXPECT_EQ(L"テキスト", firstName);
    EXPECT_EQ(L"予約語５", lastPrintName);
    EXPECT_EQ(kWhite, standard);
    EXPECT_EQ(L"確定済み", state);
}

TEST_F(ColourPagesTest, AStandardColourIsACandidateUntilConfirmed)
{
    record->colors[kNewline] = 0x808080;
    record->colors[kViewBackground] = 0xFFFFFF;
    std::wstring chosenState, confirmedState;
    COLORREF beforeConfirm = 0;
    COLORREF droppedCandidate = 0;
    RunColours(
        [&](HWND page) {
            ChooseComboRow(page, IDC_COLOR_ELEMENT, kNewline);
            ChooseComboRow(page, IDC_COLOR_STANDARD, kRed);
            chosenState = State(page, IDC_COLOR_STATE);
            beforeConfirm = record->colors[kNewline];
            ClickItem(page, IDC_COLOR_CONFIRM);
            confirmedState = State(page, IDC_COLOR_STATE);
            // A candidate left without 確定する is dropped with its element.
            ChooseComboRow(page, IDC_COLOR_ELEMENT, kViewBackground);
            ChooseComboRow(page, IDC_COLOR_STANDARD, 0);
            ChooseComboRow(page, IDC_COLOR_ELEMENT, kNewline);
            droppedCandidate = record->colors[kViewBackground];
        },
        IDOK);
    EXPECT_EQ(L"未確定", chosenState);
    EXPECT_EQ(0x808080u, beforeConfirm);
    EXPECT_EQ(L"確定済み", confirmedState);
    EXPECT_EQ(0x0000FFu, record->colors[kNewline]);
    EXPECT_EQ(0xFFFFFFu, droppedCandidate);
    CFmtSettings written;
    CIniFmt().Read(written);
    EXPECT_EQ(0x0000FFu, written.colors[kNewline]);
    EXPECT_EQ(0xFFFFFFu, written.colors[kViewBackground]);
}

TEST_F(ColourPagesTest, ThePaletteColourStaysUnconfirmedUntilConfirmed)
{
    record->highlightColors[1] = 0x008000;
    CHOOSECOLORW seen = {};
    calls.chooseColor = [&](CHOOSECOLORW& block) {
        seen = block;
        block.rgbResult = 0x00FFFF;
        return TRUE;
    };
    HWND sheet = nullptr;
    std::wstring paletteState, confirmedState;
    int standard = -2;
    COLORREF beforeConfirm = 0;
    RunColours(
        [&](HWND page) {
            sheet = ::GetParent(page);
            ChooseComboRow(page, IDC_PRINT_COLOR_ELEMENT, 1);
            ClickItem(page, IDC_PRINT_COLOR_PALETTE);
            paletteState = State(page, IDC_PRINT_COLOR_STATE);
            standard = ComboSelection(page, IDC_PRINT_COLOR_STANDARD);
            beforeConfirm = record->highlightColors[1];
            ClickItem(page, IDC_PRINT_COLOR_CONFIRM);
            confirmedState = State(page, IDC_PRINT_COLOR_STATE);
        },
        IDOK);
    EXPECT_EQ(1, calls.colourChoosers);
    EXPECT_EQ(sheet, seen.hwndOwner);
    EXPECT_EQ(static_cast<DWORD>(CC_FULLOPEN | CC_RGBINIT), seen.Flags);
    EXPECT_EQ(0x008000u, seen.rgbResult);
    EXPECT_EQ(L"未確定", paletteState);
    EXPECT_EQ(14, standard);  // "黄色"
    EXPECT_EQ(0x008000u, beforeConfirm);
    EXPECT_EQ(L"確定済み", confirmedState);
    EXPECT_EQ(0x00FFFFu, record->highlightColors[1]);
}

TEST_F(ColourPagesTest, ThePaletteWithABlackCandidateHasNoInitialColourAndCancelKeepsIt)
{
    DWORD flags = 0;
    calls.chooseColor = [&](CHOOSECOLORW& block) {
        flags = block.Flags;
        return FALSE;
    };
    std::wstring state = L"<unset>";
    RunColours(
        [&](HWND page) {
            ClickItem(page, IDC_COLOR_PALETTE);
            state = State(page, IDC_COLOR_STATE);
            ClickItem(page, IDC_COLOR_CONFIRM);
        },
        IDOK);
    EXPECT_EQ(static_cast<DWORD>(CC_FULLOPEN), flags);
    EXPECT_EQ(L"", state);
    EXPECT_EQ(CFmtSettings().colors[0], record->colors[0]);
}

TEST_F(ColourPagesTest, CancelAfterConfirmRestoresTheColoursFromTheFile)
{
    CIniFmt().Write(*record);
    const COLORREF saved = record->colors[kNewline];
    COLORREF duringRun = saved;
    RunColours(
        [&](HWND page) {
            ChooseComboRow(page, IDC_COLOR_ELEMENT, kNewline);
            ChooseComboRow(page, IDC_COLOR_STANDARD, saved == 0x0000FF ? kWhite : kRed);
            ClickItem(page, IDC_COLOR_CONFIRM);
            duringRun = record->colors[kNewline];
        },
        IDCANCEL);
    EXPECT_NE(saved, duringRun);
    EXPECT_EQ(saved, record->colors[kNewline]);
}

}  // namespace
