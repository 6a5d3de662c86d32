#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CIniFmt.h"
#include "core/CMyString.h"
#include "core/CommandIds.h"
#include "core/UpdateFlags.h"
#include "resources/resource.h"
#include "search/CDataOutline.h"
#include "search/CPanel.h"
#include "search/CPanelOutline.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameRecord.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordingSystemCalls.h"
#include "view/CCaret.h"
#include "view/CEditView.h"
#include "view/CView.h"

namespace {

// A document of lines "line n", with a heading "int fn(void)" on each line listed.
std::wstring TextWithHeadings(int lines, const std::vector<int>& headings)
{
    std::wstring text;
    for (int line = 0; line < lines; ++line) {
        bool heading = false;
        for (const int each : headings) {
            heading = heading || each == line;
        }
        text += heading ? L"int f" + std::to_wstring(line) + L"(void)" : L"line " + std::to_wstring(line);
        if (line + 1 < lines) {
            text += L"\r\n";
        }
    }
    return text;
}

void Load(CEditWnd* editWnd, const std::wstring& text)
{
    CEditView* pane = editWnd->panes[0];
    CEditDoc& doc = *pane->view->doc;
    doc.Reset(L"");
    CMyString source;
    source.Append(BasicString<wchar_t>(text.data(), text.data() + text.size()));
    doc.SetText(source);
    doc.InitLineStates();
    editWnd->currentLine = doc.lines.head;
    pane->view->firstLine = doc.lines.head;
    editWnd->UpdateBits(UPD_REDRAW | UPD_CARET | UPD_LAYOUT, 0);
}

std::vector<std::wstring> ListTexts(HWND listBox)
{
    std::vector<std::wstring> texts;
    const int count = static_cast<int>(::SendMessageW(listBox, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[600] = {};
        ::SendMessageW(listBox, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        texts.emplace_back(text);
    }
    return texts;
}

bool OnScreen(HWND window)
{
    RECT place = {};
    ::GetWindowRect(window, &place);
    RECT screen = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    RECT overlap = {};
    return ::IsWindowVisible(window) && place.right > place.left && place.bottom > place.top &&
           ::IntersectRect(&overlap, &place, &screen);
}

class SidePanelOutlineTest : public testing::Test {
protected:
    SidePanelOutlineTest() : saved_(GetApp().fmt) {}
    ~SidePanelOutlineTest() override
    {
        CFmtSettings& fmt = GetApp().fmt;
        wcscpy(fmt.outlinePattern, saved_.outlinePattern);
        fmt.outlineGroup = saved_.outlineGroup;
        fmt.outlineColumns = saved_.outlineColumns;
        fmt.outlineLines = saved_.outlineLines;
        fmt.outlineIgnoredLines = saved_.outlineIgnoredLines;
        fmt.tabMode = saved_.tabMode;
        fmt.panelWidth = saved_.panelWidth;
    }

    void SetUp() override
    {
        GetApp().fmt.tabMode = 1;
        GetApp().fmt.panelWidth = 200;
        GetApp().fmt.outlineOn = 1;
        frame = frames.Create(0, 0, 700, 500);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, NewGdiTab());
        ASSERT_NE(nullptr, frame->panel);
        ASSERT_NE(nullptr, frame->panel->outline);
    }

    int NewGdiTab()
    {
        if (frame->NewTab() != 1) {
            return 0;
        }
        CEditWnd* editWnd = frame->EditWnd(frame->TabCount() - 1);
        UseGdiRenderer(*editWnd);
        return 1;
    }

    CPanelOutline& Page() { return *frame->panel->outline; }
    CDataOutline& Outline(int tab) { return *frame->EditWnd(tab)->outline; }
    void Analyse() { ::SendMessageW(Page().hWnd, WM_COMMAND, ID_OUTLINE_UPDATE, 0); }
    void Choose(CDataOutline& outline, int index)
    {
        ::SendMessageW(outline.listBox.hWnd, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::SendMessageW(outline.hWnd, WM_COMMAND, MAKEWPARAM(CDataOutline::kListBoxId, LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(outline.listBox.hWnd));
    }

    RecordingSystemCalls calls;
    ScopedFrames frames;
    CFrameWnd* frame = nullptr;

private:
    CFmtSettings saved_;
};

TEST_F(SidePanelOutlineTest, TheUpdateCommandListsTheHeadingsInThePage)
{
    Load(frame->EditWnd(0), TextWithHeadings(20, {3, 11}));
    Analyse();
    CDataOutline& outline = Outline(0);
    EXPECT_EQ((std::vector<std::wstring>{L"int f3(void)", L"int f11(void)"}), ListTexts(outline.listBox.hWnd));
    ASSERT_EQ(2u, outline.entries.size());
    EXPECT_EQ(11u, outline.entries[1].line);
    // The list stands in the page below its button band, the page in the panel.
    EXPECT_EQ(Page().hWnd, ::GetParent(outline.hWnd));
    EXPECT_TRUE(OnScreen(outline.listBox.hWnd));
    EXPECT_TRUE(OnScreen(Page().button.hWnd));
    RECT list = {};
    ::GetWindowRect(outline.hWnd, &list);
    RECT page = {};
    ::GetWindowRect(Page().hWnd, &page);
    EXPECT_EQ(page.top + CPanelOutline::kBandHeight, list.top);
    EXPECT_EQ(page.left, list.left);
    EXPECT_EQ(page.right, list.right);
    EXPECT_EQ(::GetFocus(), frame->hWnd);
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(SidePanelOutlineTest, EachTabShowsItsOwnOutline)
{
    ASSERT_EQ(1, NewGdiTab());
    Load(frame->EditWnd(0), TextWithHeadings(5, {1}));
    Load(frame->EditWnd(1), TextWithHeadings(5, {2, 4}));
    frame->tabStrip.SetCurSelNotify(0);
    Analyse();
    frame->tabStrip.SetCurSelNotify(1);
    EXPECT_FALSE(::IsWindowVisible(Outline(0).hWnd));
    EXPECT_TRUE(OnScreen(Outline(1).hWnd));
    EXPECT_TRUE(ListTexts(Outline(1).listBox.hWnd).empty());
    Analyse();
    EXPECT_EQ(2u, ListTexts(Outline(1).listBox.hWnd).size());
    frame->tabStrip.SetCurSelNotify(0);
    EXPECT_TRUE(OnScreen(Outline(0).hWnd));
    EXPECT_FALSE(::IsWindowVisible(Outline(1).hWnd));
    EXPECT_EQ((std::vector<std::wstring>{L"int f1(void)"}), ListTexts(Outline(0).listBox.hWnd));
}

TEST_F(SidePanelOutlineTest, ChoosingAnEntryPutsItsLineInTheMiddleOfThePane)
{
    CEditWnd* editWnd = frame->EditWnd(0);
    Load(editWnd, TextWithHeadings(300, {20, 150}));
    Analyse();
    Choose(Outline(0), 1);
    const CView& view = *editWnd->panes[0]->view;
    const CCaret& caret = *view.caret;
    EXPECT_EQ(150, caret.line);
    EXPECT_EQ(0, caret.index);
    ASSERT_GT(view.fullRows, 4);
    EXPECT_EQ(view.fullRows / 2, caret.row - view.firstRow);
    EXPECT_EQ(1, Outline(0).storedIndex);
    // Near the top the pane cannot scroll above the first line.
    Choose(Outline(0), 0);
    EXPECT_EQ(20, caret.line);
    EXPECT_EQ(view.fullRows / 2, caret.row - view.firstRow);
    EXPECT_EQ(::GetFocus(), frame->hWnd);
}

TEST_F(SidePanelOutlineTest, AStaleEntryGoesToTheLastLine)
{
    CEditWnd* editWnd = frame->EditWnd(0);
    Load(editWnd, TextWithHeadings(300, {250}));
    Analyse();
    // The text shrinks after the analysis; the entry still names line 250.
    Load(editWnd, TextWithHeadings(10, {}));
    ASSERT_EQ(1u, Outline(0).entries.size());
    ::SendMessageW(Outline(0).listBox.hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"int f250(void)"));
    Choose(Outline(0), 0);
    EXPECT_EQ(9, editWnd->panes[0]->view->caret->line);
    EXPECT_EQ(0, editWnd->panes[0]->view->caret->index);
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(SidePanelOutlineTest, AReplacedDocumentEmptiesTheListButKeepsTheEntries)
{
    Load(frame->EditWnd(0), TextWithHeadings(10, {1, 2}));
    Analyse();
    ASSERT_EQ(2u, ListTexts(Outline(0).listBox.hWnd).size());
    frame->EditWnd(0)->UpdateBits(UPD_DOCUMENT, 0);
    EXPECT_TRUE(ListTexts(Outline(0).listBox.hWnd).empty());
    EXPECT_EQ(2u, Outline(0).entries.size());
    // 12201 selects the stored entry again in the list box.
    Analyse();
    Choose(Outline(0), 1);
    ::SendMessageW(Outline(0).listBox.hWnd, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ::SendMessageW(Page().hWnd, WM_COMMAND, ID_OUTLINE_SELECT_STORED, 0);
    EXPECT_EQ(1, ::SendMessageW(Outline(0).listBox.hWnd, LB_GETCURSEL, 0, 0));
}

TEST_F(SidePanelOutlineTest, SwitchingThePageOffAndOnKeepsEveryList)
{
    ASSERT_EQ(1, NewGdiTab());
    Load(frame->EditWnd(1), TextWithHeadings(5, {0, 3}));
    frame->tabStrip.SetCurSelNotify(1);
    Analyse();
    ::SendMessageW(frame->hWnd, WM_COMMAND, kCmdOutlinePage, 0);
    ASSERT_EQ(nullptr, frame->panel);
    // Each list went back to its own edit window, hidden, with its window and its lines.
    for (int tab = 0; tab < 2; ++tab) {
        ASSERT_NE(nullptr, Outline(tab).hWnd) << tab;
        EXPECT_EQ(frame->EditWnd(tab)->hWnd, ::GetParent(Outline(tab).hWnd)) << tab;
        EXPECT_FALSE(::IsWindowVisible(Outline(tab).hWnd)) << tab;
    }
    EXPECT_EQ(2u, ListTexts(Outline(1).listBox.hWnd).size());
    ::SendMessageW(frame->hWnd, WM_COMMAND, kCmdOutlinePage, 0);
    ASSERT_NE(nullptr, frame->panel);
    ASSERT_NE(nullptr, frame->panel->outline);
    EXPECT_TRUE(OnScreen(Outline(1).hWnd));
    EXPECT_EQ(frame->panel->outline->hWnd, ::GetParent(Outline(1).hWnd));
    EXPECT_EQ(2u, ListTexts(Outline(1).listBox.hWnd).size());
}

TEST_F(SidePanelOutlineTest, ClosingATabTakesItsOutlineAway)
{
    ASSERT_EQ(1, NewGdiTab());
    const HWND list = Outline(1).hWnd;
    ASSERT_TRUE(::IsWindow(list));
    frame->tabStrip.SetCurSelNotify(1);
    ASSERT_EQ(0, frame->CloseTab());
    EXPECT_FALSE(::IsWindow(list));
    EXPECT_EQ(frame->EditWnd(0), frame->panel->editWnd);
    EXPECT_TRUE(OnScreen(Outline(0).hWnd));
}

// What the outline button's menu shows while it is up; the menu is then closed.
struct OutlineMenuLook {
    static inline CPanelOutline* page = nullptr;
    static inline std::vector<UINT> items;

    static void CALLBACK Look(HWND, UINT, UINT_PTR timer, DWORD)
    {
        ::KillTimer(nullptr, timer);
        items.clear();
        const HMENU menu = page->openMenu;
        for (int i = 0; menu && i < ::GetMenuItemCount(menu); ++i) {
            items.push_back(::GetMenuItemID(menu, i));
        }
        ::EndMenu();
    }
};

TEST_F(SidePanelOutlineTest, TheButtonOpensTheUpdateAndSettingsMenu)
{
    OutlineMenuLook::page = &Page();
    OutlineMenuLook::items.clear();
    ::SetTimer(nullptr, 0, 10, &OutlineMenuLook::Look);
    ::SendMessageW(Page().hWnd, WM_COMMAND, CPanelOutline::kButtonId, 0);
    const UINT separator = 0;
    EXPECT_EQ((std::vector<UINT>{ID_OUTLINE_UPDATE, separator, ID_OUTLINE_SETTINGS}), OutlineMenuLook::items);
    EXPECT_EQ(nullptr, Page().openMenu);
}

// The settings dialog: its boxes change the live record at once, OK writes "書式設定.ini",
// Cancel reads the file back.
class OutlineSettingsTest : public SidePanelOutlineTest {
protected:
    void SetUp() override
    {
        SidePanelOutlineTest::SetUp();
        CIniFmt file;
        file.ReadOutline(kept_);
        // The file holds known values before each run of the dialog.
        CFmtSettings start;
        CIniFmt().WriteOutline(start);
        CIniFmt().ReadOutline(GetApp().fmt);
    }
    void TearDown() override { CIniFmt().WriteOutline(kept_); }

    // Runs the dialog from the page: types each text into its box, then presses button.
    void RunDialog(const std::vector<std::pair<int, const wchar_t*>>& typed, int button)
    {
        HWND dialog = nullptr;
        CModalDriver driver({[&] {
                                 dialog = FindThreadWindow(L"#32770");
                                 return dialog != nullptr;
                             },
                             [&] {
                                 visible = OnScreen(dialog);
                                 wchar_t caption[64] = {};
                                 ::GetWindowTextW(dialog, caption, 64);
                                 captionSeen = caption;
                                 for (const auto& [id, text] : typed) {
                                     ::SetDlgItemTextW(dialog, id, text);
                                 }
                                 duringDialog = GetApp().fmt;
                                 frameEnabled = ::IsWindowEnabled(frame->hWnd) != 0;
                                 ::SendMessageW(dialog, WM_COMMAND, button, 0);
                                 return true;
                             }});
        ::SendMessageW(Page().hWnd, WM_COMMAND, ID_OUTLINE_SETTINGS, 0);
        EXPECT_TRUE(driver.Done());
        EXPECT_FALSE(driver.bailedOut);
        TakeQuitMessage();
    }

    bool visible = false;
    bool frameEnabled = true;
    std::wstring captionSeen;
    CFmtSettings duringDialog;

private:
    CFmtSettings kept_;
};

TEST_F(OutlineSettingsTest, OkKeepsTheClampedValuesAndWritesThem)
{
    RunDialog({{IDC_OUTLINE_PATTERN, L"^■(.*)"},
               {IDC_OUTLINE_GROUP, L"-3"},
               {IDC_OUTLINE_COLUMNS, L"2000"},
               {IDC_OUTLINE_LINES, L"0"},
               {IDC_OUTLINE_IGNORED, L"7"}},
              IDOK);
    EXPECT_TRUE(visible);
    EXPECT_FALSE(frameEnabled);
    EXPECT_TRUE(::IsWindowEnabled(frame->hWnd));
    EXPECT_EQ(L"アウトライン設定", captionSeen);
    const CFmtSettings& fmt = GetApp().fmt;
    EXPECT_STREQ(L"^■(.*)", fmt.outlinePattern);
    EXPECT_EQ(0, fmt.outlineGroup);
    EXPECT_EQ(1000, fmt.outlineColumns);
    EXPECT_EQ(1, fmt.outlineLines);
    EXPECT_EQ(7, fmt.outlineIgnoredLines);
    CFmtSettings written;
    CIniFmt().ReadOutline(written);
    EXPECT_STREQ(L"^■(.*)", written.outlinePattern);
    EXPECT_EQ(1000, written.outlineColumns);
    EXPECT_EQ(7, written.outlineIgnoredLines);
    // The analysis follows the new expression without another question.
    Load(frame->EditWnd(0), L"■序章\r\n本文\r\n");
    ::SendMessageW(Page().hWnd, WM_COMMAND, ID_OUTLINE_UPDATE, 0);
    EXPECT_EQ((std::vector<std::wstring>{L"■序章"}), ListTexts(Outline(0).listBox.hWnd));
}

TEST_F(OutlineSettingsTest, CancelPutsTheStoredValuesBack)
{
    const CFmtSettings before = GetApp().fmt;
    RunDialog({{IDC_OUTLINE_COLUMNS, L"12"}, {IDC_OUTLINE_PATTERN, L"x"}}, IDCANCEL);
    // The boxes changed the record while the dialog was up.
    EXPECT_EQ(12, duringDialog.outlineColumns);
    EXPECT_STREQ(L"x", duringDialog.outlinePattern);
    EXPECT_EQ(before.outlineColumns, GetApp().fmt.outlineColumns);
    EXPECT_STREQ(before.outlinePattern, GetApp().fmt.outlinePattern);
}

}  // namespace
