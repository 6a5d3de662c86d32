#pragma once

#include <d2d1.h>
#include <dwrite.h>

#include <map>
#include <string>

#include "core/ComPtr.h"

// The one Direct2D/DirectWrite context of the process: the factories, the DC render target
// that the Direct2D renderer binds to a window's device context, the custom rendering
// parameters, the text format of the active document and the five rendering values copied
// from the format settings. Every interface has one holder here; a field stays empty when
// it could not be made, and the users of the context then take the column-grid path.
class CD2DContext {
public:
    CD2DContext() = default;
    ~CD2DContext();
    CD2DContext(const CD2DContext&) = delete;
    CD2DContext& operator=(const CD2DContext&) = delete;

    // Makes the two factories and the render target; 1, or 0 after a message box. What was
    // made before the failing step stays held.
    int Create();
    // Makes them the first time a Direct2D document or pane needs them: under Wine they
    // cost a large part of the program's start-up time and memory, and most documents use
    // GDI. Later calls only tell whether the three are there.
    bool EnsureCreated();
    // (Re)makes the rendering parameters from the four rendering values.
    void CreateRenderingParams();
    // (Re)makes an opaque brush of colour 0x00RRGGBB (a COLORREF swapped red for blue);
    // 1, or 0 with an empty brush.
    int CreateSolidBrush(UINT32 rgb, ComPtr<ID2D1SolidColorBrush>& brush);
    int CreateSolidBrushAlpha(UINT32 rgb, float alpha, ComPtr<ID2D1SolidColorBrush>& brush);
    // Makes a text format with uniform line spacing of size + extraSpacing; 1, or 0 with an
    // empty format. The face is drawn with the family ResolveFamily gives for it. Takes the
    // render target's current size into targetSize.
    int CreateTextFormat(const wchar_t* faceName, DWRITE_FONT_WEIGHT weight, int italic, float size, int extraSpacing,
                         ComPtr<IDWriteTextFormat>& format);

    // The family DirectWrite draws a face with: the face itself when the system font
    // collection holds it; else the face GDI selects for the same logical font (a Japanese
    // fixed-pitch one); else the first monospaced family of the collection, one with Japanese
    // glyphs first. DirectWrite accepts any family name and then measures and draws nothing,
    // and it does not follow GDI's font substitutes (as under Wine). Remembered per face.
    std::wstring ResolveFamily(const wchar_t* faceName);

    // The active document's text format. The context keeps its own reference, so a document
    // that releases its format can never leave a dangling pointer here.
    IDWriteTextFormat* TextFormat() const { return textFormat_.get(); }
    void SetTextFormat(IDWriteTextFormat* format) { textFormat_ = ComShare(format); }
    // Forgets the active format when it is the given one (a document releasing its own).
    void ForgetTextFormat(IDWriteTextFormat* format);

    // Releases everything and frees the context; nothing when the holder is empty.
    static void Destroy(CD2DContext*& holder);

    ComPtr<ID2D1Factory> factory;
    ComPtr<IDWriteFactory> writeFactory;
    ComPtr<ID2D1DCRenderTarget> renderTarget;
    ComPtr<IDWriteRenderingParams> renderingParams;
    D2D1_SIZE_F targetSize = {0.0f, 0.0f};

    // The rendering values: DWRITE_RENDERING_MODE 0 to 6, gamma 1.0 to 3.0, enhanced contrast
    // 0.0 to 3.0, ClearType level 0.0 to 1.0, colour emoji 0 or 1.
    UINT32 renderingMode = 0;
    float gamma = 0.0f;
    float enhancedContrast = 0.0f;
    float clearTypeLevel = 0.0f;
    UINT32 colorEmoji = 0;

private:
    void ReleaseAll();
    bool HasFamily(IDWriteFontCollection* fonts, const wchar_t* family) const;
    std::wstring MonospacedFamily(IDWriteFontCollection* fonts) const;

    std::map<std::wstring, std::wstring> resolvedFamilies_;

    bool creationTried_ = false;

    ComPtr<IDWriteTextFormat> textFormat_;
};
