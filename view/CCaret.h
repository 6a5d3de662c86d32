#pragma once

#include <windows.h>

#include <cstdint>

class CDocFormat;
class CView;
class CViewHost;

// The caret record of an edit window, one for all its panes: where the caret stands in the
// text (kept by the moving and text parts) and where it was last placed on the screen. The
// system caret is shaped and placed on the edit window's active pane only.
class CCaret {
public:
    // Where the system caret goes, in the pane's client coordinates.
    struct Place {
        bool place = false;  // false: the renderer has no caret (web)
        int x = 0;
        int y = 0;
    };
    // The system caret to make; make is false when the present caret stays.
    struct Shape {
        bool make = false;
        int width = 0;
        int height = 0;
    };

    // A new record: the caret width a quarter cell, the underline caret 5 pixels high.
    CCaret(CViewHost* ownerWindow, int cellWidth) : owner(ownerWindow), caretWidth(cellWidth / 4) {}

    // Every position back to the first character of the document; the shape stays.
    void MoveToStart();

    // Places the system caret of the active pane's window.
    void SetPos();
    // Shapes the system caret of the active pane's window, or leaves it (force 0 keeps a
    // caret whose shape need not change).
    void Recreate(int force);

    // The placing and shaping with a pane's context, the shaping on the pane's window (the
    // placing moves the caret wherever it was made); SetPos and Recreate hand them the edit
    // window's active pane.
    void SetPosOn(const CView& view, const CDocFormat& format, int insertMode);
    void RecreateOn(HWND paneWindow, const CView& view, const CDocFormat& format, int insertMode, bool boxMode,
                    int force);

    // The computations of the two: ComputePlace stores the screen row, column or x of the
    // record; DecideShape sets the caret width and the wideness memories.
    Place ComputePlace(const CView& view, const CDocFormat& format, int insertMode);
    Shape DecideShape(const CDocFormat& format, int insertMode, bool boxMode, bool wideAtCaret, int force);

    // Whether the character under the caret was wide at the last unforced decision of the
    // console-style and of the overwrite caret; process-wide, as the system caret is.
    static int consoleWasWide;
    static int overwriteWasWide;

    CViewHost* owner = nullptr;
    int32_t caretWidth = 0;
    int32_t caretHeight = 5;
    int32_t index = 0;
    int32_t rowInLine = 0;
    int32_t rowOffset = 0;
    int32_t line = 0;
    int32_t column = 0;
    int32_t row = 0;
    int32_t screenColumn = 0;
    int32_t screenRow = 0;
    int32_t columnDeficit = 0;
    float x = 0.0f;
    float screenX = 0.0f;
    float pixelDeficit = 0.0f;
};
