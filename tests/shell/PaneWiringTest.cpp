#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <typeinfo>

#include "core/CEditDoc.h"
#include "core/CMyString.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/RecordingSystemCalls.h"
#include "view/CCaret.h"
#include "view/CEditView.h"
#include "view/CView.h"
#include "view/CView_Clip.h"
#include "view/CView_Draw_D2D.h"
#include "view/CView_Draw_GDI.h"
#include "view/CView_Draw_Web.h"
#include "view/CView_Move_D2D.h"
#include "view/CView_Move_GDI.h"
#include "view/CView_Text.h"
#include "view/CView_Text_D2D.h"

namespace {

// A frame with one tab whose document holds numbered lines, shown in the GDI renderer.
class PaneWiringTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame = frames.Create(0, 0, 640, 480);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
        edit = frame->EditWnd(0);
        ASSERT_NE(nullptr, edit);
        pane = edit->panes[0];
        ASSERT_NE(nullptr, pane);
    }

    void LoadLines(int count, int renderer = 1)
    {
        std::wstring text;
        for (int i = 0; i < count; ++i) {
            text += L"line " + std::to_wstring(i) + L"\r\n";
        }
        LoadText(text, renderer);
    }

    void LoadText(const std::wstring& text, int renderer = 1)
    {
        CEditDoc& doc = *edit->doc;
        CMyString source;
        source.Append(BasicString<wchar_t>(text.data(), text.data() + text.size()));
        doc.SetText(source);
        doc.InitLineStates();
        edit->UpdateBits(UPD_DOCUMENT, 0);
        edit->SwitchRenderer(10356 + renderer);
        edit->UpdateBits(UPD_REFORMAT | UPD_TOPLINE | UPD_REDRAW | UPD_CARET, 0);
        RECT client = {};
        ::GetClientRect(pane->hWnd, &client);
        ::SendMessageW(pane->hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    }

    RecordingSystemCalls calls;
    ScopedFrames frames;
    CFrameWnd* frame = nullptr;
    CEditWnd* edit = nullptr;
    CEditView* pane = nullptr;
};

// Wine has neither the fonts that DirectWrite measures with nor a browser control: the
// Direct2D and web renderers report that and fall back, which is their expected path here.
bool WineEnvironmentBox(const RecordedBox& box)
{
    return box.text == L"テキストフォーマットの作成に失敗しました" ||
           box.text == L"ブラウザコントロールの作成に失敗しました。";
}

// The boxes shown other than those of the environment, for a failure message.
std::string UnexpectedBoxes(const RecordingSystemCalls& calls)
{
    std::string texts;
    for (const RecordedBox& box : calls.boxes) {
        if (!WineEnvironmentBox(box)) {
            texts += testing::PrintToString(box.text) + "\n";
        }
    }
    return texts;
}

struct RendererParts {
    int command;
    const std::type_info* draw;
    const std::type_info* move;
    const std::type_info* text;
};

TEST_F(PaneWiringTest, EachRendererGivesThePaneItsOwnParts)
{
    const RendererParts table[] = {
        {10356, &typeid(CView_Draw_D2D), &typeid(CView_Move_D2D), &typeid(CView_Text_D2D)},
        {10357, &typeid(CView_Draw_GDI), &typeid(CView_Move_GDI), &typeid(CView_Text_GDI)},
        {10358, &typeid(CView_Draw_Web), nullptr, nullptr},
        {10357, &typeid(CView_Draw_GDI), &typeid(CView_Move_GDI), &typeid(CView_Text_GDI)},
    };
    for (const RendererParts& row : table) {
        SCOPED_TRACE(row.command);
        edit->SwitchRenderer(row.command);
        ASSERT_NE(nullptr, pane->draw);
        EXPECT_EQ(*row.draw, typeid(*pane->draw));
        if (row.move) {
            ASSERT_NE(nullptr, pane->move);
            ASSERT_NE(nullptr, pane->text);
            EXPECT_EQ(*row.move, typeid(*pane->move));
            EXPECT_EQ(*row.text, typeid(*pane->text));
            // The parts share the pane's context and window, and the text part places the
            // caret through the moving part.
            EXPECT_EQ(pane->view.get(), pane->move->view);
            EXPECT_EQ(pane->view.get(), pane->text->view);
            EXPECT_EQ(pane->hWnd, pane->text->paneWindow);
            EXPECT_EQ(static_cast<CCaretPlacer*>(pane->move), pane->text->move);
            EXPECT_NE(nullptr, pane->text->window);
            ASSERT_NE(nullptr, pane->clip);
            EXPECT_EQ(pane->text, pane->clip->text);
            EXPECT_EQ(pane->move, pane->clip->move);
        } else {
            EXPECT_EQ(nullptr, pane->move);
            EXPECT_EQ(nullptr, pane->text);
            EXPECT_EQ(nullptr, pane->clip);
        }
        EXPECT_EQ(edit->caret.get(), pane->view->caret);
        EXPECT_EQ(&edit->currentLine, pane->view->currentLine);
    }
    EXPECT_EQ("", UnexpectedBoxes(calls));
}

TEST_F(PaneWiringTest, EveryRendererPaintsWithoutAReport)
{
    LoadLines(50);
    for (int command : {10356, 10357, 10358}) {
        SCOPED_TRACE(command);
        edit->SwitchRenderer(command);
        ::InvalidateRect(pane->hWnd, nullptr, FALSE);
        ::UpdateWindow(pane->hWnd);
        RECT update = {};
        EXPECT_FALSE(::GetUpdateRect(pane->hWnd, &update, FALSE));
    }
    EXPECT_EQ("", UnexpectedBoxes(calls));
}

TEST_F(PaneWiringTest, AClickPutsTheCaretUnderThePoint)
{
    LoadLines(30);
    const CDocFormat& format = edit->doc->format;
    const int rowHeight = format.fontHeight + format.lineSpacing;
    const int x = static_cast<int>(pane->paintContext.lineNumberWidth) + 3 * format.cellWidth + 1;
    const int y = format.rulerHeight + format.rulerGap + 4 * rowHeight + rowHeight / 2;
    ::SendMessageW(pane->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    ::SendMessageW(pane->hWnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    EXPECT_EQ(4, edit->caret->line);
    EXPECT_EQ(3, edit->caret->index);
    EXPECT_EQ(L'l', edit->currentLine->text[0]);
    EXPECT_EQ(0u, edit->doc->selection.selecting);
    EXPECT_EQ("", UnexpectedBoxes(calls));
}

TEST_F(PaneWiringTest, ADragSelectsFromTheClickToThePointer)
{
    LoadLines(30);
    const CDocFormat& format = edit->doc->format;
    const int rowHeight = format.fontHeight + format.lineSpacing;
    const int left = static_cast<int>(pane->paintContext.lineNumberWidth);
    const int y0 = format.rulerHeight + format.rulerGap + rowHeight / 2;
    ::SendMessageW(pane->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(left + 1, y0));
    ::SendMessageW(pane->hWnd, WM_MOUSEMOVE, MK_LBUTTON,
                   MAKELPARAM(left + 2 * format.cellWidth + 1, y0 + 2 * rowHeight));
    ::SendMessageW(pane->hWnd, WM_LBUTTONUP, 0, MAKELPARAM(left + 2 * format.cellWidth + 1, y0 + 2 * rowHeight));
    const CSelection& selection = edit->doc->selection;
    ASSERT_EQ(1u, selection.selecting);
    EXPECT_EQ(0, selection.start.line);
    EXPECT_EQ(0, selection.start.column);
    EXPECT_EQ(2, selection.end.line);
    EXPECT_EQ(2, selection.end.column);
    EXPECT_EQ(0u, selection.dragSelection);
}

TEST_F(PaneWiringTest, ScrollBarAndWheelMoveTheFirstVisibleRowWithinTheDocument)
{
    LoadLines(200);
    ::SendMessageW(pane->hWnd, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(1, pane->view->firstRow);
    EXPECT_EQ(1, pane->view->firstLineNumber);
    ::SendMessageW(pane->hWnd, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(1 + pane->view->drawRows, pane->view->firstRow);
    ::SendMessageW(pane->hWnd, WM_VSCROLL, SB_PAGEUP, 0);
    ::SendMessageW(pane->hWnd, WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(0, pane->view->firstRow);

    // One notch down scrolls the wheel amount of rows; the first line follows the rows.
    ::SendMessageW(edit->hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(GetApp().fmt.wheelStep, pane->view->firstRow);
    EXPECT_EQ(pane->view->firstRow, pane->view->firstLineNumber);
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    ASSERT_TRUE(::GetScrollInfo(pane->vScroll.hWnd, SB_CTL, &info));
    EXPECT_EQ(pane->view->firstRow, info.nPos);
}

TEST_F(PaneWiringTest, ANewPaneOfASplitShowsTheRowsOfTheFirst)
{
    LoadLines(200);
    for (int i = 0; i < 7; ++i) {
        ::SendMessageW(pane->hWnd, WM_VSCROLL, SB_LINEDOWN, 0);
    }
    ASSERT_EQ(7, pane->view->firstRow);
    edit->SplitTopBottom();
    ASSERT_NE(nullptr, edit->panes[1]);
    EXPECT_EQ(7, edit->panes[1]->view->firstRow);
    EXPECT_EQ(edit->caret.get(), edit->panes[1]->view->caret);
    ASSERT_NE(nullptr, edit->panes[1]->move);
}

TEST_F(PaneWiringTest, ReplacedLinesNeverStayInThePanePointers)
{
    LoadLines(10);
    CDocLine* second = edit->doc->lines.head->next;
    edit->currentLine = second;
    pane->view->firstLine = second;
    CEditWndLink& link = edit->LinkObject();
    link.MovePaneLines(second, edit->doc->lines.head);
    EXPECT_EQ(edit->doc->lines.head, edit->currentLine);
    EXPECT_EQ(edit->doc->lines.head, pane->view->firstLine);
    EXPECT_EQ(&edit->currentLine, &link.CurrentLine());
}

TEST_F(PaneWiringTest, CtrlAndADoubleClickOnAnAddressOpenItWithTheShell)
{
    edit->doc->format.urlHighlight = 1;
    edit->doc->format.clickableUrl = 1;
    LoadText(L"see http://example.com/a here\r\n");
    ::InvalidateRect(pane->hWnd, nullptr, FALSE);
    ::UpdateWindow(pane->hWnd);
    const CDocFormat& format = edit->doc->format;
    const int rowHeight = format.fontHeight + format.lineSpacing;
    // Column 10 lies inside the address, which starts at column 4.
    const int x = static_cast<int>(pane->paintContext.lineNumberWidth) + 10 * format.cellWidth + 1;
    const int y = format.rulerHeight + format.rulerGap + rowHeight / 2;
    struct Step {
        int ctrl;
        size_t opened;
    };
    for (const Step& step : {Step{0, 0}, Step{1, 1}}) {
        pane->ctrlDown = step.ctrl;
        ::SendMessageW(pane->hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        ::SendMessageW(pane->hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
        ASSERT_EQ(step.opened, calls.shellCalls.size()) << "ctrl " << step.ctrl;
    }
    EXPECT_EQ(L"open", calls.shellCalls[0].verb);
    EXPECT_EQ(L"http://example.com/a", calls.shellCalls[0].file);
    EXPECT_EQ(0, pane->ctrlDown);
}

}  // namespace
