#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "core/UpdateFlags.h"
#include "win/CWnd.h"

class CCaret;
class CDocLine;
class CEditDoc;
class CView;
class CView_Move;
class CView_Text;

// The clipboard part of a pane: cut, copy and paste of the selection as UTF-16 text. A box
// selection goes to the clipboard as its rows, each ended by CR LF; it comes back as a box
// only in the pane that copied it and only while the clipboard still holds exactly that copy.
// Every other paste is a stream paste. The clipboard is opened for the pane's parent window,
// the tab's edit window.
class CView_Clip : public CWnd {
public:
    // Creates the part's hidden window as a child of the edit window; without an edit window
    // (tests) no window is made.
    CView_Clip(HINSTANCE instance, HWND editWindow);
    ~CView_Clip() override;

    // Puts the selection on the clipboard; true when the clipboard now holds it. Nothing
    // selected, an empty selected text or a clipboard that cannot be written give false.
    bool Copy(UpdateFlags& flags);
    // Cut (10205): the selection is deleted only once the clipboard holds it; then it is
    // cancelled.
    void Cut(UpdateFlags& flags);
    // Copy (10206): copies, then cancels the selection.
    void CopyCommand(UpdateFlags& flags);
    // Paste (10207) at the caret, as a box, as box input or as a stream. caretIndex is the
    // caret index that the pre-command step left (-1: the caret stands beyond its row).
    void Paste(int32_t caretIndex, UpdateFlags& flags);
    // Pastes text as a rectangle at the caret: its pieces between line breaks go into the
    // display rows below one another, at the caret's x.
    void PasteBox(const wchar_t* text, UpdateFlags& flags);

    // The text of a clipboard block up to its first NUL, never beyond the block: text from
    // other programs need not be terminated inside it. False for an empty block or one that
    // cannot be locked.
    static bool ReadBlockText(HANDLE data, std::wstring& out);

    // Throws "Text" when the pane has no text part, "Move" when it has no moving part.
    void RequireText() const;
    void RequireMove() const;

    CView* view = nullptr;
    CView_Move* move = nullptr;
    CView_Text* text = nullptr;
    // 1 when the last copy made through this part was a box selection.
    uint32_t lastCopyWasBox = 0;
    HWND paneWindow = nullptr;

private:
    // The window the clipboard is opened for and owned by: the pane's parent.
    HWND ClipboardWindow() const;
    // Writes text as the clipboard's only data; false (after its box) when it could not.
    bool PutOnClipboard(const std::wstring& text);
    // Whether the clipboard still holds this part's last copy, made of a box.
    bool HoldsOwnBoxCopy() const;
    // The ways a paste inserts the text.
    void PasteStream(const wchar_t* text, UpdateFlags& flags);
    void FillGapAtCaret();

    // Steps of PasteBox.
    void AppendLineBreak(int c0, float x0);
    void PlaceAt(int c0, float x0);
    int IndexAtX(float x0);
    void InsertPiece(const wchar_t* piece, int length, float x0);

    CEditDoc& Doc() const;
    CCaret& Caret() const;
    CDocLine*& Current() const;
    float ColumnWidth() const;

    // The clipboard's sequence number just after this part's last box copy: a box copy is
    // pasted back as a box only while the clipboard has not changed since.
    DWORD boxCopySequence_ = 0;
};
