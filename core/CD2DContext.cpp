#include "core/CD2DContext.h"

#include <cwchar>

#include "core/CSystemCalls.h"
#include "core/CUniqueHandle.h"

namespace {

using FontHandle = CUniqueHandle<HFONT, &::DeleteObject>;

// The face GDI selects for a Japanese fixed-pitch logical font of this face name (its own name
// when installed, else the one GDI chose in its place); empty when GDI gives none.
std::wstring GdiSelectedFace(const wchar_t* faceName)
{
    LOGFONTW logical = {};
    logical.lfHeight = 16;
    logical.lfCharSet = SHIFTJIS_CHARSET;
    logical.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    wcsncpy_s(logical.lfFaceName, faceName, _TRUNCATE);
    const HDC screen = ::GetDC(nullptr);
    if (!screen) {
        return std::wstring();
    }
    wchar_t face[LF_FACESIZE] = {};
    int length = 0;
    if (const FontHandle font{::CreateFontIndirectW(&logical)}) {
        const HGDIOBJ previous = ::SelectObject(screen, font.Get());
        length = ::GetTextFaceW(screen, LF_FACESIZE, face);
        ::SelectObject(screen, previous);
    }
    ::ReleaseDC(nullptr, screen);
    return length > 0 ? std::wstring(face) : std::wstring();
}

// Whether the family's regular face gives "i", "W" and "0" one advance (so the text lines up
// on the editor's column grid), and whether it holds hiragana.
struct FamilyShape {
    bool monospaced = false;
    bool japanese = false;
};

FamilyShape ShapeOf(IDWriteFontFamily* family)
{
    FamilyShape shape;
    IDWriteFont* rawFont = nullptr;
    if (FAILED(family->GetFirstMatchingFont(DWRITE_FONT_WEIGHT_NORMAL, DWRITE_FONT_STRETCH_NORMAL,
                                            DWRITE_FONT_STYLE_NORMAL, &rawFont))) {
        return shape;
    }
    const ComPtr<IDWriteFont> font(rawFont);
    IDWriteFontFace* rawFace = nullptr;
    if (FAILED(font->CreateFontFace(&rawFace))) {
        return shape;
    }
    const ComPtr<IDWriteFontFace> face(rawFace);
    const UINT32 characters[] = {L'i', L'W', L'0'};
    UINT16 glyphs[3] = {};
    DWRITE_GLYPH_METRICS metrics[3] = {};
    if (SUCCEEDED(face->GetGlyphIndices(characters, 3, glyphs)) && glyphs[0] && glyphs[1] && glyphs[2] &&
        SUCCEEDED(face->GetDesignGlyphMetrics(glyphs, 3, metrics, FALSE))) {
        shape.monospaced = metrics[0].advanceWidth > 0 && metrics[0].advanceWidth == metrics[1].advanceWidth &&
                           metrics[1].advanceWidth == metrics[2].advanceWidth;
    }
    BOOL hiragana = FALSE;
    shape.japanese = SUCCEEDED(font->HasCharacter(0x3042, &hiragana)) && hiragana;
    return shape;
}

// The creation failures are low-level reports: no owner, an empty caption.
int ReportCreationFailure(const wchar_t* text)
{
    CSystemCalls::Get().MessageBoxW(nullptr, text, L"", MB_OK);
    return 0;
}

D2D1_COLOR_F ColorFromRgb(UINT32 rgb, float alpha)
{
    return D2D1_COLOR_F{static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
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
    creationTried_ = true;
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

    const D2D1_RENDER_TARGET_PROPERTIES properties = {D2D1_RENDER_TARGET_TYPE_DEFAULT,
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

bool CD2DContext::EnsureCreated()
{
    if (!creationTried_) {
        creationTried_ = true;
        Create();
    }
    return factory && writeFactory && renderTarget;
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

bool CD2DContext::HasFamily(IDWriteFontCollection* fonts, const wchar_t* family) const
{
    UINT32 index = 0;
    BOOL exists = FALSE;
    return family && family[0] && SUCCEEDED(fonts->FindFamilyName(family, &index, &exists)) && exists;
}

std::wstring CD2DContext::MonospacedFamily(IDWriteFontCollection* fonts) const
{
    std::wstring firstMonospaced;
    const UINT32 count = fonts->GetFontFamilyCount();
    for (UINT32 i = 0; i < count; ++i) {
        IDWriteFontFamily* rawFamily = nullptr;
        if (FAILED(fonts->GetFontFamily(i, &rawFamily))) {
            continue;
        }
        const ComPtr<IDWriteFontFamily> family(rawFamily);
        const FamilyShape shape = ShapeOf(family.get());
        if (!shape.monospaced || (!firstMonospaced.empty() && !shape.japanese)) {
            continue;
        }
        IDWriteLocalizedStrings* rawNames = nullptr;
        if (FAILED(family->GetFamilyNames(&rawNames))) {
            continue;
        }
        const ComPtr<IDWriteLocalizedStrings> names(rawNames);
        UINT32 length = 0;
        if (names->GetCount() == 0 || FAILED(names->GetStringLength(0, &length))) {
            continue;
        }
        std::wstring name(length + 1, L'\0');
        if (FAILED(names->GetString(0, name.data(), length + 1))) {
            continue;
        }
        name.resize(length);
        if (shape.japanese) {
            return name;
        }
        firstMonospaced = name;
    }
    return firstMonospaced;
}

std::wstring CD2DContext::ResolveFamily(const wchar_t* faceName)
{
    const std::wstring face = faceName ? faceName : L"";
    const auto known = resolvedFamilies_.find(face);
    if (known != resolvedFamilies_.end()) {
        return known->second;
    }
    IDWriteFontCollection* rawFonts = nullptr;
    if (!writeFactory || FAILED(writeFactory->GetSystemFontCollection(&rawFonts, FALSE))) {
        return face;
    }
    const ComPtr<IDWriteFontCollection> fonts(rawFonts);
    std::wstring family = face;
    if (!HasFamily(fonts.get(), family.c_str())) {
        family = GdiSelectedFace(face.c_str());
        if (!HasFamily(fonts.get(), family.c_str())) {
            family = MonospacedFamily(fonts.get());
            if (family.empty()) {
                family = face;
            }
        }
    }
    resolvedFamilies_.emplace(face, family);
    return family;
}

int CD2DContext::CreateTextFormat(const wchar_t* faceName, DWRITE_FONT_WEIGHT weight, int italic, float size,
                                  int extraSpacing, ComPtr<IDWriteTextFormat>& format)
{
    format.reset();
    if (!EnsureCreated() && !writeFactory) {
        return 0;
    }
    const std::wstring family = ResolveFamily(faceName);
    IDWriteTextFormat* raw = nullptr;
    if (FAILED(writeFactory->CreateTextFormat(family.c_str(), nullptr, weight,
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
