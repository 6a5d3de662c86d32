#pragma once

#include <windows.h>

#include <cstdint>

#include "core/UpdateFlags.h"

class CDataOutline;
class CEditDoc;
class CEditView;
class CSearchFrame;
class CSearchHost;

// The edit window of one tab as the search tools, the side panel and the outline see it: its
// window, document, active pane and outline list, its update step, the frame that holds it
// and the tabs it opens for reports and files. The edit window implements it; search code
// never sees the edit window's panes layout, caret or timers.
class CSearchWindow {
public:
    virtual ~CSearchWindow() = default;

    virtual CSearchHost& SearchHost() = 0;
    // The edit window's own window.
    virtual HWND HostWindow() const = 0;
    virtual CEditDoc* Document() const = 0;
    virtual CEditView* ActivePane() const = 0;
    // The outline list of the document; null before it is made.
    virtual CDataOutline* OutlineList() const = 0;
    // The frame that holds the edit window; null without one.
    virtual CSearchFrame* SearchFrame() const = 0;
    // The frame's window; null without a frame.
    virtual HWND FrameWindow() const = 0;
    // The flag that paints the matches of the last search.
    virtual int32_t& SearchHighlight() = 0;

    // The update step that ends every command; flags may grow. Result 1.
    virtual int Update(UpdateFlags& flags) = 0;
    virtual int UpdateBits(uint32_t low, uint32_t high) = 0;

    // A new empty tab for a report (a new frame without tab mode), made from the active
    // pane; its edit window, or null when none was made.
    virtual CSearchWindow* NewReportTab() = 0;
    // A new tab that a file is to be loaded into, made from the active pane; null when none
    // was made.
    virtual CSearchWindow* NewFileTab() = 0;
};
