#pragma once

#include <windows.h>

#include "core/CColorTable.h"

class CFmtSettings;

// A document's own copy of the display part of the format settings. The layout, painters,
// caret and printing read this copy, never the application's record, so a document opened
// under a per-extension format file keeps its own look.
class CDocFormat {
public:
    static constexpr int kDisplayColors = 28;    // "色(0)" to "色(27)"
    static constexpr int kHighlightColors = 19;  // "印刷色(0)" to "印刷色(18)"

    // A zeroed format, for code that fills the fields itself.
    CDocFormat() = default;
    // Copies every display field from the application's settings, the renderer included.
    explicit CDocFormat(const CFmtSettings& global);

    // The same copy without the renderer (a per-document choice of renderer survives a
    // refresh) and without the colour-slot names; the font name and fixed text width keep
    // what a per-extension format file gave them.
    void CopyFromGlobal(const CFmtSettings& global);
    void CopyColors(const CFmtSettings& global);

    int cellWidth = 0;       // pixels of one grid cell
    float charWidth = 0.0f;  // width of one column for DirectWrite
    int fontHeight = 0;
    int wrapColumns = 0;
    int tabWidth = 0;
    int lineNumberDigits = 0;
    int lineNumbersShown = 0;
    int lineSpacing = 0;  // extra pixels between rows ("行間")
    int consoleCaret = 0;
    int rulerHeight = 0;
    int rulerGap = 0;
    wchar_t fontName[MAX_PATH] = {};  // set only by a per-extension format file
    int fixedTextWidth = 0;           // set only by a per-extension format file
    int indentCursor = 0;
    int beforeIndent = 0;
    int showEol = 0;
    int showTab = 0;
    int showWideSpace = 0;
    int underlineLine = 0;
    int exactScroll = 0;
    int horzScrollBar = 0;
    int vertScrollBar = 0;
    int scrollInfo = 0;
    int borderLine = 0;
    int extendedEdge = 0;
    int marginLeft = 0;
    int marginRight = 0;
    int marginTopBottom = 0;
    int useHighlight = 0;
    wchar_t highlightPath[MAX_PATH] = {};
    int bracketHighlight = 0;
    int kinsoku = 0;
    wchar_t kinsokuLineEnd[MAX_PATH] = {};    // characters that must not end a row
    wchar_t kinsokuLineStart[MAX_PATH] = {};  // characters that must not start a row
    int urlHighlight = 0;
    int clickableUrl = 0;
    int searchHighlight = 0;
    int freeCursorTab = 0;
    int virtualIndent = 0;
    int groupDelimiters = 0;
    int lineNumberMode = 0;  // 0 none, 1 lines, 2 display rows
    int wrapMode = 0;        // 0 window width, 1 fixed width, 2 no wrap (1000)
    int renderer = 0;        // 0 Direct2D/DirectWrite, 1 GDI, 2 web browser
    CColorTable colorNames;
    COLORREF colors[kDisplayColors] = {};
    COLORREF highlightColors[kHighlightColors] = {};
    LOGFONTW logFont = {};
    int freeCursor = 0;
    int freeCursorSetting = 0;
};
