#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cwchar>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CFmtSettings.h"
#include "core/CGlobal.h"
#include "core/CommandIds.h"
#include "resources/resource.h"
#include "tests/shell/ScreenCapture.h"
#include "tests/support/EditorFiles.h"
#include "tests/support/EditorProcess.h"
#include "tests/support/EncodedText.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserActions.h"

// The running editor's side panel: the outline page lists the headings of a real source file
// and moves the caret, the bookmark page comes up beside it, and the first bookmark file is
// written when the program ends.
namespace {

constexpr int kListBoxId = 221;
constexpr DWORD kWaitMs = 30000;

bool Command(HWND window, WPARAM command)
{
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(window, WM_COMMAND, command, 0, SMTO_ABORTIFHUNG, kWaitMs, &result) != 0;
}

bool OnScreen(HWND window)
{
    RECT place = {};
    ::GetWindowRect(window, &place);
    RECT screen = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    RECT overlap = {};
    return window && ::IsWindowVisible(window) && place.right - place.left > 20 && place.bottom - place.top > 20 &&
           ::IntersectRect(&overlap, &place, &screen);
}

std::string ShiftJis(const std::wstring& text)
{
    return Encoded(932, text);
}

// The bookmark file beside the program the test starts: kept aside while the test runs.
class ProgramBookmarkFile {
public:
    ProgramBookmarkFile()
    {
        wchar_t folder[MAX_PATH] = {};
        CSingleton<CGlobal>::GetInstance().GetModuleDir(folder);
        path_ = std::wstring(folder) + L"..\\resources\\ブックマーク.ini";
        kept_ = path_ + L".kept";
        ::MoveFileExW(path_.c_str(), kept_.c_str(), MOVEFILE_REPLACE_EXISTING);
    }
    ~ProgramBookmarkFile()
    {
        ::DeleteFileW(path_.c_str());
        ::MoveFileExW(kept_.c_str(), path_.c_str(), 0);
    }
    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
    std::wstring kept_;
};

TEST(SidePanelEndToEnd, TheOutlineAndBookmarkPagesOfTheRunningEditor)
{
    ProgramBookmarkFile bookmarks;
    TempFolder folder;
    const std::wstring source = folder.Path(L"見本.cpp");
    WriteFileBytes(
        source, ShiftJis(L"// 見本\r\n#include <cstdio>\r\n\r\nint Add(int a, int b)\r\n{\r\n    return a + b;\r\n}\r\n"
                         L"\r\nvoid CFoo::Bar(int value)\r\n{\r\n    // 値を表示する\r\n}\r\n\r\n"
                         L"int main(void)\r\n{\r\n    return Add(1, 2);\r\n}\r\n"));
    EditorProcess editor(L"\"" + source + L"\"");
    ASSERT_TRUE(editor.Started());
    const HWND frame = editor.WaitForFrame();
    ASSERT_NE(nullptr, frame);

    HWND panel = ::FindWindowExW(frame, nullptr, L"PANELWND", nullptr);
    if (!panel || !::FindWindowExW(panel, nullptr, L"OUTLINE_VIEW", nullptr)) {
        ASSERT_TRUE(Command(frame, kCmdOutlinePage));
    }
    panel = ::FindWindowExW(frame, nullptr, L"PANELWND", nullptr);
    ASSERT_NE(nullptr, panel);
    if (!::FindWindowExW(panel, nullptr, L"BOOKMARK_VIEW", nullptr)) {
        ASSERT_TRUE(Command(frame, kCmdBookmarkPage));
    }
    const HWND outlinePage = ::FindWindowExW(panel, nullptr, L"OUTLINE_VIEW", nullptr);
    const HWND bookmarkPage = ::FindWindowExW(panel, nullptr, L"BOOKMARK_VIEW", nullptr);
    ASSERT_NE(nullptr, outlinePage);
    ASSERT_NE(nullptr, bookmarkPage);
    EXPECT_TRUE(OnScreen(panel));

    // The outline page: the analysis lists the three functions; choosing one moves the caret.
    ASSERT_TRUE(Command(outlinePage, ID_OUTLINE_UPDATE));
    const HWND list = ::FindWindowExW(outlinePage, nullptr, L"OUTLINE_VIEW", nullptr);
    ASSERT_NE(nullptr, list);
    const HWND listBox = ::GetDlgItem(list, kListBoxId);
    ASSERT_NE(nullptr, listBox);
    EXPECT_TRUE(OnScreen(outlinePage));
    EXPECT_TRUE(OnScreen(listBox));
    EXPECT_FALSE(::IsWindowVisible(bookmarkPage));
    EXPECT_EQ(3, ::SendMessageW(listBox, LB_GETCOUNT, 0, 0));
    EXPECT_EQ(static_cast<LRESULT>(wcslen(L"void CFoo::Bar(int value)")), ::SendMessageW(listBox, LB_GETTEXTLEN, 1, 0));
    ::SendMessageW(listBox, LB_SETCURSEL, 2, 0);
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(list, WM_COMMAND, MAKEWPARAM(kListBoxId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(listBox),
                          SMTO_ABORTIFHUNG, kWaitMs, &result);
    EXPECT_FALSE(editor.BoxShown());

    // A click on the second tab of the panel's strip shows the bookmark page with its tree.
    const HWND strip = ::FindWindowExW(panel, nullptr, L"SysTabControl32", nullptr);
    ASSERT_NE(nullptr, strip);
    RECT stripPlace = {};
    ::GetClientRect(strip, &stripPlace);
    for (int x = stripPlace.right - 5; x > 0 && !::IsWindowVisible(bookmarkPage); x -= 10) {
        ::SendMessageTimeoutW(strip, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, stripPlace.bottom / 2), SMTO_ABORTIFHUNG,
                              kWaitMs, &result);
        ::SendMessageTimeoutW(strip, WM_LBUTTONUP, 0, MAKELPARAM(x, stripPlace.bottom / 2), SMTO_ABORTIFHUNG, kWaitMs,
                              &result);
    }
    EXPECT_TRUE(OnScreen(bookmarkPage));
    EXPECT_FALSE(::IsWindowVisible(outlinePage));
    EXPECT_TRUE(OnScreen(::FindWindowExW(bookmarkPage, nullptr, L"SysTreeView32", nullptr)));

    ::PostMessageW(frame, WM_COMMAND, kCmdExitAll, 0);
    EXPECT_EQ(0u, editor.WaitForExit());
    const std::wstring firstRun = L"\xFEFF[ファイルパス]\r\n絶対パス>\r\n[フィルタＩＤ]\r\n0>ブックマーク\r\n";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(firstRun.data()), firstRun.size() * 2),
              ReadFileBytes(bookmarks.Path()));
}

// Whether the shot holds a block of pure black at least width x height pixels.
bool HasBlackBlock(const Screenshot& shot, int width, int height)
{
    // run[x]: black pixels ending at x in the row; rows[x]: rows in a row whose run there
    // reaches width.
    std::vector<int> run(static_cast<size_t>(shot.width));
    std::vector<int> rows(static_cast<size_t>(shot.width));
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const size_t at = static_cast<size_t>(x);
            run[at] = shot.At(x, y) == 0 ? (x > 0 ? run[at - 1] : 0) + 1 : 0;
            rows[at] = run[at] >= width ? rows[at] + 1 : 0;
            if (rows[at] >= height) {
                return true;
            }
        }
    }
    return false;
}

const wchar_t kExample[] = L"[ファイルパス]\r\n絶対パス>C:\\work\\\r\n"
                           L"[フィルタＩＤ]\r\n0>ブックマーク\r\n1>資料\r\n"
                           L"[ファイルＩＤ]\r\n0>C:\\work\\doc\\a.txt\r\n1>C:\\work\\b.txt\r\n"
                           L"[リンクテキスト]\r\n1>0,\r\n0>1,\r\n"
                           L"[リンクフィルタ]\r\n0>1,\r\n";

// The editor started with the bookmark page in its first frame when the settings ask for it.
class BookmarkPageEndToEndTest : public testing::Test {
protected:
    void Start(int bookmarkOn = 1)
    {
        editor.reset();
        // The settings as they were come back before they are changed again.
        settings_.reset();
        settings_ = std::make_unique<ScopedFormatSettings>([&](CFmtSettings& s) {
            s.bookmarkOn = bookmarkOn;
            s.outlineOn = 0;
        });
        editor = std::make_unique<EditorProcess>();
        ASSERT_TRUE(editor->Started());
    }
    // The frame, once it is up with no box in front of it.
    HWND Frame()
    {
        HWND frame = nullptr;
        EXPECT_TRUE(WaitUntil([&] {
            frame = ::FindWindowW(L"VINTREL", nullptr);
            return editor->BoxShown() || (frame && ::IsWindowVisible(frame));
        }));
        return editor->BoxShown() ? nullptr : frame;
    }
    static HWND BookmarkPage(HWND frame)
    {
        const HWND panel = ::FindWindowExW(frame, nullptr, L"PANELWND", nullptr);
        return panel ? ::FindWindowExW(panel, nullptr, L"BOOKMARK_VIEW", nullptr) : nullptr;
    }
    static LRESULT TreeItems(HWND page)
    {
        DWORD_PTR count = 0;
        ::SendMessageTimeoutW(::FindWindowExW(page, nullptr, L"SysTreeView32", nullptr), TVM_GETCOUNT, 0, 0,
                              SMTO_ABORTIFHUNG, kWaitMs, &count);
        return static_cast<LRESULT>(count);
    }
    // Ends the editor as a person does; it must end without a box.
    void ExitAll(HWND frame)
    {
        ::PostMessageW(frame, WM_COMMAND, kCmdExitAll, 0);
        EXPECT_EQ(0u, editor->WaitForExit());
    }

    ProgramBookmarkFile bookmarks;
    // Declared before the editor, so that the editor has ended when they come back.
    std::unique_ptr<ScopedFormatSettings> settings_;
    std::unique_ptr<EditorProcess> editor;
};

// A bookmark file saved in Shift_JIS or UTF-8 instead of the format's UTF-16LE is read whole by
// the editor's detection: the tree shows it, and the exit writes it back whole in the format.
TEST_F(BookmarkPageEndToEndTest, AFileInAnotherEncodingIsReadWholeAndWrittenBackWhole)
{
    for (const UINT codePage : {932u, static_cast<UINT>(CP_UTF8)}) {
        WriteFileBytes(bookmarks.Path(), Encoded(codePage, kExample));
        Start();
        const HWND frame = Frame();
        ASSERT_NE(nullptr, frame) << codePage << " " << testing::PrintToString(BoxText(editor->WaitForBox(0)));
        const HWND page = BookmarkPage(frame);
        ASSERT_NE(nullptr, page) << codePage;
        EXPECT_EQ(4, TreeItems(page)) << codePage;
        ExitAll(frame);
        EXPECT_EQ(ProfileBytes(kExample), ReadFileBytes(bookmarks.Path())) << codePage;
    }
}

struct KeptFile {
    const char* name;
    std::string bytes;
    const wchar_t* firstLine;
};

class BookmarkKeptFileEndToEndTest : public BookmarkPageEndToEndTest, public testing::WithParamInterface<KeptFile> {};

// More records than the table holds: 3,000 filters and 3,000 files.
std::string TooManyRecords()
{
    std::wstring text = L"[フィルタＩＤ]\r\n0>ブックマーク\r\n";
    for (int id = 1; id <= 3000; ++id) {
        text += std::to_wstring(id) + L">filter\r\n";
    }
    text += L"[ファイルＩＤ]\r\n";
    for (int id = 0; id < 3000; ++id) {
        text += std::to_wstring(id) + L">C:\\work\\" + std::to_wstring(id) + L".txt\r\n";
    }
    return ProfileBytes(text);
}

// A file whose path is longer than a record of the table holds.
std::string APathLongerThanARecordHolds()
{
    std::wstring path = L"C:\\work";
    while (path.size() < 290) {
        path += L"\\長いフォルダの名前";
    }
    path += L"\\メモ.txt";
    return ProfileBytes(L"[ファイルパス]\r\n絶対パス>C:\\work\\\r\n[フィルタＩＤ]\r\n0>ブックマーク\r\n"
                        L"[ファイルＩＤ]\r\n0>" +
                        path + L"\r\n[リンクテキスト]\r\n0>0,\r\n");
}

// A bookmark file that the page cannot read whole is said once to be unread, at start; the page
// stays usable, and neither its switch-off nor the exit writes over the file.
TEST_P(BookmarkKeptFileEndToEndTest, IsToldOnceAndNeverWrittenOver)
{
    const KeptFile& kept = GetParam();
    WriteFileBytes(bookmarks.Path(), kept.bytes);
    Start();
    const HWND box = editor->WaitForBox();
    ASSERT_NE(nullptr, box);
    // The box names the file as the program finds it, beside itself.
    wchar_t file[MAX_PATH] = {};
    ASSERT_NE(0u, ::GetFullPathNameW(bookmarks.Path().c_str(), MAX_PATH, file, nullptr));
    EXPECT_EQ(0u, BoxText(box).find(kept.firstLine + std::wstring(file) + L"\n"));
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(box); }));
    const HWND frame = Frame();
    ASSERT_NE(nullptr, frame) << testing::PrintToString(BoxText(editor->WaitForBox(0)));
    const HWND page = BookmarkPage(frame);
    ASSERT_NE(nullptr, page);
    EXPECT_LE(1, TreeItems(page));
    // The switch-off writes nothing and says nothing more.
    ASSERT_TRUE(Command(frame, kCmdBookmarkPage));
    EXPECT_EQ(nullptr, BookmarkPage(frame));
    EXPECT_FALSE(editor->BoxShown());
    EXPECT_EQ(kept.bytes, ReadFileBytes(bookmarks.Path()));
    ExitAll(frame);
    EXPECT_EQ(kept.bytes, ReadFileBytes(bookmarks.Path()));
}

INSTANTIATE_TEST_SUITE_P(
    Files, BookmarkKeptFileEndToEndTest,
    testing::Values(KeptFile{"NoEncodingReadsItWhole",
                             ShiftJis(L"[フィルタＩＤ]\r\n0>ブックマーク\r\n1>") + "\x81\xFF\r\n",
                             L"ブックマークファイルが読み込めませんでした\n"},
                    KeptFile{"MoreRecordsThanTheTableHolds", TooManyRecords(),
                             L"ブックマークファイルの項目が500件を超えているため、全ては読み込めませんでした\n"},
                    KeptFile{"APathLongerThanARecordHolds", APathLongerThanARecordHolds(),
                             L"ブックマークファイルが読み込めませんでした\n"}),
    [](const testing::TestParamInfo<KeptFile>& info) { return std::string(info.param.name); });

// Cancel on the format or environment sheet leaves the bookmark page that the menu switched on.
TEST_F(BookmarkPageEndToEndTest, CancelOnASettingsSheetKeepsThePage)
{
    Start(0);
    const HWND frame = Frame();
    ASSERT_NE(nullptr, frame);
    ASSERT_EQ(nullptr, BookmarkPage(frame));
    ASSERT_TRUE(Command(frame, kCmdBookmarkPage));
    ASSERT_NE(nullptr, BookmarkPage(frame));
    for (const auto& [command, caption] : {std::pair<WPARAM, const wchar_t*>{kCmdFormatSettings, L"書式設定"},
                                           std::pair<WPARAM, const wchar_t*>{kCmdEnvSettings, L"環境設定"}}) {
        ::PostMessageW(frame, WM_COMMAND, command, 0);
        const HWND sheet = editor->WaitForWindow(caption, L"PropSheet");
        ASSERT_NE(nullptr, sheet) << testing::PrintToString(caption);
        ::PostMessageW(sheet, WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(sheet) && ::IsWindowEnabled(frame); }));
        // Answered once the frame has done all that the sheet's end asks of it.
        DWORD_PTR result = 0;
        ASSERT_NE(0, ::SendMessageTimeoutW(frame, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kWaitMs, &result));
        EXPECT_NE(nullptr, BookmarkPage(frame)) << testing::PrintToString(caption);
        EXPECT_FALSE(editor->BoxShown());
    }
    ExitAll(frame);
}

// After the frame grows, the side panel is painted whole: no black band stands beside the tabs
// of its tab strip.
TEST_F(BookmarkPageEndToEndTest, ThePanelIsPaintedWholeAfterAResize)
{
    Start();
    const HWND frame = Frame();
    ASSERT_NE(nullptr, frame);
    const HWND panel = ::FindWindowExW(frame, nullptr, L"PANELWND", nullptr);
    ASSERT_NE(nullptr, panel);
    const HWND strip = ::FindWindowExW(panel, nullptr, L"SysTabControl32", nullptr);
    ASSERT_NE(nullptr, strip);
    RECT place = {};
    ::GetWindowRect(frame, &place);
    RECT before = {};
    ::GetWindowRect(strip, &before);
    ::SetWindowPos(frame, nullptr, 0, 0, place.right - place.left + 120, place.bottom - place.top + 90,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(WaitUntil([&] {
        RECT after = {};
        ::GetWindowRect(strip, &after);
        return after.top != before.top;
    }));
    // Every part of the panel shows its colours, the strip's row beside its one tab too: no
    // block of black stands where nothing was painted (text and the boxes' borders are thin).
    Screenshot shot;
    EXPECT_TRUE(WaitUntil([&] {
        shot = CaptureClient(panel);
        return shot.width > 60 && !HasBlackBlock(shot, 30, 4);
    }));
    SaveScreenshot(shot, L"side-panel-after-resize");
    ExitAll(frame);
}

}  // namespace
