#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

#include "core/CEditDoc.h"
#include "core/CEnvSettings.h"
#include "core/CMyString.h"
#include "core/CommandIds.h"
#include "search/CDlgSearch.h"
#include "search/CPanel.h"
#include "search/CPanelBook.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameRecord.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/shell/BookmarkFiles.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"
#include "view/CCaret.h"
#include "view/CEditView.h"
#include "view/CView.h"
#include "view/CView_Move.h"

namespace {

const std::wstring kNotFound = L"検索文字列が見つかりませんでした";

std::string ShiftJis(const std::wstring& text)
{
    const int size = ::WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                           nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// Two bookmarked files on disk, 一.txt without the search text and 二.txt (Shift_JIS) with it
// on its second line, and a frame whose current text holds no match.
class BookmarkContinuationTest : public testing::Test {
protected:
    void SetUp() override
    {
        savedTabMode_ = GetApp().fmt.tabMode;
        savedReopen_ = GetApp().fmt.nextWindowSearchDialog;
        savedEnv_ = GetApp().env;
        GetApp().fmt.tabMode = 1;
        GetApp().fmt.nextWindowSearchDialog = 0;
        GetApp().fmt.bookmarkOn = 1;
        WriteFileBytes(folder.Path(L"一.txt"), ShiftJis(L"何もない\r\n"));
        WriteFileBytes(folder.Path(L"二.txt"), ShiftJis(L"一行目\r\nここに needle がある\r\n"));
        WriteProfileFile(BookmarkFileGuard::Path(), L"[フィルタＩＤ]\r\n0>ブックマーク\r\n[ファイルＩＤ]\r\n0>" +
                                                        folder.Path(L"一.txt") + L"\r\n1>" + folder.Path(L"二.txt") +
                                                        L"\r\n[リンクテキスト]\r\n0>0,1,\r\n");
        frame = frames.Create(0, 0, 700, 500);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
        ASSERT_NE(nullptr, frame->panel);
        ASSERT_NE(nullptr, frame->panel->bookmark);
        pane = frame->EditWnd(0)->panes[0];
        SetText(pane, L"xyz\r\n");
        dialog = frame->searchDialog.get();
        wcscpy(dialog->searchText, L"needle");
        dialog->matchCase = 1;
        dialog->scope = kScopeBookmarkedFiles;
        dialog->editWnd = frame->EditWnd(0);
    }
    void TearDown() override
    {
        GetApp().fmt.tabMode = savedTabMode_;
        GetApp().fmt.nextWindowSearchDialog = savedReopen_;
        GetApp().env = savedEnv_;
    }

    static void SetText(CEditView* target, const wchar_t* text)
    {
        CEditDoc& doc = *target->view->doc;
        CMyString source;
        source.Append(text);
        doc.SetText(source);
        doc.InitLineStates();
        target->owner->CurrentLineSlot() = doc.lines.head;
        target->view->firstLine = doc.lines.head;
        target->GetMove()->GoToLine(1, 1);
    }

    std::vector<std::wstring> BoxTexts() const
    {
        std::vector<std::wstring> texts;
        for (const RecordedBox& box : calls.boxes) {
            texts.push_back(box.text);
        }
        return texts;
    }

    RecordingSystemCalls calls;
    BookmarkFileGuard bookmarks;
    TempFolder folder;
    ScopedFrames frames;
    CFrameWnd* frame = nullptr;
    CEditView* pane = nullptr;
    CDlgSearch* dialog = nullptr;

private:
    int savedTabMode_ = 1;
    int savedReopen_ = 0;
    CEnvSettings savedEnv_;
};

TEST_F(BookmarkContinuationTest, AMissOpensTheFirstBookmarkedFileThatHoldsAMatch)
{
    pane->ExecDialogCommand(kCmdFindNext, 0, 0);
    EXPECT_EQ((std::vector<std::wstring>{kNotFound}), BoxTexts());
    ASSERT_EQ(2, frame->TabCount());
    EXPECT_EQ(1u, frame->activeTab);
    CEditWnd* opened = frame->EditWnd(1);
    EXPECT_EQ(folder.Path(L"二.txt"), opened->doc->path);
    // The match is selected in the opened file, searched from its start.
    EXPECT_EQ(1u, opened->doc->selection.selecting);
    EXPECT_EQ(1, opened->panes[0]->view->caret->line);
    EXPECT_EQ(10, opened->panes[0]->view->caret->index);
    EXPECT_EQ(opened, dialog->editWnd);
    EXPECT_STREQ(folder.Path(L"二.txt").c_str(), GetApp().env.fileHistory[0]);
    EXPECT_STREQ(L"needle", GetApp().env.searchHistory[0]);
    // The current text was left as it was.
    std::wstring current;
    frame->Document(0)->TextToCodeAll(current);
    EXPECT_EQ(L"xyz\r\n", current);
}

TEST_F(BookmarkContinuationTest, ARegularExpressionFindsTheFileToo)
{
    wcscpy(dialog->searchText, L"ne+dle");
    dialog->regularExpression = 1;
    pane->ExecDialogCommand(kCmdFindNext, 0, 0);
    ASSERT_EQ(2, frame->TabCount());
    EXPECT_EQ(folder.Path(L"二.txt"), frame->Document(1)->path);
    EXPECT_EQ(1u, frame->Document(1)->selection.selecting);
}

TEST_F(BookmarkContinuationTest, AnOpenFileIsBroughtForwardInsteadOfOpenedAgain)
{
    pane->ExecDialogCommand(kCmdFindNext, 0, 0);
    ASSERT_EQ(2, frame->TabCount());
    frame->tabStrip.SetCurSelNotify(0);
    frame->Document(1)->selection.selecting = 0;
    calls.boxes.clear();
    pane->ExecDialogCommand(kCmdFindNext, 0, 0);
    EXPECT_EQ((std::vector<std::wstring>{kNotFound}), BoxTexts());
    EXPECT_EQ(2, frame->TabCount());
    EXPECT_EQ(1u, frame->activeTab);
    EXPECT_EQ(1u, frame->Document(1)->selection.selecting);
}

TEST_F(BookmarkContinuationTest, NoFileWithAMatchEndsSilently)
{
    wcscpy(dialog->searchText, L"nowhere");
    pane->ExecDialogCommand(kCmdFindNext, 0, 0);
    EXPECT_EQ((std::vector<std::wstring>{kNotFound}), BoxTexts());
    EXPECT_EQ(1, frame->TabCount());
}

TEST_F(BookmarkContinuationTest, WithTheBookmarkPanelOffTheMissEndsThere)
{
    frame->record->bookmark = 0;
    pane->ExecDialogCommand(kCmdFindNext, 0, 0);
    EXPECT_EQ((std::vector<std::wstring>{kNotFound}), BoxTexts());
    EXPECT_EQ(1, frame->TabCount());
}

TEST_F(BookmarkContinuationTest, AFileThatCannotBeReadCountsAsNoMatch)
{
    ASSERT_TRUE(::DeleteFileW(folder.Path(L"二.txt").c_str()));
    WriteFileBytes(folder.Path(L"一.txt"), ShiftJis(L"needle\r\n"));
    const HANDLE held = ::CreateFileW(folder.Path(L"一.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                                      nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    pane->ExecDialogCommand(kCmdFindNext, 0, 0);
    ::CloseHandle(held);
    EXPECT_EQ((std::vector<std::wstring>{kNotFound}), BoxTexts());
    EXPECT_EQ(1, frame->TabCount());
}

}  // namespace
