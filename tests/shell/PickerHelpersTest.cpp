#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <string>

#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TestWindows.h"
#include "win/BrowseFolderCallback.h"
#include "win/CChooseColor.h"

namespace {

TEST(ChooseColorTest, CopiesTheChoiceAndTheCustomColoursOut)
{
    RecordingSystemCalls calls;
    calls.chooseColor = [](CHOOSECOLORW& block) {
        block.rgbResult = RGB(10, 20, 30);
        block.lpCustColors[15] = RGB(1, 2, 3);
        return TRUE;
    };
    COLORREF customs[CChooseColor::kCustomColours] = {};
    customs[0] = RGB(255, 0, 0);
    CChooseColor chooser;
    chooser.block.lStructSize = sizeof(chooser.block);
    chooser.block.lpCustColors = customs;
    chooser.block.rgbResult = RGB(0, 0, 255);
    chooser.block.Flags = CC_RGBINIT | CC_FULLOPEN;

    EXPECT_TRUE(chooser.DoModal());
    EXPECT_EQ(1, calls.colourChoosers);
    EXPECT_EQ(RGB(10, 20, 30), chooser.chosen);
    EXPECT_EQ(RGB(255, 0, 0), chooser.custom[0]);
    EXPECT_EQ(RGB(1, 2, 3), chooser.custom[15]);
}

TEST(ChooseColorTest, CancelKeepsTheInitialColour)
{
    RecordingSystemCalls calls;
    COLORREF customs[CChooseColor::kCustomColours] = {};
    CChooseColor chooser;
    chooser.block.lStructSize = sizeof(chooser.block);
    chooser.block.lpCustColors = customs;
    chooser.block.rgbResult = RGB(0, 0, 255);
    EXPECT_FALSE(chooser.DoModal());
    EXPECT_EQ(RGB(0, 0, 255), chooser.chosen);
}

TEST(BrowseFolderCallbackTest, SelectsTheGivenFolderOnceTheBrowserIsUp)
{
    CRecordingWnd browser;
    ASSERT_TRUE(browser.Create(0, 0, 100, 100));
    std::wstring selected;
    browser.onMessage = [&](UINT message, WPARAM wParam, LPARAM lParam, LRESULT&) {
        if (message == BFFM_SETSELECTIONW && wParam == TRUE) {
            selected = reinterpret_cast<const wchar_t*>(lParam);
        }
        return false;
    };
    const wchar_t path[] = L"C:\\文書\\メモ";
    EXPECT_EQ(0, BrowseFolderCallback(browser.hWnd, BFFM_SELCHANGED, 0, reinterpret_cast<LPARAM>(path)));
    EXPECT_TRUE(selected.empty());
    EXPECT_EQ(0, BrowseFolderCallback(browser.hWnd, BFFM_INITIALIZED, 0, reinterpret_cast<LPARAM>(path)));
    EXPECT_EQ(path, selected);
}

}  // namespace
