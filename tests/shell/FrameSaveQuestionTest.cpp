#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/CEditDoc.h"
#include "core/CMyString.h"
#include "core/CommandIds.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"

namespace {

const std::wstring kQuestionUntitled = L"確認：新規ファイルは更新されています\n保存しますか？";

void SetText(CEditDoc& doc, const wchar_t* text)
{
    CMyString source;
    source.Append(text);
    doc.SetText(source);
    doc.InitLineStates();
}

void MakeModified(CEditDoc& doc)
{
    doc.undoList.lost = 1;
}

// Frames and documents that show the save question; every box is answered from the queue.
class FrameSaveQuestionTest : public testing::Test {
protected:
    CFrameWnd* MakeFrame(int tabs)
    {
        CFrameWnd* frame = frames.Create(0, 0, 500, 400);
        for (int i = 0; frame && i < tabs; ++i) {
            EXPECT_EQ(1, frame->NewTab());
        }
        return frame;
    }

    bool Listed(const CFrameWnd* frame) const
    {
        for (const CFrameWnd* listed : GetApp().frames) {
            if (listed == frame && frame->hWnd && ::IsWindow(frame->hWnd)) {
                return true;
            }
        }
        return false;
    }

    // A document that belongs to a file of the test folder, modified since it was saved.
    std::wstring GiveFile(CEditDoc& doc, const wchar_t* name, const wchar_t* text)
    {
        const std::wstring path = folder.Path(name);
        WriteFileBytes(path, "old");
        SetText(doc, text);
        doc.path = path;
        MakeModified(doc);
        return path;
    }

    RecordingSystemCalls calls;
    ScopedFrames frames;
    TempFolder folder;
};

TEST_F(FrameSaveQuestionTest, AnUnchangedTabClosesWithoutAQuestion)
{
    CFrameWnd* frame = MakeFrame(2);
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(0, frame->CloseTab());
    EXPECT_EQ(1, frame->TabCount());
    EXPECT_TRUE(calls.boxes.empty());
}

struct CloseCase {
    const char* name;
    int answer;  // the answer to the save question
    int result;  // of CloseTab
    int tabsLeft;
};

TEST_F(FrameSaveQuestionTest, TheAnswerDecidesWhetherAModifiedTabCloses)
{
    const CloseCase cases[] = {
        {"No discards the changes", IDNO, 0, 1},
        {"Cancel keeps the tab", IDCANCEL, -1, 2},
        // Yes on an untitled document asks for a name; the test's dialog is cancelled, so
        // nothing is written and the text must stay.
        {"Yes without a written file keeps the tab", IDYES, -1, 2},
    };
    for (const CloseCase& row : cases) {
        SCOPED_TRACE(row.name);
        CFrameWnd* frame = MakeFrame(2);
        ASSERT_NE(nullptr, frame);
        SetText(*frame->ActiveDocument(), L"text");
        MakeModified(*frame->ActiveDocument());
        calls.boxes.clear();
        calls.QueueAnswer(row.answer);
        EXPECT_EQ(row.result, frame->CloseTab());
        EXPECT_EQ(row.tabsLeft, frame->TabCount());
        ASSERT_FALSE(calls.boxes.empty());
        EXPECT_EQ(kQuestionUntitled, calls.boxes[0].text);
        EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
        EXPECT_EQ(static_cast<UINT>(MB_YESNOCANCEL), calls.boxes[0].type & 0xF);
    }
}

TEST_F(FrameSaveQuestionTest, YesWritesTheFileBeforeTheTabCloses)
{
    CFrameWnd* frame = MakeFrame(2);
    ASSERT_NE(nullptr, frame);
    const std::wstring path = GiveFile(*frame->ActiveDocument(), L"kept.txt", L"new text");
    calls.QueueAnswer(IDYES);
    EXPECT_EQ(0, frame->CloseTab());
    EXPECT_EQ(1, frame->TabCount());
    EXPECT_EQ("new text", ReadFileBytes(path));
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"確認：" + path + L"は更新されています\n保存しますか？", calls.boxes[0].text);
}

TEST_F(FrameSaveQuestionTest, ReadOnlyModeAsksWhetherToDropTheChanges)
{
    CFrameWnd* frame = MakeFrame(2);
    ASSERT_NE(nullptr, frame);
    SetText(*frame->ActiveDocument(), L"text");
    MakeModified(*frame->ActiveDocument());
    GetApp().readOnlyMode = 1;
    calls.QueueAnswer(IDNO);
    const int kept = frame->CloseTab();
    calls.QueueAnswer(IDYES);
    const int closed = frame->CloseTab();
    GetApp().readOnlyMode = 0;
    EXPECT_EQ(-1, kept);
    EXPECT_EQ(0, closed);
    EXPECT_EQ(1, frame->TabCount());
    EXPECT_EQ(2u, calls.boxes.size());
    EXPECT_EQ(0, calls.fileDialogs);
}

TEST_F(FrameSaveQuestionTest, CancelStopsClosingTheFrameAtThatTab)
{
    CFrameWnd* frame = MakeFrame(3);
    ASSERT_NE(nullptr, frame);
    SetText(*frame->Document(1), L"second");
    MakeModified(*frame->Document(1));
    CEditDoc* modified = frame->Document(1);
    calls.QueueAnswer(IDCANCEL);
    ::SendMessageW(frame->hWnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(Listed(frame));
    // The first tab went without a question; the cancelled one and the one after it stay.
    EXPECT_EQ(2, frame->TabCount());
    EXPECT_EQ(modified, frame->Document(0));
    EXPECT_EQ(1u, calls.boxes.size());
    EXPECT_TRUE(frame->Document(0)->undoList.IsModified());
}

TEST_F(FrameSaveQuestionTest, ExitAllAsksOncePerDocumentFromTheLastFrameAndCancelSparesOneFrame)
{
    CFrameWnd* first = MakeFrame(1);
    CFrameWnd* second = MakeFrame(1);
    CFrameWnd* third = MakeFrame(2);
    ASSERT_TRUE(first && second && third);
    const std::wstring firstPath = GiveFile(*first->Document(0), L"first.txt", L"1");
    const std::wstring secondPath = GiveFile(*second->Document(0), L"second.txt", L"2");
    const std::wstring thirdPath = GiveFile(*third->Document(1), L"third.txt", L"3");
    // Asked from the last frame to the first: the third is saved, the second cancelled, the
    // first dropped.
    calls.QueueAnswer(IDYES);
    calls.QueueAnswer(IDCANCEL);
    calls.QueueAnswer(IDNO);
    ::SendMessageW(first->hWnd, WM_COMMAND, kCmdExitAll, 0);
    ASSERT_EQ(3u, calls.boxes.size());
    EXPECT_NE(std::wstring::npos, calls.boxes[0].text.find(thirdPath));
    EXPECT_NE(std::wstring::npos, calls.boxes[1].text.find(secondPath));
    EXPECT_NE(std::wstring::npos, calls.boxes[2].text.find(firstPath));
    EXPECT_EQ("3", ReadFileBytes(thirdPath));
    EXPECT_EQ("old", ReadFileBytes(secondPath));
    EXPECT_EQ("old", ReadFileBytes(firstPath));
    EXPECT_FALSE(Listed(third));
    EXPECT_FALSE(Listed(first));
    ASSERT_TRUE(Listed(second));
    EXPECT_EQ(1, second->TabCount());
    EXPECT_TRUE(second->Document(0)->undoList.IsModified());
}

TEST_F(FrameSaveQuestionTest, EndingTheSessionAsksAboutEveryModifiedDocument)
{
    CFrameWnd* frame = MakeFrame(3);
    ASSERT_NE(nullptr, frame);
    const std::wstring saved = GiveFile(*frame->Document(0), L"a.txt", L"a");
    const std::wstring dropped = GiveFile(*frame->Document(2), L"c.txt", L"c");
    calls.QueueAnswer(IDYES);
    calls.QueueAnswer(IDNO);
    EXPECT_EQ(TRUE, ::SendMessageW(frame->hWnd, WM_QUERYENDSESSION, 0, 0));
    EXPECT_EQ(2u, calls.boxes.size());
    EXPECT_EQ("a", ReadFileBytes(saved));
    EXPECT_EQ("old", ReadFileBytes(dropped));
    EXPECT_FALSE(frame->Document(0)->undoList.IsModified());
    // Nothing is closed: the session ends the process, or goes on with every tab.
    EXPECT_EQ(3, frame->TabCount());
}

TEST_F(FrameSaveQuestionTest, CancelRefusesTheEndOfTheSession)
{
    CFrameWnd* frame = MakeFrame(2);
    ASSERT_NE(nullptr, frame);
    GiveFile(*frame->Document(0), L"a.txt", L"a");
    const std::wstring later = GiveFile(*frame->Document(1), L"b.txt", L"b");
    calls.QueueAnswer(IDCANCEL);
    EXPECT_EQ(FALSE, ::SendMessageW(frame->hWnd, WM_QUERYENDSESSION, 0, 0));
    // The question stops at the first Cancel.
    EXPECT_EQ(1u, calls.boxes.size());
    EXPECT_EQ("old", ReadFileBytes(later));
    EXPECT_TRUE(frame->Document(0)->undoList.IsModified());
}

}  // namespace
