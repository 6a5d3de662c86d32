#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "shell/CToolBarEx.h"
#include "tests/support/TestWindows.h"
#include "win/CButton.h"
#include "win/CTabCtrl.h"
#include "win/CTreeCtrl.h"

namespace {

TEST(ToolBarExTest, AddsButtonsFromTheDefaultTable)
{
    CToolBarEx toolbar;
    EXPECT_TRUE(toolbar.AddButton(0));
    EXPECT_TRUE(toolbar.AddButton(16));
    EXPECT_TRUE(toolbar.AddButton(18));
    EXPECT_FALSE(toolbar.AddButton(19));
    EXPECT_FALSE(toolbar.AddButton(-1));
    ASSERT_EQ(3u, toolbar.buttons.size());
    EXPECT_EQ(BTNS_SEP, toolbar.buttons[0].fsStyle);
    EXPECT_EQ(15, toolbar.buttons[1].iBitmap);
    EXPECT_EQ(10401, toolbar.buttons[1].idCommand);
    EXPECT_EQ(BTNS_CHECK, toolbar.buttons[1].fsStyle);
    EXPECT_EQ(10351, toolbar.buttons[2].idCommand);
    EXPECT_EQ(TBSTATE_ENABLED, toolbar.buttons[2].fsState);
}

class ControlsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(parent.Create(0, 0, 400, 300)); }

    template <class Control>
    void Make(Control& control, const wchar_t* windowClass, DWORD style, int id)
    {
        control.hInstance = parent.hInstance;
        control.hParent = parent.hWnd;
        control.hWnd = ::CreateWindowExW(0, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 300, 200,
                                         parent.hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                         parent.hInstance, &control);
        ASSERT_NE(nullptr, control.hWnd);
    }

    CRecordingWnd parent;
};

TEST_F(ControlsTest, SetCurSelNotifyTellsTheParentOnlyOfAChange)
{
    CTabCtrl tabs;
    Make(tabs, WC_TABCONTROLW, 0, 16);
    for (const wchar_t* text : {L"一", L"二"}) {
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(text);
        ::SendMessageW(tabs.hWnd, TCM_INSERTITEMW, TabCtrl_GetItemCount(tabs.hWnd), reinterpret_cast<LPARAM>(&item));
    }
    NMHDR seen = {};
    parent.onMessage = [&](UINT message, WPARAM, LPARAM lParam, LRESULT&) {
        if (message == WM_NOTIFY) {
            seen = *reinterpret_cast<const NMHDR*>(lParam);
        }
        return false;
    };
    tabs.SetCurSelNotify(0);
    EXPECT_TRUE(parent.Seen(WM_NOTIFY).empty());
    tabs.SetCurSelNotify(1);
    EXPECT_EQ(1, TabCtrl_GetCurSel(tabs.hWnd));
    ASSERT_EQ(1u, parent.Seen(WM_NOTIFY).size());
    EXPECT_EQ(tabs.hWnd, seen.hwndFrom);
    EXPECT_EQ(16u, seen.idFrom);
    EXPECT_EQ(static_cast<UINT>(TCN_SELCHANGE), seen.code);
}

TEST_F(ControlsTest, InsertItemKeepsTextAndData)
{
    CTreeCtrl tree;
    Make(tree, WC_TREEVIEWW, TVS_HASLINES, 300);
    HTREEITEM root = tree.InsertItem(L"ブックマーク", 1, 2, 1234, TVI_ROOT, TVI_LAST);
    ASSERT_NE(nullptr, root);
    HTREEITEM child = tree.InsertItem(L"子", 0, 0, 99, root, TVI_LAST);
    ASSERT_NE(nullptr, child);
    wchar_t text[32] = {};
    TVITEMW item = {};
    item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = root;
    item.pszText = text;
    item.cchTextMax = 32;
    ASSERT_TRUE(::SendMessageW(tree.hWnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(std::wstring(L"ブックマーク"), text);
    EXPECT_EQ(1234, item.lParam);
    EXPECT_EQ(1, item.iImage);
    EXPECT_EQ(2, item.iSelectedImage);
    EXPECT_EQ(root, TreeView_GetParent(tree.hWnd, child));
}

TEST_F(ControlsTest, SetFontGivesTheControlItsOwnFont)
{
    CButton button;
    Make(button, L"BUTTON", BS_PUSHBUTTON, 1);
    EXPECT_EQ(1, button.SetFont());
    ASSERT_TRUE(button.font);
    EXPECT_EQ(reinterpret_cast<LRESULT>(button.font.Get()), ::SendMessageW(button.hWnd, WM_GETFONT, 0, 0));
    const HFONT first = button.font.Get();
    button.SetFont();
    EXPECT_NE(first, button.font.Get());
    EXPECT_EQ(reinterpret_cast<LRESULT>(button.font.Get()), ::SendMessageW(button.hWnd, WM_GETFONT, 0, 0));
    LOGFONTW log = {};
    ASSERT_NE(0, ::GetObjectW(button.font.Get(), sizeof(log), &log));
    EXPECT_EQ(13, log.lfHeight);
    EXPECT_EQ(SHIFTJIS_CHARSET, log.lfCharSet);
    EXPECT_EQ(std::wstring(L"ＭＳ ゴシック"), log.lfFaceName);
}

}  // namespace
