#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CD2DContext.h"
#include "core/CTextMeasureDWrite.h"
#include "tests/core/SharedD2DFixture.h"
#include "tests/support/RecordingSystemCalls.h"

namespace {

constexpr float kTabStop = 32.0f;

// What the measurer must answer, worked out here from the layout's own cluster metrics: the
// clusters side by side, a TAB reaching the next multiple of the tab stop.
struct ExpectedCluster {
    uint32_t position;
    uint32_t length;
    float left;
    float width;
};

class TextMeasureTest : public SharedD2DFixture {
protected:
    void SetUp() override
    {
        SharedD2DFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_EQ(1,
                  context.CreateTextFormat(L"Noto Sans Mono CJK JP", DWRITE_FONT_WEIGHT_NORMAL, 0, 16.0f, 2, format));
        ASSERT_HRESULT_SUCCEEDED(format->SetIncrementalTabStop(kTabStop));
    }

    std::vector<ExpectedCluster> ExpectedClusters(IDWriteTextLayout* layout, const std::wstring& text)
    {
        UINT32 count = 0;
        layout->GetClusterMetrics(nullptr, 0, &count);
        std::vector<DWRITE_CLUSTER_METRICS> metrics(count);
        EXPECT_HRESULT_SUCCEEDED(layout->GetClusterMetrics(metrics.data(), count, &count));
        std::vector<ExpectedCluster> expected;
        uint32_t position = 0;
        float x = 0.0f;
        for (const DWRITE_CLUSTER_METRICS& cluster : metrics) {
            float width = cluster.width;
            if (text[position] == L'\t' && width == 0.0f) {
                width = kTabStop * (static_cast<int>(x / kTabStop) + 1) - x;
            }
            expected.push_back({position, cluster.length, x, width});
            position += cluster.length;
            x += width;
        }
        return expected;
    }

    ComPtr<IDWriteTextFormat> format;
};

// ASCII, kana, kanji, a surrogate pair (U+20B9F) and a TAB.
const std::wstring kMixed = L"Ab\u304b\u306a\u6f22\u5b57\U00020B9F\tx";

TEST_F(TextMeasureTest, PositionsAndWidthsAgreeWithTheClusterMetrics)
{
    CTextMeasureDWrite measure(context, format.get());
    ASSERT_TRUE(measure.Layout(kMixed.c_str(), static_cast<uint32_t>(kMixed.size()), 10000.0f));
    const std::vector<ExpectedCluster> expected = ExpectedClusters(measure.TextLayout(), kMixed);
    ASSERT_EQ(9u, expected.size());
    EXPECT_EQ(2u, expected[6].length) << "the surrogate pair is one cluster";

    for (const ExpectedCluster& cluster : expected) {
        for (uint32_t unit = cluster.position; unit < cluster.position + cluster.length; ++unit) {
            ClusterHit hit;
            float leading = -1.0f;
            float trailing = -1.0f;
            ASSERT_TRUE(measure.HitTestTextPosition(unit, false, &leading, &hit)) << unit;
            ASSERT_TRUE(measure.HitTestTextPosition(unit, true, &trailing, &hit)) << unit;
            EXPECT_EQ(cluster.position, hit.position) << unit;
            EXPECT_EQ(cluster.length, hit.length) << unit;
            EXPECT_NEAR(cluster.left, hit.left, 0.01f) << unit;
            EXPECT_NEAR(cluster.width, hit.width, 0.01f) << unit;
            EXPECT_NEAR(cluster.left, leading, 0.01f) << unit;
            EXPECT_NEAR(cluster.left + cluster.width, trailing, 0.01f) << unit;
        }
    }
    EXPECT_GT(expected[2].width, expected[0].width) << "kana are wider than ASCII";
    EXPECT_NEAR(kTabStop * 4, expected[7].left + expected[7].width, 0.01f) << "the TAB reaches the next tab stop";
    EXPECT_GT(expected[7].width, 0.0f);
}

TEST_F(TextMeasureTest, PointsFindTheClusterUnderThem)
{
    CTextMeasureDWrite measure(context, format.get());
    ASSERT_TRUE(measure.Layout(kMixed.c_str(), static_cast<uint32_t>(kMixed.size()), 10000.0f));
    const std::vector<ExpectedCluster> expected = ExpectedClusters(measure.TextLayout(), kMixed);
    const float middleOfRow = 9.0f;

    for (const ExpectedCluster& cluster : expected) {
        PointHit left;
        PointHit right;
        ASSERT_TRUE(measure.HitTestPoint(cluster.left + cluster.width * 0.25f, middleOfRow, &left));
        ASSERT_TRUE(measure.HitTestPoint(cluster.left + cluster.width * 0.75f, middleOfRow, &right));
        EXPECT_EQ(cluster.position, left.cluster.position);
        EXPECT_EQ(cluster.length, left.cluster.length);
        EXPECT_TRUE(left.inside);
        EXPECT_FALSE(left.trailing);
        EXPECT_EQ(cluster.position, right.cluster.position);
        EXPECT_TRUE(right.trailing);
    }

    PointHit before;
    ASSERT_TRUE(measure.HitTestPoint(-5.0f, middleOfRow, &before));
    EXPECT_EQ(0u, before.cluster.position);
    EXPECT_FALSE(before.inside);

    PointHit after;
    const ExpectedCluster& last = expected.back();
    ASSERT_TRUE(measure.HitTestPoint(last.left + last.width + 50.0f, middleOfRow, &after));
    EXPECT_EQ(last.position, after.cluster.position);
    EXPECT_FALSE(after.inside);
    EXPECT_TRUE(after.trailing);
}

TEST_F(TextMeasureTest, RangeCoversTheWidthsOfItsClusters)
{
    CTextMeasureDWrite measure(context, format.get());
    ASSERT_TRUE(measure.Layout(kMixed.c_str(), static_cast<uint32_t>(kMixed.size()), 10000.0f));
    const std::vector<ExpectedCluster> expected = ExpectedClusters(measure.TextLayout(), kMixed);

    // From the kana to the end of the surrogate pair.
    std::vector<ClusterHit> boxes;
    ASSERT_TRUE(measure.HitTestTextRange(2, 6, &boxes));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_NEAR(expected[2].left, boxes[0].left, 0.01f);
    EXPECT_NEAR(expected[6].left + expected[6].width - expected[2].left, boxes[0].width, 0.01f);
}

TEST_F(TextMeasureTest, WrappedTextStartsEachLineAtTheLeft)
{
    const std::wstring text = L"\u3042\u3044\u3046\u3048\u304a\u304b\u304d\u304f";
    CTextMeasureDWrite measure(context, format.get());
    ASSERT_TRUE(measure.Layout(text.c_str(), static_cast<uint32_t>(text.size()), 16.0f * 3.5f));
    UINT32 lineCount = 0;
    measure.TextLayout()->GetLineMetrics(nullptr, 0, &lineCount);
    std::vector<DWRITE_LINE_METRICS> lines(lineCount);
    ASSERT_HRESULT_SUCCEEDED(measure.TextLayout()->GetLineMetrics(lines.data(), lineCount, &lineCount));
    ASSERT_GE(lineCount, 2u);

    const uint32_t secondLineStart = lines[0].length;
    ClusterHit hit;
    ASSERT_TRUE(measure.HitTestTextPosition(secondLineStart, false, nullptr, &hit));
    EXPECT_EQ(secondLineStart, hit.position);
    EXPECT_NEAR(0.0f, hit.left, 0.01f);
    EXPECT_NEAR(lines[0].height, hit.top, 0.01f);

    PointHit point;
    ASSERT_TRUE(measure.HitTestPoint(1.0f, lines[0].height + 1.0f, &point));
    EXPECT_EQ(secondLineStart, point.cluster.position);
    EXPECT_TRUE(point.inside);

    std::vector<ClusterHit> boxes;
    ASSERT_TRUE(measure.HitTestTextRange(0, static_cast<uint32_t>(text.size()), &boxes));
    EXPECT_EQ(lineCount, boxes.size());
}

TEST_F(TextMeasureTest, TheEndOfTheTextAndAnEmptyTextNeverGiveAClusterOfLengthZero)
{
    CTextMeasureDWrite measure(context, format.get());
    ASSERT_TRUE(measure.Layout(L"ab", 2, 10000.0f));
    ClusterHit hit;
    ASSERT_TRUE(measure.HitTestTextPosition(2, false, nullptr, &hit));
    EXPECT_GE(hit.length, 1u);
    ASSERT_TRUE(measure.HitTestTextPosition(1000, false, nullptr, &hit));
    EXPECT_GE(hit.length, 1u);

    ASSERT_TRUE(measure.Layout(L"", 0, 10000.0f));
    ASSERT_TRUE(measure.HitTestTextPosition(0, false, nullptr, &hit));
    EXPECT_EQ(0u, hit.position);
    EXPECT_GE(hit.length, 1u);
    PointHit point;
    ASSERT_TRUE(measure.HitTestPoint(10.0f, 5.0f, &point));
    EXPECT_FALSE(point.inside);
}

// A paint measures each row twice and the caret its own row in between: a text measured
// again after others, at either width, answers as a measurer that saw only it, whether its
// layout was kept or had to be made again.
TEST_F(TextMeasureTest, ATextMeasuredAgainAfterOthersGetsItsOwnAnswers)
{
    std::vector<std::wstring> texts;
    for (int n = 0; n < 10; ++n) {
        texts.push_back(std::wstring(static_cast<size_t>(n), L'\u3042') + L"row " + std::to_wstring(n) + kMixed);
    }
    const float widths[] = {10000.0f, 70.0f};
    CTextMeasureDWrite measure(context, format.get());
    for (int round = 0; round < 2; ++round) {
        for (size_t count : {size_t{3}, texts.size()}) {
            for (size_t n = 0; n < count; ++n) {
                for (float width : widths) {
                    const std::wstring& text = texts[n];
                    const uint32_t length = static_cast<uint32_t>(text.size());
                    SCOPED_TRACE(testing::Message() << "round " << round << ", text " << n << ", width " << width);
                    ASSERT_TRUE(measure.Layout(text.c_str(), length, width));
                    CTextMeasureDWrite fresh(context, format.get());
                    ASSERT_TRUE(fresh.Layout(text.c_str(), length, width));
                    for (uint32_t unit = 0; unit <= length; ++unit) {
                        ClusterHit got;
                        ClusterHit wanted;
                        float gotX = -1.0f;
                        float wantedX = -2.0f;
                        ASSERT_TRUE(measure.HitTestTextPosition(unit, true, &gotX, &got)) << unit;
                        ASSERT_TRUE(fresh.HitTestTextPosition(unit, true, &wantedX, &wanted)) << unit;
                        EXPECT_EQ(wanted.position, got.position) << unit;
                        EXPECT_EQ(wanted.length, got.length) << unit;
                        EXPECT_FLOAT_EQ(wantedX, gotX) << unit;
                        EXPECT_FLOAT_EQ(wanted.top, got.top) << unit;
                    }
                }
            }
        }
    }
}

TEST_F(TextMeasureTest, WithoutAFormatNothingIsMeasured)
{
    CTextMeasureDWrite measure(context, nullptr);
    EXPECT_FALSE(measure.Layout(L"ab", 2, 100.0f));
    ClusterHit hit;
    EXPECT_FALSE(measure.HitTestTextPosition(0, false, nullptr, &hit));
    PointHit point;
    EXPECT_FALSE(measure.HitTestPoint(0.0f, 0.0f, &point));
}

}  // namespace
