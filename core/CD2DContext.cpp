#include "core/CD2DContext.h"

#include "core/CSystemCalls.h"

namespace {

// The creation failures are low-level reports: no owner, an empty caption.
int ReportCreationFailure(const wchar_t* text)
{
    CSystemCalls::Get().MessageBoxW(nullptr, text, L"", MB_OK);
    return 0;
}

D2D1_COLOR_F ColorFromRgb(UINT32 rgb, float alpha)
{
    return D2D1_COLOR_F{static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                        static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                        static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

}  // namespace

CD2DContext::~CD2DContext()
{
    ReleaseAll();
}

void CD2DContext::ReleaseAll()
{
    renderTarget.reset();
    writeFactory.reset();
    factory.reset();
    renderingParams.reset();
    textFormat_.reset();
}

int CD2DContext::Create()
{
    ID2D1Factory* rawFactory = nullptr;
    if (FAILED(D2D1CreateFactory(D2D1_FACTORY_TYPE_MULTI_THREADED, __uuidof(ID2D1Factory), nullptr,
                                 reinterpret_cast<void**>(&rawFactory)))) {
        return ReportCreationFailure(L"D2D1CreateFactory失敗");
    }
    factory.reset(rawFactory);

    IUnknown* rawWriteFactory = nullptr;
    if (FAILED(DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory), &rawWriteFactory))) {
        return ReportCreationFailure(L"DWriteCreateFactory失敗");
    }
    writeFactory.reset(static_cast<IDWriteFactory*>(rawWriteFactory));

    const D2D1_RENDER_TARGET_PROPERTIES properties = {
        D2D1_RENDER_TARGET_TYPE_DEFAULT,
        {DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_IGNORE},
        0.0f,
        0.0f,
        D2D1_RENDER_TARGET_USAGE_NONE,
        D2D1_FEATURE_LEVEL_DEFAULT};
    ID2D1DCRenderTarget* rawTarget = nullptr;
    if (FAILED(factory->CreateDCRenderTarget(&properties, &rawTarget))) {
        return ReportCreationFailure(L"CreateDCRenderTarget失敗");
    }
    renderTarget.reset(rawTarget);
    return 1;
}

void CD2DContext::CreateRenderingParams()
{
    renderingParams.reset();
    if (!writeFactory) {
        return;
    }
    IDWriteRenderingParams* raw = nullptr;
    if (SUCCEEDED(writeFactory->CreateCustomRenderingParams(gamma, enhancedContrast, clearTypeLevel,
                                                            DWRITE_PIXEL_GEOMETRY_BGR,
                                                            static_cast<DWRITE_RENDERING_MODE>(renderingMode), &raw))) {
        renderingParams.reset(raw);
    }
}

int CD2DContext::CreateSolidBrush(UINT32 rgb, ComPtr<ID2D1SolidColorBrush>& brush)
{
    return CreateSolidBrushAlpha(rgb, 1.0f, brush);
}

int CD2DContext::CreateSolidBrushAlpha(UINT32 rgb, float alpha, ComPtr<ID2D1SolidColorBrush>& brush)
{
    brush.reset();
    if (!renderTarget) {
        return 0;
    }
    const D2D1_COLOR_F color = ColorFromRgb(rgb, alpha);
    ID2D1SolidColorBrush* raw = nullptr;
    if (FAILED(renderTarget->CreateSolidColorBrush(&color, nullptr, &raw))) {
        return 0;
    }
    brush.reset(raw);
    return 1;
}

int CD2DContext::CreateTextFormat(const wchar_t* faceName, DWRITE_FONT_WEIGHT weight, int italic, float size,
                                  int extraSpacing, ComPtr<IDWriteTextFormat>& format)
{
    format.reset();
    if (!writeFactory) {
        return 0;
    }
    IDWriteTextFormat* raw = nullptr;
    if (FAILED(writeFactory->CreateTextFormat(faceName, nullptr, weight,
                                              italic ? DWRITE_FONT_STYLE_ITALIC : DWRITE_FONT_STYLE_NORMAL,
                                              DWRITE_FONT_STRETCH_NORMAL, size, L"", &raw))) {
        return 0;
    }
    ComPtr<IDWriteTextFormat> made(raw);
    const float spacing = made->GetFontSize() + static_cast<float>(extraSpacing);
    if (FAILED(made->SetLineSpacing(DWRITE_LINE_SPACING_METHOD_UNIFORM, spacing, spacing * 0.86f))) {
        return 0;
    }
    if (renderTarget) {
        targetSize = renderTarget->GetSize();
    }
    format = std::move(made);
    return 1;
}

void CD2DContext::ForgetTextFormat(IDWriteTextFormat* format)
{
    if (format && textFormat_.get() == format) {
        textFormat_.reset();
    }
}

void CD2DContext::Destroy(CD2DContext*& holder)
{
    if (!holder) {
        return;
    }
    delete holder;
    holder = nullptr;
}
