#pragma once

#include <windows.h>

#include "core/CHighlightState.h"

class CDocLine;
class CEditDoc;
class CPrintHost;
struct CPrnSettings;

// A page renderer of a print job: draws the header with its rule, the line-number column
// with its rule and the body of a page, character by character on a grid of character
// cells, coloured with the format's print colours. The job fills the geometry below; the
// subclasses choose what is printed (the whole text, the selection, the folding print) and
// where (the printer, or the preview at a zoom).
//
// Pages are asked for in order, always from page 1: the pages before a wanted page are run
// without drawing so that the running position and the highlight state reach it. The page
// last started is kept, so that the same page can be printed again for the next copy.
class CPrint {
public:
    CPrint() = default;
    virtual ~CPrint();
    CPrint(const CPrint&) = delete;
    CPrint& operator=(const CPrint&) = delete;

    // Display rows this renderer prints.
    virtual int GetLineCount() = 0;
    // Draws the body of a page when draw is not 0 and in any case passes over it; 1 when the
    // text ended before the page was full, 0 when the page was filled.
    virtual int PrintPage(int page, int draw) = 0;
    // Draws (or only passes over) the line-number column of a page, and its rule.
    virtual void PrintLineNumbers(int page, int draw) = 0;
    virtual void PrintHeader(int page, int total);
    // The preview's conversions to screen pixels and to the zoom; nothing on paper.
    virtual void ScaleMargins() {}
    virtual void ScaleMetrics() {}
    // Makes the print font and selects it into the output context.
    virtual void CreatePrintFont();

    // The running position of the body: the line, the display row within it, the line's
    // index and the highlight state at that point.
    struct BodyPos {
        CDocLine* line = nullptr;
        int subRow = 0;
        int lineIndex = 0;
        CHighlightState state;
    };
    // The running position of the line-number column.
    struct NumberPos {
        CDocLine* line = nullptr;
        int subRow = 0;
        int number = 1;
    };
    // Moves a position to the start of the page (page 1: the start of what is printed; the
    // page started last: that page again; any other: where the previous page ended).
    virtual void SeekPage(int page, BodyPos& pos);
    virtual void SeekLineNumberPage(int page, NumberPos& pos);

    // Sets the output context's text colour for the state's kind.
    void SetKindColor(const CHighlightState& state);
    // Takes the print font out of the output context and deletes it.
    void ReleasePrintFont();

    CEditDoc* document = nullptr;
    // The caption of the renderer's boxes comes from here; the job sets it.
    const CPrintHost* host = nullptr;
    CPrnSettings* settings = nullptr;
    HWND owner = nullptr;
    HFONT printFont = nullptr;
    HFONT previousFont = nullptr;
    HDC outputDc = nullptr;
    HDC measureDc = nullptr;
    // Printer pixels per screen pixel.
    float scale = 0.0f;
    // 1/100 mm.
    int pageWidth = 0;
    int pageHeight = 0;
    // Device units (the preview only).
    int physicalWidth = 0;
    int physicalHeight = 0;
    // Device units.
    int printableWidth = 0;
    int printableHeight = 0;
    int left = 0;
    int top = 0;
    int headerX = 0;
    int headerY = 0;
    float charWidth = 0.0f;
    float charHeight = 0.0f;
    float lineSpacing = 0.0f;
    int charsPerLine = 0;
    int linesPerPage = 0;

protected:
    // The values a page is drawn with: the printer's, or the preview's zoomed ones.
    struct Grid {
        float charWidth;
        float charHeight;
        float lineSpacing;
        int left;
        int top;
        int headerX;
        int headerY;
        // Field width of a printed line number.
        int numberWidth;
    };
    virtual Grid PageGrid() const;
    // The font height on this renderer's output.
    virtual float FontHeight() const { return charHeight; }

    // What a body or number run prints: every line, the lines of a folding print (folded
    // blocks left out), or the lines up to the selection's last.
    enum class Scope { kWhole, kFold, kSelection };
    virtual Scope PrintScope() const { return Scope::kWhole; }
    // The body and the number column of a page, as PrintPage and PrintLineNumbers describe.
    int RunBody(int page, int draw);
    void RunLineNumbers(int page, int draw);
    // Display rows of what the scope prints.
    int ScopeRows();
    int NumberColumns() const;

    // The selection's ends put in order into the document's selection; 0 when the document
    // has no selection to print.
    bool OrderSelection() const;
    // Display rows of the lines from the selection's first line to its last, whole lines.
    int SelectionRows() const;
    // The page-1 positions of a selection print: at the selection's first line, with the
    // highlight state carried over the lines before it.
    void SeekSelectionStart(BodyPos& pos);
    void SeekSelectionStart(NumberPos& pos);

    // The one place text reaches the output context.
    virtual BOOL TextOutW(HDC dc, int x, int y, const wchar_t* text, int count);

private:
    struct RowRange {
        int start;
        int end;
    };
    RowRange RowOf(const CDocLine& line, int subRow) const;
    // Draws (or walks) one display row; a folded heading's row ends with "{...}".
    void RunRow(const Grid& grid, int y, const CDocLine& line, int subRow, CHighlightState& state, bool draw,
                bool foldedHeading);
    // Moves a body position to its next row; a line change ends line comments and strings.
    void NextRow(BodyPos& pos, bool wholeLine) const;
    // Carries the highlight state over a whole line that is not printed.
    void ScanLine(BodyPos& pos) const;
    unsigned FoldStateOf(int lineIndex);
    int LastLineOfScope() const;
    bool Highlighting() const;

    // The running positions and the page each last started at.
    BodyPos body_;
    NumberPos numbers_;
    int bodyCachePage_ = 0;
    BodyPos bodyCache_;
    int numberCachePage_ = 0;
    NumberPos numberCache_;
    bool foldRangeReported_ = false;
};
