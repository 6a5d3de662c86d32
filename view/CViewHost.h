#pragma once

#include <windows.h>

#include <cstdint>

#include "core/UpdateFlags.h"

class CComplement;
class CDocLine;
class CEditDoc;
class CEditTarget;
class CEditView;
class CEditWnd;
class CFrameRecord;
class CQuickHint;
class CSearchEngine;
class CSearchPane;
class CViewProgram;
struct CCommandCall;

// What a pane and its parts ask of the edit window that holds them and, through it, of the
// frame: the shared document, caret line and panes, the update step, the frame's popups,
// composition, context menu and search dialog, new tabs, and the commands that belong to the
// application (the search dialog and grep family, the tag jump, the print preview). The edit
// window implements it and hands itself to its panes; the panes never see the edit window,
// the frame or the application.
class CViewHost {
public:
    static constexpr int kPaneCount = 4;

    virtual ~CViewHost() = default;

    // The program the edit window belongs to.
    virtual CViewProgram& Program() = 0;

    // The edit window's own window and module, the parent of the panes.
    virtual HWND HostWindow() const = 0;
    virtual HINSTANCE HostInstance() const = 0;
    // The edit window for the callers above the panes (the file part hands new tabs back to
    // them); the panes only pass it on.
    virtual CEditWnd* EditWindow() = 0;

    virtual CEditDoc* Document() const = 0;
    virtual CFrameRecord* FrameRecord() const = 0;
    // The current-line slot that the panes share.
    virtual CDocLine*& CurrentLineSlot() = 0;
    // The pane at position 0 to 3; null where there is none.
    virtual CEditView* Pane(int position) const = 0;
    virtual CEditView* ActivePane() const = 0;
    virtual void SetActivePane(CEditView* pane) = 0;
    // The flag that paints the matches of the last search.
    virtual int32_t& SearchHighlight() = 0;
    // The edit window as the edit operations of the text part see it.
    virtual CEditTarget& EditTarget() = 0;

    // The update step that ends every command; flags may grow. Result 1.
    virtual int Update(UpdateFlags& flags) = 0;
    virtual int UpdateBits(uint32_t low, uint32_t high) = 0;
    // No pointer of the window or its panes keeps a line the document no longer holds.
    virtual void FollowDocument() = 0;
    // The caret and every pane to the start of the document's present lines.
    virtual void ResetToDocumentStart() = 0;

    // The frame that holds the edit window: its window (null without a frame), whether an
    // input-method composition is open in it, its popups and its context menu.
    virtual HWND FrameWindow() const = 0;
    virtual bool FrameComposing() const = 0;
    virtual CComplement* Completion() = 0;
    virtual CQuickHint* QuickHint() = 0;
    virtual void HidePopups() = 0;
    virtual HMENU ContextMenu() const = 0;
    // A new tab in the frame, selected, or with newWindow (or without tab mode) a new shown
    // frame with one tab; its edit window, or null after the refusal's box.
    virtual CViewHost* CreateTab(bool newWindow) = 0;

    // The frame's search dialog window; null when it is not open.
    virtual HWND SearchDialogWindow() const = 0;
    // While the matches of the search are marked: the frame's search request set up over
    // pane for one paint; null when nothing is to be marked.
    virtual CSearchEngine* PaintSearch(CSearchPane* pane) = 0;
    // The search dialog, find and replace, grep, the file list by date and the hand-over of a
    // search, run on the pane (from a macro statement with its texts and numbers when
    // fromMacro).
    virtual void RunSearchCommand(CEditView& pane, const CCommandCall& call, bool fromMacro,
                                  const wchar_t* const* texts, const int32_t* numbers, UpdateFlags& flags) = 0;
    // Tag jump from the caret's line of pane: 1 when a file was found and shown at its line;
    // 0 when nothing was found (after the "not found" dialog) or it could not be shown.
    virtual int TagJump(CEditView& pane) = 0;
    // Opens the frame's print preview of the document; false when the frame has none.
    virtual bool OpenPrintPreview(CEditDoc& document) = 0;
};
