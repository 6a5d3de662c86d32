#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/CEditDoc.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/shell/ScreenCapture.h"
#include "tests/support/TestWindows.h"
#include "tests/support/RecordingSystemCalls.h"
#include "view/CCaret.h"
#include "view/CEditView.h"
#include "view/CView.h"
#include "view/PaneMetrics.h"

// A keystroke repaints the rows it changed and what shows the caret's place, not the pane;
// after the repaint the pane shows exactly what a repaint of the whole pane shows.
namespace {

constexpr WPARAM kRendererD2D = 10356;
constexpr WPARAM kRendererGdi = 10357;
constexpr int kLines = 20;

struct RendererCase {
    const char* name;
    WPARAM command;
};

class TypingRepaintTest : public testing::TestWithParam<RendererCase> {
protected:
    void SetUp() override
    {
        frame = frames.Create(0, 0, 640, 480);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
        ::SendMessageW(frame->hWnd, WM_COMMAND, GetParam().command, 0);
        for (int line = 0; line < kLines; ++line) {
            Type(L"int value" + std::to_wstring(line) + L" = (" + std::to_wstring(line * 7) + L");\r");
        }
        for (int line = 0; line < kLines / 2; ++line) {
            Key(VK_UP);
        }
        editWnd = frame->ActiveEditWnd();
        pane = editWnd->activePane;
        ASSERT_NE(nullptr, pane);
        ASSERT_EQ(0, pane->view->firstRow) << "the lines fit into the pane";
        Settle();
    }

    void Type(const std::wstring& text)
    {
        for (wchar_t character : text) {
            ::SendMessageW(frame->hWnd, WM_CHAR, character, 1);
        }
    }
    void Key(WPARAM key) { ::SendMessageW(frame->hWnd, WM_KEYDOWN, key, 1); }

    // Every window of the frame painted.
    void Settle()
    {
        ::RedrawWindow(frame->hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpMessages();
    }

    int RowMiddle(int row) const
    {
        const CDocFormat& format = pane->view->doc->format;
        return format.rulerHeight + format.rulerGap + RowHeight(format) * row + RowHeight(format) / 2;
    }

    // Which display rows of the pane wait to be painted.
    std::wstring PendingRows() const
    {
        std::wstring rows;
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        const int kind = ::GetUpdateRgn(pane->hWnd, region, FALSE);
        for (int row = 0; row <= kLines; ++row) {
            const bool pending = kind != NULLREGION && kind != ERROR && ::PtInRegion(region, 60, RowMiddle(row));
            rows += pending ? L'#' : L'.';
        }
        ::DeleteObject(region);
        return rows;
    }

    static std::wstring Only(int row)
    {
        std::wstring rows(kLines + 1, L'.');
        rows[static_cast<size_t>(row)] = L'#';
        return rows;
    }

    // The pane's picture without the system caret.
    Screenshot Picture() const
    {
        ::HideCaret(nullptr);
        Screenshot shot = CaptureClient(pane->hWnd);
        ::ShowCaret(nullptr);
        return shot;
    }

    // The pane as the keystroke's repaint left it against a repaint of all of it.
    void ExpectSameAsWholeRepaint(const std::wstring& what)
    {
        Settle();
        const Screenshot partial = Picture();
        ::InvalidateRect(pane->hWnd, nullptr, FALSE);
        ::UpdateWindow(pane->hWnd);
        const Screenshot whole = Picture();
        ASSERT_GT(whole.width, 100);
        ASSERT_EQ(partial.width, whole.width);
        ASSERT_EQ(partial.height, whole.height);
        int differing = 0;
        for (size_t k = 0; k < whole.pixels.size(); ++k) {
            differing += (partial.pixels[k] & 0xFFFFFF) != (whole.pixels[k] & 0xFFFFFF) ? 1 : 0;
        }
        EXPECT_EQ(0, differing) << "pixels that the repaint of the rows left different";
        if (differing) {
            const std::wstring name = std::wstring(L"repaint-") + (GetParam().command == kRendererGdi ? L"gdi-" : L"d2d-") + what;
            SaveScreenshot(partial, name + L"-rows");
            SaveScreenshot(whole, name + L"-whole");
        }
    }

    RecordingSystemCalls calls;
    ScopedFrames frames;
    CFrameWnd* frame = nullptr;
    CEditWnd* editWnd = nullptr;
    CEditView* pane = nullptr;
};

TEST_P(TypingRepaintTest, ATypedCharacterRepaintsItsRowOnly)
{
    const int row = pane->view->caret->screenRow;
    ASSERT_EQ(kLines / 2, row);
    Type(L"x");
    EXPECT_EQ(Only(row), PendingRows());
    EXPECT_FALSE(::GetUpdateRect(editWnd->hWnd, nullptr, FALSE)) << "the edit window itself was not changed";
    ExpectSameAsWholeRepaint(L"typed");
    EXPECT_EQ(L"xint value10 = (70);", std::wstring(editWnd->currentLine->text.c_str(), 20));
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_P(TypingRepaintTest, DeletingAndMovingTheCaretRepaintTheRowsOfTheCaret)
{
    const int row = pane->view->caret->screenRow;
    Key(VK_DELETE);
    EXPECT_EQ(Only(row), PendingRows());
    ExpectSameAsWholeRepaint(L"deleted");
    // Both the row the caret left and the one it reached, for the underline and the ruler.
    Key(VK_DOWN);
    std::wstring both = Only(row);
    both[static_cast<size_t>(row) + 1] = L'#';
    EXPECT_EQ(both, PendingRows());
    ExpectSameAsWholeRepaint(L"moved");
    Key(VK_RIGHT);
    EXPECT_EQ(Only(row + 1), PendingRows());
    ExpectSameAsWholeRepaint(L"right");
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_P(TypingRepaintTest, ANewLineOrABracketPairRepaintsMore)
{
    // A line break moves every row below it.
    Type(L"\r");
    EXPECT_EQ(std::wstring(kLines + 1, L'#'), PendingRows());
    ExpectSameAsWholeRepaint(L"newline");
    // The caret before "(" marks the pair; leaving it unmarks both.
    Key(VK_UP);
    Settle();
    for (int k = 0; k < 13; ++k) {
        Key(VK_RIGHT);
    }
    Settle();
    ExpectSameAsWholeRepaint(L"bracket");
    Key(VK_RIGHT);
    ExpectSameAsWholeRepaint(L"bracket-left");
    EXPECT_TRUE(calls.boxes.empty());
}

const RendererCase kRenderers[] = {{"Gdi", kRendererGdi}, {"Direct2D", kRendererD2D}};

INSTANTIATE_TEST_SUITE_P(Renderers, TypingRepaintTest, testing::ValuesIn(kRenderers),
                         [](const testing::TestParamInfo<RendererCase>& info) { return std::string(info.param.name); });

}  // namespace
