#pragma once

#include "core/CHighlightState.h"

class CHighlight;
class CRowWalk;
class CUrlSpans;
class CView_Draw;
struct CPaintContext;
struct CPaneState;

// The half of a paint that does not depend on the renderer: the walk over the visible rows,
// the highlighter caught up to the first of them and carried from character to character, the
// web addresses tracked under the characters, and the spans of the selection and the search
// matches behind the text. A renderer measures and draws through its Surface.
class CRowPainter {
public:
    // What a renderer does for the walk.
    class Surface {
    public:
        // Draws the row when visible, else only walks its characters so that the highlight
        // and the address marks reach the next row in the state a full paint gives them;
        // before each character it calls the painter's BeforeCharacter and MatchKeyword,
        // after it MatchClose.
        virtual void DrawRow(CRowPainter& rows, CRowWalk& walk, bool visible) = 0;
        // Underlines the addresses whose places the walk recorded.
        virtual void DrawUnderlines(CUrlSpans& urls) = 0;

        // Makes the row ready to be measured for its backgrounds and returns the index its
        // walk ends before (the walk ends after the line's last unit as well).
        virtual int BeginBackgroundRow(const CRowWalk& walk) = 0;
        // Where the character (or cluster) at index i of the row, drawn at x, ends; units
        // receives the units it takes.
        virtual float NextX(const CRowWalk& walk, int i, float x, int* units) = 0;
        // Before the character at i, drawn at x and not selected: the bar of an empty box
        // selection, for a renderer that marks it character by character.
        virtual void MarkBoxEdge(const CRowWalk& walk, int i, float x) = 0;
        // After the row's characters, before its open spans are filled.
        virtual void EndBackgroundRow(const CRowWalk& walk) = 0;
        // Fills [x1, x2) of visible row `row` with the selection's or the matches' background.
        virtual void FillSpan(float row, float x1, float x2, bool selection) = 0;

    protected:
        ~Surface() = default;
    };

    // For one walk of the part's pane; cw is the width of a cell of the renderer. Sets the
    // context's line-number width and scroll for the paint.
    CRowPainter(CView_Draw& part, CPaintContext& context, const CPaneState& state, float cw);
    CRowPainter(const CRowPainter&) = delete;
    CRowPainter& operator=(const CRowPainter&) = delete;

    // Walks the visible rows and has the surface draw each, then the address underlines.
    void DrawRows(Surface& surface);
    // Walks the visible rows for the selection and match spans, finding the rows' addresses
    // as it goes (the address list is emptied first); memoryCode ends the process when the
    // matches cannot be held.
    void DrawBackgrounds(Surface& surface, int memoryCode);

    // Within a row that the surface draws:
    // Before the character at index, drawn at x from the row's start: whether it lies in an
    // address (context.inUrl) and where each address was painted, its place in the pane
    // (context.currentX), and whether it is selected (context.selected, active pane only).
    void BeforeCharacter(const CRowWalk& walk, int index, float x);
    // Lets the highlighter see the character at index, unless an address or a line comment
    // holds it.
    void MatchKeyword(const wchar_t* text, int index);
    // Lets the highlighter close what ends at the character's last unit.
    void MatchClose(const wchar_t* text, int lastUnit);

    const CHighlightState& Scan() const { return scan_; }
    CPaintContext& Context() const { return context_; }
    const CPaneState& State() const { return state_; }

    static bool IsRowEnd(wchar_t u) { return u == L'\0' || u == L'\n' || u == L'\r'; }

private:
    void BeginRow(const CRowWalk& walk);
    void TrackUrl(const CRowWalk& walk, int index, float x);

    CView_Draw& part_;
    CPaintContext& context_;
    const CPaneState& state_;
    float cw_;
    const CHighlight* highlight_ = nullptr;
    CHighlightState scan_;
    bool urlsActive_ = false;
};
