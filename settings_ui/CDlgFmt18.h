#pragma once

#include "core/CD2DContext.h"
#include "settings_ui/CDlgFmtPage.h"
#include "win/CMemoryDc.h"

// "描画モード": the renderer of new documents (DirectWrite or GDI) and the DirectWrite rendering
// values, with a preview of sample text drawn the chosen way and a four-fold detail of its
// top-left corner. The page draws its DirectWrite previews through a context of its own, so the
// documents' context keeps its values until the sheet closes.
class CDlgFmt18 : public CDlgFmtPage {
public:
    // Sent to the page by every change: draws the preview.
    static constexpr UINT kDrawPreview = WM_APP + 1;

    explicit CDlgFmt18(HINSTANCE instance);

    // Gives the page's context the five rendering values of settings; the sheet's builder calls
    // it before it adds the page.
    void TakeRenderingValues(const CFmtSettings& settings);

    // The preview as last drawn, before it is copied to the preview control; null when the
    // buffer could not be made.
    HDC PreviewDc() const { return buffer_.Dc(); }

    CD2DContext context;

private:
    void OnInitPage() override;
    // The track bars and the preview's own redraw request.
    INT_PTR OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void FillLists();
    void SetUpTrackBar(int id, int maximum, int ticks, float value, int labelId);
    void OnCommand(int id) override;
    void OnTrackBar(HWND bar);
    void EnableDirectWriteControls(bool enable);
    void RequestPreview();
    void DrawPreview();
    void DrawWithGdi(const RECT& area);
    bool DrawWithDirectWrite(const RECT& area);

    bool contextMade_ = false;
    CMemoryDc buffer_;
};
