#pragma once

#include <windows.h>

class CDlgSearch;
class CEditDoc;
class CPanelBook;
class CSearchHost;
class CSearchWindow;

// A frame as the search tools, its side panel and the tag jump see it: its window, its tabs
// and what its record shows. The frame implements it; search code never sees the frame's
// bars, menus or popups.
class CSearchFrame {
public:
    virtual ~CSearchFrame() = default;

    virtual CSearchHost& SearchHost() = 0;
    // The frame's own window; null before it is made.
    virtual HWND SearchFrameWindow() const = 0;

    // Whether the frame shows its documents as tabs.
    virtual bool TabMode() const = 0;
    virtual int TabCount() const = 0;
    virtual CEditDoc* Document(int tab) const = 0;
    // The edit window of the tab; null outside the tabs.
    virtual CSearchWindow* SearchTab(int tab) const = 0;
    virtual int ActiveTabIndex() const = 0;
    // Selects the tab as a click on its strip does.
    virtual void SelectTab(int tab) = 0;
    // Closes the active tab; its document is asked about as a user's close asks.
    virtual void CloseActiveTab() = 0;
    // The captions, panel and menus follow a change of the active tab.
    virtual void TabChanged() = 0;

    // Whether the record shows the outline page and the bookmark page of the side panel.
    virtual bool ShowsOutline() const = 0;
    virtual bool ShowsBookmarks() const = 0;
    // The frame's search and replace dialog, which holds its request while it is closed.
    virtual CDlgSearch* SearchDialog() const = 0;
    // The bookmark page of the frame's panel; null when it has none.
    virtual CPanelBook* BookmarkPage() const = 0;
    // An input-method composition running in the frame is completed, as a click elsewhere
    // completes it.
    virtual void FinishComposition() = 0;
};
