#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/CDelete.h"
#include "core/CEditSession.h"
#include "core/LineLayout.h"
#include "tests/core/LayoutTestDoc.h"
#include "tests/support/RecordingSystemCalls.h"

// The change replace-all makes on a line: the quick relayout of a line that stays one row
// must give what the full relayout gives, and the change is undone and redone as one step.
namespace {

class ReadOnlyEditWnd : public FakeEditWnd {
public:
    bool ReadOnly() const override { return true; }
};

struct RowsCase {
    const char* name;
    const wchar_t* before;  // the line as loaded (its layout is the starting point)
    const wchar_t* after;   // its text once changed, line end included
};

// Wrap width 10 columns, tab size 4 (LayoutTestDoc).
const RowsCase kRowsCases[] = {
    {"Ascii", L"abc\r\n", L"abcdef\r\n"},
    {"TabsToStops", L"x\r\n", L"\ta\tb\r\n"},
    {"TabAfterWideChars", L"x\r\n", L"値\tを\r\n"},
    {"WideChars", L"x\r\n", L"値を計算\r\n"},
    {"NineColumnsFit", L"x\r\n", L"123456789\r\n"},
    {"TenColumnsCloseTheRow", L"x\r\n", L"1234567890\r\n"},
    {"ElevenColumnsWrap", L"x\r\n", L"12345678901\r\n"},
    {"WideCharAtTheWrap", L"x\r\n", L"123456789値\r\n"},
    {"TabReachingTheWrap", L"x\r\n", L"12345678\t\r\n"},
    {"TabPastTheWrapStop", L"x\r\n", L"123456789\ta\r\n"},
    {"SurrogatePair", L"x\r\n",
     L"a\xD842\xDFB7"
     L"b\r\n"},
    {"VariationSelector", L"x\r\n", L"\x845B\xFE00z\r\n"},
    {"ControlUnit", L"x\r\n",
     L"a\x01"
     L"b\r\n"},
    {"EmptyLine", L"abc\r\n", L"\r\n"},
    {"ManyRowsBecomeOne", L"abcdefghijklmnopqrstuvwxyz\r\n", L"abc\r\n"},
    {"OneRowBecomesMany", L"abc\r\n", L"abcdefghijklmnopqrstuvwxyz\r\n"},
    {"LastLineWithoutEnd", L"abc", L"ab\tc"},
};

class ChangedLineRowsTest : public testing::TestWithParam<RowsCase> {};

struct Layout {
    std::vector<CRowInfo> rows;
    int rowCount = 0;
    int rowsTotal = 0;
};

Layout Relaid(const RowsCase& c, bool quick)
{
    LayoutTestDoc doc;
    doc.Load(std::wstring(c.before) + L"next");
    CDocLine* line = doc.Line(0);
    doc.window.current = line;
    line->text = BasicString<wchar_t>(c.after);
    if (quick) {
        RelayoutChangedLine(doc.doc->layoutRef, line, 0, &doc.window, doc.doc->TextMeasure());
    } else {
        CDelete nothing;
        nothing.SetRange(0, 0, 0, 0);
        RelayoutLine(doc.doc->layoutRef, nothing, line, &doc.window, doc.doc->TextMeasure());
    }
    EXPECT_EQ(doc.doc->rowsTotal, doc.SumRows());
    Layout layout{{}, line->rowCount, doc.doc->rowsTotal};
    for (size_t r = 0; r < line->rows.size(); ++r) {
        layout.rows.push_back(line->rows[r]);
    }
    return layout;
}

TEST_P(ChangedLineRowsTest, GivesTheRowsOfTheFullRelayout)
{
    const Layout full = Relaid(GetParam(), false);
    const Layout quick = Relaid(GetParam(), true);
    EXPECT_EQ(quick.rowCount, full.rowCount);
    EXPECT_EQ(quick.rowsTotal, full.rowsTotal);
    ASSERT_EQ(quick.rows.size(), full.rows.size());
    for (size_t r = 0; r < full.rows.size(); ++r) {
        EXPECT_EQ(quick.rows[r].start, full.rows[r].start) << "record " << r;
        EXPECT_EQ(quick.rows[r].columns, full.rows[r].columns) << "record " << r;
        EXPECT_EQ(quick.rows[r].width, full.rows[r].width) << "record " << r;
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, ChangedLineRowsTest, testing::ValuesIn(kRowsCases),
                         [](const testing::TestParamInfo<RowsCase>& info) { return info.param.name; });

TEST(ReplaceWithinLineTest, IsUndoneAndRedoneAsOneStepWithTheLineMarked)
{
    LayoutTestDoc doc(80);
    const std::wstring original = L"one value, two value\r\nvalue\r\nlast";
    doc.Load(original);
    CUndoList& undo = doc.doc->undoList;
    {
        CUndoList::GroupScope step(undo);
        CEditSession session(*doc.doc, &doc.window);
        doc.window.current = doc.Line(0);
        session.ReplaceWithinLine(doc.Line(0), 0, 4, 20, L"amount, two amount");
        doc.window.current = doc.Line(1);
        session.ReplaceWithinLine(doc.Line(1), 1, 0, 5, L"");
        doc.window.current = doc.Line(2);
        session.ReplaceWithinLine(doc.Line(2), 2, 4, 4, L"!");
    }
    const std::wstring replaced = L"one amount, two amount\r\n\r\nlast!";
    EXPECT_EQ(doc.Text(), replaced);
    EXPECT_EQ(doc.doc->rowsTotal, doc.SumRows());
    EXPECT_TRUE(undo.IsModified());
    EXPECT_EQ(doc.doc->lineStates[0].modified, 1u);

    EXPECT_EQ(doc.Undo(), 1);
    EXPECT_EQ(doc.Text(), original);
    EXPECT_EQ(doc.Line(0)->rows.back().columns, 20);
    EXPECT_FALSE(undo.IsModified());
    EXPECT_EQ(doc.doc->lineStates[0].modified, 0u);
    EXPECT_EQ(doc.Undo(), 0);

    EXPECT_EQ(doc.Redo(), 1);
    EXPECT_EQ(doc.Text(), replaced);
    EXPECT_EQ(doc.Line(0)->rows.back().columns, 22);
    EXPECT_EQ(doc.doc->rowsTotal, doc.SumRows());
}

TEST(ReplaceWithinLineTest, RefusesARangeBeyondTheVisibleText)
{
    RecordingSystemCalls calls;
    LayoutTestDoc doc(80);
    doc.Load(L"value\r\nnext");
    doc.window.current = doc.Line(0);
    CEditSession session(*doc.doc, &doc.window);
    EXPECT_THROW(session.ReplaceWithinLine(doc.Line(0), 0, 2, 6, L"x"), std::out_of_range);
    EXPECT_THROW(session.ReplaceWithinLine(doc.Line(0), 0, 3, 2, L"x"), std::out_of_range);
    EXPECT_EQ(doc.Text(), L"value\r\nnext");
    EXPECT_EQ(doc.doc->undoList.current, 0);
    EXPECT_EQ(calls.boxes.size(), 2u);
}

TEST(ReplaceWithinLineTest, IsRefusedWhileReadOnlyAndRecordsNothing)
{
    LayoutTestDoc doc(80);
    doc.Load(L"value\r\nnext");
    ReadOnlyEditWnd window;
    window.current = doc.Line(0);
    EXPECT_FALSE(CEditSession(*doc.doc, &window).ReplaceWithinLine(doc.Line(0), 0, 1, 3, L"XYZ"));
    EXPECT_EQ(doc.Text(), L"value\r\nnext");
    EXPECT_TRUE(doc.doc->undoList.records.empty());
    EXPECT_FALSE(doc.doc->undoList.IsModified());
    EXPECT_EQ(doc.doc->lineStates[0].modified, 0u);
}

// A change that would join the record of line edits kept before a save starts a record of
// its own, so that the document counts as modified.
TEST(ReplaceWithinLineTest, AChangeAfterASaveMarksTheDocumentModified)
{
    LayoutTestDoc doc(80);
    doc.Load(L"abc\r\ndef");
    CUndoList& undo = doc.doc->undoList;
    {
        CUndoList::GroupScope step(undo);
        CEditSession session(*doc.doc, &doc.window);
        doc.window.current = doc.Line(0);
        session.ReplaceWithinLine(doc.Line(0), 0, 0, 1, L"x");
        undo.MarkSaved(*doc.doc);
        doc.window.current = doc.Line(1);
        session.ReplaceWithinLine(doc.Line(1), 1, 0, 1, L"yz");
    }
    EXPECT_EQ(doc.Text(), L"xbc\r\nyzef");
    EXPECT_TRUE(undo.IsModified());
    EXPECT_EQ(undo.records.size(), 2u);
    EXPECT_EQ(doc.Undo(), 1);
    EXPECT_EQ(doc.Text(), L"abc\r\ndef");
    EXPECT_TRUE(undo.IsModified());
}

// A line whose new text lies in the document's block of edited texts is edited further as
// any line: typing that outgrows the block's room, a deletion, and undo of each.
TEST(ReplaceWithinLineTest, ALineGrownIntoTheDocumentsBlockIsEditedAsAnyLine)
{
    LayoutTestDoc doc(80);
    const std::wstring original = L"one\r\ntwo\r\nthree";
    doc.Load(original);
    {
        CUndoList::GroupScope step(doc.doc->undoList);
        doc.window.current = doc.Line(1);
        CEditSession(*doc.doc, &doc.window).ReplaceWithinLine(doc.Line(1), 1, 1, 2, L"WWW");
    }
    EXPECT_EQ(doc.Text(), L"one\r\ntWWWo\r\nthree");
    EXPECT_TRUE(doc.Line(1)->text.IsBorrowed());
    doc.Insert(5, 1, L" and a longer tail");
    doc.Delete(0, 1, 1, 1);
    const std::wstring edited = L"one\r\nWWWo and a longer tail\r\nthree";
    EXPECT_EQ(doc.Text(), edited);
    EXPECT_EQ(doc.Undo(), 1);
    EXPECT_EQ(doc.Undo(), 1);
    EXPECT_EQ(doc.Undo(), 1);
    EXPECT_EQ(doc.Text(), original);
    EXPECT_EQ(doc.Redo(), 1);
    EXPECT_EQ(doc.Redo(), 1);
    EXPECT_EQ(doc.Redo(), 1);
    EXPECT_EQ(doc.Text(), edited);
}

// A line edit that joins a step left open belongs to the scope that made it, which closes the
// step although it added no record.
TEST(ReplaceWithinLineTest, AStepLeftOpenIsClosedByTheScopeWhoseEditJoinsIt)
{
    LayoutTestDoc doc(80);
    doc.Load(L"abc\r\ndef");
    CUndoList& undo = doc.doc->undoList;
    CEditSession session(*doc.doc, &doc.window);
    {
        CUndoList::GroupScope step(undo);
        step.LeaveOpen();
        doc.window.current = doc.Line(0);
        session.ReplaceWithinLine(doc.Line(0), 0, 0, 1, L"x");
    }
    {
        CUndoList::GroupScope step(undo);
        doc.window.current = doc.Line(1);
        session.ReplaceWithinLine(doc.Line(1), 1, 0, 1, L"y");
    }
    ASSERT_EQ(undo.records.size(), 1u);
    EXPECT_EQ(undo.records[0].endOfGroup, 1u);
    EXPECT_EQ(doc.Undo(), 1);
    EXPECT_EQ(doc.Text(), L"abc\r\ndef");
}

}  // namespace
