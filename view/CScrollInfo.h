#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "win/CMemoryDc.h"
#include "win/CWnd.h"

class CEditDoc;
class CEditView;
class CView;

// The narrow bar beside a pane's vertical scroll bar (class "SCROLL_INFO_VIEW") that marks
// where the modified lines lie in the whole document, in cells of 5 pixels over the scroll
// bar's track.
class CScrollInfo : public CWnd {
public:
    static constexpr int kCellHeight = 5;

    CScrollInfo() = default;
    ~CScrollInfo() override;

    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The mark rectangles for a bar of barHeight pixels whose track lies between arrows of
    // arrowWidth by arrowHeight, over the document's lines as the pane with drawRows rows
    // scrolls them. A track without height has no marks.
    static std::vector<RECT> ComputeMarks(const CEditDoc& doc, int32_t drawRows, int barHeight, int arrowWidth,
                                          int arrowHeight);

    CEditView* owner = nullptr;
    // The pane context and document whose marks the bar shows; the pane sets them.
    const CView* view = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t arrowWidth = 0;
    int32_t arrowHeight = 0;

private:
    void OnCreate(HWND window);
    void OnDestroy();
    void OnPaint(HWND window);

    // The bar is drawn here first and copied to the window in one step.
    CMemoryDc buffer_;
};
