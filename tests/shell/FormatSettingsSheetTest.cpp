#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CAccelTable.h"
#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CIniAccel.h"
#include "core/CIniFmt.h"
#include "core/CommandIds.h"
#include "search/CPanel.h"
#include "shell/CApp.h"
#include "shell/CFrameRecord.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/shell/BookmarkFiles.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"
#include "win/CPropertySheet.h"

namespace {

// How a test ends the sheet besides OK and Cancel.
constexpr int kCloseBox = 0;

enum PageIndex {
    kBasic = 0,
    kAppearance = 1,
    kBehaviour = 2,
    kBehaviour2 = 3,
    kKeys = 4,
    kKeys2 = 5,
    kToolbar = 6,
    kParts = 7,
    kSignatures = 8,
    kMacros = 9,
    kScreenColours = 10,
    kColours = 11,
};

// The application's format settings and "書式設定.ini" of the program folder as a test changes
// them; both come back after. The file starts as the settings are, with both bars shown.
class FormatSettingsSheetTest : public testing::Test {
protected:
    // The file as the suite found it, with every key of the settings written into it, is made
    // once: each test's file starts as a copy, and the write of the test's settings over it then
    // changes only the keys whose values differ. That gives the bytes of a write over the file
    // as found at a fraction of its cost.
    static void SetUpTestSuite()
    {
        templateFolder_ = std::make_unique<TempFolder>();
        CIniFmt file;
        file.SetPath(templateFolder_->Path(L"書式設定.ini").c_str());
        ::CopyFileW(CIniFmt().GetPath(), file.GetPath(), FALSE);
        file.Write(GetApp().fmt);
    }
    static void TearDownTestSuite() { templateFolder_.reset(); }

    void SetUp() override
    {
        CApp& app = GetApp();
        saved_ = std::make_unique<CFmtSettings>(app.fmt);
        savedPage_ = app.lastFormatPage;
        savedInit_ = app.extensionInitOnFormat;
        path_ = CIniFmt().GetPath();
        backup_ = path_ + L".fmttest";
        existed_ = ::CopyFileW(path_.c_str(), backup_.c_str(), FALSE) != 0;
        app.fmt.toolbar = 1;
        app.fmt.statusBar = 1;
        app.lastFormatPage = 0;
        frame = frames.Create(0, 0, 500, 400);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
        ASSERT_TRUE(::CopyFileW(templateFolder_->Path(L"書式設定.ini").c_str(), path_.c_str(), FALSE));
        CIniFmt().Write(app.fmt);
    }

    void TearDown() override
    {
        if (existed_) {
            ::MoveFileExW(backup_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING);
        } else {
            ::DeleteFileW(path_.c_str());
        }
        CApp& app = GetApp();
        app.fmt = *saved_;
        app.lastFormatPage = savedPage_;
        app.extensionInitOnFormat = savedInit_;
    }

    // Opens the sheet from the frame, runs work on it once its start page is up, then ends it
    // with end: IDOK, IDCANCEL or kCloseBox.
    void RunSheet(const std::function<void(CPropertySheet&)>& work, int end)
    {
        CModalDriver driver({[&] {
            const HWND window = FindThreadWindow(CPropertySheet::kClassName);
            auto* sheet = window ? static_cast<CPropertySheet*>(CWnd::FromHandle(window)) : nullptr;
            if (!sheet || !sheet->hCurrentPage) {
                return false;
            }
            startPage = TabCtrl_GetCurSel(sheet->tab.hWnd);
            wchar_t title[64] = {};
            ::GetWindowTextW(window, title, 64);
            caption = title;
            work(*sheet);
            if (end == kCloseBox) {
                ::PostMessageW(window, WM_CLOSE, 0, 0);
            } else {
                ::SendMessageW(::GetDlgItem(window, end), BM_CLICK, 0, 0);
            }
            return true;
        }});
        ::SendMessageW(frame->hWnd, WM_COMMAND, kCmdFormatSettings, 0);
        bailedOut = driver.bailedOut;
        TakeQuitMessage();
    }

    // Opens the sheet on page index, runs work on the page and ends the sheet with end.
    void RunPage(int index, const std::function<void(HWND page)>& work, int end)
    {
        RunSheet([&](CPropertySheet& sheet) { work(ShowPage(sheet, index)); }, end);
    }

    static HWND ShowPage(CPropertySheet& sheet, int index)
    {
        sheet.tab.SetCurSelNotify(index);
        return sheet.hCurrentPage;
    }
    static void Click(HWND page, int id) { ::SendDlgItemMessageW(page, id, BM_CLICK, 0, 0); }
    static void Type(HWND page, int id, const wchar_t* text) { ::SetDlgItemTextW(page, id, text); }
    static void Choose(HWND page, int id, int item)
    {
        const HWND list = ::GetDlgItem(page, id);
        ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
        ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    }
    static std::wstring Text(HWND page, int id)
    {
        wchar_t text[300] = {};
        ::GetDlgItemTextW(page, id, text, 300);
        return text;
    }
    static bool Checked(HWND page, int id) { return ::IsDlgButtonChecked(page, id) == BST_CHECKED; }
    static bool Enabled(HWND page, int id) { return ::IsWindowEnabled(::GetDlgItem(page, id)) != 0; }

    static CFmtSettings FileSettings()
    {
        auto settings = std::make_unique<CFmtSettings>();
        CIniFmt().Read(*settings);
        return *settings;
    }

    RecordingSystemCalls calls;
    ScopedFrames frames;
    CFrameWnd* frame = nullptr;
    std::wstring caption;
    int startPage = -1;
    bool bailedOut = false;

private:
    static std::unique_ptr<TempFolder> templateFolder_;
    std::unique_ptr<CFmtSettings> saved_;
    int savedPage_ = 0;
    int savedInit_ = 0;
    std::wstring path_;
    std::wstring backup_;
    bool existed_ = false;
};

std::unique_ptr<TempFolder> FormatSettingsSheetTest::templateFolder_;

TEST_F(FormatSettingsSheetTest, OkWritesTheNewFontSizeAndTheDocumentTakesIt)
{
    CFmtSettings& fmt = GetApp().fmt;
    fmt.fontHeight = 16;
    RunPage(
        kBasic, [](HWND page) { Type(page, 11002, L"20"); }, IDOK);
    ASSERT_FALSE(bailedOut);
    EXPECT_EQ(L"書式設定", caption);
    EXPECT_EQ(20, fmt.fontHeight);
    EXPECT_EQ(10, fmt.cellWidth);
    EXPECT_EQ(20, fmt.logFont.lfHeight);
    EXPECT_EQ(20, FileSettings().fontHeight);
    EXPECT_EQ(20, frame->ActiveDocument()->format.fontHeight);
}

// Cancel drops the edits of the sheet and keeps what the program changed before it opened (the
// side panel's width, set by dragging its edge and not yet written); the document follows.
TEST_F(FormatSettingsSheetTest, CancelPutsBackWhatTheSheetChangedAndTheDocumentFollows)
{
    CFmtSettings& fmt = GetApp().fmt;
    ASSERT_EQ(16, FileSettings().fontHeight);
    const int dragged = FileSettings().panelWidth + 40;
    fmt.panelWidth = dragged;
    int edited = 0;
    RunPage(
        kBasic,
        [&](HWND page) {
            Type(page, 11002, L"30");
            edited = GetApp().fmt.fontHeight;
        },
        IDCANCEL);
    ASSERT_FALSE(bailedOut);
    EXPECT_EQ(30, edited);
    EXPECT_EQ(16, fmt.fontHeight);
    EXPECT_EQ(16, fmt.logFont.lfHeight);
    EXPECT_EQ(16, frame->ActiveDocument()->format.fontHeight);
    EXPECT_EQ(dragged, fmt.panelWidth);
}

TEST_F(FormatSettingsSheetTest, TheSheetStartsOnThePageLastLeftWithOkOrCancel)
{
    RunSheet([](CPropertySheet& sheet) { ShowPage(sheet, kBehaviour2); }, IDOK);
    ASSERT_FALSE(bailedOut);
    EXPECT_EQ(0, startPage);
    EXPECT_EQ(kBehaviour2, GetApp().lastFormatPage);
    RunSheet([](CPropertySheet& sheet) { ShowPage(sheet, kBehaviour); }, IDCANCEL);
    ASSERT_FALSE(bailedOut);
    EXPECT_EQ(kBehaviour2, startPage);
    EXPECT_EQ(kBehaviour, GetApp().lastFormatPage);
}

TEST_F(FormatSettingsSheetTest, TheCloseBoxKeepsTheStartPageAndLeavesTheEditsUnwritten)
{
    GetApp().lastFormatPage = kAppearance;
    RunSheet([](CPropertySheet& sheet) { Type(ShowPage(sheet, kBasic), 11002, L"24"); }, kCloseBox);
    ASSERT_FALSE(bailedOut);
    EXPECT_EQ(kAppearance, startPage);
    EXPECT_EQ(kAppearance, GetApp().lastFormatPage);
    EXPECT_EQ(24, GetApp().fmt.fontHeight);
    EXPECT_EQ(16, FileSettings().fontHeight);
    // The windows show the settings as edited all the same.
    EXPECT_EQ(24, frame->ActiveDocument()->format.fontHeight);
}

TEST_F(FormatSettingsSheetTest, TheFrameBarsAndPanelFollowThePartsPage)
{
    ASSERT_NE(nullptr, frame->toolBar.hWnd);
    ASSERT_NE(nullptr, frame->statusBar.hWnd);
    ASSERT_EQ(nullptr, frame->panel);
    RunPage(
        kParts,
        [](HWND page) {
            Click(page, 11601);
            Click(page, 11602);
            Click(page, 11603);
        },
        IDOK);
    ASSERT_FALSE(bailedOut);
    EXPECT_EQ(nullptr, frame->toolBar.hWnd);
    EXPECT_EQ(0, frame->toolBar.height);
    EXPECT_EQ(nullptr, frame->statusBar.hWnd);
    EXPECT_EQ(0, frame->statusBar.height);
    EXPECT_EQ(0, frame->record->toolbar);
    EXPECT_EQ(0, frame->record->statusBar);
    ASSERT_NE(nullptr, frame->panel);
    EXPECT_NE(nullptr, frame->panel->outline);
    EXPECT_EQ(1, frame->record->outline);
    EXPECT_EQ(0, FileSettings().toolbar);

    RunPage(
        kParts,
        [](HWND page) {
            Click(page, 11601);
            Click(page, 11602);
            Click(page, 11603);
        },
        IDOK);
    ASSERT_FALSE(bailedOut);
    EXPECT_NE(nullptr, frame->toolBar.hWnd);
    EXPECT_NE(nullptr, frame->statusBar.hWnd);
    EXPECT_EQ(1, frame->record->toolbar);
    EXPECT_EQ(1, frame->record->statusBar);
    EXPECT_EQ(nullptr, frame->panel);
}

// Cancel changes nothing the user sees: the side-panel pages and the status bar switched with
// the menu commands stay as they are, though the settings read back from the file show
// neither page and the bar. OK applies the settings, the parts page's switches with them.
TEST_F(FormatSettingsSheetTest, CancelKeepsThePanelsAndBarsSwitchedWithTheMenus)
{
    BookmarkFileGuard bookmarks;
    CFmtSettings& fmt = GetApp().fmt;
    fmt.outlineOn = 0;
    fmt.bookmarkOn = 0;
    CIniFmt().Write(fmt);
    for (WPARAM command : {kCmdOutlinePage, kCmdBookmarkPage, kCmdStatusBar}) {
        ::SendMessageW(frame->hWnd, WM_COMMAND, command, 0);
    }
    ASSERT_NE(nullptr, frame->panel);
    ASSERT_NE(nullptr, frame->panel->outline);
    ASSERT_NE(nullptr, frame->panel->bookmark);
    ASSERT_EQ(nullptr, frame->statusBar.hWnd);
    RunPage(
        kBasic, [](HWND) {}, IDCANCEL);
    ASSERT_FALSE(bailedOut);
    ASSERT_NE(nullptr, frame->panel);
    EXPECT_NE(nullptr, frame->panel->outline);
    EXPECT_NE(nullptr, frame->panel->bookmark);
    EXPECT_EQ(1, frame->record->outline);
    EXPECT_EQ(1, frame->record->bookmark);
    EXPECT_EQ(nullptr, frame->statusBar.hWnd);
    EXPECT_EQ(0, frame->record->statusBar);
    EXPECT_NE(nullptr, frame->toolBar.hWnd);

    RunPage(
        kBasic, [](HWND) {}, IDOK);
    ASSERT_FALSE(bailedOut);
    EXPECT_EQ(nullptr, frame->panel);
    EXPECT_NE(nullptr, frame->statusBar.hWnd);
    EXPECT_EQ(0, frame->record->bookmark);
}

TEST_F(FormatSettingsSheetTest, TheBasicPageClampsTheSizeAndKeepsTheTypedText)
{
    std::wstring shown;
    RunPage(
        kBasic,
        [&](HWND page) {
            Type(page, 11002, L"5");
            shown = Text(page, 11002);
        },
        IDOK);
    ASSERT_FALSE(bailedOut);
    EXPECT_EQ(L"5", shown);
    EXPECT_EQ(10, GetApp().fmt.fontHeight);
    EXPECT_EQ(5.0f, GetApp().fmt.charWidth);
}

TEST_F(FormatSettingsSheetTest, TheFontChooserStoresTheHeightWithoutItsSign)
{
    calls.chooseFont = [](CHOOSEFONTW& block) {
        block.lpLogFont->lfHeight = -19;
        wcscpy_s(block.lpLogFont->lfFaceName, L"Chosen Face");
        return TRUE;
    };
    std::wstring size;
    std::wstring name;
    RunPage(
        kBasic,
        [&](HWND page) {
            Click(page, 11003);
            size = Text(page, 11002);
            name = Text(page, 11001);
        },
        IDOK);
    ASSERT_FALSE(bailedOut);
    const CFmtSettings& fmt = GetApp().fmt;
    EXPECT_EQ(1, calls.fontChoosers);
    EXPECT_EQ(L"19", size);
    EXPECT_EQ(L"Chosen Face", name);
    EXPECT_EQ(19, fmt.fontHeight);
    EXPECT_EQ(19, fmt.logFont.lfHeight);
    EXPECT_STREQ(L"Chosen Face", fmt.fontName);
    EXPECT_STREQ(L"Chosen Face", fmt.logFont.lfFaceName);
}

TEST_F(FormatSettingsSheetTest, TheBasicPageKeepsLineNumbersWrappingAndRulerInStep)
{
    CFmtSettings& fmt = GetApp().fmt;
    fmt.lineNumberMode = 0;
    fmt.lineNumberDigits = 0;
    fmt.lineNumbersShown = 0;
    fmt.wrapSetting = 0;
    fmt.wrapMode = 0;
    fmt.rulerHeight = 16;
    bool rulerChecked = true;
    std::wstring description;
    int digitsAfterChoice = -1;
    int columnsAfterFixed = -1;
    RunPage(
        kBasic,
        [&](HWND page) {
            rulerChecked = Checked(page, 11012) || Checked(page, 11013);
            Choose(page, 11004, 1);
            description = Text(page, 11005);
            digitsAfterChoice = GetApp().fmt.lineNumberDigits;
            Type(page, 11018, L"120");
            Click(page, 11016);
            columnsAfterFixed = GetApp().fmt.wrapColumns;
            Type(page, 11018, L"2000");
            Click(page, 11013);
            Choose(page, 11007, 5);
        },
        IDOK);
    ASSERT_FALSE(bailedOut);
    EXPECT_FALSE(rulerChecked);
    EXPECT_EQ(L"エディタ式です\n改行までを１行とします", description);
    EXPECT_EQ(4, digitsAfterChoice);
    EXPECT_EQ(1, fmt.lineNumberMode);
    EXPECT_EQ(1, fmt.lineNumbersShown);
    EXPECT_EQ(120, columnsAfterFixed);
    EXPECT_EQ(1, fmt.wrapSetting);
    EXPECT_EQ(1, fmt.wrapMode);
    EXPECT_EQ(1000, fmt.fixedTextWidth);
    EXPECT_EQ(1000, fmt.wrapColumns);
    EXPECT_EQ(13, fmt.rulerHeight);
    EXPECT_EQ(6, fmt.tabWidth);
}

TEST_F(FormatSettingsSheetTest, TheAppearancePageGreysTheSizeFieldsAndKeepsTheirValues)
{
    CFmtSettings& fmt = GetApp().fmt;
    fmt.clientSizeGiven = 1;
    fmt.consoleCaret = 0;
    fmt.horzScrollBar = 1;
    bool enabledBefore = false;
    bool widthEnabled = true;
    bool rememberEnabled = true;
    RunPage(
        kAppearance,
        [&](HWND page) {
            enabledBefore = Enabled(page, 11111);
            Type(page, 11111, L"5000");
            Type(page, 11112, L"100");
            Click(page, 11110);
            widthEnabled = Enabled(page, 11111);
            rememberEnabled = Enabled(page, 11113);
            Click(page, 11102);
            Click(page, 11104);
        },
        IDOK);
    ASSERT_FALSE(bailedOut);
    EXPECT_TRUE(enabledBefore);
    EXPECT_FALSE(widthEnabled);
    EXPECT_FALSE(rememberEnabled);
    EXPECT_EQ(0, fmt.clientSizeGiven);
    EXPECT_EQ(1920, fmt.clientWidth);
    EXPECT_EQ(240, fmt.clientHeight);
    EXPECT_EQ(1, fmt.consoleCaret);
    EXPECT_EQ(0, fmt.horzScrollBar);
}

TEST_F(FormatSettingsSheetTest, TheBehaviourPageStoresIndentKinsokuAndMargins)
{
    CFmtSettings& fmt = GetApp().fmt;
    fmt.indentCursor = 0;
    fmt.beforeIndent = 1;
    fmt.kinsoku = 1;
    fmt.autoIndent = 0;
    bool placeEnabledBefore = true;
    bool placeEnabledAfter = false;
    RunPage(
        kBehaviour,
        [&](HWND page) {
            placeEnabledBefore = Enabled(page, 11203);
            Click(page, 11202);
            placeEnabledAfter = Enabled(page, 11203);
            Click(page, 11204);
            Choose(page, 11205, 3);
            Type(page, 11209, L"（「");
            Type(page, 11210, L"。、）」");
            Type(page, 11211, L"9");
            Type(page, 11212, L"-4");
            Type(page, 11213, L"2");
        },
        IDOK);
    ASSERT_FALSE(bailedOut);
    EXPECT_FALSE(placeEnabledBefore);
    EXPECT_TRUE(placeEnabledAfter);
    EXPECT_EQ(1, fmt.indentCursor);
    EXPECT_EQ(0, fmt.beforeIndent);
    EXPECT_EQ(3, fmt.autoIndent);
    EXPECT_STREQ(L"（「", fmt.kinsokuLineEnd);
    EXPECT_STREQ(L"。、）」", fmt.kinsokuLineStart);
    EXPECT_EQ(3, fmt.marginLeft);
    EXPECT_EQ(0, fmt.marginRight);
    EXPECT_EQ(2, fmt.marginTopBottom);
    EXPECT_STREQ(L"。、）」", FileSettings().kinsokuLineStart);
}

TEST_F(FormatSettingsSheetTest, TheSecondBehaviourPageSwitchesItsFiveSettings)
{
    CFmtSettings& fmt = GetApp().fmt;
    fmt.urlHighlight = 1;
    fmt.clickableUrl = 1;
    fmt.bracketHighlight = 1;
    fmt.homeToTab = 1;
    fmt.groupDelimiters = 0;
    bool clickEnabled = true;
    RunPage(
        kBehaviour2,
        [&](HWND page) {
            for (int id = 11301; id <= 11305; ++id) {
                Click(page, id);
            }
            clickEnabled = Enabled(page, 11302);
        },
        IDOK);
    ASSERT_FALSE(bailedOut);
    EXPECT_FALSE(clickEnabled);
    EXPECT_EQ(0, fmt.urlHighlight);
    EXPECT_EQ(0, fmt.clickableUrl);
    EXPECT_EQ(0, fmt.bracketHighlight);
    EXPECT_EQ(0, fmt.homeToTab);
    EXPECT_EQ(1, fmt.groupDelimiters);
}

// With "書式設定時、初期化" off only the active document of the frame takes a new tab stop; with
// it on every document does.
TEST_F(FormatSettingsSheetTest, TheInitialiseSwitchDecidesWhichDocumentsTakeTheSettings)
{
    struct Case {
        int initOnFormat;
        int otherTabWidth;
    };
    for (const Case& row : {Case{0, 4}, Case{1, 6}}) {
        GetApp().fmt.tabWidth = 4;
        GetApp().extensionInitOnFormat = row.initOnFormat;
        ASSERT_EQ(1, frame->NewTab());
        const int other = frame->TabCount() - 1;
        frame->Document(0)->format.tabWidth = 4;
        frame->Document(other)->format.tabWidth = 4;
        RunPage(
            kBasic, [](HWND page) { Choose(page, 11007, 5); }, IDOK);
        ASSERT_FALSE(bailedOut);
        EXPECT_EQ(6, frame->Document(0)->format.tabWidth) << row.initOnFormat;
        EXPECT_EQ(row.otherTabWidth, frame->Document(other)->format.tabWidth) << row.initOnFormat;
    }
}

// The highlight definition of a document is made again from its format: a switch turned on
// loads the definition file, a switch turned off drops it.
TEST_F(FormatSettingsSheetTest, TheHighlightDefinitionFollowsTheSwitch)
{
    TempFolder folder;
    const std::wstring definition = folder.Path(L"c.hlt");
    WriteFileBytes(definition, "1 /*\r\n2 */\r\n7 //\r\n");
    CFmtSettings& fmt = GetApp().fmt;
    wcscpy_s(fmt.highlightPath, definition.c_str());
    for (const int useHighlight : {1, 0}) {
        fmt.useHighlight = useHighlight;
        RunSheet([](CPropertySheet&) {}, kCloseBox);
        ASSERT_FALSE(bailedOut);
        const CEditDoc* document = frame->ActiveDocument();
        EXPECT_EQ(useHighlight, document->format.useHighlight);
        EXPECT_EQ(useHighlight != 0, document->highlight != nullptr) << useHighlight;
    }
}

TEST_F(FormatSettingsSheetTest, ThePagesStandInTabOrder)
{
    std::vector<std::wstring> captions;
    RunSheet(
        [&](CPropertySheet& sheet) {
            const int count = TabCtrl_GetItemCount(sheet.tab.hWnd);
            for (int i = 0; i < count; ++i) {
                wchar_t text[64] = {};
                TCITEMW item = {};
                item.mask = TCIF_TEXT;
                item.pszText = text;
                item.cchTextMax = 64;
                ::SendMessageW(sheet.tab.hWnd, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
                captions.push_back(text);
            }
        },
        IDCANCEL);
    ASSERT_FALSE(bailedOut);
    ASSERT_GE(captions.size(), static_cast<size_t>(kColours + 1));
    const wchar_t* const expected[] = {L"基本面",     L"外観",     L"動作", L"動作２",     L"キー操作",   L"キー操作２",
                                       L"ツールバー", L"部品表示", L"署名", L"マクロ登録", L"画面色設計", L"色彩設計"};
    for (int i = 0; i <= kColours; ++i) {
        EXPECT_EQ(expected[i], captions[static_cast<size_t>(i)]) << i;
    }
}

// A key bound on "キー操作２" reaches the frame's accelerators when the sheet closes with OK,
// and a colour confirmed on "色彩設計" the file and the record.
TEST_F(FormatSettingsSheetTest, OkAfterTheKeyAndColourPagesWritesTheBindingsAndTheColours)
{
    CAccelTable defaults;
    defaults.AddDefaults();
    CIniAccel().Write(defaults);
    GetApp().fmt.colors[4] = 0x808080;
    CIniFmt().Write(GetApp().fmt);
    RunSheet(
        [](CPropertySheet& sheet) {
            const HWND keys = ShowPage(sheet, kKeys2);
            ::SendDlgItemMessageW(keys, 11402, LB_SETCURSEL, 2, 0);  // "別タブで新規(&C)"
            ::SendMessageW(keys, WM_COMMAND, MAKEWPARAM(11402, LBN_SELCHANGE), 0);
            ::SendDlgItemMessageW(keys, 11405, LB_SETCURSEL, 44, 0);  // "VK_F9"
            Click(keys, 11409);
            const HWND colours = ShowPage(sheet, kColours);
            Choose(colours, 12001, 4);   // "改行"
            Choose(colours, 12002, 12);  // "赤"
            Click(colours, 12005);
        },
        IDOK);
    ASSERT_FALSE(bailedOut);
    CAccelTable written;
    CIniAccel().Read(written);
    EXPECT_EQ(CAccelTable::kDefaultCount + 1, written.count);
    std::vector<ACCEL> loaded(CAccelTable::kMaxEntries);
    const int count = ::CopyAcceleratorTableW(GetApp().accelerators, loaded.data(), CAccelTable::kMaxEntries);
    bool bound = false;
    for (int i = 0; i < count; ++i) {
        bound = bound || (loaded[static_cast<size_t>(i)].key == VK_F9 && loaded[static_cast<size_t>(i)].cmd == 10103);
    }
    EXPECT_TRUE(bound);
    EXPECT_EQ(0x0000FFu, GetApp().fmt.colors[4]);
    EXPECT_EQ(0x0000FFu, FileSettings().colors[4]);
}

}  // namespace
