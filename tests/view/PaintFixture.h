#pragma once

#include <windows.h>

#include <string>

#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "tests/support/RecordingSystemCalls.h"
#include "view/CPaintContext.h"
#include "view/CView.h"

// A document with a fixed geometry and distinct colours, a pane context showing it from its
// first line and a hidden edit window to parent the drawing parts: cells of 8 pixels, rows
// of 16 + 4, a ruler of 13 + 3, three line-number digits and their gap (text from x = 33),
// tab stops every 4 columns, wrapping at 40 columns.
class PaintFixture {
public:
    static constexpr int kCell = 8;
    static constexpr int kRowHeight = 20;
    static constexpr int kTextTop = 16;
    static constexpr int kTextLeft = 4 * kCell + 1;

    // With renderer 0 the document measures with the given Direct2D/DirectWrite context.
    explicit PaintFixture(int renderer, CD2DContext* d2d = nullptr);
    ~PaintFixture();
    PaintFixture(const PaintFixture&) = delete;
    PaintFixture& operator=(const PaintFixture&) = delete;

    // Replaces the text (lines laid out anew) and gives every line a zeroed state.
    void SetText(const std::wstring& text);
    // A reserved word of the first kind, with highlighting on.
    void AddKeyword(const wchar_t* word);
    // Selects [column1, column2) of line 0 as a stream selection.
    void SelectOnFirstLine(int column1, int column2);

    static int CellX(int column) { return kTextLeft + column * kCell; }
    static int RowTop(int row) { return kTextTop + row * kRowHeight; }

    // The window class "EDITVIEW" bound to the one window procedure, registered once.
    static void RegisterPaneClass();

    RecordingSystemCalls calls;
    CFmtSettings settings;
    CEditDoc doc;
    CView view;
    CPaintContext context;
    HWND editWindow = nullptr;
    HWND paneWindow = nullptr;
};
