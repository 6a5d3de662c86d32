#pragma once

class CDocFormat;
class CEditDoc;
class CView;

// What a pane hands to its drawing part for every paint: the document, its format and the
// pane context (set when the pane is built), the display switches and widths (set again at
// every settings refresh), and the working fields that the painters fill while they paint.
struct CPaintContext {
    CEditDoc* doc = nullptr;
    CDocFormat* format = nullptr;
    CView* view = nullptr;

    bool showEol = false;
    bool showTab = false;
    bool showWideSpace = false;
    bool highlight = false;
    bool bracketMatch = false;
    bool urlHighlight = false;

    bool selected = false;
    bool inUrl = false;

    // The format's float character width with the Direct2D renderer, else the integer cell.
    float charWidth = 0.0f;
    float currentX = 0.0f;
    float currentY = 0.0f;
    float lineNumberWidth = 0.0f;
    float scrollPixels = 0.0f;

    // Copies the six switches from the format and recomputes the widths for the renderer.
    void Refresh(int renderer);
};
