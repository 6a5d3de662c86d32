#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "core/CAccelTable.h"
#include "core/CIniAccel.h"
#include "core/CommandIds.h"
#include "core/CommandTable.h"
#include "shell/CApp.h"
#include "shell/CFrameRecord.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordingSystemCalls.h"

namespace {

constexpr WORD kNoSuchCommand = 10999;

struct Row {
    std::wstring command;
    std::wstring key;
};

std::wstring ItemText(HWND list, int row, int column)
{
    wchar_t text[300] = {};
    LVITEMW item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 300;
    ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

// Bindings written into the settings file for one test; the file as it was comes back after.
class KeyBindListTest : public testing::Test {
protected:
    void SetUp() override
    {
        path_ = CIniAccel().GetPath();
        backup_ = path_ + L".keybindtest";
        existed_ = ::CopyFileW(path_.c_str(), backup_.c_str(), FALSE) != 0;
        CAccelTable table;
        table.Add(kCmdSave, 'S', FVIRTKEY | FCONTROL);
        table.Add(kCmdUndo, 'S', FVIRTKEY | FCONTROL);              // hidden by the first binding of Ctrl+S
        table.Add(kCmdStatusBar, VK_UP, FVIRTKEY | FSHIFT | FALT);  // a key without a name
        table.Add(kNoSuchCommand, VK_F5, FVIRTKEY);
        table.Add(static_cast<WORD>(kCmdKeyBindList), 'K', FVIRTKEY | FCONTROL | FSHIFT);
        CIniAccel().Write(table);
        frame = frames.Create(0, 0, 500, 400);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
    }

    void TearDown() override
    {
        if (existed_) {
            ::MoveFileExW(backup_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING);
        } else {
            ::DeleteFileW(path_.c_str());
        }
    }

    // Opens the list from the frame, reads its rows, selects row (none when -1) and presses
    // button.
    void RunList(int row, int button)
    {
        CModalDriver driver({[&] {
            const HWND dialog = FindThreadWindow(L"#32770");
            if (!dialog) {
                return false;
            }
            caption = [dialog] {
                wchar_t text[100] = {};
                ::GetWindowTextW(dialog, text, 100);
                return std::wstring(text);
            }();
            const HWND list = ::GetDlgItem(dialog, 2801);
            const int count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                rows.push_back({ItemText(list, i, 0), ItemText(list, i, 1)});
            }
            if (row >= 0) {
                LVITEMW state = {};
                state.stateMask = LVIS_SELECTED;
                state.state = LVIS_SELECTED;
                ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
            }
            ::PostMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(button), 0);
            return true;
        }});
        ::SendMessageW(frame->hWnd, WM_COMMAND, kCmdKeyBindList, 0);
        bailedOut = driver.bailedOut;
        TakeQuitMessage();
    }

    RecordingSystemCalls calls;
    ScopedFrames frames;
    CFrameWnd* frame = nullptr;
    std::vector<Row> rows;
    std::wstring caption;
    bool bailedOut = false;

private:
    std::wstring path_;
    std::wstring backup_;
    bool existed_ = false;
};

TEST_F(KeyBindListTest, EachSavedBindingIsARowWithItsCommandAndKey)
{
    RunList(-1, IDCANCEL);
    ASSERT_FALSE(bailedOut);
    EXPECT_EQ(L"キー割り当て一覧", caption);
    const HINSTANCE strings = GetApp().hInstance;
    const std::wstring save = CommandCaption(strings, kCmdSave);
    ASSERT_FALSE(save.empty());
    ASSERT_EQ(5u, rows.size());
    EXPECT_EQ(save, rows[0].command);
    EXPECT_EQ(L"Ctrl+S", rows[0].key);
    // The second binding of Ctrl+S never runs: it shows the command that does.
    EXPECT_EQ(save, rows[1].command);
    EXPECT_EQ(L"Ctrl+S", rows[1].key);
    EXPECT_EQ(CommandCaption(strings, kCmdStatusBar), rows[2].command);
    EXPECT_EQ(L"Shift+Alt+Up", rows[2].key);
    EXPECT_EQ(L"        -- 非メニュー項目 --", rows[3].command);
    EXPECT_EQ(L"F5", rows[3].key);
    EXPECT_EQ(L"Shift+Ctrl+K", rows[4].key);
}

TEST_F(KeyBindListTest, EveryBindableKeyShowsItsNameAndNoControlCharacter)
{
    struct Key {
        WORD code;
        const wchar_t* text;
    };
    const Key keys[] = {
        {VK_LEFT, L"Left"},
        {VK_UP, L"Up"},
        {VK_RIGHT, L"Right"},
        {VK_DOWN, L"Down"},
        {VK_HOME, L"Home"},
        {VK_END, L"End"},
        {VK_PRIOR, L"PgUp"},
        {VK_NEXT, L"PgDn"},
        {VK_INSERT, L"Insert"},
        {VK_DELETE, L"Del"},
        {VK_F1, L"F1"},
        {VK_F12, L"F12"},
        {VK_F13, L"F13"},
        {VK_F24, L"F24"},
        {VK_NUMPAD0, L"Num 0"},
        {VK_NUMPAD9, L"Num 9"},
        {VK_MULTIPLY, L"Num *"},
        {VK_ADD, L"Num +"},
        {VK_SUBTRACT, L"Num -"},
        {VK_DECIMAL, L"Num ."},
        {VK_DIVIDE, L"Num /"},
        {VK_BACK, L"Back"},
        {VK_RETURN, L"Enter"},
        {VK_ESCAPE, L"Esc"},
        {'7', L"7"},
        {'Q', L"Q"},
        {VK_OEM_2, L"/"},
        {VK_OEM_4, L"["},
    };
    CAccelTable table;
    for (const Key& key : keys) {
        table.Add(kCmdSave, key.code, FVIRTKEY | FCONTROL);
    }
    CIniAccel().Write(table);
    RunList(-1, IDCANCEL);
    ASSERT_FALSE(bailedOut);
    ASSERT_EQ(std::size(keys), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(std::wstring(L"Ctrl+") + keys[i].text, rows[i].key);
        for (wchar_t c : rows[i].command + rows[i].key) {
            EXPECT_GE(c, L' ') << "row " << i;
        }
    }
}

TEST_F(KeyBindListTest, RunTheChosenRowRunsItsCommandInTheFrame)
{
    const int statusBar = frame->record->statusBar;
    RunList(2, IDOK);
    ASSERT_FALSE(bailedOut);
    EXPECT_NE(statusBar, frame->record->statusBar);
}

struct NothingRunsCase {
    const char* name;
    int row;
    int button;
};

TEST_F(KeyBindListTest, NothingRunsWithoutAMenuCommandChosen)
{
    const NothingRunsCase cases[] = {
        {"cancelled", 2, IDCANCEL},
        {"no row chosen", -1, IDOK},
        {"a command outside the menus", 3, IDOK},
        // The list itself is not opened again: the driver would bail out on a second list.
        {"the list itself", 4, IDOK},
    };
    for (const NothingRunsCase& row : cases) {
        SCOPED_TRACE(row.name);
        const int statusBar = frame->record->statusBar;
        rows.clear();
        RunList(row.row, row.button);
        EXPECT_FALSE(bailedOut);
        EXPECT_EQ(statusBar, frame->record->statusBar);
        EXPECT_EQ(5u, rows.size());
    }
}

}  // namespace
