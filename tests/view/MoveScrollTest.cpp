#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/CReplace.h"
#include "core/CommandIds.h"
#include "core/UpdateFlags.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/view/MoveTestDoc.h"

namespace {

std::wstring Lines(int count, const std::wstring& body = L"x")
{
    std::wstring text;
    for (int i = 0; i < count; ++i) {
        if (i) {
            text += L"\r\n";
        }
        text += body;
    }
    return text;
}

TEST(MoveScrollTest, ScrollDownOnADocumentThatFitsThePane)
{
    const struct {
        int exact;
        int scrolls;
    } cases[] = {{0, 2}, {1, 0}};
    for (const auto& c : cases) {
        MoveTestDoc t;
        t.Load(Lines(3));
        t.doc->format.exactScroll = c.exact;
        int scrolls = 0;
        while (t.move->ScrollRow(kCmdScrollDown)) {
            ++scrolls;
            ASSERT_LT(scrolls, 10);
        }
        EXPECT_EQ(scrolls, c.scrolls) << "exact " << c.exact;
        EXPECT_EQ(t.view.firstRow, c.scrolls);
        EXPECT_EQ(t.view.firstLineNumber, c.scrolls);
    }
}

TEST(MoveScrollTest, ScrollWalksTheRowsOfWrappedLines)
{
    MoveTestDoc t;
    t.Load(L"abcdefghijkl\r\nx\r\ny");
    EXPECT_EQ(t.move->ScrollRow(kCmdScrollDown), 1);
    EXPECT_EQ(t.view.firstLine, t.Line(0));
    EXPECT_EQ(t.view.firstRowInLine, 1);
    EXPECT_EQ(t.move->ScrollRow(kCmdScrollDown), 1);
    EXPECT_EQ(t.view.firstLine, t.Line(1));
    EXPECT_EQ(t.view.firstRowInLine, 0);
    EXPECT_EQ(t.move->ScrollRow(kCmdScrollUp), 1);
    EXPECT_EQ(t.view.firstLine, t.Line(0));
    EXPECT_EQ(t.view.firstRowInLine, 1);
    EXPECT_EQ(t.view.firstRow, 1);
    EXPECT_EQ(t.move->ScrollRow(kCmdScrollUp), 1);
    EXPECT_EQ(t.move->ScrollRow(kCmdScrollUp), 0);
    EXPECT_EQ(t.move->ScrollRow(10001), 1);
}

TEST(MoveScrollTest, RightMarginScrollsTheCaretBackIntoView)
{
    MoveTestDoc t(MoveTestDoc::Gdi, 80);
    t.Load(std::wstring(60, L'a'));
    t.view.fullColumns = 20;
    t.Place(18, 0);
    const UpdateFlags flags = t.Run(kCmdRight);
    EXPECT_EQ(t.caret.column, 19);
    EXPECT_EQ(t.view.scrollColumn, 1);
    EXPECT_EQ(t.caret.screenColumn, 18);
    EXPECT_EQ(flags & (UPD_REDRAWACTIVE | UPD_CARET), UPD_REDRAWACTIVE | UPD_CARET);
}

TEST(MoveScrollTest, LeftMarginKeepsThreeColumns)
{
    MoveTestDoc t(MoveTestDoc::Gdi, 80);
    t.Load(std::wstring(60, L'a'));
    t.view.fullColumns = 20;
    t.view.scrollColumn = 10;
    t.Place(12, 0);
    t.Run(kCmdLeft);
    EXPECT_EQ(t.caret.column, 11);
    EXPECT_EQ(t.view.scrollColumn, 8);
    EXPECT_EQ(t.caret.screenColumn, 3);
}

TEST(MoveScrollTest, UndoOnTheTopRowShowsRowsAboveInATallPaneOnly)
{
    const struct {
        int fullRows;
        int firstRow;
    } cases[] = {{20, 7}, {5, 10}};
    for (const auto& c : cases) {
        MoveTestDoc t;
        t.Load(Lines(100));
        t.view.fullRows = c.fullRows;
        for (int i = 0; i < 10; ++i) {
            t.move->ScrollRow(kCmdScrollDown);
        }
        t.Place(0, 10);
        UpdateFlags flags = 0;
        t.move->EnsureCaretVisible(kCmdUndo, &flags);
        EXPECT_EQ(t.view.firstRow, c.firstRow) << c.fullRows;
        EXPECT_EQ(t.caret.screenRow, 10 - c.firstRow);
        flags = 0;
        t.move->EnsureCaretVisible(0, &flags);
        EXPECT_EQ(flags, 0u);
    }
}

TEST(MoveScrollTest, CaretBelowTheViewScrollsItToTheLastRow)
{
    MoveTestDoc t;
    t.Load(Lines(30));
    t.Place(0, 12);
    UpdateFlags flags = 0;
    t.move->EnsureCaretVisible(0, &flags);
    EXPECT_EQ(t.view.firstRow, 8);
    EXPECT_EQ(t.caret.screenRow, 4);
    EXPECT_EQ(flags, static_cast<UpdateFlags>(UPD_REDRAWACTIVE | UPD_CARET));
}

TEST(MoveScrollTest, ExactScrollingPullsTheViewBackToTheDocumentEnd)
{
    MoveTestDoc t;
    t.Load(Lines(8));
    for (int i = 0; i < 6; ++i) {
        t.move->ScrollRow(kCmdScrollDown);
    }
    ASSERT_EQ(t.view.firstRow, 6);
    t.doc->format.exactScroll = 1;
    t.Place(0, 7);
    UpdateFlags flags = 0;
    t.move->EnsureCaretVisible(0, &flags);
    EXPECT_EQ(t.view.firstRow, 3);
    EXPECT_EQ(t.caret.screenRow, 4);
}

TEST(MoveScrollTest, PageDownStopsOnTheLastRow)
{
    MoveTestDoc t;
    t.Load(Lines(8));
    t.Run(kCmdPageDown);
    EXPECT_EQ(t.caret.row, 5);
    EXPECT_EQ(t.view.firstRow, 5);
    t.Run(kCmdPageDown);
    EXPECT_EQ(t.caret.row, 7);
    EXPECT_EQ(t.move->MovePage(kCmdPageDown), 0);
    t.Run(kCmdPageUp);
    EXPECT_EQ(t.caret.row, 2);
    EXPECT_EQ(t.view.firstRow, 0);
    EXPECT_EQ(t.caret.screenRow, 2);
}

TEST(MoveScrollTest, ShiftPageDownExtendsTheSelection)
{
    MoveTestDoc t;
    t.Load(Lines(8, L"abc"));
    t.Place(1, 0);
    const UpdateFlags flags = t.Run(kCmdExtendPageDown);
    EXPECT_EQ(t.doc->selection.selecting, 1u);
    EXPECT_EQ(t.doc->selection.start.line, 0);
    EXPECT_EQ(t.doc->selection.start.column, 1);
    EXPECT_EQ(t.doc->selection.end.line, 5);
    EXPECT_EQ(t.doc->selection.end.column, 1);
    EXPECT_EQ(flags, static_cast<UpdateFlags>(UPD_REDRAWACTIVE | UPD_CARET));
}

// Shift+Home, Shift+End and the shifted page moves from virtual space pin the caret to the
// line end first; the box that was there ends, and the update step must hear of it.
TEST(MoveScrollTest, ShiftedHomeFromVirtualSpaceEndsTheBoxWithItsUpdateBits)
{
    for (int id : {kCmdExtendLineStart, kCmdExtendLineEnd, kCmdExtendPageDown}) {
        MoveTestDoc t;
        t.Load(L"ab\r\ncd\r\nef");
        t.doc->selection.boxMode = 1;
        t.Place(2, 0);
        t.Run(kCmdRight);
        t.Run(kCmdRight);
        ASSERT_EQ(t.caret.index, -1);
        ASSERT_EQ(t.doc->selection.selecting, 1u);
        const UpdateFlags flags = t.Run(id);
        EXPECT_EQ(t.doc->selection.boxMode, 0u) << id;
        EXPECT_EQ(flags & (UPD_SELECTION | UPD_FOCUS | UPD_REDRAW), static_cast<UpdateFlags>(0x83)) << id;
        if (id != kCmdExtendLineEnd) {
            EXPECT_EQ(t.doc->selection.start.line, 0) << id;
            EXPECT_EQ(t.doc->selection.start.column, 2) << id;
        } else {
            // End from the line end moves nowhere: the empty selection is cancelled.
            EXPECT_EQ(t.doc->selection.selecting, 0u);
        }
    }
}

TEST(MoveScrollTest, ShiftHomeFromVirtualSpaceSelectsFromTheLineEnd)
{
    MoveTestDoc t;
    t.Load(L"ab\r\ncd");
    t.doc->format.freeCursor = 1;
    t.Place(2, 0);
    t.Run(kCmdRight);
    t.Run(kCmdRight);
    ASSERT_EQ(t.caret.index, -1);
    t.Run(kCmdExtendLineStart);
    EXPECT_EQ(t.doc->selection.start.column, 2);
    EXPECT_EQ(t.doc->selection.end.column, 0);
    EXPECT_EQ(t.caret.index, 0);
    EXPECT_EQ(t.caret.column, 0);
}

TEST(MoveScrollTest, GoToLineOneStaysAtTheStart)
{
    for (int mode : {0, 1}) {
        MoveTestDoc t;
        t.Load(Lines(10));
        t.Place(0, 5);
        EXPECT_EQ(t.move->GoToLine(mode, 1), 0);
        EXPECT_EQ(t.caret.line, 0);
        EXPECT_EQ(t.caret.row, 0);
        EXPECT_EQ(t.current, t.Line(0));
        EXPECT_EQ(t.move->GoToLine(mode, 0), 0);
    }
}

TEST(MoveScrollTest, GoToLinePutsAWrappedLineAtTheTop)
{
    std::wstring text;
    for (int i = 0; i < 60; ++i) {
        text += i == 49 ? L"abcdefghijabcdefghijab" : L"x";
        text += L"\r\n";
    }
    for (int exact : {0, 1}) {
        MoveTestDoc t;
        t.Load(text);
        t.doc->format.exactScroll = exact;
        EXPECT_EQ(t.move->GoToLine(1, 50), 1);
        EXPECT_EQ(t.caret.line, 49);
        EXPECT_EQ(t.caret.rowInLine, 0);
        EXPECT_EQ(t.caret.row, 49);
        EXPECT_EQ(t.caret.index, 0);
        EXPECT_EQ(t.current, t.Line(49));
        EXPECT_EQ(t.view.firstRow, 49);
        EXPECT_EQ(t.view.firstLine, t.Line(49));
    }
}

TEST(MoveScrollTest, GoToLineWithExactScrollingStillReachesALineOnTheLastPage)
{
    MoveTestDoc t;
    t.Load(Lines(10));
    t.doc->format.exactScroll = 1;
    EXPECT_EQ(t.move->GoToLine(1, 9), 1);
    EXPECT_EQ(t.caret.line, 8);
    EXPECT_EQ(t.view.firstRow, 5);
}

TEST(MoveScrollTest, GoToLineBeyondTheDocumentStopsOnItsLastRow)
{
    for (int mode : {0, 1}) {
        MoveTestDoc t;
        t.Load(Lines(10));
        EXPECT_EQ(t.move->GoToLine(mode, INT_MAX), 1);
        EXPECT_EQ(t.caret.line, 9);
        EXPECT_EQ(t.caret.row, 9);
    }
}

TEST(MoveScrollTest, GoToDisplayRowOfAWrappedLine)
{
    MoveTestDoc t;
    t.Load(L"a\r\nabcdefghijkl\r\nb");
    EXPECT_EQ(t.move->GoToLine(0, 3), 1);
    EXPECT_EQ(t.caret.line, 1);
    EXPECT_EQ(t.caret.rowInLine, 1);
    EXPECT_EQ(t.caret.index, 10);
}

TEST(MoveScrollTest, SetCaretLineStoresTheLineReached)
{
    MoveTestDoc t;
    t.Load(Lines(5));
    t.move->SetCaretLineFromFirst(0, 99);
    EXPECT_EQ(t.caret.line, 4);
    EXPECT_EQ(t.current, t.Line(4));
    EXPECT_EQ(t.caret.row, 4);
    t.move->SetCaretLineFrom(&t.current, 0, -3);
    EXPECT_EQ(t.caret.line, 0);
    EXPECT_EQ(t.caret.row, 0);
    t.move->SetCaretLineFrom(&t.current, 0, 50);
    EXPECT_EQ(t.caret.line, 4);
    EXPECT_EQ(t.current, t.Line(4));
    t.move->SetCaretLineFromLast(0, 77);
    EXPECT_EQ(t.caret.line, 4);
    t.move->SetCaretLine(0, 1);
    EXPECT_EQ(t.caret.line, 1);
    EXPECT_EQ(t.current, t.Line(1));
    t.move->SetCaretLine(0, 3);
    EXPECT_EQ(t.caret.line, 3);
    EXPECT_EQ(t.current, t.Line(3));
    EXPECT_EQ(t.caret.row, 3);
}

TEST(MoveScrollTest, SetCaretLineCountsTheRowsOfWrappedLines)
{
    MoveTestDoc t;
    t.Load(L"abcdefghijkl\r\nabcdefghijklabcdefghij\r\nx\r\ny");
    t.move->SetCaretLineFromFirst(0, 2);
    EXPECT_EQ(t.caret.row, 5);
    t.move->SetCaretLineFromLast(0, 1);
    EXPECT_EQ(t.caret.row, 2);
    t.move->SetCaretPos(&t.current, 21, 1);
    EXPECT_EQ(t.caret.rowInLine, 2);
    EXPECT_EQ(t.caret.row, 4);
    EXPECT_EQ(t.caret.column, 1);
}

TEST(MoveScrollTest, SetCaretToCommandFollowsTheKind)
{
    const struct {
        UndoKind kind;
        int wantIndex;
        int wantLine;
    } cases[] = {
        {UNDO_INSERT, 2, 2}, {UNDO_BOXINSERT, 2, 2},       {UNDO_BACKDELETE, 1, 0},
        {UNDO_DELETE, 1, 0}, {UNDO_DELETESELECTION, 1, 0}, {UNDO_INSERTREUSE, 3, 1},
    };
    for (const auto& c : cases) {
        MoveTestDoc t;
        t.Load(L"abc\r\ndef\r\nghi");
        t.Place(3, 1);
        CReplace command;
        command.SetRange(1, 0, 2, 2);
        command.kind = c.kind;
        t.move->SetCaretToCommand(command);
        EXPECT_EQ(t.caret.index, c.wantIndex) << c.kind;
        EXPECT_EQ(t.caret.line, c.wantLine) << c.kind;
        EXPECT_EQ(t.current, t.Line(c.wantLine)) << c.kind;
    }
}

TEST(MoveScrollTest, AdvancePosCountsLineBreaks)
{
    const struct {
        const wchar_t* text;
        int column;
        int line;
    } cases[] = {
        {L"ab\r\nc", 1, 8}, {L"\r", 0, 8}, {L"\r\r", 0, 9}, {L"\n", 0, 8}, {L"", 3, 7}, {L"xy", 5, 7},
    };
    MoveTestDoc t;
    for (const auto& c : cases) {
        int column = 3;
        int line = 7;
        t.move->AdvancePos(c.text, &column, &line);
        EXPECT_EQ(column, c.column);
        EXPECT_EQ(line, c.line);
    }
}

TEST(MoveScrollTest, DragScrollOutsideThePane)
{
    MoveTestDoc t;
    t.Load(L"x");
    HWND pane = ::CreateWindowExW(0, L"STATIC", nullptr, WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(pane, nullptr);
    t.move->paneWindow = pane;
    const struct {
        int x;
        int y;
        LONG wantX;
        LONG wantY;
    } cases[] = {
        {430, 10, 408, 10},  {470, 10, 416, 10},    {530, 10, 424, 10},   {-61, 10, -16, 10},
        {-10, -10, -8, -16}, {-200, 500, -24, 348}, {200, 320, 200, 316},
    };
    for (const auto& c : cases) {
        POINT result{};
        t.move->GetDragScroll(MAKELPARAM(static_cast<WORD>(c.x), static_cast<WORD>(c.y)), &result);
        EXPECT_EQ(result.x, c.wantX) << c.x;
        EXPECT_EQ(result.y, c.wantY) << c.y;
    }
    ::DestroyWindow(pane);
}

TEST(MoveScrollTest, SetCaretFromPointOnTheGrid)
{
    MoveTestDoc t;
    t.Load(L"abcdef\r\nab\r\n\tx");
    t.move->SetCaretFromPoint(3 * 8 + 1, 16 * 1 + 3);
    EXPECT_EQ(t.caret.line, 1);
    EXPECT_EQ(t.caret.index, 2);
    EXPECT_EQ(t.caret.column, 2);
    t.move->SetCaretFromPoint(4 * 8, 2);
    EXPECT_EQ(t.caret.line, 0);
    EXPECT_EQ(t.caret.index, 4);
    t.move->SetCaretFromPoint(2 * 8, 16 * 2);
    EXPECT_EQ(t.caret.line, 2);
    EXPECT_EQ(t.caret.index, 0);
    t.doc->format.freeCursor = 1;
    t.move->SetCaretFromPoint(7 * 8, 16);
    EXPECT_EQ(t.caret.line, 1);
    EXPECT_EQ(t.caret.index, -1);
    EXPECT_EQ(t.caret.column, 7);
    EXPECT_EQ(t.caret.rowOffset, -1);
}

TEST(MoveMeasuredTest, SetCaretFromPointWithMeasuredRows)
{
    MoveTestDoc t(MoveTestDoc::D2D);
    t.Load(L"aあb\r\nab");
    t.move->SetCaretFromPoint(20, 3);
    EXPECT_EQ(t.caret.line, 0);
    EXPECT_EQ(t.caret.index, 1);
    EXPECT_EQ(t.caret.x, 8.0f);
    EXPECT_EQ(t.caret.pixelDeficit, 8.0f);
    t.move->SetCaretFromPoint(100, 3);
    EXPECT_EQ(t.caret.index, 3);
    EXPECT_EQ(t.caret.x, 32.0f);
    t.doc->format.freeCursor = 1;
    t.move->SetCaretFromPoint(7 * 8, 16 + 3);
    EXPECT_EQ(t.caret.line, 1);
    EXPECT_EQ(t.caret.index, -1);
    EXPECT_EQ(t.caret.column, 7);
    EXPECT_EQ(t.caret.screenX, 56.0f);
}

TEST(MoveScrollTest, PartWithoutItsWindowSaysSo)
{
    WNDCLASSEXW info{};
    info.cbSize = sizeof info;
    if (::GetClassInfoExW(::GetModuleHandleW(nullptr), L"EDITVIEW", &info)) {
        GTEST_SKIP() << "the pane class is registered in this process";
    }
    RecordingSystemCalls calls;
    HWND parent = ::CreateWindowExW(0, L"STATIC", nullptr, WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                    ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(parent, nullptr);
    {
        CView_Move_GDI gdi(::GetModuleHandleW(nullptr), parent);
        CView_Move_D2D d2d(::GetModuleHandleW(nullptr), parent);
        EXPECT_EQ(gdi.hWnd, nullptr);
    }
    ::DestroyWindow(parent);
    ASSERT_EQ(calls.boxes.size(), 2u);
    EXPECT_EQ(calls.boxes[0].text, L"エディットビュー（Move_GDI）を作成出来ませんでした");
    EXPECT_EQ(calls.boxes[1].text, L"エディットビュー（Move_D2D）を作成出来ませんでした");
}

TEST(MoveScrollTest, HomeWithoutTheTabSettingStaysAtTheRowStart)
{
    MoveTestDoc t;
    t.settings.homeToTab = 0;
    t.Load(L"\tab");
    t.Place(0, 0);
    EXPECT_EQ(t.move->MovePage(kCmdLineStart), 0);
}

TEST(MoveScrollTest, FixCaretAtTheEnds)
{
    MoveTestDoc t;
    t.Load(L"abcdefghijkl\r\nx");
    t.doc->selection.boxMode = 1;
    t.caret.index = -1;
    t.caret.rowInLine = 0;
    t.move->FixCaretAtRowEnd();
    EXPECT_EQ(t.caret.index, 9);
    t.caret.index = -1;
    t.move->FixCaretAtLineEnd();
    EXPECT_EQ(t.caret.index, 12);
}

// A measurement that reports clusters of no length must not make a walk spin.
TEST(MoveMeasuredTest, ZeroLengthClustersStillAdvance)
{
    RecordingSystemCalls calls;
    MoveTestDoc t(MoveTestDoc::D2D);
    t.Load(L"abc\U0001F600d");
    t.measure.zeroLengths = true;
    t.Place(0, 0);
    for (int i = 0; i < 6; ++i) {
        t.Run(kCmdRight);
    }
    EXPECT_EQ(t.caret.index, 6);
    t.Place(5, 0);
    EXPECT_EQ(t.caret.index, 5);
    EXPECT_EQ(t.caret.column, 5);
    t.Place(4, 0);
    EXPECT_EQ(t.caret.index, 3);
}

TEST(MoveMeasuredTest, IndexFromXFindsClusterBoundaries)
{
    MoveTestDoc t(MoveTestDoc::D2D);
    t.Load(L"abあc\r\nabcdefghijkl");
    int index = -2;
    t.move->IndexFromX(t.Line(0), 20.0f, 0, &index);
    EXPECT_EQ(index, 3);
    t.move->IndexFromX(t.Line(0), 16.0f, 0, &index);
    EXPECT_EQ(index, 2);
    int first = -2;
    int last = -2;
    t.move->IndexRangeFromX(t.Line(0), 4.0f, 500.0f, 0, 0, &first, &last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 4);
    t.move->IndexRangeFromX(t.Line(1), 4.0f, 500.0f, 0, 0, &first, &last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 10);
    t.move->IndexRangeFromX(t.Line(0), 500.0f, 600.0f, 0, 0, &first, &last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
}

TEST(MoveGridTest, IndexFromXFindsCharacterBoundaries)
{
    MoveTestDoc t;
    t.Load(L"abあc\r\nabcdefghijkl");
    int index = -2;
    t.move->IndexFromX(t.Line(0), 20.0f, 0, &index);
    EXPECT_EQ(index, 3);
    t.move->IndexFromX(t.Line(0), 16.0f, 0, &index);
    EXPECT_EQ(index, 2);
    t.move->IndexFromX(t.Line(0), 200.0f, 0, &index);
    EXPECT_EQ(index, -1);
    int first = -2;
    int last = -2;
    t.move->IndexRangeFromX(t.Line(0), 4.0f, 24.0f, 0, 0, &first, &last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 3);
    t.move->IndexRangeFromX(t.Line(1), 8.0f, 500.0f, 1, 0, &first, &last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 9);
}

}  // namespace
