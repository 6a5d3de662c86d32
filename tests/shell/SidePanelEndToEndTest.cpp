#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <string>

#include "core/CGlobal.h"
#include "core/CommandIds.h"
#include "resources/resource.h"
#include "tests/support/EditorProcess.h"
#include "tests/support/TempFolder.h"

// The running editor's side panel: the outline page lists the headings of a real source file
// and moves the caret, the bookmark page comes up beside it, and the first bookmark file is
// written when the program ends.
namespace {

constexpr int kListBoxId = 221;
constexpr DWORD kWaitMs = 10000;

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
    const int size = ::WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                           nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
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

}  // namespace
