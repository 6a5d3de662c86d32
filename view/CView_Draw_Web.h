#pragma once

#include <windows.h>

#include <memory>

#include "view/CView_Draw.h"
#include "win/CMemoryDc.h"

class CEditDoc;
class CViewHost;
class CWebBrowser;

// The drawing part of the web renderer: the document's text is written, unchanged, as the
// document of a web browser control, which shows it as HTML. When no browser can be made
// (no ATL host, no web engine) the pane shows a grey notice instead.
class CView_Draw_Web : public CView_Draw {
public:
    explicit CView_Draw_Web(CViewHost* owner);
    // The part for an edit window given by its handles, showing the document (or nothing).
    CView_Draw_Web(HINSTANCE instance, HWND editWindow, const CEditDoc* document, const wchar_t* caption = L"");
    ~CView_Draw_Web() override;

    LRESULT OnCreate(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint(HWND paneWindow, CEditView* pane, CPaintContext& context) override;
    void CreateResources() override {}
    void ReleaseResources() override {}

    // WM_PAINT of the pane: nothing while a browser shows the document (the pane lets the
    // default procedure validate it), else the notice.
    void Paint(HWND paneWindow);
    // 1 when a browser now shows the document; 0 when one existed already or none could be
    // made (the pane then shows the notice).
    int InitBrowser(const CEditDoc* document);

    CWebBrowser* Browser() const { return browser_.get(); }
    HDC BackBuffer() const { return buffer_.Dc(); }

private:
    std::unique_ptr<CWebBrowser> browser_;
    CMemoryDc buffer_;
};
