#pragma once

#include <cstdint>

class CView;

// One bracket pair of a pane ("{" "}" or "(" ")"): the bracket at the caret and its partner,
// searched only within the rows the pane shows. The row painters mark both positions.
class CBraceMatch {
public:
    struct Position {
        int32_t index = -1;
        int32_t line = -1;
        int32_t kind = -1;  // 1 for a set opening, 0 for a set closing position
    };

    CBraceMatch(wchar_t open, wchar_t close, const CView* pane) : openChar(open), closeChar(close), view(pane) {}

    // Both positions unset; the depth stays.
    void Clear();
    // From the opening bracket at the caret, the closing partner within the visible rows.
    void SearchForward();
    // From the closing bracket at the caret, the opening partner within the visible rows.
    void SearchBackward();

    // Refreshes the pane's records from the character at the caret: both cleared when the
    // caret stands beyond or at the end of its line's text, else for each record a search
    // from the caret's bracket, or a clear when the caret's character is not of its pair.
    static void Refresh(const CView& view, CBraceMatch* records[], int count);

    wchar_t openChar;
    wchar_t closeChar;
    Position openPos;
    Position closePos;
    int32_t depth = 0;
    // The context of the pane whose caret and visible rows the search uses.
    const CView* view;
};
