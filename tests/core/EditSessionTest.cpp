#include <gtest/gtest.h>

#include <string>

#include "core/CDelete.h"
#include "core/CEditSession.h"
#include "core/CInsert.h"
#include "core/CReplace.h"
#include "core/CUndoList.h"
#include "tests/core/LayoutTestDoc.h"

namespace {

class ReadOnlyEditWnd : public FakeEditWnd {
public:
    bool ReadOnly() const override { return true; }
};

void SetInsertion(CReplace& command, const wchar_t* text, int x, int y)
{
    command.text = BasicString<wchar_t>(text);
    command.SetRange(x, y, x, y);
}

}  // namespace

TEST(EditSessionTest, ReadOnlyRefusesEveryChangeAndRecordsNothing)
{
    LayoutTestDoc test;
    test.Load(L"abc\ndef");
    ReadOnlyEditWnd window;
    window.current = test.Line(0);
    CEditSession session(*test.doc, &window);

    CReplace insertion;
    SetInsertion(insertion, L"X\nY", 1, 0);
    EXPECT_FALSE(session.Insert(insertion, test.Line(0), UNDO_INSERT));
    CDelete deletion;
    deletion.SetRange(1, 0, 2, 1);
    EXPECT_FALSE(session.Delete(deletion, test.Line(0), UNDO_DELETE));
    CDelete piece;
    piece.SetRange(0, 1, 1, 1);
    CInsert replacement;
    replacement.text = BasicString<wchar_t>(L"Z");
    replacement.SetRange(0, 1, 1, 1);
    EXPECT_FALSE(session.Replace(piece, replacement, test.Line(1), UNDO_DELETE, UNDO_INSERT));

    EXPECT_EQ(L"abc\ndef", test.Text());
    EXPECT_EQ(2, test.doc->linesTotal);
    EXPECT_TRUE(test.doc->undoList.records.empty());
    EXPECT_FALSE(test.doc->undoList.IsModified());
}

TEST(EditSessionTest, AChangeLaysItsLineOutAndIsAnUndoStepOfItsOwn)
{
    LayoutTestDoc test;
    test.Load(L"abc");
    test.window.current = test.Line(0);
    CEditSession session(*test.doc, &test.window);
    CReplace insertion;
    SetInsertion(insertion, L"1\r\n2", 1, 0);
    ASSERT_TRUE(session.Insert(insertion, test.Line(0), UNDO_INSERT));
    CReplace second;
    SetInsertion(second, L"!", 0, 0);
    ASSERT_TRUE(session.Insert(second, test.Line(0), UNDO_INSERT));
    EXPECT_EQ(L"!a1\r\n2bc", test.Text());
    EXPECT_EQ(2, test.doc->linesTotal);
    ASSERT_EQ(2u, test.doc->undoList.records.size());
    EXPECT_EQ(1u, test.doc->undoList.records[0].endOfGroup);
    EXPECT_EQ(1, test.doc->undoList.records[0].y2);
    EXPECT_EQ(1, test.Undo());
    EXPECT_EQ(L"a1\r\n2bc", test.Text());
    EXPECT_EQ(1, test.Undo());
    EXPECT_EQ(L"abc", test.Text());
}

TEST(EditSessionTest, AReplacementIsOneUndoStep)
{
    LayoutTestDoc test;
    test.Load(L"abcdef");
    test.window.current = test.Line(0);
    CDelete deletion;
    deletion.SetRange(1, 0, 4, 0);
    CInsert insertion;
    insertion.text = BasicString<wchar_t>(L"XY");
    insertion.SetRange(1, 0, 3, 0);
    ASSERT_TRUE(
        CEditSession(*test.doc, &test.window).Replace(deletion, insertion, test.Line(0), UNDO_DELETE, UNDO_INSERT));
    EXPECT_EQ(L"aXYef", test.Text());
    EXPECT_EQ(1, test.Undo());
    EXPECT_EQ(L"abcdef", test.Text());
    EXPECT_EQ(0, test.Undo());
}

TEST(EditSessionTest, NestedScopesCloseTheGroupOnlyAtTheOutermostEnd)
{
    LayoutTestDoc test;
    test.Load(L"");
    test.window.current = test.Line(0);
    CEditSession session(*test.doc, &test.window);
    {
        CUndoList::GroupScope outer(test.doc->undoList);
        for (int k = 0; k < 3; ++k) {
            CUndoList::GroupScope inner(test.doc->undoList);
            CReplace insertion;
            SetInsertion(insertion, L"x", k, 0);
            session.Insert(insertion, test.Line(0), UNDO_INSERT);
        }
        EXPECT_EQ(0u, test.doc->undoList.records.back().endOfGroup);
    }
    EXPECT_EQ(1u, test.doc->undoList.records.back().endOfGroup);
    EXPECT_EQ(L"xxx", test.Text());
    EXPECT_EQ(1, test.Undo());
    EXPECT_EQ(L"", test.Text());
}

TEST(EditSessionTest, AScopeLeftOpenLetsTheNextChangeJoinItsStep)
{
    LayoutTestDoc test;
    test.Load(L"abc");
    test.window.current = test.Line(0);
    CEditSession session(*test.doc, &test.window);
    CReplace earlier;
    SetInsertion(earlier, L"<", 0, 0);
    session.Insert(earlier, test.Line(0), UNDO_INSERT);
    {
        CUndoList::GroupScope step(test.doc->undoList);
        step.LeaveOpen();
        CDelete deletion;
        deletion.SetRange(1, 0, 3, 0);
        session.Delete(deletion, test.Line(0), UNDO_DELETESELECTION);
    }
    {
        // A scope that records nothing leaves the open step as it is.
        CUndoList::GroupScope empty(test.doc->undoList);
    }
    CReplace typed;
    SetInsertion(typed, L"Z", 1, 0);
    session.Insert(typed, test.Line(0), UNDO_INSERT);
    EXPECT_EQ(L"<Zc", test.Text());
    EXPECT_EQ(1, test.Undo());
    EXPECT_EQ(L"<abc", test.Text());
    EXPECT_EQ(1, test.Undo());
    EXPECT_EQ(L"abc", test.Text());
}
