#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CHighlight.h"
#include "core/CMyString.h"
#include "core/CPrnSettings.h"
#include "core/LineLayout.h"
#include "print/CPrintDef.h"
#include "print/CPrintFold.h"
#include "print/CPrintScrnSel.h"
#include "print/CPrintSel.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"

namespace {

struct Drawn {
    int x;
    int y;
    std::wstring text;
    COLORREF color;
};

// A renderer that records each text it would draw, with the colour it would draw it in.
template <class Base>
class Recording : public Base {
public:
    std::vector<Drawn> drawn;

protected:
    BOOL TextOutW(HDC dc, int x, int y, const wchar_t* text, int count) override
    {
        drawn.push_back({x, y, std::wstring(text, static_cast<size_t>(count)), ::GetTextColor(dc)});
        return TRUE;
    }
};

constexpr int kLeft = 100;
constexpr int kTop = 50;
constexpr int kCell = 10;
constexpr int kRow = 20;

int X(int column)
{
    return kLeft + column * kCell;
}

int Y(int row)
{
    return kTop + row * kRow;
}

COLORREF SlotColor(int slot)
{
    return RGB(10 * slot + 1, 0, 0);
}

// A document on a grid of 10 x 20 pixel cells, laid out at the printed line's width, and a
// memory context for the renderer's colours.
class PageRendererTest : public testing::Test {
protected:
    void SetUp() override
    {
        settings.renderer = 1;
        doc = std::make_unique<CEditDoc>(settings, nullptr);
        CDocFormat& format = doc->format;
        format.cellWidth = kCell;
        format.fontHeight = kRow;
        format.lineSpacing = 0;
        format.tabWidth = 4;
        format.lineNumbersShown = 0;
        format.lineNumberDigits = 0;
        format.lineNumberMode = 0;
        format.useHighlight = 0;
        format.kinsoku = 0;
        for (int slot = 0; slot < CDocFormat::kHighlightColors; ++slot) {
            format.highlightColors[slot] = SlotColor(slot);
        }
        prn.lineNumbers = 2;
        prn.headerOn = 0;
        dc = ::CreateCompatibleDC(nullptr);
        ASSERT_NE(nullptr, dc);
    }
    void TearDown() override { ::DeleteDC(dc); }

    void Load(const std::wstring& text, int columns = 10)
    {
        CMyString source;
        source.Append(text.c_str());
        doc->SetText(source);
        doc->InitLineStates();
        for (CDocLine* line = doc->lines.head; line && line != doc->lines.tail; line = line->next) {
            LayoutLineGdi(doc->layoutRef, line, columns);
        }
    }

    void Setup(CPrint& r, int columns = 10, int lines = 3)
    {
        r.document = doc.get();
        r.settings = &prn;
        r.outputDc = dc;
        r.charWidth = static_cast<float>(kCell);
        r.charHeight = static_cast<float>(kRow);
        r.lineSpacing = 0.0f;
        r.left = kLeft;
        r.top = kTop;
        r.headerX = kLeft;
        r.headerY = 10;
        r.charsPerLine = columns;
        r.linesPerPage = lines;
    }

    // Draws one page (pages before it passed over) and returns what was drawn.
    template <class R>
    std::vector<Drawn> Page(R& r, int page, int* ended = nullptr)
    {
        for (int p = 1; p < page; ++p) {
            if (prn.lineNumbers != 2) {
                r.PrintLineNumbers(p, 0);
            }
            r.PrintPage(p, 0);
        }
        r.drawn.clear();
        if (prn.lineNumbers != 2) {
            r.PrintLineNumbers(page, 1);
        }
        const int end = r.PrintPage(page, 1);
        if (ended) {
            *ended = end;
        }
        return r.drawn;
    }

    // Block comment 1 "/*" to "*/" and line comment "//", read from a definition file.
    void AddHighlight()
    {
        const std::wstring path = folder.Path(L"c.hlt");
        WriteFileBytes(path, "1 /*\r\n2 */\r\n7 //\r\n");
        doc->highlight = std::make_unique<CHighlight>();
        doc->highlight->Load(path.c_str());
        doc->highlight->SetOwner(doc.get());
        doc->highlight->Sort();
        doc->highlight->RescanAll();
        doc->format.useHighlight = 1;
    }

    RecordingSystemCalls calls;
    TempFolder folder;
    CFmtSettings settings;
    std::unique_ptr<CEditDoc> doc;
    CPrnSettings prn;
    HDC dc = nullptr;
};

std::vector<std::wstring> Texts(const std::vector<Drawn>& drawn)
{
    std::vector<std::wstring> texts;
    for (const Drawn& d : drawn) {
        texts.push_back(d.text);
    }
    return texts;
}

const Drawn* Find(const std::vector<Drawn>& drawn, const std::wstring& text)
{
    for (const Drawn& d : drawn) {
        if (d.text == text) {
            return &d;
        }
    }
    return nullptr;
}

TEST_F(PageRendererTest, PagesFollowEachOtherAndTheLastOneReportsTheEnd)
{
    Load(L"1\r\n2\r\n3\r\n4\r\n5");
    Recording<CPrintDef> r;
    Setup(r);
    EXPECT_EQ(5, r.GetLineCount());
    int ended = -1;
    const std::vector<Drawn> first = Page(r, 1, &ended);
    EXPECT_EQ(0, ended);
    ASSERT_EQ((std::vector<std::wstring>{L"1", L"2", L"3"}), Texts(first));
    EXPECT_EQ(X(0), first[0].x);
    EXPECT_EQ(Y(0), first[0].y);
    EXPECT_EQ(Y(2), first[2].y);
    const std::vector<Drawn> second = Page(r, 2, &ended);
    EXPECT_EQ(1, ended);
    EXPECT_EQ((std::vector<std::wstring>{L"4", L"5"}), Texts(second));
    EXPECT_EQ(Y(0), second[0].y);
}

TEST_F(PageRendererTest, TheSamePageAgainPrintsFromTheSamePlace)
{
    Load(L"1\r\n2\r\n3\r\n4\r\n5");
    Recording<CPrintDef> r;
    Setup(r, 10, 2);
    Page(r, 2);
    r.drawn.clear();
    r.PrintPage(2, 1);
    const std::vector<Drawn> again = r.drawn;
    EXPECT_EQ((std::vector<std::wstring>{L"3", L"4"}), Texts(again));
}

TEST_F(PageRendererTest, CharactersSitOnTheGrid)
{
    // A tab goes to the next stop of four, an ideographic space takes two empty cells, an
    // emoji with its variation selector is one text of three units in two cells.
    Load(L"ab\tc\r\na\u3000b\r\n\U0001F600\uFE0Fx");
    Recording<CPrintDef> r;
    Setup(r, 10, 3);
    const std::vector<Drawn> page = Page(r, 1);
    ASSERT_EQ((std::vector<std::wstring>{L"a", L"b", L"c", L"a", L"b", L"\U0001F600\uFE0F", L"x"}), Texts(page));
    EXPECT_EQ(X(4), page[2].x);
    EXPECT_EQ(X(3), page[4].x);
    EXPECT_EQ(Y(1), page[4].y);
    EXPECT_EQ(X(0), page[5].x);
    EXPECT_EQ(X(2), page[6].x);
}

TEST_F(PageRendererTest, AWrappedRowStartsItsTabStopsAgain)
{
    Load(L"abcdefghijk\tz");
    Recording<CPrintDef> r;
    Setup(r, 10, 3);
    EXPECT_EQ(2, r.GetLineCount());
    const Drawn* z = Find(Page(r, 1), L"z");
    ASSERT_NE(nullptr, z);
    EXPECT_EQ(X(4), z->x);
    EXPECT_EQ(Y(1), z->y);
}

TEST_F(PageRendererTest, LineNumbersStandOnTheFirstRowOfTheirLineRightAligned)
{
    // Mode 1 with the view's numbers hidden: four digits and a blank, numbers in four cells.
    prn.lineNumbers = 1;
    Load(L"abcdefghijkl\r\nb");
    Recording<CPrintDef> r;
    Setup(r, 10, 3);
    const std::vector<Drawn> page = Page(r, 1);
    EXPECT_EQ((std::vector<std::wstring>{L"   1", L"   2", L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h", L"i", L"j",
                                         L"k", L"l", L"b"}),
              Texts(page));
    EXPECT_EQ(X(0), page[0].x);
    EXPECT_EQ(Y(0), page[0].y);
    EXPECT_EQ(Y(2), page[1].y);
    EXPECT_EQ(X(5), page[2].x);
}

TEST_F(PageRendererTest, TheHeaderExpandsItsTemplateAtTheHeaderPlace)
{
    std::wcscpy(prn.header, L"%f %p/%P");
    std::wcscpy(doc->title, L"a.txt");
    Load(L"x");
    Recording<CPrintDef> r;
    Setup(r);
    r.PrintHeader(2, 5);
    ASSERT_EQ(1u, r.drawn.size());
    EXPECT_EQ(L"a.txt 2/5", r.drawn[0].text);
    EXPECT_EQ(kLeft, r.drawn[0].x);
    EXPECT_EQ(10, r.drawn[0].y);
    EXPECT_EQ(SlotColor(0), r.drawn[0].color);
}

std::wstring NumberedLines(int count)
{
    std::wstring text;
    for (int i = 1; i <= count; ++i) {
        text += L"L" + std::to_wstring(i) + (i < count ? L"\r\n" : L"");
    }
    return text;
}

void Select(CEditDoc& doc, CTextPos start, CTextPos end)
{
    doc.selection.selecting = 1;
    doc.selection.start = start;
    doc.selection.end = end;
}

TEST_F(PageRendererTest, ASelectionPrintsItsLinesWholeWithTheirOwnNumbers)
{
    prn.lineNumbers = 1;
    Load(NumberedLines(14));
    // From the middle of line 10 to the start of line 12, made backwards.
    Select(*doc, CTextPos{0, 11, 0.0f, 11}, CTextPos{1, 9, 8.0f, 9});
    Recording<CPrintSel> r;
    Setup(r, 10, 20);
    EXPECT_EQ(3, r.GetLineCount());
    EXPECT_EQ(9, doc->selection.first.line);
    EXPECT_EQ(11, doc->selection.second.line);
    int ended = 0;
    const std::vector<Drawn> page = Page(r, 1, &ended);
    EXPECT_EQ(1, ended);
    EXPECT_EQ((std::vector<std::wstring>{L"  10", L"  11", L"  12", L"L", L"1", L"0", L"L", L"1", L"1", L"L", L"1",
                                         L"2"}),
              Texts(page));
}

TEST_F(PageRendererTest, ThePreviewOfASelectionPrintsTheSameLines)
{
    Load(NumberedLines(5));
    Select(*doc, CTextPos{0, 1, 0.0f, 1}, CTextPos{2, 2, 16.0f, 2});
    Recording<CPrintScrnSel> r;
    Setup(r, 10, 20);
    r.ScaleMetrics();
    EXPECT_EQ(2, r.GetLineCount());
    EXPECT_EQ((std::vector<std::wstring>{L"L", L"2", L"L", L"3"}), Texts(Page(r, 1)));
}

TEST_F(PageRendererTest, WithoutASelectionNothingIsPrinted)
{
    Load(NumberedLines(3));
    Recording<CPrintSel> r;
    Setup(r);
    EXPECT_EQ(0, r.GetLineCount());
    int ended = 0;
    EXPECT_TRUE(Page(r, 1, &ended).empty());
    EXPECT_EQ(1, ended);
}

TEST_F(PageRendererTest, AFoldedBlockLeavesItsHeadingWithAMarker)
{
    prn.lineNumbers = 1;
    Load(L"hd\r\nin1\r\nin2\r\nlast\r\nnext");
    doc->foldInfo.Init(5);
    const unsigned states[5] = {2, 1, 1, 3, 0};
    for (int y = 0; y < 5; ++y) {
        doc->foldInfo.entries[static_cast<size_t>(y)].foldState = states[y];
    }
    doc->foldInfo.SetEditWindow(doc.get(), nullptr);
    Recording<CPrintFold> r;
    Setup(r, 20, 10);
    EXPECT_EQ(2, r.GetLineCount());
    const std::vector<Drawn> page = Page(r, 1);
    EXPECT_EQ((std::vector<std::wstring>{L"   1", L"   5", L"h", L"d", L"{...}", L"n", L"e", L"x", L"t"}), Texts(page));
    EXPECT_EQ(X(5 + 2), page[4].x);
    EXPECT_EQ(Y(0), page[4].y);
    EXPECT_EQ(Y(1), page[1].y);
    EXPECT_EQ(Y(1), page[5].y);
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(PageRendererTest, AMarkerOnALongHeadingSitsFiveCellsFromTheEdge)
{
    Load(L"abcdefghijklmnop\r\nin\r\nend");
    doc->foldInfo.Init(3);
    doc->foldInfo.entries[0].foldState = 2;
    doc->foldInfo.entries[1].foldState = 3;
    doc->foldInfo.SetEditWindow(doc.get(), nullptr);
    Recording<CPrintFold> r;
    Setup(r, 10, 10);
    const std::vector<Drawn> page = Page(r, 1);
    // Ten cells: after the character in cell 3 (= 10 - 7) the marker goes to cell 5.
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b", L"c", L"d", L"{...}", L"e", L"n", L"d"}), Texts(page));
    EXPECT_EQ(X(5), page[4].x);
}

TEST_F(PageRendererTest, AFoldRecordShorterThanTheTextIsReportedOnce)
{
    Load(L"a\r\nb\r\nc");
    doc->foldInfo.Init(1);
    Recording<CPrintFold> r;
    Setup(r);
    Page(r, 1);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"ＰＧエラー：CFoldInfoで範囲外の値を取得しようとしました", calls.boxes[0].text);
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b", L"c"}), Texts(r.drawn));
}

TEST_F(PageRendererTest, ABlockCommentKeepsItsColourOnTheNextPageAndALineCommentEndsWithItsLine)
{
    AddHighlight();
    Load(L"a /* b\r\nc */ d\r\n// e\r\nf");
    doc->highlight->RescanAll();
    Recording<CPrintDef> r;
    Setup(r, 10, 1);
    EXPECT_EQ(SlotColor(1), Find(Page(r, 1), L"b")->color);
    const std::vector<Drawn> second = Page(r, 2);
    EXPECT_EQ(SlotColor(1), Find(second, L"c")->color);
    EXPECT_EQ(SlotColor(0), Find(second, L"d")->color);
    EXPECT_EQ(SlotColor(4), Find(Page(r, 3), L"e")->color);
    EXPECT_EQ(SlotColor(0), Find(Page(r, 4), L"f")->color);
}

TEST_F(PageRendererTest, TwoCopiesOfAPageHaveTheSameColours)
{
    AddHighlight();
    Load(L"x /* a\r\nb\r\nc */ y");
    doc->highlight->RescanAll();
    Recording<CPrintDef> r;
    Setup(r, 10, 1);
    const std::vector<Drawn> first = Page(r, 2);
    r.drawn.clear();
    r.PrintPage(2, 1);
    ASSERT_EQ(1u, first.size());
    ASSERT_EQ(1u, r.drawn.size());
    EXPECT_EQ(first[0].text, r.drawn[0].text);
    EXPECT_EQ(SlotColor(1), r.drawn[0].color);
    EXPECT_EQ(first[0].color, r.drawn[0].color);
}

TEST_F(PageRendererTest, TheSelectionPrintCarriesTheColourOfTheLinesBeforeIt)
{
    AddHighlight();
    Load(L"a /* b\r\nc\r\nd */ e");
    doc->highlight->RescanAll();
    Select(*doc, CTextPos{0, 1, 0.0f, 1}, CTextPos{1, 1, 8.0f, 1});
    Recording<CPrintSel> r;
    Setup(r);
    EXPECT_EQ(SlotColor(1), Find(Page(r, 1), L"c")->color);
}

}  // namespace
