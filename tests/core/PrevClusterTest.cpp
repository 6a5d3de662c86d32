#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CD2DContext.h"
#include "core/CDocLine.h"
#include "core/CTextMeasureDWrite.h"
#include "tests/support/RecordingSystemCalls.h"

namespace {

CDocLine MakeLine(const std::wstring& text)
{
    return CDocLine(BasicString<wchar_t>(text.data(), text.data() + text.size()));
}

// Clusters of fixed lengths laid end to end; records what it was asked.
class FakeMeasure : public CTextMeasure {
public:
    explicit FakeMeasure(std::vector<uint32_t> clusterLengths) : lengths_(std::move(clusterLengths)) {}

    bool Layout(const wchar_t* text, uint32_t length, float) override
    {
        laidOut = std::wstring(text, length);
        return layoutWorks;
    }
    bool HitTestTextPosition(uint32_t position, bool, float* x, ClusterHit* hit) override
    {
        askedPosition = position;
        uint32_t start = 0;
        for (uint32_t length : lengths_) {
            if (position < start + length) {
                hit->position = start;
                hit->length = length;
                if (x) {
                    *x = 0.0f;
                }
                return true;
            }
            start += length;
        }
        return false;
    }
    bool HitTestPoint(float, float, PointHit*) override { return false; }
    bool HitTestTextRange(uint32_t, uint32_t, std::vector<ClusterHit>*) override { return false; }

    bool layoutWorks = true;
    std::wstring laidOut;
    uint32_t askedPosition = 0;

private:
    std::vector<uint32_t> lengths_;
};

TEST(PrevClusterTest, TakesTheClusterThatEndsAtThePosition)
{
    CDocLine line = MakeLine(L"ab\U0001F600\uFE0Fc");
    FakeMeasure measure({1, 1, 3, 1});
    EXPECT_EQ(3, line.GetPrevClusterLenDWrite(5, measure));
    EXPECT_EQ(4u, measure.askedPosition);
    EXPECT_EQ(1, line.GetPrevClusterLenDWrite(2, measure));
    EXPECT_EQ(0, line.GetPrevClusterLenDWrite(0, measure));
}

TEST(PrevClusterTest, MeasuresAWindowOfAtMost500UnitsOnEachSide)
{
    CDocLine line = MakeLine(std::wstring(2000, L'x'));
    FakeMeasure measure(std::vector<uint32_t>(2000, 1));
    EXPECT_EQ(1, line.GetPrevClusterLenDWrite(1200, measure));
    EXPECT_EQ(1000u, measure.laidOut.size());
    EXPECT_EQ(499u, measure.askedPosition);

    EXPECT_EQ(1, line.GetPrevClusterLenDWrite(1990, measure));
    EXPECT_EQ(510u, measure.laidOut.size());
}

TEST(PrevClusterTest, WithoutMeasurementTheCharacterRuleAnswers)
{
    CDocLine line = MakeLine(L"a\U0001F600");
    FakeMeasure measure({1, 2});
    measure.layoutWorks = false;
    EXPECT_EQ(2, line.GetPrevClusterLenDWrite(3, measure));
}

TEST(PrevClusterTest, APositionOutsideTheLineIsAnArgumentError)
{
    RecordingSystemCalls calls;
    CDocLine line = MakeLine(L"ab");
    FakeMeasure measure({1, 1});
    EXPECT_THROW(line.GetPrevClusterLenDWrite(3, measure), std::out_of_range);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"引数が許容範囲外です=8103", calls.boxes[0].text);
}

TEST(PrevClusterTest, WithDirectWriteASurrogatePairAndKanaAreOneClusterEach)
{
    RecordingSystemCalls calls;
    CD2DContext context;
    ASSERT_EQ(1, context.Create());
    ComPtr<IDWriteTextFormat> format;
    ASSERT_EQ(1, context.CreateTextFormat(L"Noto Sans Mono CJK JP", DWRITE_FONT_WEIGHT_NORMAL, 0, 16.0f, 2, format));
    CTextMeasureDWrite measure(context, format.get());
    CDocLine line = MakeLine(L"a\u304b\U00020B9F\t\r\n");
    EXPECT_EQ(1, line.GetPrevClusterLenDWrite(1, measure));
    EXPECT_EQ(1, line.GetPrevClusterLenDWrite(2, measure));
    EXPECT_EQ(2, line.GetPrevClusterLenDWrite(4, measure));
    EXPECT_EQ(1, line.GetPrevClusterLenDWrite(5, measure));
}

}  // namespace
