#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/support/TestWindows.h"
#include "win/CEditEx.h"

namespace {

class EditExTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(page.Create(50, 50, 300, 100));
        edit.hInstance = page.hInstance;
        edit.hParent = page.hWnd;
        edit.hWnd = ::CreateWindowExW(0, L"EDIT", L"abcdef", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 0, 0,
                                      200, 24, page.hWnd, nullptr, page.hInstance, nullptr);
        ASSERT_NE(nullptr, edit.hWnd);
        edit.Attach(0, 0, 200, 24);
    }

    std::wstring Text() const
    {
        wchar_t text[64] = {};
        ::GetWindowTextW(edit.hWnd, text, 64);
        return text;
    }
    void Select(int start, int end) { ::SendMessageW(edit.hWnd, EM_SETSEL, start, end); }
    std::pair<int, int> Selection() const
    {
        DWORD start = 0;
        DWORD end = 0;
        ::SendMessageW(edit.hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {static_cast<int>(start), static_cast<int>(end)};
    }
    void Command(WORD id) { ::SendMessageW(edit.hWnd, WM_COMMAND, id, 0); }

    CRecordingWnd page;
    CEditEx edit;
};

TEST_F(EditExTest, AttachBindsAndKeepsTheControlWorking)
{
    EXPECT_EQ(&edit, CWnd::FromHandle(edit.hWnd));
    EXPECT_EQ(L"abcdef", Text());  // the binding message did not reset the control
    Select(6, 6);
    ::SendMessageW(edit.hWnd, WM_CHAR, L'x', 0);
    EXPECT_EQ(L"abcdefx", Text());
}

TEST_F(EditExTest, EnterGoesToTheParentAsCommand)
{
    ::SendMessageW(edit.hWnd, WM_CHAR, VK_RETURN, 0);
    EXPECT_EQ(L"abcdef", Text());
    const auto commands = page.Seen(WM_COMMAND);
    ASSERT_EQ(1u, commands.size());  // and no change notification: nothing was inserted
    EXPECT_EQ(12306u, commands[0].wParam);
    EXPECT_EQ(0, commands[0].lParam);
}

struct EditCommandCase {
    const char* name;
    WORD command;
    int start;
    int end;
    std::wstring text;
    int selStart;
    int selEnd;
};

class EditExCommandTest : public EditExTest, public testing::WithParamInterface<EditCommandCase> {};

TEST_P(EditExCommandTest, ActsOnTheEditBox)
{
    const EditCommandCase& c = GetParam();
    Select(c.start, c.end);
    Command(c.command);
    EXPECT_EQ(c.text, Text());
    EXPECT_EQ(std::make_pair(c.selStart, c.selEnd), Selection());
    for (const SeenMessage& m : page.Seen(WM_COMMAND)) {
        EXPECT_NE(c.command, LOWORD(m.wParam));  // only the control's own change notifications
    }
}

const EditCommandCase kCommandCases[] = {
    {"LineStart", 10009, 3, 3, L"abcdef", 0, 0},
    {"LineEnd", 10010, 2, 2, L"abcdef", 6, 6},
    {"ExtendLeft", 10013, 2, 4, L"abcdef", 1, 4},
    {"ExtendLeftStopsAtStart", 10013, 0, 2, L"abcdef", 0, 2},
    {"ExtendRight", 10014, 2, 4, L"abcdef", 2, 5},
    {"DeleteCharacter", 10201, 2, 2, L"abdef", 2, 2},
    {"DeleteSelection", 10201, 1, 4, L"aef", 1, 1},
    {"Backspace", 10202, 2, 2, L"acdef", 1, 1},
    {"BackspaceAtStartDoesNothing", 10202, 0, 0, L"abcdef", 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, EditExCommandTest, testing::ValuesIn(kCommandCases),
                         [](const testing::TestParamInfo<EditCommandCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(EditExTest, OtherCommandsGoToTheControl)
{
    Select(1, 1);
    Command(10101);
    EXPECT_EQ(L"abcdef", Text());
}

TEST_F(EditExTest, ObjectGoneLeavesAWorkingControl)
{
    HWND window = edit.hWnd;
    {
        CEditEx other;
        other.hInstance = page.hInstance;
        other.hParent = page.hWnd;
        other.hWnd = ::CreateWindowExW(0, L"EDIT", L"zz", WS_CHILD | WS_VISIBLE, 0, 30, 100, 24, page.hWnd, nullptr,
                                       page.hInstance, nullptr);
        other.Attach(0, 30, 100, 24);
        window = other.hWnd;
    }
    wchar_t text[8] = {};
    ::GetWindowTextW(window, text, 8);
    EXPECT_EQ(std::wstring(L"zz"), text);
    EXPECT_EQ(nullptr, CWnd::FromHandle(window));
}

}  // namespace
