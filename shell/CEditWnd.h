#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/CEditWndLink.h"
#include "core/UpdateFlags.h"
#include "macro/CMacroTarget.h"
#include "search/CSearchWindow.h"
#include "shell/CUpdateTarget.h"
#include "view/CEditTarget.h"
#include "view/CViewHost.h"
#include "win/CMemoryDc.h"
#include "win/CWnd.h"

class CCaret;
class CDataOutline;
class CDocLine;
class CEditDoc;
class CEditView;
class CFrameRecord;
class CFrameWnd;
class CView;

// The window of one tab: a child of the frame that holds the tab's document in up to four
// panes, split two by two with 5-pixel bars that the user can drag. It switches the renderer
// of its panes, splits and unsplits on command, backs its document up on a timer, keeps the
// frame's title and tab captions, and carries out the update step that ends every command.
// It is the host of its panes: they reach it, its frame and the program through CViewHost, the
// macro engine through CMacroTarget, and the search tools and the side panel through
// CSearchWindow.
class CEditWnd : public CWnd, public CViewHost, public CMacroTarget, public CSearchWindow, private CUpdateTarget {
public:
    static constexpr int kBarSize = 5;
    // A row or column of panes smaller than this disappears.
    static constexpr int kMinPaneSize = 50;
    // A window smaller than this along the axis is not split.
    static constexpr int kMinSplitSize = 150;

    // The window is created by Create; the object starts without panes and without a split.
    explicit CEditWnd(CFrameWnd* owner);
    ~CEditWnd() override;

    // Creates the window as a hidden child of the frame; false when it could not be made.
    bool Create();

    // The frame was resized while this tab was hidden at the size it keeps: its panes are laid
    // out again when it is shown.
    bool sizePending = false;

    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    static constexpr UINT_PTR kBackupTimerId = 209;

    // Creates the pane at position 0 to 3 (0 upper left, 1 lower left, 2 upper right, 3 lower
    // right); 1 made, 0 not.
    int CreateView(int position);
    // After the document's lines were replaced, no pointer of the window or its panes may keep
    // a line of the old text: the caret and every pane go back to the document's start.
    void FollowDocument() override;
    // The caret and every pane to the start of the document's present lines.
    void ResetToDocumentStart() override;

    // After the format settings changed: the document's highlight definition is made again
    // from its format (none when highlighting is off) and the document scanned with it. 1.
    int ReloadHighlight();

    // (Re)creates the caret record that the panes share.
    void CreateCaret();

    // The edit window as the document core and the pane's edit operations see it: the
    // current line, the panes' line pointers, the caret placement of the active pane and the
    // update step.
    class Link : public CEditWndLink, public CEditTarget {
    public:
        explicit Link(CEditWnd& window) : window_(window) {}
        CDocLine*& CurrentLine() override;
        void MovePaneLines(CDocLine* from, CDocLine* to) override;
        void ShowCaretAt(int32_t column, int32_t line, int32_t row) override;
        void SetCaretPos(int32_t column, int32_t line) override;
        void EnsureCaretVisible(int32_t commandId) override;
        void Update(UpdateFlags flags) override;
        bool ReadOnly() const override;

        CEditDoc& Document() override;
        CEditWndLink& WindowLink() override;
        void SetCaretLine(int32_t column, int32_t line) override;
        void SetCaretToCommand(const CCommand& command) override;
        void EnsureCaretVisible(int32_t commandId, UpdateFlags& flags) override;
        void ClearCaretDeficits() override;

    private:
        CEditWnd& window_;
    };
    Link& LinkObject() { return link_; }

    // Makes the outline list when there is none yet, then starts or stops the backup timer as
    // the environment settings say; 1.
    int InitOutlineAndBackupTimer();
    // The outline list hidden and made a child of this window again (before the window moves
    // to another frame, or the outline page that showed the list goes).
    void ReclaimOutline();
    // Writes the document to the backup folder of the program (timer 209).
    void Backup();

    void SetTitle();
    void SetTabCaption(int tab);

    // The update step: carries the requests of flags out in their fixed order; flags may
    // grow. Result 1.
    int Update(UpdateFlags& flags) override;
    int UpdateBits(uint32_t low, uint32_t high) override;

    // What the panes ask of the edit window, its frame and the program.
    CViewProgram& Program() override;
    HWND HostWindow() const override { return hWnd; }
    HINSTANCE HostInstance() const override { return hInstance; }
    CEditWnd* EditWindow() override { return this; }
    CEditDoc* Document() const override { return doc; }
    CFrameRecord* FrameRecord() const override { return record; }
    CDocLine*& CurrentLineSlot() override { return currentLine; }
    CEditView* Pane(int position) const override;
    CEditView* ActivePane() const override { return activePane; }
    void SetActivePane(CEditView* pane) override { activePane = pane; }
    int32_t& SearchHighlight() override { return searchHighlight; }
    CEditTarget& EditTarget() override { return link_; }
    HWND FrameWindow() const override;
    bool FrameComposing() const override;
    CComplement* Completion() override;
    CQuickHint* QuickHint() override;
    void HidePopups() override;
    HMENU ContextMenu() const override;
    CViewHost* CreateTab(bool newWindow) override;
    HWND SearchDialogWindow() const override;
    CSearchEngine* PaintSearch(CSearchPane* pane) override;
    void RunSearchCommand(CEditView& pane, const CCommandCall& call, bool fromMacro, const wchar_t* const* texts,
                          const int32_t* numbers, UpdateFlags& flags) override;
    int TagJump(CEditView& pane) override;
    bool OpenPrintPreview(CEditDoc& document) override;

    // What the search tools, the side panel and the outline ask of it besides.
    CSearchHost& SearchHost() override;
    CDataOutline* OutlineList() const override { return outline.get(); }
    CSearchFrame* SearchFrame() const override;
    CSearchWindow* NewReportTab() override;
    CSearchWindow* NewFileTab() override;

    void SplitTopBottom();
    void SplitLeftRight();
    // Switches the renderer of the document and rebuilds the panes' parts (10356 to 10358).
    void SwitchRenderer(int command);

    int PaneCount() const;

    CFrameWnd* frame = nullptr;
    CFrameRecord* record = nullptr;
    CEditDoc* doc = nullptr;
    CEditView* panes[kPaneCount] = {};
    CEditView* activePane = nullptr;
    CDocLine* currentLine = nullptr;
    std::unique_ptr<CCaret> caret;
    // The outline list of the document; the frame's outline page shows it.
    std::unique_ptr<CDataOutline> outline;
    int32_t splitX = -1;
    int32_t splitY = -1;
    int32_t searchHighlight = 0;

private:
    bool ImeComposing() override;
    bool BoxMode() override;
    bool FixedClientArea() override;
    void RunUpdateStep(UpdateStep step, UpdateFlags& flags) override;

    void OnCreate();
    void OnDestroy();
    void OnPaint();
    void OnSize(int width, int height);
    void OnMouseWheel(WPARAM wParam);
    // The pane the wheel scrolls: the first under the pointer with "ホイールビュー" on, else
    // the active pane.
    CEditView* WheelTarget() const;
    // A new pane of a split scrolls down to the rows that pane 0 shows.
    void ScrollLikeFirstPane(int position);
    void OnMouseMove(POINT point);
    void OnButtonDown(POINT point);
    void OnButtonUp(POINT point);
    void OnCommand(WPARAM wParam);
    void RecreateParts();
    // Gives the pane the drawing, moving, text and clipboard parts of the document's renderer.
    void MakeParts(CEditView& pane, int memoryCode);

    // Lays the panes out for the client size; false when a row or column was removed (the
    // layout then ran again).
    bool RemoveSmallRow(int usableHeight, int width, int height);
    bool RemoveSmallColumn(int usableWidth, int width, int height);
    void DeletePane(int position);
    void MovePane(int from, int to);
    void AfterPaneRemoval(int width, int height);
    void CancelSelection(UpdateFlags* flags);
    void SendClientSize();
    void DrawBars();
    void ShowPanes(int show);

    void StepDocument(UpdateFlags& flags);
    void TopToDocumentStart(CView& context) const;
    void StepFitWidth();
    void StepReformat();
    void StepLayout();
    void StepMenuState(uint32_t groups);
    void StepEditStates();
    // Enables or greys the command in the frame's menus and its toolbar button alike, so that
    // both show one state of it.
    void SetCommandEnabled(uint32_t command, bool enabled);
    void StepRedraw(bool activeOnly);
    void StepRedrawLines(UpdateFlags flags);
    void StepTopLine();
    void StepCheckTopLine(UpdateFlags flags);
    void StepSelection(UpdateFlags& flags);
    void StepFocus(bool recreate);
    void StepCaretPositions();
    void SetScrollRanges(CEditView& pane);
    void StoreStepTotals();
    void StepImeEnd();

    // The caption text of a document: its file name, or "新規" and its number, "*" when it is
    // modified.
    std::wstring DocumentCaption(const CEditDoc& document) const;

    Link link_{*this};
    uint32_t seenGeneration_ = 0;
    CMemoryDc backBuffer_;
    HDC dragDc_ = nullptr;
    bool draggingHorizontal_ = false;
    bool draggingVertical_ = false;
    int dragBarX_ = -100;
    int dragBarY_ = -100;
};
