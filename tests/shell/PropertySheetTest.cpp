#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/CApp.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/shell/TestResources.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TestWindows.h"
#include "win/CDialog.h"
#include "win/CPropertyPage.h"
#include "win/CPropertySheet.h"

namespace {

struct Record {
    int value = 0;
};

// A page that reads the edited record from its sheet and notes what the sheet tells it.
class CTestPage : public CPropertyPage {
public:
    CTestPage(int templateId, const wchar_t* title)
    {
        page.hInstance = ::GetModuleHandleW(nullptr);
        page.pszTemplate = MAKEINTRESOURCEW(templateId);
        page.pszTitle = title;
    }

    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) override
    {
        if (message == WM_INITDIALOG) {
            record = reinterpret_cast<Record*>(::GetWindowLongPtrW(::GetParent(dialog), 0));
            return TRUE;
        }
        if (message == WM_NOTIFY) {
            const auto* note = reinterpret_cast<const NMHDR*>(lParam);
            notes.push_back(note->code);
            senders.push_back(note->idFrom);
            return TRUE;
        }
        return FALSE;
    }

    Record* record = nullptr;
    std::vector<UINT> notes;
    std::vector<UINT_PTR> senders;
};

class PropertySheetTest : public testing::Test {
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_TAB_CLASSES};
        ::InitCommonControlsEx(&controls);
        ASSERT_TRUE(frame.Create(100, 100, 500, 400));
        pages.push_back(std::make_unique<CTestPage>(IDD_TEST_PAGE1, L"一般"));
        pages.push_back(std::make_unique<CTestPage>(IDD_TEST_PAGE2, L"表示"));
        pages.push_back(std::make_unique<CTestPage>(IDD_TEST_PAGE3, L"色"));
    }
    void TearDown() override { EXPECT_FALSE(TakeQuitMessage()); }

    // Builds and runs a sheet over the three pages while the driver works it.
    int Run(int startPage, std::vector<std::function<bool()>> steps)
    {
        sheet = std::make_unique<CPropertySheet>(GetApp(), L"テスト設定", frame.hWnd, startPage);
        EXPECT_EQ(1, sheet->Create());
        for (auto& page : pages) {
            sheet->AddPage(page.get());
        }
        ::SetWindowLongPtrW(sheet->hWnd, 0, reinterpret_cast<LONG_PTR>(&record));
        CModalDriver driver(std::move(steps));
        const int last = sheet->DoModal();
        EXPECT_FALSE(driver.bailedOut);
        EXPECT_TRUE(driver.Done());
        return last;
    }

    // Steps of a driver.
    std::function<bool()> WaitShown()
    {
        return [] { return FindThreadWindow(CPropertySheet::kClassName) != nullptr; };
    }
    std::function<bool()> Choose(int index)
    {
        return [this, index] {
            sheet->tab.SetCurSelNotify(index);
            return true;
        };
    }
    std::function<bool()> Click(int id)
    {
        return [this, id] {
            ::SendMessageW(::GetDlgItem(sheet->hWnd, id), BM_CLICK, 0, 0);
            return true;
        };
    }
    std::function<bool()> Check(std::function<void()> check)
    {
        return [check] {
            check();
            return true;
        };
    }

    CRecordingWnd frame;
    Record record;
    std::vector<std::unique_ptr<CTestPage>> pages;
    std::unique_ptr<CPropertySheet> sheet;
};

TEST_F(PropertySheetTest, OkAppliesEveryVisitedPage)
{
    EXPECT_EQ(2, Run(0, {WaitShown(), Choose(2), Click(IDOK)}));
    EXPECT_EQ(1, sheet->result);
    EXPECT_EQ(std::vector<UINT>{static_cast<UINT>(PSN_APPLY)}, pages[0]->notes);
    EXPECT_TRUE(pages[1]->notes.empty());
    EXPECT_EQ(std::vector<UINT>{static_cast<UINT>(PSN_APPLY)}, pages[2]->notes);
    EXPECT_EQ(std::vector<UINT_PTR>{IDOK}, pages[2]->senders);
    EXPECT_EQ(&record, pages[0]->record);
    EXPECT_EQ(&record, pages[2]->record);
    EXPECT_EQ(nullptr, sheet->hWnd);
    EXPECT_EQ(nullptr, pages[0]->hDlg);
}

TEST_F(PropertySheetTest, CancelResetsOnlyTheVisitedPages)
{
    EXPECT_EQ(1, Run(0, {WaitShown(), Choose(1), Click(IDCANCEL)}));
    EXPECT_EQ(2, sheet->result);
    EXPECT_EQ(std::vector<UINT>{static_cast<UINT>(PSN_RESET)}, pages[0]->notes);
    EXPECT_EQ(std::vector<UINT>{static_cast<UINT>(PSN_RESET)}, pages[1]->notes);
    EXPECT_EQ(std::vector<UINT_PTR>{IDCANCEL}, pages[1]->senders);
    EXPECT_TRUE(pages[2]->notes.empty());
}

TEST_F(PropertySheetTest, CloseBoxEndsWithoutNotifications)
{
    EXPECT_EQ(-1, Run(1, {WaitShown(), [this] {
                              ::PostMessageW(sheet->hWnd, WM_CLOSE, 0, 0);
                              return true;
                          }}));
    EXPECT_EQ(-1, sheet->result);
    for (auto& page : pages) {
        EXPECT_TRUE(page->notes.empty());
    }
}

TEST_F(PropertySheetTest, StartPageBeyondTheLastOpensTheLast)
{
    int shown = -1;
    EXPECT_EQ(2, Run(7, {WaitShown(), Check([&] { shown = TabCtrl_GetCurSel(sheet->tab.hWnd); }), Click(IDOK)}));
    EXPECT_EQ(2, shown);
    EXPECT_TRUE(pages[0]->notes.empty());
    EXPECT_EQ(1u, pages[2]->notes.size());
}

TEST_F(PropertySheetTest, EscapeCancelsAndF1ConfirmsThroughTheHook)
{
    EXPECT_EQ(0, Run(0, {WaitShown(), [] {
                             CPropertySheet::KeyboardHook(HC_ACTION, VK_ESCAPE, 1);
                             return true;
                         }}));
    EXPECT_EQ(2, sheet->result);

    pages[0]->notes.clear();
    EXPECT_EQ(0, Run(0, {WaitShown(),
                         [] {
                             // A held key repeats with the previous-state bit set: no effect.
                             CPropertySheet::KeyboardHook(HC_ACTION, VK_F1, 1 | (LPARAM{1} << 30));
                             return true;
                         },
                         Check([this] { EXPECT_EQ(0, sheet->result); }),
                         [] {
                             CPropertySheet::KeyboardHook(HC_ACTION, VK_F1, 1);
                             return true;
                         }}));
    EXPECT_EQ(1, sheet->result);
    EXPECT_EQ(std::vector<UINT>{static_cast<UINT>(PSN_APPLY)}, pages[0]->notes);
}

TEST_F(PropertySheetTest, FramesStayDisabledThroughANestedBox)
{
    ScopedFrames frames;
    CFrameWnd* other = frames.Create(700, 0, 300, 200);
    ASSERT_NE(nullptr, other);
    bool disabledInSheet = false;
    bool disabledAfterBox = false;
    Run(0, {WaitShown(), Check([&] {
                disabledInSheet = !::IsWindowEnabled(other->hWnd);
                // What a message box shown by a page does around itself.
                GetApp().EnableAllFrames(FALSE);
                GetApp().EnableAllFrames(TRUE);
                disabledAfterBox = !::IsWindowEnabled(other->hWnd);
            }),
            Click(IDOK)});
    EXPECT_TRUE(disabledInSheet);
    EXPECT_TRUE(disabledAfterBox);
    EXPECT_TRUE(::IsWindowEnabled(other->hWnd));
    EXPECT_EQ(0, GetApp().FramesDisabled());
}

TEST_F(PropertySheetTest, QuitMessageEndsTheSheetAndIsPassedOn)
{
    EXPECT_EQ(-1, Run(0, {WaitShown(), [] {
                              ::PostQuitMessage(3);
                              return true;
                          }}));
    MSG msg = {};
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(3u, msg.wParam);
    EXPECT_EQ(nullptr, sheet->hWnd);
    EXPECT_TRUE(pages[0]->notes.empty());
    EXPECT_EQ(0, GetApp().FramesDisabled());
}

TEST_F(PropertySheetTest, PageThatCannotBeMadeEndsTheRun)
{
    RecordingSystemCalls calls;
    pages[1]->page.pszTemplate = MAKEINTRESOURCEW(9999);
    EXPECT_EQ(-1, Run(0, {WaitShown(), Choose(1)}));
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"エラー：プロパティページの作成に失敗しました", calls.boxes[0].text);
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
    EXPECT_EQ(nullptr, sheet->hWnd);
    EXPECT_TRUE(pages[0]->notes.empty());
    EXPECT_EQ(nullptr, pages[0]->hDlg);
}

TEST_F(PropertySheetTest, RefusesWhileAModelessDialogIsOpen)
{
    RecordingSystemCalls calls;
    CDialog::AddModeless(frame.hWnd, frame.hWnd, ModelessKind::Search);
    CPropertySheet refused(GetApp(), L"テスト設定", frame.hWnd, 0);
    EXPECT_EQ(0, refused.Create());
    CDialog::RemoveModeless(frame.hWnd);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"エラー：既にモードレスウィンドウが作成されています", calls.boxes[0].text);
    EXPECT_EQ(frame.hWnd, refused.hOwner);
    EXPECT_EQ(nullptr, refused.hWnd);
}

TEST_F(PropertySheetTest, PageNeedsAnOwner)
{
    RecordingSystemCalls calls;
    CPropertySheet orphan(GetApp(), L"テスト設定", nullptr, 0);
    orphan.AddPage(pages[0].get());
    EXPECT_TRUE(orphan.pages.empty());
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"ＰＧエラー：ウィンドウハンドルが設定されていません\nオブジェクト=CPropertySheet", calls.boxes[0].text);
}

TEST_F(PropertySheetTest, LaysOutTheButtonsBelowThePage)
{
    RECT ok = {};
    RECT page = {};
    std::wstring okText;
    Run(0, {WaitShown(), Check([&] {
                HWND button = ::GetDlgItem(sheet->hWnd, IDOK);
                ::GetWindowRect(button, &ok);
                ::GetWindowRect(sheet->hCurrentPage, &page);
                wchar_t text[32] = {};
                ::GetWindowTextW(button, text, 32);
                okText = text;
            }),
            Click(IDCANCEL)});
    EXPECT_EQ(L"ＯＫ (F1)", okText);
    EXPECT_EQ(85, ok.right - ok.left);
    EXPECT_EQ(20, ok.bottom - ok.top);
    EXPECT_GT(ok.top, page.bottom);
    EXPECT_GT(page.right - page.left, 320);  // 320 dialog units are more pixels than that
}

TEST_F(PropertySheetTest, ManyTabsInRowsLeaveEveryLabelUncoveredAndTheWholeSheetPainted)
{
    // As many tabs as the format settings have, so that the strip wraps into rows and the row
    // of the chosen tab moves down next to the page.
    const wchar_t* const titles[] = {L"ウィンドウ", L"テキスト",   L"表示",     L"動作",       L"キー操作",
                                     L"マウス操作", L"ツールバー", L"署名",     L"マクロ登録", L"カラー(1)",
                                     L"カラー(2)",  L"強調表示",   L"単語補完", L"単語補完＋", L"クイックヒント",
                                     L"検索",       L"描画モード", L"その他"};
    pages.clear();
    for (const wchar_t* title : titles) {
        pages.push_back(std::make_unique<CTestPage>(IDD_TEST_PAGE1, title));
    }
    struct Seen {
        int rows = 0;
        std::vector<RECT> tabs;
        RECT page = {};
        RECT ok = {};
        RECT client = {};
        COLORREF belowButtons = 0;
    };
    std::vector<Seen> seen;
    auto look = [&] {
        Seen s;
        const HWND strip = sheet->tab.hWnd;
        s.rows = static_cast<int>(::SendMessageW(strip, TCM_GETROWCOUNT, 0, 0));
        for (int i = 0; i < static_cast<int>(std::size(titles)); ++i) {
            RECT item = {};
            ::SendMessageW(strip, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            ::MapWindowPoints(strip, sheet->hWnd, reinterpret_cast<POINT*>(&item), 2);
            s.tabs.push_back(item);
        }
        ::GetWindowRect(sheet->hCurrentPage, &s.page);
        ::MapWindowPoints(nullptr, sheet->hWnd, reinterpret_cast<POINT*>(&s.page), 2);
        ::GetWindowRect(::GetDlgItem(sheet->hWnd, IDOK), &s.ok);
        ::MapWindowPoints(nullptr, sheet->hWnd, reinterpret_cast<POINT*>(&s.ok), 2);
        ::GetClientRect(sheet->hWnd, &s.client);
        // The sheet's own background, drawn into a black picture of its client area.
        const HDC screen = ::GetDC(nullptr);
        const HDC memory = ::CreateCompatibleDC(screen);
        const HBITMAP picture = ::CreateCompatibleBitmap(screen, s.client.right, s.client.bottom);
        const HGDIOBJ old = ::SelectObject(memory, picture);
        ::PatBlt(memory, 0, 0, s.client.right, s.client.bottom, BLACKNESS);
        ::SendMessageW(sheet->hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0);
        s.belowButtons = ::GetPixel(memory, s.client.right / 2, (s.ok.bottom + s.client.bottom) / 2);
        ::SelectObject(memory, old);
        ::DeleteObject(picture);
        ::DeleteDC(memory);
        ::ReleaseDC(nullptr, screen);
        seen.push_back(s);
        return true;
    };
    Run(0, {WaitShown(), look, Choose(17), look, Choose(8), look, Click(IDCANCEL)});
    ASSERT_EQ(3u, seen.size());
    for (const Seen& s : seen) {
        ASSERT_GT(s.rows, 1);
        for (size_t i = 0; i < s.tabs.size(); ++i) {
            EXPECT_LE(s.tabs[i].bottom, s.page.top + 1) << "tab " << i << " under the page";
            EXPECT_LT(s.tabs[i].top, s.tabs[i].bottom);
        }
        EXPECT_GT(s.ok.top, s.page.bottom);
        EXPECT_LE(s.ok.bottom, s.client.bottom);
        EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), s.belowButtons);
    }
}

}  // namespace

namespace {

// Real key presses typed into a page's edit box: only the sheet's keyboard hook turns them
// into the sheet's Cancel and OK.
class PropertySheetKeyTest : public PropertySheetTest, public testing::WithParamInterface<std::pair<WORD, int>> {};

TEST_P(PropertySheetKeyTest, KeyInThePageEndsTheSheet)
{
    const WORD key = GetParam().first;
    EXPECT_EQ(0, Run(0, {WaitShown(), [this, key] {
                             ::SetForegroundWindow(sheet->hWnd);
                             ::SetFocus(::GetDlgItem(sheet->hCurrentPage, IDC_TEST_EDIT));
                             INPUT keys[2] = {};
                             keys[0].type = INPUT_KEYBOARD;
                             keys[0].ki.wVk = key;
                             keys[1] = keys[0];
                             keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
                             ::SendInput(2, keys, sizeof(INPUT));
                             return true;
                         }}));
    EXPECT_EQ(GetParam().second, sheet->result);
    EXPECT_EQ(1u, pages[0]->notes.size());
}

INSTANTIATE_TEST_SUITE_P(Keys, PropertySheetKeyTest,
                         testing::Values(std::make_pair(WORD{VK_ESCAPE}, 2), std::make_pair(WORD{VK_F1}, 1)));

}  // namespace
