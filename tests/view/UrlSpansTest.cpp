#include <gtest/gtest.h>

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "tests/support/RecordingSystemCalls.h"
#include "view/CUrlSpans.h"

namespace {

struct FoundSpan {
    int start;
    int end;
    bool operator==(const FoundSpan&) const = default;
};

std::vector<FoundSpan> Find(const std::wstring& text, CUrlSpans& spans)
{
    spans.FindInLine(BasicString<wchar_t>(text.c_str()), 3);
    std::vector<FoundSpan> found;
    for (const CUrlSpans::Span& span : spans.spans) {
        EXPECT_EQ(3, span.startLine);
        EXPECT_EQ(3, span.endLine);
        found.push_back({span.startIndex, span.endIndex});
    }
    EXPECT_EQ(spans.spans.size(), spans.underlines.size());
    return found;
}

struct FindCase {
    const char* name;
    std::wstring text;
    std::vector<FoundSpan> spans;
};

class UrlFindTest : public testing::TestWithParam<FindCase> {};

TEST_P(UrlFindTest, FindsTheAddressesOfALine)
{
    CUrlSpans spans;
    EXPECT_EQ(GetParam().spans, Find(GetParam().text, spans));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, UrlFindTest,
    testing::Values(
        FindCase{"TwoAddressesInOrder", L"a http://x.jp/b and https://y.org/?q=1#z\r\n", {{2, 14}, {20, 39}}},
        FindCase{"HttpWithoutSchemeSeparatorIsSkipped", L"http: httpx http://ok.jp\r\n", {{12, 23}}},
        FindCase{"ManyFalseStartsBeforeAnAddress", L"httphttphttp http://a.b\n", {{13, 22}}},
        FindCase{"PrefixFollowedByBlankCoversSevenCharacters", L"http:// next\r\n", {{0, 6}}},
        FindCase{"PunctuationOutsideTheSetEnds", L"(http://a.jp/x), <http://b.jp>\n", {{1, 14}, {18, 28}}},
        FindCase{"IdeographicCommaEnds", L"http://a.jp、次\n", {{0, 10}}},
        FindCase{"JapaneseLettersBelongToTheAddress", L"http://a.jp/日本語 x\n", {{0, 14}}},
        FindCase{"AddressAtTheEndOfTheText", L"see http://end.jp", {{4, 16}}},
        FindCase{"SchemeAmongTheLastSevenCharactersIsNone", L"xx http://", {}},
        FindCase{"HttpsPrefixTooShortIsNone", L"https://", {}}, FindCase{"NoAddress", L"plain text only\r\n", {}}),
    [](const testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

TEST(UrlSpansTest, HttpsFlagFollowsTheLastAddressFound)
{
    CUrlSpans spans;
    Find(L"http://a.jp https://b.jp\n", spans);
    EXPECT_EQ(1u, spans.https);
    spans.Reset();
    Find(L"https://b.jp http://a.jp\n", spans);
    EXPECT_EQ(0u, spans.https);
}

TEST(UrlSpansTest, ResetKeepsStorageAndClearFreesIt)
{
    CUrlSpans spans;
    Find(L"http://a.jp http://b.jp\n", spans);
    spans.hover = 1;
    spans.paintCursor = 2;
    spans.Reset();
    EXPECT_TRUE(spans.spans.empty());
    EXPECT_GE(spans.spans.capacity(), 2u);
    EXPECT_EQ(-1, spans.hover);
    EXPECT_EQ(0, spans.paintCursor);
    Find(L"http://a.jp\n", spans);
    spans.Clear();
    EXPECT_EQ(0u, spans.spans.capacity());
    EXPECT_EQ(0u, spans.underlines.capacity());
}

TEST(UrlSpansTest, OnlyWebAddressesMayBeOpened)
{
    EXPECT_TRUE(CUrlSpans::IsWebAddress(L"http://a.jp"));
    EXPECT_TRUE(CUrlSpans::IsWebAddress(L"https://a.jp"));
    EXPECT_FALSE(CUrlSpans::IsWebAddress(L"file://c:/x"));
    EXPECT_FALSE(CUrlSpans::IsWebAddress(L"http:/a"));
    EXPECT_FALSE(CUrlSpans::IsWebAddress(L""));
}

// A document with a fixed geometry: cell 8 pixels, rows of 16 + 4 pixels, a ruler of 13 + 3
// and a line-number column of 3 digits and its gap (4 cells).
class UrlHitTest : public testing::Test {
protected:
    void SetUp() override
    {
        doc.format.cellWidth = 8;
        doc.format.fontHeight = 16;
        doc.format.lineSpacing = 4;
        doc.format.rulerHeight = 13;
        doc.format.rulerGap = 3;
        doc.format.lineNumberDigits = 3;
        doc.format.lineNumbersShown = 1;
        CMyString text;
        text.Append(L"0123 http://a.jp/x\r\nsecond http://b.jp");
        doc.SetText(text);
        spans.document = &doc;
    }

    static LPARAM Point(int x, int y) { return MAKELPARAM(x, y); }
    // Client x of a row-relative x with the scroll of the test.
    int ClientX(int rowX, int scroll) const { return rowX + 1 + (4 - scroll) * 8; }
    static int ClientY(int row) { return 16 + 20 * row + 5; }

    RecordingSystemCalls calls;
    CFmtSettings settings;
    CEditDoc doc{settings, nullptr};
    CUrlSpans spans;
};

TEST_F(UrlHitTest, APointOnAnUnderlinedAddressFindsItAndItsText)
{
    spans.FindInLine(doc.lines.head->text, 0);
    ASSERT_EQ(1u, spans.underlines.size());
    spans.underlines[0] = {5 * 8, 0, 17 * 8, 0};
    EXPECT_EQ(1, spans.HitTest(Point(ClientX(5 * 8, 0), ClientY(0)), 0, 40, 8.0f));
    EXPECT_EQ(0, spans.hover);
    EXPECT_EQ(L"http://a.jp/x", spans.GetUrl());
    EXPECT_EQ(1, spans.HitTest(Point(ClientX(18 * 8, 0), ClientY(0)), 0, 40, 8.0f));
    EXPECT_EQ(0, spans.HitTest(Point(ClientX(18 * 8 + 1, 0), ClientY(0)), 0, 40, 8.0f));
    EXPECT_EQ(-1, spans.hover);
    EXPECT_EQ(L"", spans.GetUrl());
    EXPECT_EQ(0, spans.HitTest(Point(ClientX(6 * 8, 0), ClientY(1)), 0, 40, 8.0f));
    EXPECT_EQ(0, spans.HitTest(Point(ClientX(6 * 8, 0), 5), 0, 40, 8.0f)) << "the ruler holds no address";
}

TEST_F(UrlHitTest, AfterHorizontalScrollTheAddressIsFoundWhereItIsDrawn)
{
    spans.FindInLine(doc.lines.head->text, 0);
    spans.underlines[0] = {5 * 8, 0, 17 * 8, 0};
    EXPECT_EQ(1, spans.HitTest(Point(ClientX(5 * 8, 3), ClientY(0)), 3, 40, 8.0f));
    EXPECT_EQ(0, spans.HitTest(Point(ClientX(5 * 8, 3) - 1, ClientY(0)), 3, 40, 8.0f));
}

TEST_F(UrlHitTest, AWrappedAddressIsFoundOverEveryUnderlinedRow)
{
    spans.FindInLine(doc.lines.head->next->text, 1);
    ASSERT_EQ(1u, spans.underlines.size());
    spans.underlines[0] = {7 * 8, 2, 3 * 8, 4};
    EXPECT_EQ(1, spans.HitTest(Point(ClientX(9 * 8, 0), ClientY(2)), 0, 10, 8.0f));
    EXPECT_EQ(0, spans.HitTest(Point(ClientX(6 * 8, 0), ClientY(2)), 0, 10, 8.0f));
    EXPECT_EQ(1, spans.HitTest(Point(ClientX(0, 0), ClientY(3)), 0, 10, 8.0f));
    EXPECT_EQ(1, spans.HitTest(Point(ClientX(2 * 8, 0), ClientY(4)), 0, 10, 8.0f));
    EXPECT_EQ(0, spans.HitTest(Point(ClientX(5 * 8, 0), ClientY(4)), 0, 10, 8.0f));
    EXPECT_EQ(1, spans.HitTest(Point(ClientX(2 * 8, 0), ClientY(4)), 0, 10, 8.0f));
    EXPECT_EQ(L"http://b.jp", spans.GetUrl());
}

TEST_F(UrlHitTest, TheHoveredAddressIsOpenedWithTheShellAndNothingElseIs)
{
    spans.FindInLine(doc.lines.head->text, 0);
    spans.underlines[0] = {5 * 8, 0, 17 * 8, 0};
    EXPECT_EQ(0, spans.Open(nullptr)) << "nothing hovered";
    ASSERT_EQ(1, spans.HitTest(Point(ClientX(6 * 8, 0), ClientY(0)), 0, 40, 8.0f));
    EXPECT_EQ(1, spans.Open(nullptr));
    ASSERT_EQ(1u, calls.shellCalls.size());
    EXPECT_EQ(L"open", calls.shellCalls[0].verb);
    EXPECT_EQ(L"http://a.jp/x", calls.shellCalls[0].file);
    EXPECT_EQ(SW_SHOWNORMAL, calls.shellCalls[0].show);
    // The line changed under the recorded span before the click: no longer an address.
    doc.lines.head->text.Replace(5, 4, L"file");
    EXPECT_EQ(0, spans.Open(nullptr));
    EXPECT_EQ(1u, calls.shellCalls.size());
}

TEST_F(UrlHitTest, UnpaintedRecordsAndAnEmptyListFindNothing)
{
    EXPECT_EQ(0, spans.HitTest(Point(ClientX(0, 0), ClientY(0)), 0, 40, 8.0f));
    spans.FindInLine(doc.lines.head->text, 0);
    EXPECT_EQ(0, spans.HitTest(Point(ClientX(5 * 8, 0), ClientY(0)), 0, 40, 8.0f));
    EXPECT_EQ(L"", spans.GetUrl());
}

TEST_F(UrlHitTest, UnderlinesAreDrawnAtTheBottomOfTheirRowsInTheAddressColour)
{
    doc.format.colors[23] = RGB(255, 0, 0);
    spans.FindInLine(doc.lines.head->next->text, 1);
    spans.underlines[0] = {7 * 8, 0, 3 * 8, 1};
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 400, 100);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    RECT all{0, 0, 400, 100};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    HPEN pen = ::CreatePen(PS_SOLID, 1, doc.format.colors[23]);
    spans.DrawGdi(dc, pen, 0, 10);
    ::DeleteObject(pen);
    const int y0 = 16 + 16;       // bottom of visible row 0
    const int y1 = 16 + 20 + 16;  // bottom of visible row 1
    EXPECT_EQ(RGB(255, 0, 0), ::GetPixel(dc, ClientX(7 * 8, 0), y0));
    EXPECT_EQ(RGB(255, 0, 0), ::GetPixel(dc, ClientX(10 * 8, 0) - 2, y0)) << "first row reaches the wrap width";
    EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(dc, ClientX(7 * 8, 0) - 2, y0));
    EXPECT_EQ(RGB(255, 0, 0), ::GetPixel(dc, ClientX(0, 0), y1));
    EXPECT_EQ(RGB(255, 0, 0), ::GetPixel(dc, ClientX(4 * 8, 0) - 2, y1)) << "last row ends after its last character";
    EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(dc, ClientX(4 * 8, 0) + 1, y1));
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
}

}  // namespace
