#include "core/CDocFormat.h"

#include <algorithm>
#include <iterator>

#include "core/CFmtSettings.h"

static_assert(CDocFormat::kDisplayColors == CFmtSettings::kDisplayColors);
static_assert(CDocFormat::kHighlightColors == CFmtSettings::kHighlightColors);

CDocFormat::CDocFormat(const CFmtSettings& global)
{
    CopyFromGlobal(global);
    renderer = global.renderer;
}

void CDocFormat::CopyFromGlobal(const CFmtSettings& global)
{
    cellWidth = global.cellWidth;
    charWidth = global.charWidth;
    fontHeight = global.fontHeight;
    wrapColumns = global.wrapColumns;
    tabWidth = global.tabWidth;
    lineNumberDigits = global.lineNumberDigits;
    lineNumbersShown = global.lineNumbersShown;
    lineSpacing = global.lineSpacing;
    consoleCaret = global.consoleCaret;
    rulerHeight = global.rulerHeight;
    rulerGap = global.rulerGap;
    indentCursor = global.indentCursor;
    beforeIndent = global.beforeIndent;
    showEol = global.showEol;
    showTab = global.showTab;
    showWideSpace = global.showWideSpace;
    underlineLine = global.underlineLine;
    exactScroll = global.exactScroll;
    horzScrollBar = global.horzScrollBar;
    vertScrollBar = global.vertScrollBar;
    scrollInfo = global.scrollInfo;
    borderLine = global.borderLine;
    extendedEdge = global.extendedEdge;
    marginLeft = global.marginLeft;
    marginRight = global.marginRight;
    marginTopBottom = global.marginTopBottom;
    useHighlight = global.useHighlight;
    std::copy(std::begin(global.highlightPath), std::end(global.highlightPath), highlightPath);
    bracketHighlight = global.bracketHighlight;
    kinsoku = global.kinsoku;
    std::copy(std::begin(global.kinsokuLineEnd), std::end(global.kinsokuLineEnd), kinsokuLineEnd);
    std::copy(std::begin(global.kinsokuLineStart), std::end(global.kinsokuLineStart), kinsokuLineStart);
    urlHighlight = global.urlHighlight;
    clickableUrl = global.clickableUrl;
    searchHighlight = global.searchHighlight;
    freeCursorTab = global.freeCursorTab;
    virtualIndent = global.virtualIndent;
    groupDelimiters = global.groupDelimiters;
    lineNumberMode = global.lineNumberMode;
    wrapMode = global.wrapMode;
    CopyColors(global);
    logFont = global.logFont;
    logFont.lfHeight = global.fontHeight;
    wcsncpy_s(logFont.lfFaceName, global.fontName, _TRUNCATE);
    freeCursor = global.freeCursor;
    freeCursorSetting = global.freeCursor;
}

void CDocFormat::CopyColors(const CFmtSettings& global)
{
    std::copy(std::begin(global.colors), std::end(global.colors), colors);
    std::copy(std::begin(global.highlightColors), std::end(global.highlightColors), highlightColors);
}
