#pragma once

#include <windows.h>

#include <memory>

#include "core/CTextPos.h"
#include "view/CCommandCall.h"
#include "view/CExecutorSteps.h"
#include "view/CPaintContext.h"
#include "view/CPaneSearch.h"
#include "view/CRouterTarget.h"
#include "view/CScrollInfo.h"
#include "view/CUrlSpans.h"
#include "view/CView_Draw.h"
#include "view/ExecutorFrame.h"
#include "win/CScrollBar.h"
#include "win/CStatic.h"
#include "win/CWnd.h"

class CBraceMatch;
class CView;
class CView_Draw;
class CView_Move;
class CView_Text;
class CView_Clip;
class CView_File;
class CViewHost;
class CViewProgram;

// One pane of an edit window: a child window of class "EDITVIEW" that shows the document of
// its tab through its parts (drawing, moving, text, clipboard, file), with its scroll bars,
// the corner box between them and the scroll-information bar. The parts share the pane's
// context (CView). A pane without one of its parts (the web renderer has no moving, text and
// clipboard part) answers the request for it by throwing the part's name, which ends the
// command that asked quietly.
class CEditView : public CWnd, public CRouterTarget, private CExecutorSteps {
public:
    static constexpr int kVScrollId = 202;
    static constexpr int kHScrollId = 203;
    static constexpr int kCornerId = 204;
    static constexpr int kScrollInfoId = 206;

    // Creates the pane window as a hidden child of the edit window (the edit window shows it),
    // its context over the edit window's document, its child windows and bracket records.
    explicit CEditView(CViewHost* owner);
    ~CEditView() override;

    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The input router: every key, character, input-method result, plug-in text and menu
    // command of the frame reaches the active pane here (window is the frame's).
    LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // The executors. Each returns what the update step must refresh; none repaints.
    UpdateFlags ExecEditCommand(uint32_t command, WPARAM wParam, LPARAM lParam, int interactive) override;
    UpdateFlags ExecDialogCommand(uint32_t command, WPARAM wParam, LPARAM lParam) override;
    UpdateFlags ExecDialogCommandFromMacro(uint32_t command, const wchar_t* const* texts, const int32_t* numbers);
    UpdateFlags ExecFileCommand(uint32_t command, WPARAM wParam, LPARAM lParam) override;
    UpdateFlags ExecFileCommandFromMacro(uint32_t command, const wchar_t* path, const int32_t* numbers);

    CView_Draw* GetDraw();
    CView_Move* GetMove();
    CView_Text* GetText();
    CView_Clip* GetClip();
    CView_File* GetFile();
    // The pane as the search matcher sees it; null while it lacks its moving or text part or
    // its edit window has placed no caret yet.
    CSearchPane* GetSearchPane();

    // Takes new parts for the pane (the old ones are destroyed, windows first) and links them
    // to the pane's context and window and to each other; the web renderer passes only a
    // drawing part.
    void InstallParts(CView_Draw* newDraw, CView_Move* newMove, CView_Text* newText, CView_Clip* newClip);
    // Resets the drawing part's resources and copies the display switches and widths of the
    // document's format into the display context.
    void RefreshSettings();
    // While a selection is being made, its start is measured again for the present layout and
    // its end follows the caret.
    void ExtendSelectionToCaret();
    // Keeps a pane that is not the active one showing the same text after an edit.
    void SyncPanes(UpdateFlags flags);
    // Lays the document out again for a new wrap width (pane 0 only) and keeps the pane's top
    // showing the text that started at topStart.
    void RewrapAll(int position, int topStart);

    // Makes the two bracket records when the document's bracket match is on; 1 made, 0 not.
    int CreateBraceMatchers();
    // The selected completion word replaces the prefix typed before the caret; completion
    // ends.
    void AcceptCompletion(UpdateFlags& flags);

    // Brings the bracket records up to date with the character at the caret.
    void UpdateBracketMatch() override;
    // Marks invalid the rows of lines first to last (-1: none), the rows of bracket marks
    // that came or went, and what shows the caret's place now and at the last paint (its
    // row and the ruler). The whole pane when a selection or search matches are shown, whose
    // marks an edit can move on other lines too.
    void InvalidateLines(int32_t first, int32_t last);
    // Destroys the scroll bars, the corner box and the scroll-information bar and makes those
    // the document's format asks for again; 1.
    int RecreateChildWindows();
    // Lays the children out for the client size in lParam and counts the columns and rows.
    void OnSize(LPARAM lParam);

    // The edit window that holds the pane.
    CViewHost* owner = nullptr;
    std::unique_ptr<CView> view;
    CView_Draw* draw = nullptr;
    CView_Move* move = nullptr;
    CView_Text* text = nullptr;
    CView_Clip* clip = nullptr;
    CView_File* file = nullptr;

    CScrollBar vScroll;
    CScrollBar hScroll;
    CStatic corner;
    CScrollInfo scrollInfo;
    CPaintContext paintContext;
    // The addresses of the last paint, for the hand cursor and Ctrl+double click.
    CUrlSpans urls;
    int32_t dragging = 0;
    int32_t ctrlDown = 0;
    std::unique_ptr<CBraceMatch> braces;
    std::unique_ptr<CBraceMatch> parens;

private:
    // CRouterTarget
    void Update(UpdateFlags& flags) override;
    bool FrameComposing() override;
    HWND RouterWindow() override;
    CViewProgram& Program() override;

    // CExecutorSteps
    bool ReadOnly() override;
    void UpdateNow(UpdateFlags flags) override;
    bool OnCompletionKey(uint32_t command, WPARAM wParam, UpdateFlags& flags) override;
    void RunCommand(uint32_t command, WPARAM wParam, LPARAM lParam, int selectionDeleted, UpdateFlags& flags) override;
    bool MacroExists() override;
    void Record(uint32_t command, WPARAM wParam, LPARAM lParam) override;
    void OnQuickHint(uint32_t command, WPARAM wParam) override;
    CSelection& Selection() override;
    int32_t CaretIndex() override;
    bool FreeCursorTabs() override;
    int DeleteSelection(UpdateFlags& flags, uint32_t command) override;
    int DeleteBoxSelection(UpdateFlags& flags, uint32_t command) override;
    void FillToCaretWithSpaces(UpdateFlags& flags) override;
    void FillToCaretWithTabs(UpdateFlags& flags) override;

    // What one executor call keeps for its table: which table runs, what was read before
    // the pre-command step, and a macro statement's arguments.
    struct CallState {
        ExecutorKind kind = ExecutorKind::Edit;
        bool interactive = false;
        bool wasSelecting = false;
        bool insertMode = true;
        const wchar_t* const* texts = nullptr;
        const int32_t* numbers = nullptr;
        const wchar_t* path = nullptr;
    };
    UpdateFlags Execute(ExecutorKind kind, uint32_t command, WPARAM wParam, LPARAM lParam, int interactive,
                        CallState macroArguments);
    CallState call_;
    CPaneSearch searchPane_{*this};

    bool IsWebRenderer() const;
    // The caption of the pane's boxes: the program's title.
    const wchar_t* BoxCaption() const;
    void DestroyParts();
    void SizeWebPart(LPARAM size);
    // The top of the pane at the first row of its first visible line, counted again.
    void RecountTop();
    // Pane 0 lays the document out again for the wrap width.
    void RelayoutDocument();
    // Undo and redo mark their update with this bit: every pane follows the edit.
    static constexpr uint32_t kUndoRedoBit = 0x800;
    // Clicks and scrolling end the completion and the quick hint of the frame.
    void HideFramePopups();
    void OnHScroll(WPARAM wParam);
    void OnVScroll(WPARAM wParam);
    // The caret follows the scrolled text in the active pane; the pane paints again.
    void AfterScroll();
    void OnLButtonDown(LPARAM point);
    void OnLButtonUp();
    void OnMouseMove(LPARAM point);
    void OnContextMenu(LPARAM point);
    void SetCursorFor(POINT point);
    // Whether the addresses of the pane react to the mouse now: the active pane of a text
    // renderer, both address options on and Ctrl held.
    bool UrlsClickable() const;
    void OnDoubleClick();
    // Starts a line selection in the margin at the caret's display row.
    void StartLineSelection(UpdateFlags& flags);
    void ExtendLineSelection(bool& changed);
    int MarginRight() const;
    float CharWidth() const;
    int32_t savedFreeCursor_ = 0;
    CTextPos pressPos_;
    void CreateChildWindows();
    void DestroyChildWindows();
    void CreateScrollBar(CScrollBar& bar, DWORD style, int id);
    void CreateCornerBox();
    void CreateScrollInfoBar();
    void SetScrollRange(CScrollBar& bar, int page, int maximum);
    void OnPaint(HWND window);
    // The bracket marks as the records hold them now, open and close of each pair.
    void CurrentBracketMarks(CPaneState::Mark (&marks)[4]) const;

    // What the last paint drew where the caret was: the repaint of a caret move covers it.
    int32_t paintedCaretRow_ = -1;
    // The caret's x and its screen column's x where the ruler marked it.
    float paintedCaretX_ = -1.0f;
    float paintedCaretColumnX_ = -1.0f;
    CPaneState::Mark paintedBrackets_[4];
};
