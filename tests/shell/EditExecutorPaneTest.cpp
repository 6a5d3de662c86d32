#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "core/CGlobal.h"
#include "core/CSelection.h"
#include "core/CommandIds.h"
#include "macro/CMacro.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "shell/CPluginManager.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"
#include "view/CCaret.h"
#include "view/CEditView.h"

namespace {

// The edit commands on the first pane of a real frame's tab in the GDI renderer, each ended
// by the edit window's update step as the router ends it.
class EditExecutorPaneTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame = frames.Create(0, 0, 640, 480);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
        edit = frame->EditWnd(0);
        ASSERT_NE(nullptr, edit);
        UseGdiRenderer(*edit);
        pane = edit->panes[0];
        ASSERT_NE(nullptr, pane);
        savedInsertMode_ = GetApp().insertMode;
        GetApp().insertMode = 1;
    }
    void TearDown() override { GetApp().insertMode = savedInsertMode_; }

    UpdateFlags Run(uint32_t command, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        UpdateFlags flags = pane->ExecEditCommand(command, wParam, lParam, 1);
        edit->Update(flags);
        return flags;
    }
    void Type(const wchar_t* text) { Run(kCmdTypeText, 0, reinterpret_cast<LPARAM>(text)); }

    std::wstring Text() const
    {
        std::wstring text;
        for (const CDocLine* line = edit->doc->lines.head; line && line->next; line = line->next) {
            text.append(line->text.c_str(), line->text.Length());
        }
        return text;
    }

    RecordingSystemCalls calls;
    ScopedFrames frames;
    CFrameWnd* frame = nullptr;
    CEditWnd* edit = nullptr;
    CEditView* pane = nullptr;

private:
    int savedInsertMode_ = 1;
};

TEST_F(EditExecutorPaneTest, TypingUndoAndRedoGoThroughTheEditWindow)
{
    Type(L"abc");
    Run(kCmdEnter);
    Type(L"de");
    EXPECT_EQ(Text(), L"abc\r\nde");
    Run(kCmdUndo);
    EXPECT_EQ(Text(), L"abc\r\n");
    Run(kCmdUndo);
    Run(kCmdUndo);
    EXPECT_EQ(Text(), L"");
    Run(kCmdRedo);
    EXPECT_EQ(Text(), L"abc");
}

TEST_F(EditExecutorPaneTest, AConversionWorksOnTheEditWindowsSelection)
{
    Type(L"abc xyz");
    Run(kCmdSelectAll);
    Run(kCmdToUpper);
    EXPECT_EQ(Text(), L"ABC XYZ");
    Run(kCmdUndo);
    EXPECT_EQ(Text(), L"abc xyz");
}

TEST_F(EditExecutorPaneTest, BoxModeTwiceGivesTheFreeCursorBack)
{
    CDocFormat& format = edit->doc->format;
    format.freeCursor = 0;
    format.freeCursorSetting = 0;
    Type(L"abc");
    Run(kCmdBoxSelect);
    EXPECT_EQ(edit->doc->selection.boxMode, 1u);
    EXPECT_EQ(format.freeCursor, 1);
    Run(kCmdBoxSelect);
    EXPECT_EQ(edit->doc->selection.boxMode, 0u);
    EXPECT_EQ(format.freeCursor, 0);
}

TEST_F(EditExecutorPaneTest, ATableCodeBecomesItsTable)
{
    Type(L"#(2)(1)");
    Run(kCmdCreateTable);
    EXPECT_EQ(Text(), L"+--+\r\n|  |\r\n+--+");
    EXPECT_EQ(edit->caret->line, 2);
    EXPECT_EQ(edit->caret->index, 4);
}

TEST_F(EditExecutorPaneTest, TheUsersCommandsAreRecorded)
{
    CMacro* macro = GetApp().macro;
    ASSERT_NE(nullptr, macro);
    macro->StartRecord();
    Type(L"ab");
    Run(kCmdLeft);
    macro->StopRecord();
    // Statement 0, then write "ab" and left.
    ASSERT_EQ(macro->data.statements.size(), 3u);
    EXPECT_EQ(macro->data.statements[1][0], 174);
    EXPECT_EQ(macro->data.statements[2][0], 179);
}

std::wstring BuiltLibrary(const wchar_t* name)
{
    wchar_t dir[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetModuleDir(dir);
    return std::wstring(dir) + name;
}

TEST_F(EditExecutorPaneTest, APluginItemsTextArrivesAtTheCaret)
{
    TempFolder folder;
    ASSERT_TRUE(::CopyFileW(BuiltLibrary(L"tarvel_test_plugin.dll").c_str(), folder.Path(L"p.dll").c_str(), FALSE));
    WriteFileBytes(folder.Path(L"p.txt"), "Typed;Type.x;\r\n");
    CPluginManager& plugins = GetApp().plugins;
    const std::vector<CPluginEntry> savedEntries = plugins.entries;
    const std::vector<std::wstring> savedPaths = plugins.libraryPaths;
    plugins.entries.clear();
    ASSERT_EQ(1, plugins.LoadFrom(folder.Dir()));
    Type(L"<>");
    Run(kCmdLeft);
    EXPECT_EQ(Run(kCmdPlugin, 0, 0), MakeUpdateFlags(UPD_FOCUS, 0));
    EXPECT_EQ(Text(), L"<typed>");
    plugins.entries = savedEntries;
    plugins.libraryPaths = savedPaths;
}

}  // namespace
