#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "core/BasicString.h"
#include "core/CCommand.h"
#include "core/CEditSession.h"
#include "core/UpdateFlags.h"
#include "win/CWnd.h"

class CCaret;
class CCaretPlacer;
class CDelete;
class CDocLine;
class CEditDoc;
class CEditWndLink;
class CView;

// The text part of a pane: every change of the document's text that a pane command asks for
// (typing, inserting, line breaks with indentation, overwriting, deleting, box input, block
// indent) and the selected text. Each operation builds its edit commands on its own stack and
// runs them through one funnel: execute on the caret line, lay the line out again, record
// the undo entry, place the caret. The operations never repaint; they OR what must be
// refreshed into the command's flags. How characters are measured is left to the renderer
// variants (CView_Text_GDI on the column grid, CView_Text_D2D with DirectWrite).
class CView_Text : public CWnd {
public:
    // Creates the part's hidden window as a child of the edit window; without an edit window
    // (tests) no window is made.
    CView_Text(HINSTANCE instance, HWND editWindow);
    ~CView_Text() override;

    virtual void DeleteChar(UpdateFlags* flags);
    virtual void BackSpace(UpdateFlags* flags);
    // Units of the line at the caret that typed text replaces in overwrite mode; it may
    // append one blank to text.
    virtual int GetOverwriteLength(int byCharacter, BasicString<wchar_t>* text);
    // Fill the gap between the end of the caret's row and a caret in virtual space.
    virtual void FillToCaretWithSpaces();
    virtual void FillToCaretWithTabs();
    virtual void BoxInsert(const wchar_t* text, UpdateFlags* flags);

    // Throws "Move" when the pane has no moving part.
    void RequireMove() const;

    void InsertText(const wchar_t* text, UpdateFlags* flags);
    void InsertBlock(const wchar_t* text, UpdateFlags* flags);
    void InsertNewline(UpdateFlags* flags);
    void InsertNewlineAutoIndent(int mode, UpdateFlags* flags);
    void CloseBraceUnindent(wchar_t character, UpdateFlags* flags);
    void OverwriteText(int byCharacter, const wchar_t* text, UpdateFlags* flags);
    int GetOverwriteLengthByChar(BasicString<wchar_t>* text);
    int GetOverwriteLengthByWidth(BasicString<wchar_t>* text);
    std::wstring GetLeadingIndent(wchar_t extra) const;

    void DeleteToLineStart(UpdateFlags* flags);
    void DeleteToLineEnd(UpdateFlags* flags);
    void DeleteToRowStart(UpdateFlags* flags);
    void DeleteToRowEnd(UpdateFlags* flags);
    void DeleteBeforeCaret(int count, UpdateFlags* flags);
    // 1 when text was deleted. Delete, BackSpace and Cut (10201, 10202, 10205) close the
    // undo group; any other id leaves it open for the insertion that follows.
    int DeleteSelection(UpdateFlags* flags, int id);
    // Replaces (x1, y1)-(x2, y2), the caret standing at its start, by text (up to its first
    // NUL) as a deletion and an insertion recorded in the open undo group, laying the line out
    // once unless a line break comes or goes. The caret ends behind the text without its x
    // being measured or the view scrolled: a replace-all does this for every changed line and
    // places the caret once at its end.
    void ReplaceRange(int x1, int y1, int x2, int y2, const wchar_t* text);
    void SpacesToTabs(UpdateFlags* flags, int tabSize);

    int DeleteBoxSelection(UpdateFlags* flags, int id);
    std::wstring GetSelectedText();
    std::wstring GetSelectedTextEscaped();
    std::wstring GetBoxSelectedText();
    void IndentBlock(UpdateFlags* flags);
    void UnindentBlock(UpdateFlags* flags);
    void SelectAll(UpdateFlags* flags);
    void SelectWord(UpdateFlags* flags);
    // Replaces the text of the caret line, a table code such as "#(2, 3)(4)", by the ruled
    // table it describes, as one undo step; a bad code shows its message and changes nothing.
    void CreateTable(UpdateFlags* flags);

    CView* view = nullptr;
    CCaretPlacer* move = nullptr;
    HWND paneWindow = nullptr;
    // The edit window that shows the document: the relayout keeps its pane pointers and the
    // undo list places its caret. Null when no window shows the document.
    CEditWndLink* window = nullptr;

    // The largest gap that one fill closes.
    static constexpr int kMaxFill = 1000;

protected:
    // The renderer's measures: pixels of one column, pixels of one grid cell, and the units
    // of the character before and at a position of the caret line.
    virtual float Unit() const;
    virtual float CellWidth() const;
    virtual int PrevCharLen(const CDocLine* line, int pos) const;
    virtual int NextCharLen(const CDocLine* line, int pos) const;

    CEditDoc& Doc() const;
    CCaret& Caret() const;
    CDocLine*& Current() const;
    int TabSize() const;
    int WrapColumns() const;
    int BoxFlag() const;
    bool IsLastLine(const CDocLine* line) const;

    // Steps 1-4 of every edit: the moving part exists, the caret is in view, no deficits.
    void BeginEdit(UpdateFlags* flags);
    // The document's change funnel, on behalf of the edit window.
    CEditSession Session() const;
    // What a repaint of the edited line alone depends on, taken before an edit.
    struct Extent {
        int32_t rows = 0;
        int32_t lines = 0;
        int nextLineStart = 0;
    };
    Extent ExtentBefore(int32_t line) const;
    // Whether the edit left every line but `command.y1` as it was drawn: no line added or
    // removed, no row count changed and the highlight of the next line started as before.
    bool StayedInLine(const Extent& before, const CCommand& command) const;
    // Places the caret behind the command, scrolls and ORs the edit flags: those of a one-line
    // edit when oneLine holds.
    void Finish(CCommand& command, UndoKind kind, UpdateFlags* flags, bool oneLine = false);
    // An insertion or deletion on the caret line through the funnel, one undo step of its own
    // (or part of an enclosing one), then Finish.
    void RunInsert(CCommand& command, UpdateFlags* flags);
    void RunDelete(CDelete& command, UndoKind kind, UpdateFlags* flags);

    // The fill that both gap operations share: text inserted at the end of the caret's row.
    void FillGap(const BasicString<wchar_t>& text);
    // Where the caret's row ends in the line: the index and the pixel x.
    int RowTextEnd(int r) const;
    float RowTextEndX(int r) const;

    // The stream range of the selection; false when there is none.
    bool StreamRange(int* x1, int* y1, int* x2, int* y2);
    // Orders the selection's ends into first and second.
    void OrderEnds();
    // The box's ordered ends: upper and lower end, left and right x.
    struct BoxEnds;
    BoxEnds OrderBox();
    void FindBoxTop(const BoxEnds& box, int* first, int* last, int* line, int* row, UpdateFlags* flags);
    void RecalcPos(struct CTextPos& pos) const;
    void PlaceCaret(int index, int line, UpdateFlags* flags);
    void ChangeBlock(bool indent, UpdateFlags* flags);
};

// The text part of the GDI renderer: characters measured on the column grid.
class CView_Text_GDI : public CView_Text {
public:
    using CView_Text::CView_Text;
};
