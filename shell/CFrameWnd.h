#pragma once

#include <windows.h>
#include <imm.h>
#include <shellapi.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "print/CPrintPreview.h"
#include "search/CSearchFrame.h"
#include "shell/CMenuInputs.h"
#include "shell/CTabCtrlEx.h"
#include "shell/CToolBarEx.h"
#include "view/CComplement.h"
#include "view/CQuickHint.h"
#include "win/CMemoryDc.h"
#include "win/CStatusBar.h"
#include "win/CWnd.h"

class CAccelTable;
class CDlgSearch;
class CPanel;
class CEditDoc;
class CEditWnd;
class CFrameRecord;
struct CSignTable;
struct StatusBarTexts;

// A top-level window of the editor (class "VINTREL"): one tab per open document, each an edit
// window, with the tab strip, the bars and the popups; the commands it runs itself are its
// CFrameExecutor's. The application object creates frames, lists them and deletes them after
// their window is closed, never inside their own window procedure.
class CFrameWnd : public CWnd, public CSearchFrame {
public:
    static constexpr int kTabStripId = 200;
    // Tabs that may be open at once in the program; a closed tab gives its place back.
    static constexpr int kMaxTabs = 150;

    // Creates the window (not shown) and its controls; hWnd stays null after a message box
    // when the window cannot be made.
    CFrameWnd();
    ~CFrameWnd() override;

    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    int InitControls();
    // Makes the side panel when the record shows the outline page, or the bookmark page in
    // the first frame.
    void CreatePanel();
    // Commands 10359 and 10360: the outline page of this frame, the bookmark page of the
    // first frame, on and off.
    void ToggleOutlinePage();
    void ToggleBookmarkPage();

    // After the format settings sheet: the toolbar, status bar and side-panel pages are made or
    // removed to match the frame record's switches (which OK sets from the settings), and a
    // toolbar that stays is rebuilt with the buttons the settings list. 1.
    int ApplyBarSettings();

    // The completion popup (and, with quick hints off, the hint window) made again from the
    // format settings, and their words and hints loaded again.
    void RecreatePopups();
    // The completion popup and the quick hint hidden, their completion and hint ended.
    void HidePopups();
    // With completion on: the application's word list emptied and filled from the word files
    // and automatic-registration files of the settings; the popup's filters made again.
    void LoadWordList();
    // With quick hints on: the application's hint groups emptied and filled from the hint
    // dictionaries of the settings; the hint's font and the completion popup's gap set.
    void LoadQuickHints();

    // Loads the key bindings (rebuilding the application's accelerator table) and the
    // signatures (writing the default ones when their file is missing), then builds the
    // menus from them; the result of BuildMenus.
    int RebuildMenus();
    // The menu bar and context menu from the application's menu layout; 1 when the context
    // menu was made (or the menus were kept, as nothing they are built from has changed since
    // they were made), else 0.
    int BuildMenus(CAccelTable& accelerators, const CSignTable& signatures);
    // The toolbar (id 207) with the buttons of the format settings' layout; 1 made, 0 not.
    int CreateToolbar();
    // The status bar (id 208) with its five parts.
    void CreateStatusBar();
    // The shown layout is emptied and the height becomes 0.
    void DestroyToolbar();
    void DestroyStatusBar();
    // Lays the frame out again at its present client size.
    void SendClientSize();
    // Shows the five texts when the status bar exists.
    void SetStatusBarTexts(const StatusBarTexts& texts);
    // The status bar from the active tab's document and caret.
    void UpdateStatusBar();
    // WM_DROPFILES: opens each dropped file in a tab (tab mode) or a frame of its own, opens
    // dropped folders in the shell; the drop handle is released.
    void OnDropFiles(HDROP drop);
    // A new empty document in a new last tab (not made active); 1 made, 0 refused or failed,
    // and then nothing of the tab is left. Every refusal by a limit shows the limit's box.
    int NewTab();
    // The box text of the limit that refuses a new tab while so many edit windows and tabs are
    // open, or null when a tab may be made.
    static const wchar_t* NewTabRefusal(int editWindowsOpen, int tabsOpen);
    // The tabs of every frame of the application.
    static int TabsOpen();
    void AddDocument(CEditDoc* document);
    void AddEditWnd(CEditWnd* editWnd);
    // Moves tab from to place to (the index after the removal) within the frame.
    int ReorderTab(int from, int to);
    // Moves the active tab to the frame whose window is target, or to a new frame when target
    // is this frame or no frame.
    int MoveTabOut(HWND target);
    // Shows tab and hides the others; the tab strip selects it without a notification.
    void ActivateTab(size_t tab);
    // After the active tab changed; the update's result.
    int OnTabChanged();
    void ApplyWindowStyles();
    // Closes the active tab: 0 closed, -1 cancelled by the save question.
    int CloseTab();
    int OnDestroy();

    // Ends a running input-method composition, inserting its text (commit) or dropping it.
    void EndComposition(bool commit);
    // Enables or disables the frame window and the modeless windows that belong to it.
    void EnableWindows(BOOL enable);
    // Sends a message to the active pane's input router.
    LRESULT ToActivePane(UINT message, WPARAM wParam, LPARAM lParam);

    int TabCount() const override { return static_cast<int>(editWnds.size()); }
    CEditDoc* Document(int tab) const override;
    CEditDoc* ActiveDocument() const;
    CEditWnd* EditWnd(int tab) const;
    CEditWnd* ActiveEditWnd() const;
    bool TabMode() const override;

    // The frame windows of the application as they are now: closing frames changes the list,
    // so loops over frames walk this copy and check that each window still exists.
    static std::vector<HWND> WindowSnapshot();

    // New tabs made in this run; it only grows and numbers the new documents, so that a number
    // is never given twice in a run.
    static int newTabsMade;
    // The command lines handed over by second starts, in the order they were opened.
    static std::vector<std::wstring> handOversReceived;

    std::unique_ptr<CFrameRecord> record;
    // The frame's search and replace dialog: its request lives while its window is closed.
    std::unique_ptr<CDlgSearch> searchDialog;
    // The side panel; null while the frame shows no page.
    std::unique_ptr<CPanel> panel;
    HMENU menuBar = nullptr;
    HMENU contextMenu = nullptr;
    CStatusBar statusBar;
    size_t activeTab = 0;
    int imeComposing = 0;
    std::vector<std::unique_ptr<CEditWnd>> editWnds;
    CTabCtrlEx tabStrip;
    CToolBarEx toolBar;
    // The print preview; its window exists only while a preview is shown.
    CPrintPreview preview;
    // The word-completion popup; its window exists while completion is on.
    CComplement complement;
    // The quick hint; its window exists while quick hints are on.
    CQuickHint quickHint;

    // Lays a tab out in the frame's edit area (left, top, width, height of the last resize);
    // a hidden tab whose layout waited gets it when it is shown.
    void PlaceEditWnd(CEditWnd& editWnd);

protected:
    // A disabled frame still lays itself out, paints, closes down and takes the messages of
    // other windows; everything else waits until its modal dialog ends.
    LRESULT DefaultWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The frame as the search tools and the side panel see it.
    CSearchHost& SearchHost() override;
    HWND SearchFrameWindow() const override { return hWnd; }
    CSearchWindow* SearchTab(int tab) const override;
    int ActiveTabIndex() const override { return static_cast<int>(activeTab); }
    void SelectTab(int tab) override;
    void CloseActiveTab() override { CloseTab(); }
    void TabChanged() override { OnTabChanged(); }
    bool ShowsOutline() const override;
    bool ShowsBookmarks() const override;
    CDlgSearch* SearchDialog() const override { return searchDialog.get(); }
    CPanelBook* BookmarkPage() const override;
    void FinishComposition() override;

private:
    void OnCreate();
    void OnSize(int width, int height);
    // After a tab came or went: the frame is laid out as after a resize, but the tab in front
    // keeps its layout when it fills the edit area already.
    void LayOutForTabs();
    // Lays the bars, the tab strip, the side panel and the tabs out in the client area; a tab
    // in front that fills the edit area is laid out again only with placeFront.
    void LayOut(int width, int height, bool placeFront);
    bool HasEditArea(const CEditWnd& editWnd) const;
    void OnPaint();
    void OnClose();
    LRESULT OnNotify(LPARAM lParam);
    void OnTabSelChange();
    void OnTabAppend(LPARAM lParam);
    LRESULT OnTabMessage(WPARAM wParam, LPARAM lParam);
    void OnCommandLineHandOver();
    void OpenPendingHandOver();
    void OpenHandOverText(const std::wstring& text);
    // Ctrl pressed or released: the active pane's Ctrl-held flag, and its links looked at again.
    void OnControlKey(bool down, LPARAM lParam);
    LRESULT OnImeStartComposition(WPARAM wParam, LPARAM lParam);
    void OnImeComposition(WPARAM wParam, LPARAM lParam);
    // Where the composition window goes: at the caret, in the frame's client coordinates.
    POINT CompositionPoint() const;
    // Puts the composition window at the caret, in the document's font.
    void PlaceComposition(HIMC context);
    // Opens one dropped file in a new tab (a new frame without tab mode), or explores a
    // dropped folder; false when no tab or window could be made (a limit was met and said so).
    bool OpenDroppedPath(const wchar_t* path);
    // Takes a page out of the panel and deletes it; a panel left without a page goes too.
    void DeletePanelPage(CWnd* page);
    // Points the panel at the active edit window and shows its selected page.
    void RefreshPanel();
    void DestroyPreview();
    bool OnQueryEndSession();
    // The save question for the tab's document: 1 saved (and marked so), 0 go on without
    // saving, -1 keep the document (cancelled, or a save was asked for and nothing written).
    int AskToSave(CEditWnd& editWnd);
    // Removes tab and its document; the edit window's window is destroyed.
    void RemoveTab(size_t tab);

    // The splitter between the edit windows and the side panel: the panel's width is dragged
    // as a bar drawn over the frame.
    bool PanelOnLeft() const;
    int SplitterX() const;
    bool OnSplitter(int x) const;
    void DrawSplitterBar(int x);
    void BeginSplitterDrag(int x);
    void OnSplitterMouseMove(int x);
    // Ends a drag: with apply the panel takes the width that x gives.
    void EndSplitterDrag(int x, bool apply);

    static constexpr int kNoBar = -100;

    // What the menu bar and context menu were built from.
    CMenuInputs menuInputs_;
    CMemoryDc backBuffer_;
    // The text of the toolbar tip being shown; the tip reads it after the notification.
    std::wstring toolTipText_;
    int splitterDrag_ = 0;
    HDC dragDc_ = nullptr;
    int dragX_ = kNoBar;
    // Where the tabs go: left, top, width and height in the frame's client area.
    RECT editArea_ = {};
};
