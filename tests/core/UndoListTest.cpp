#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CHighlight.h"
#include "core/CUndoList.h"
#include "core/UpdateFlags.h"
#include "tests/core/LayoutTestDoc.h"
#include "tests/support/TempFolder.h"

TEST(UndoListTest, EachClosedRecordIsOneUndoStep)
{
    LayoutTestDoc test;
    test.Load(L"");
    test.Insert(0, 0, L"a");
    test.Insert(1, 0, L"b");
    test.Insert(2, 0, L"c");
    EXPECT_EQ(L"abc", test.Text());
    EXPECT_EQ(1, test.Undo());
    EXPECT_EQ(L"ab", test.Text());
    EXPECT_EQ(1, test.Undo());
    EXPECT_EQ(1, test.Undo());
    EXPECT_EQ(L"", test.Text());
    EXPECT_EQ(0, test.Undo());
    EXPECT_EQ(3u, test.window.updates.size());
    EXPECT_EQ(MakeUpdateFlags(0x1100C15, 0), test.window.updates[0]);
}

TEST(UndoListTest, AnOpenGroupIsUndoneAndRedoneInOneStep)
{
    LayoutTestDoc test;
    test.Load(L"a\nb\nc\nd");
    for (int y = 0; y < 4; ++y) {
        test.Insert(1, y, L"X", y == 3 ? 1 : 0, UNDO_BOXINSERT);
    }
    EXPECT_EQ(L"aX\nbX\ncX\ndX", test.Text());
    EXPECT_EQ(1, test.Undo());
    EXPECT_EQ(L"a\nb\nc\nd", test.Text());
    EXPECT_EQ(MakeUpdateFlags(0x1100C95, 0), test.window.updates.back());
    EXPECT_EQ(1, test.Redo());
    EXPECT_EQ(L"aX\nbX\ncX\ndX", test.Text());
    EXPECT_EQ(MakeUpdateFlags(0x1100495, 0), test.window.updates.back());
    EXPECT_EQ(0, test.Redo());
}

TEST(UndoListTest, UndoPlacesTheCaretByTheKindOfChange)
{
    LayoutTestDoc test;
    test.Load(L"");
    test.Insert(0, 0, L"abc");
    test.Delete(2, 0, 3, 0, UNDO_BACKDELETE);  // BackSpace
    ASSERT_EQ(L"ab", test.Text());
    test.window.placed.clear();
    test.Undo();
    EXPECT_EQ(L"abc", test.Text());
    ASSERT_EQ(1u, test.window.placed.size());  // after the restored character
    EXPECT_EQ(3, test.window.placed[0].column);

    test.Delete(0, 0, 1, 0, UNDO_DELETE);  // Delete
    test.window.placed.clear();
    test.Undo();
    EXPECT_EQ(L"abc", test.Text());
    EXPECT_TRUE(test.window.placed.empty());  // the caret stays before it
    EXPECT_EQ(0, test.window.caretColumn);
    EXPECT_EQ(10203, test.window.ensured.back());
}

TEST(UndoListTest, UndoAndRedoRestoreTheExactTextAndLineEnds)
{
    LayoutTestDoc test(10);
    const std::wstring original = L"first\r\nsecond\nthird\rfourth";
    test.Load(original);
    const std::vector<EolKind> kinds = test.Kinds();
    test.Insert(3, 1, L"A\r\nB\nC\rD");
    test.Delete(2, 0, 1, 3, UNDO_DELETESELECTION);
    test.Insert(0, 0, L"\U0001F600\uFE0F\t漢字");
    const std::wstring edited = test.Text();
    const std::vector<EolKind> editedKinds = test.Kinds();

    while (test.Undo()) {
    }
    EXPECT_EQ(original, test.Text());
    EXPECT_EQ(kinds, test.Kinds());
    while (test.Redo()) {
    }
    EXPECT_EQ(edited, test.Text());
    EXPECT_EQ(editedKinds, test.Kinds());
    EXPECT_EQ(test.CountLines(), test.doc->linesTotal);
    EXPECT_EQ(test.SumRows(), test.doc->rowsTotal);
}

TEST(UndoListTest, ModifiedStateFollowsTheSavedPosition)
{
    LayoutTestDoc test;
    test.Load(L"abc");
    CUndoList& undo = test.doc->undoList;
    EXPECT_FALSE(undo.IsModified());
    test.Insert(0, 0, L"x");
    EXPECT_TRUE(undo.IsModified());
    undo.MarkSaved(*test.doc);  // saved
    EXPECT_FALSE(undo.IsModified());
    test.Insert(0, 0, L"y");
    EXPECT_TRUE(undo.IsModified());
    test.Undo();
    EXPECT_FALSE(undo.IsModified());  // back at the saved text
    test.Undo();
    EXPECT_TRUE(undo.IsModified());  // before the save
    test.Redo();
    EXPECT_FALSE(undo.IsModified());
}

TEST(UndoListTest, ASavedStateThatCanNoLongerBeReachedStaysModified)
{
    LayoutTestDoc test;
    test.Load(L"abc");
    CUndoList& undo = test.doc->undoList;
    test.Insert(0, 0, L"x");
    undo.MarkSaved(*test.doc);
    test.Undo();
    test.Insert(0, 0, L"y");  // drops the record that led to the saved text
    EXPECT_EQ(1u, undo.lost);
    EXPECT_EQ(undo.saved, undo.current);  // the same count of records, but not the saved text
    EXPECT_TRUE(undo.IsModified());
    test.Undo();
    EXPECT_EQ(L"abc", test.Text());
    EXPECT_TRUE(undo.IsModified());
    undo.MarkSaved(*test.doc);
    EXPECT_FALSE(undo.IsModified());
}

TEST(UndoListTest, LineStatesCountChangesAndComeBackWithTheLines)
{
    LayoutTestDoc test;
    test.Load(L"a\nb\nc");
    auto& states = test.doc->lineStates;
    test.Insert(1, 1, L"X");
    EXPECT_EQ(1u, states[1].modified);
    test.Undo();
    EXPECT_EQ(0u, states[1].modified);  // changed once and undone

    test.Insert(1, 0, L"1\n2\n");  // two line breaks: two new lines
    ASSERT_EQ(5u, states.size());
    EXPECT_EQ(1u, states[1].modified);
    EXPECT_EQ(1u, states[2].changeCounter);
    test.Insert(0, 1, L"Q");  // line 1 is changed once more
    EXPECT_EQ(2u, states[1].changeCounter);
    test.Undo();
    test.Undo();  // removes both lines and their states
    ASSERT_EQ(3u, states.size());
    EXPECT_EQ(L"a\nb\nc", test.Text());
    test.Redo();  // the states saved at the undo come back
    ASSERT_EQ(5u, states.size());
    EXPECT_EQ(1u, states[1].changeCounter);
    EXPECT_EQ(1u, states[2].changeCounter);
    EXPECT_EQ(1u, states[2].modified);
}

TEST(UndoListTest, ALineChangedAfterUndoingPastTheSaveStaysModified)
{
    LayoutTestDoc test;
    test.Load(L"abc");
    auto& states = test.doc->lineStates;
    test.Insert(0, 0, L"x");
    test.doc->undoList.MarkSaved(*test.doc);
    test.Undo();
    EXPECT_EQ(0xFFFFFFFFu, states[0].changeCounter);
    EXPECT_EQ(1u, states[0].modified);
    test.Insert(0, 0, L"y");
    EXPECT_EQ(0u, states[0].changeCounter);
    EXPECT_EQ(0xFFFFFFFFu, states[0].savedMark);
    EXPECT_EQ(1u, states[0].modified);
}

TEST(UndoListTest, RecordsKeepShortTextsInThemselvesAndLongOnesInThePool)
{
    LayoutTestDoc test;
    test.Load(L"abc");
    CUndoList& undo = test.doc->undoList;
    undo.Record(*test.doc, UNDO_INSERT, 0, 0, 1, 0, BasicString<wchar_t>(L"Z"), nullptr);
    undo.Record(*test.doc, UNDO_DELETE, 0, 0, 0, 0, BasicString<wchar_t>(), nullptr);
    undo.Record(*test.doc, UNDO_INSERTREUSE, 0, 0, 2, 0, BasicString<wchar_t>(L"ab"), nullptr);
    undo.Record(*test.doc, UNDO_INSERTREUSE, 0, 0, 2, 0, BasicString<wchar_t>(L"ab"), nullptr);
    undo.Record(*test.doc, UNDO_DELETESELECTION, 0, 0, 2, 0, BasicString<wchar_t>(L"ab"), nullptr);
    ASSERT_EQ(5u, undo.records.size());
    EXPECT_EQ(L'Z', undo.records[0].text);
    EXPECT_EQ(1, undo.records[0].textLength);
    EXPECT_EQ(0, undo.records[1].text);
    EXPECT_EQ(0, undo.records[1].textLength);
    EXPECT_EQ(UNDO_INSERT, undo.records[2].kind);
    EXPECT_EQ(undo.records[2].text, undo.records[3].text);  // the pool's last text shared
    EXPECT_EQ(UNDO_BACKDELETE, undo.records[4].kind);
    EXPECT_EQ(2u, undo.textPool.Size());
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 3, 4}),
              (std::vector<int32_t>{undo.records[0].group, undo.records[1].group, undo.records[2].group,
                                    undo.records[3].group, undo.records[4].group}));
    undo.Clear();
    EXPECT_EQ(0, undo.current);
    EXPECT_EQ(0u, undo.textPool.Size());
}

TEST(UndoListTest, UndoEndsTheSelection)
{
    LayoutTestDoc test;
    test.Load(L"");
    test.Insert(0, 0, L"a");
    CSelection& selection = test.doc->selection;
    selection.selecting = 1;
    selection.boxMode = 1;
    selection.start.column = 0;
    test.Undo();
    EXPECT_EQ(0u, selection.selecting);
    EXPECT_EQ(0u, selection.boxMode);
    EXPECT_TRUE(selection.start.IsUnset());
    EXPECT_EQ(MakeUpdateFlags(0x1100C15 | 0x83, 0), test.window.updates.back());
}

TEST(UndoListTest, UndoPutsBackALineEndedByCrBeforeALineOfALoneLf)
{
    LayoutTestDoc test;
    test.Load(L"p\r\nx\ry");
    test.Insert(0, 2, L"\n");  // a line of a lone LF after the line ended by CR
    ASSERT_EQ((std::vector<EolKind>{EOL_CRLF, EOL_CR, EOL_LF, EOL_NONE}), test.Kinds());
    test.Delete(0, 0, 0, 3);  // "p\r\nx\r\n": read back with CR LF as one it would be two lines
    EXPECT_EQ(L"y", test.Text());
    test.Undo();
    EXPECT_EQ((std::vector<std::wstring>{L"p\r\n", L"x\r", L"\n", L"y"}), test.LineTexts());
    EXPECT_EQ((std::vector<EolKind>{EOL_CRLF, EOL_CR, EOL_LF, EOL_NONE}), test.Kinds());
    EXPECT_EQ(4u, test.doc->lineStates.size());
    test.Redo();
    EXPECT_EQ(L"y", test.Text());
    test.Undo();
    EXPECT_EQ((std::vector<std::wstring>{L"p\r\n", L"x\r", L"\n", L"y"}), test.LineTexts());
}

TEST(UndoListTest, RecordingUndoAndRedoRescanTheHighlight)
{
    LayoutTestDoc test;
    test.Load(L"a\nb\nc");
    TempFolder folder;
    WriteFileBytes(folder.Path(L"c.hlt"), "1 /*\r\n2 */\r\n");
    test.doc->highlight = std::make_unique<CHighlight>();
    test.doc->highlight->Load(folder.Path(L"c.hlt").c_str());
    test.doc->highlight->Sort();
    test.doc->format.useHighlight = 1;
    test.doc->InitLineStates();
    auto startStates = [&] {
        std::vector<int> states;
        for (const CLineState& state : test.doc->lineStates) {
            states.push_back(state.scanStartState);
        }
        return states;
    };
    ASSERT_EQ((std::vector<int>{0, 0, 0}), startStates());

    test.Insert(1, 0, L"/*");
    EXPECT_EQ((std::vector<int>{0, 1, 1}), startStates());
    test.Insert(1, 1, L"\n*/");  // closes the comment on a new line
    EXPECT_EQ((std::vector<int>{0, 1, 1, 0}), startStates());
    test.Undo();
    EXPECT_EQ((std::vector<int>{0, 1, 1}), startStates());
    test.Undo();
    EXPECT_EQ((std::vector<int>{0, 0, 0}), startStates());
    test.Redo();
    EXPECT_EQ((std::vector<int>{0, 1, 1}), startStates());
    test.Delete(3, 0, 0, 1);  // joins the comment's line with the next
    EXPECT_EQ((std::vector<int>{0, 1}), startStates());
}

TEST(UndoListTest, UndoRemovesExactlyWhatWasInserted)
{
    const struct Case {
        const char* name;
        std::wstring line;
        int x;
        std::wstring inserted;
        std::wstring after;
    } cases[] = {
        {"a base before a selector: one character across the end", L"\uFE0Fz", 0, L"a", L"a\uFE0Fz"},
        {"a high surrogate before a low one", L"\xDE00z", 0, L"\xD83D", L"\xD83D\xDE00z"},
        {"a CR before the line's own LF", L"ab", 2, L"x\r", L"abx\r"},
        {"a text cut at its NUL", L"ab", 1, std::wstring(L"Q\r\nR") + L'\0' + L"lost", L"aQ\r\nRb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutTestDoc test;
        test.Load(c.line + L"\nnext");
        test.Insert(c.x, 0, c.inserted);
        EXPECT_EQ(c.after + L"\nnext", test.Text());
        test.Undo();
        EXPECT_EQ(c.line + L"\nnext", test.Text());
        EXPECT_EQ((std::vector<EolKind>{EOL_LF, EOL_NONE}), test.Kinds());
        test.Redo();
        EXPECT_EQ(c.after + L"\nnext", test.Text());
    }
}
