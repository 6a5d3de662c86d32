#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <memory>

#include "core/CD2DContext.h"
#include "tests/view/PaintFixture.h"
#include "view/CView_Draw_D2D.h"

namespace {

// The process's context, made before the document that measures with it.
struct D2DHolder {
    D2DHolder() { made = d2dContext.Create() == 1; }
    CD2DContext d2dContext;
    bool made = false;
};

int Distance(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}

class DrawD2DTest : public testing::Test, protected D2DHolder, protected PaintFixture {
protected:
    DrawD2DTest() : PaintFixture(0, &d2dContext) {}

    void SetUp() override
    {
        ASSERT_TRUE(made);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = 400;
        info.bmiHeader.biHeight = -300;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        dc = ::CreateCompatibleDC(nullptr);
        bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(nullptr, bitmap);
        old = ::SelectObject(dc, bitmap);
        part = std::make_unique<CView_Draw_D2D>(::GetModuleHandleW(nullptr), editWindow, &d2dContext);
        part->view = &view;
        part->paneWindow = paneWindow;
        part->ResetResources();
        ASSERT_TRUE(part->HasResources());
        state.active = true;
    }

    void TearDown() override
    {
        if (part && part->hWnd) {
            ::DestroyWindow(part->hWnd);
        }
        part.reset();
        if (dc) {
            ::SelectObject(dc, old);
            ::DeleteObject(bitmap);
            ::DeleteDC(dc);
        }
    }

    bool Paint()
    {
        context.Refresh(0);
        const RECT client{0, 0, 400, 300};
        return part->Draw(dc, client, context, state);
    }

    COLORREF Pixel(int x, int y) const { return ::GetPixel(dc, x, y); }

    // The pixel of the rectangle that differs most from the background.
    COLORREF Ink(int left, int top, int right, int bottom) const
    {
        COLORREF best = colors[3];
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (Distance(Pixel(x, y), colors[3]) > Distance(best, colors[3])) {
                    best = Pixel(x, y);
                }
            }
        }
        return best;
    }

    COLORREF CellInk(int column, int row, int cells = 1) const
    {
        return Ink(CellX(column), RowTop(row), CellX(column + cells), RowTop(row) + 16);
    }

    const COLORREF* colors = doc.format.colors;
    const COLORREF* highlightColors = doc.format.highlightColors;
    std::unique_ptr<CView_Draw_D2D> part;
    CPaneState state;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
};

TEST_F(DrawD2DTest, BackgroundMarginRulerSelectionAndKeywordColour)
{
    SetText(L"int ab;\r\nx");
    AddKeyword(L"int");
    SelectOnFirstLine(4, 6);
    state.caretX = 2.0f * kCell;
    ASSERT_TRUE(Paint());
    EXPECT_TRUE(calls.boxes.empty());
    EXPECT_EQ(colors[3], Pixel(CellX(30), RowTop(6) + 5)) << "view background";
    EXPECT_EQ(colors[16], Pixel(3, RowTop(6) + 5)) << "line-number column";
    EXPECT_EQ(colors[20], Pixel(CellX(8) + 4, 4)) << "ruler band";
    EXPECT_NE(colors[20], Pixel(kCell * (4 + 2) + 4, 4)) << "caret position in the ruler";
    EXPECT_EQ(colors[1], Pixel(CellX(4) + 4, RowTop(0) + 18)) << "selection";
    EXPECT_EQ(colors[3], Pixel(CellX(14) + 4, RowTop(0) + 18)) << "the selection ends within the row";
    const COLORREF keyword = CellInk(0, 0, 3);
    EXPECT_LT(Distance(keyword, highlightColors[14]), Distance(keyword, colors[0]))
        << "int in the reserved-word colour";
    const COLORREF plain = CellInk(1, 1);
    EXPECT_LT(Distance(plain, colors[0]), Distance(plain, highlightColors[14])) << "x in the text colour";
}

TEST_F(DrawD2DTest, TabMarkAndEndOfText)
{
    SetText(L"a\tb");
    ASSERT_TRUE(Paint());
    const COLORREF tab = Ink(CellX(1), RowTop(0), CellX(2), RowTop(0) + 16);
    EXPECT_LT(Distance(tab, colors[6]), Distance(tab, colors[3]));
    const COLORREF eof = Ink(CellX(5), RowTop(0), CellX(10), RowTop(0) + 16);
    EXPECT_LT(Distance(eof, colors[5]), Distance(eof, colors[0])) << "[EOF] after b at column 4";
}

TEST_F(DrawD2DTest, AZeroWidthBoxShowsItsBarOnRowsWithTextThere)
{
    SetText(L"abcdef\r\nabcdef\r\na");
    CSelection& s = doc.selection;
    s.selecting = 1;
    s.boxMode = 1;
    s.start = CTextPos{2, 0, 2.0f * kCell, 0};
    s.end = CTextPos{2, 2, 2.0f * kCell, 2};
    ASSERT_TRUE(Paint());
    const auto barOnRow = [this](int row) {
        for (int x = CellX(1); x < CellX(4); ++x) {
            if (Pixel(x, RowTop(row) + 18) == colors[1]) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(barOnRow(0));
    EXPECT_TRUE(barOnRow(1));
    EXPECT_FALSE(barOnRow(2)) << "a row too short for the box's x shows nothing";
}

TEST_F(DrawD2DTest, PhysicalNumbersCountDisplayRows)
{
    doc.format.lineNumberMode = 2;
    doc.format.wrapColumns = 5;
    SetText(L"abcdefghijkl\r\nx");
    ASSERT_GE(doc.lines.head->rowCount, 2);
    ASSERT_TRUE(Paint());
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(colors[12], Pixel(2, RowTop(row) + 2)) << row;
        const COLORREF ink = Ink(1, RowTop(row), 3 * kCell + 1, RowTop(row) + 16);
        EXPECT_NE(colors[12], ink) << "every row has its number " << row;
    }
}

TEST_F(DrawD2DTest, BrushesReleasedBeforeAPaintAreMadeAgainByIt)
{
    SetText(L"int ab;");
    part->ReleaseResources();
    ASSERT_FALSE(part->HasResources());
    ASSERT_TRUE(Paint());
    EXPECT_TRUE(part->HasResources());
    EXPECT_EQ(colors[16], Pixel(3, RowTop(6) + 5));
}

}  // namespace
