#include <gtest/gtest.h>

#include <string>

#include "core/CD2DContext.h"
#include "tests/core/SharedD2DFixture.h"
#include "tests/support/RecordingSystemCalls.h"

namespace {

class D2DContextTest : public SharedD2DFixture {};

TEST_F(D2DContextTest, CreateMakesFactoriesAndRenderTargetWithoutMessages)
{
    EXPECT_NE(nullptr, context.factory);
    EXPECT_NE(nullptr, context.writeFactory);
    EXPECT_NE(nullptr, context.renderTarget);
    EXPECT_EQ(nullptr, context.renderingParams);
    EXPECT_TRUE(CreationBoxes().empty());
}

TEST_F(D2DContextTest, SolidBrushTakesRedFromTheHighByte)
{
    ComPtr<ID2D1SolidColorBrush> brush;
    ASSERT_EQ(1, context.CreateSolidBrush(0xFF0000, brush));
    const D2D1_COLOR_F color = brush->GetColor();
    EXPECT_FLOAT_EQ(1.0f, color.r);
    EXPECT_FLOAT_EQ(0.0f, color.g);
    EXPECT_FLOAT_EQ(0.0f, color.b);
    EXPECT_FLOAT_EQ(1.0f, color.a);

    // A COLORREF of red unswapped is blue to the brush.
    ASSERT_EQ(1, context.CreateSolidBrushAlpha(0x0000FF, 0.25f, brush));
    const D2D1_COLOR_F blue = brush->GetColor();
    EXPECT_FLOAT_EQ(0.0f, blue.r);
    EXPECT_FLOAT_EQ(1.0f, blue.b);
    EXPECT_FLOAT_EQ(0.25f, blue.a);
}

// The width DirectWrite lays text out with in a format of face, 0 when nothing is drawn.
float LaidOutWidth(CD2DContext& context, const wchar_t* face, const std::wstring& text)
{
    ComPtr<IDWriteTextFormat> format;
    if (!context.CreateTextFormat(face, DWRITE_FONT_WEIGHT_NORMAL, 0, 16.0f, 2, format)) {
        return 0.0f;
    }
    IDWriteTextLayout* raw = nullptr;
    if (FAILED(context.writeFactory->CreateTextLayout(text.c_str(), static_cast<UINT32>(text.size()), format.get(),
                                                      1000.0f, 100.0f, &raw))) {
        return 0.0f;
    }
    const ComPtr<IDWriteTextLayout> layout(raw);
    DWRITE_TEXT_METRICS metrics = {};
    return SUCCEEDED(layout->GetMetrics(&metrics)) ? metrics.widthIncludingTrailingWhitespace : 0.0f;
}

bool SystemHasFamily(CD2DContext& context, const std::wstring& family)
{
    IDWriteFontCollection* raw = nullptr;
    if (FAILED(context.writeFactory->GetSystemFontCollection(&raw, FALSE))) {
        return false;
    }
    const ComPtr<IDWriteFontCollection> fonts(raw);
    UINT32 index = 0;
    BOOL exists = FALSE;
    return SUCCEEDED(fonts->FindFamilyName(family.c_str(), &index, &exists)) && exists;
}

TEST_F(D2DContextTest, EveryFaceIsDrawnWithAFamilyTheSystemHasOnTheColumnGrid)
{
    // The editor's default face is missing where Japanese Windows fonts are (as under Wine),
    // and a face the user typed may exist nowhere.
    for (const wchar_t* face : {L"ＭＳ ゴシック", L"存在しない書体", L"Noto Sans Mono CJK JP"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(face)));
        const std::wstring family = context.ResolveFamily(face);
        EXPECT_TRUE(SystemHasFamily(context, family)) << testing::PrintToString(family);
        if (SystemHasFamily(context, face)) {
            EXPECT_EQ(face, family);
        }
        const float narrow = LaidOutWidth(context, face, L"iiii");
        EXPECT_GT(narrow, 0.0f);
        EXPECT_FLOAT_EQ(narrow, LaidOutWidth(context, face, L"WWWW"));
        EXPECT_GT(LaidOutWidth(context, face, L"あいう"), 0.0f);
    }
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(D2DContextTest, AFamilyTheSystemHasIsKept)
{
    IDWriteFontCollection* raw = nullptr;
    ASSERT_HRESULT_SUCCEEDED(context.writeFactory->GetSystemFontCollection(&raw, FALSE));
    const ComPtr<IDWriteFontCollection> fonts(raw);
    ASSERT_GT(fonts->GetFontFamilyCount(), 0u);
    IDWriteFontFamily* rawFamily = nullptr;
    ASSERT_HRESULT_SUCCEEDED(fonts->GetFontFamily(fonts->GetFontFamilyCount() - 1, &rawFamily));
    const ComPtr<IDWriteFontFamily> family(rawFamily);
    IDWriteLocalizedStrings* rawNames = nullptr;
    ASSERT_HRESULT_SUCCEEDED(family->GetFamilyNames(&rawNames));
    const ComPtr<IDWriteLocalizedStrings> names(rawNames);
    wchar_t name[100] = {};
    ASSERT_HRESULT_SUCCEEDED(names->GetString(0, name, 100));
    EXPECT_EQ(name, context.ResolveFamily(name));
}

TEST_F(D2DContextTest, TextFormatHasUniformSpacingOfSizePlusExtra)
{
    ComPtr<IDWriteTextFormat> format;
    ASSERT_EQ(1, context.CreateTextFormat(L"Noto Sans Mono CJK JP", DWRITE_FONT_WEIGHT_NORMAL, 0, 16.0f, 2, format));
    DWRITE_LINE_SPACING_METHOD method = DWRITE_LINE_SPACING_METHOD_DEFAULT;
    FLOAT spacing = 0.0f;
    FLOAT baseline = 0.0f;
    ASSERT_HRESULT_SUCCEEDED(format->GetLineSpacing(&method, &spacing, &baseline));
    EXPECT_EQ(DWRITE_LINE_SPACING_METHOD_UNIFORM, method);
    EXPECT_FLOAT_EQ(18.0f, spacing);
    EXPECT_NEAR(15.48f, baseline, 1e-4f);
    EXPECT_EQ(DWRITE_FONT_STYLE_NORMAL, format->GetFontStyle());
}

TEST_F(D2DContextTest, ItalicFlagChoosesTheItalicStyle)
{
    ComPtr<IDWriteTextFormat> format;
    ASSERT_EQ(1, context.CreateTextFormat(L"Noto Sans Mono CJK JP", DWRITE_FONT_WEIGHT_BOLD, 1, 12.0f, 0, format));
    EXPECT_EQ(DWRITE_FONT_STYLE_ITALIC, format->GetFontStyle());
    EXPECT_EQ(DWRITE_FONT_WEIGHT_BOLD, format->GetFontWeight());
}

TEST_F(D2DContextTest, TextFormatThatCannotBeMadeGivesZeroAndNoFormat)
{
    ComPtr<IDWriteTextFormat> format;
    ASSERT_EQ(1, context.CreateTextFormat(L"Noto Sans Mono CJK JP", DWRITE_FONT_WEIGHT_NORMAL, 0, 16.0f, 2, format));
    EXPECT_EQ(0, context.CreateTextFormat(L"Noto Sans Mono CJK JP", DWRITE_FONT_WEIGHT_NORMAL, 0, -5.0f, 2, format));
    EXPECT_EQ(nullptr, format);
}

TEST_F(D2DContextTest, RenderingParamsFollowTheRenderingValues)
{
    context.renderingMode = DWRITE_RENDERING_MODE_NATURAL;
    context.gamma = 2.2f;
    context.enhancedContrast = 1.5f;
    context.clearTypeLevel = 0.5f;
    context.CreateRenderingParams();
    ASSERT_NE(nullptr, context.renderingParams);
    EXPECT_FLOAT_EQ(2.2f, context.renderingParams->GetGamma());
    EXPECT_FLOAT_EQ(1.5f, context.renderingParams->GetEnhancedContrast());
    EXPECT_FLOAT_EQ(0.5f, context.renderingParams->GetClearTypeLevel());
    EXPECT_EQ(DWRITE_RENDERING_MODE_NATURAL, context.renderingParams->GetRenderingMode());
}

TEST_F(D2DContextTest, ActiveTextFormatStaysValidAfterItsDocumentReleasesIt)
{
    ComPtr<IDWriteTextFormat> documentFormat;
    ASSERT_EQ(1, context.CreateTextFormat(L"Noto Sans Mono CJK JP", DWRITE_FONT_WEIGHT_NORMAL, 0, 16.0f, 2,
                                          documentFormat));
    context.SetTextFormat(documentFormat.get());
    IDWriteTextFormat* active = context.TextFormat();
    documentFormat.reset();
    ASSERT_EQ(active, context.TextFormat());
    EXPECT_FLOAT_EQ(16.0f, active->GetFontSize());

    context.ForgetTextFormat(active);
    EXPECT_EQ(nullptr, context.TextFormat());
}

TEST(D2DContextLifeTest, DestroyOnAnEmptyHolderDoesNothingAndTwiceIsHarmless)
{
    CD2DContext* holder = nullptr;
    CD2DContext::Destroy(holder);
    EXPECT_EQ(nullptr, holder);

    RecordingSystemCalls calls;
    holder = new CD2DContext;
    ASSERT_EQ(1, holder->Create());
    CD2DContext::Destroy(holder);
    EXPECT_EQ(nullptr, holder);
    CD2DContext::Destroy(holder);
    EXPECT_EQ(nullptr, holder);
}

TEST(D2DContextLifeTest, AContextThatWasNotCreatedMakesNothingAndDoesNotCrash)
{
    CD2DContext context;
    ComPtr<ID2D1SolidColorBrush> brush;
    EXPECT_EQ(0, context.CreateSolidBrush(0xFF0000, brush));
    context.CreateRenderingParams();
    EXPECT_EQ(nullptr, brush);
    EXPECT_EQ(nullptr, context.renderingParams);
    EXPECT_FALSE(context.factory);
}

TEST(D2DContextLifeTest, TheFirstTextFormatMakesTheFactoriesAndLaterCallsUseThem)
{
    CD2DContext context;
    ComPtr<IDWriteTextFormat> format;
    ASSERT_EQ(1, context.CreateTextFormat(L"Noto Sans Mono CJK JP", DWRITE_FONT_WEIGHT_NORMAL, 0, 16.0f, 2, format));
    EXPECT_NE(nullptr, format);
    EXPECT_TRUE(context.factory);
    EXPECT_TRUE(context.writeFactory);
    IDWriteFactory* const made = context.writeFactory.get();
    EXPECT_TRUE(context.EnsureCreated());
    EXPECT_EQ(made, context.writeFactory.get());
    ComPtr<ID2D1SolidColorBrush> brush;
    EXPECT_EQ(1, context.CreateSolidBrush(0xFF0000, brush));
}

}  // namespace
