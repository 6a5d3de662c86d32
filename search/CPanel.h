#pragma once

#include <windows.h>

#include <memory>

#include "search/CPanelBook.h"
#include "search/CPanelOutline.h"
#include "win/CMemoryDc.h"
#include "win/CTabCtrl.h"
#include "win/CWnd.h"

class CFmtSettings;
class CSearchFrame;
class CSearchWindow;

// The side panel of a frame (window class "PANELWND"): up to two pages, the outline page and
// the bookmark page, switched by a tab strip at its bottom, under a title band that names the
// selected page. The frame makes it when a page is switched on, lays it out beside its edit
// windows, tells it the active edit window and deletes it when its last page goes.
class CPanel : public CWnd {
public:
    static constexpr int kTabStripHeight = 27;
    static constexpr int kTitleHeight = 20;
    static constexpr int kTabStripId = 220;
    static constexpr int kMaxPages = 2;
    static constexpr int kTitleChars = 100;

    // Creates the window, its tab strip and the pages that the frame's record asks for.
    explicit CPanel(CSearchFrame* owner);
    ~CPanel() override;

    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Appends the outline page when the frame's record shows it.
    void AddOutlinePage();
    // Appends the bookmark page when the frame's record shows it and the frame is the first.
    void AddBookmarkPage();
    // Takes page out of the page slots; its former index, or -1 when it is not a page here.
    // The caller destroys the page and its tab item and lowers the count.
    int RemovePage(const CWnd* page);
    // Shows the page of the selected tab and hides the other.
    void ShowSelectedPage();
    // Puts the active edit window's outline list into the outline page and hides the lists of
    // the frame's other edit windows.
    void AttachActiveOutline();
    // Before the outline page goes: every outline list of the frame's edit windows hidden and
    // given back to its own edit window, so that it does not go with the page.
    void ReleaseOutlines();
    // Points the pages at the frame's active edit window; the outline page then shows its
    // outline list.
    void SetEditWnd(CSearchWindow* active);
    // Fills a window of the panel with the panel's background colour of settings.
    static void EraseBackground(HWND window, HDC dc, const CFmtSettings& settings);

    CSearchFrame* frame = nullptr;
    CSearchWindow* editWnd = nullptr;
    CTabCtrl tabStrip;
    wchar_t title[kTitleChars] = {};
    std::unique_ptr<CPanelOutline> outline;
    std::unique_ptr<CPanelBook> bookmark;
    CWnd* pages[kMaxPages] = {};
    int pageCount = 0;
    int selected = 0;

private:
    void AppendPage(CWnd* page, const wchar_t* caption);
    void OnSize(int width, int height);
    void OnPaint();
    void SendClientSize();
    // The title band dragged beyond an edge of the panel moves the panel to that side.
    void OnButtonDown(int y);
    void OnMouseMove(int x);
    void OnButtonUp(int x);
    void EndDrag();

    CMemoryDc backBuffer_;
    int dragging_ = 0;
    HCURSOR leftCursor_ = nullptr;
    HCURSOR rightCursor_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};
