#pragma once

#include <windows.h>

#include "core/CColorTable.h"

// The format settings of "書式設定.ini", section "標準": one record in the application object.
// A fresh record holds what reading a file without any key gives. Fields that a document
// copies into its own CDocFormat carry the same names there.
class CFmtSettings {
public:
    static constexpr int kTextSize = MAX_PATH;
    static constexpr int kDisplayColors = 28;    // "色(0)" to "色(27)"
    static constexpr int kHighlightColors = 19;  // "印刷色(0)" to "印刷色(18)"
    static constexpr int kHighlightFiles = 20;
    static constexpr int kDictionaries = 3;
    static constexpr int kCompletionPrefixes = 9;
    static constexpr int kPrefixSize = 12;
    static constexpr int kWordCharsSize = 10;
    static constexpr int kOutlinePatternSize = 500;
    static constexpr int kToolButtons = 50;
    static constexpr int kLastToolButton = 18;  // button ids 0 to 18; -1 is an empty place

    CFmtSettings();

    // Puts path first in the recent highlight files when push is non-zero; then, either way,
    // closes the gaps and drops repeats (exact comparison), keeping the first occurrence.
    void AddHighlightFile(int push, const wchar_t* path);

    // Sets the fields derived from the font height: cell width, character width and the
    // height of the font description.
    void DeriveFontFields();
    // Sets the wrap mode and wrap columns from the wrap setting and the fixed text width.
    void DeriveWrapFields();
    static int CellWidthFor(int fontHeight);
    // Mode 1 wraps at the fixed text width; modes 0 and 2 at 1000 columns.
    static int WrapColumnsFor(int wrapMode, int fixedTextWidth);

    int cellWidth = 8;       // trunc(font height x 0.5 + 0.9)
    float charWidth = 8.0f;  // font height x 0.5
    int fontHeight = 16;     // "フォント高さ", 10 to 96
    wchar_t fontName[kTextSize] = L"ＭＳ ゴシック";
    int wrapColumns = 80;           // derived from the wrap setting
    int fixedTextWidth = 80;        // "テキスト固定桁数", 10 to 1000
    int tabWidth = 4;               // "タブストップ", 1 to 8
    int lineNumberDigits = 4;       // "行番号桁数", 4 to 10, 0 without line numbers
    int fixedLineNumberDigits = 4;  // "行番号固定桁数", as above
    int lineNumberDigitsFixed = 0;  // "行番号固定"
    int lineNumbersShown = 1;       // derived: digits of 1 or more
    int lineSpacing = 2;            // "行間", 0 to 20
    int consoleCaret = 0;
    int rulerHeight = 13;  // 13 or 16, else 0 (no ruler)
    int rulerGap = 0;      // 0 to 20
    int wheelStep = 3;     // 1 to 10
    int freeCursor = 0;
    int indentCursor = 0;
    int beforeIndent = 1;
    int showEol = 1;  // line ends and end of file
    int showTab = 1;
    int showWideSpace = 0;
    int underlineLine = 1;
    int exactScroll = 0;
    int horzScrollBar = 1;
    int vertScrollBar = 1;
    int scrollInfo = 0;
    int borderLine = 1;
    int extendedEdge = 1;
    int fixedWindowSize = 0;
    int toolbar = 1;
    int statusBar = 1;
    int functionKeyBar = 1;
    int functionKeyCount = 12;  // 8 to 12
    int screenStatus = 0;
    int splitterLocked = 0;
    int splitterByChars = 0;
    int clientSizeGiven = 0;
    int clientWidth = 641;   // 320 to 1920
    int clientHeight = 450;  // 240 to 1080
    int rememberClientSize = 0;
    int marginLeft = 3;  // caret margins, 0 to 3 each
    int marginRight = 1;
    int marginTopBottom = 3;
    int useHighlight = 0;
    wchar_t highlightPath[kTextSize] = {};
    wchar_t highlightFiles[kHighlightFiles][kTextSize] = {};  // recent files, used ones first
    int bracketHighlight = 1;
    int kinsoku = 0;
    wchar_t kinsokuLineEnd[kTextSize] = {};    // characters that must not end a row
    wchar_t kinsokuLineStart[kTextSize] = {};  // characters that must not start a row
    int useDefaultBrowser = 1;
    wchar_t browserPath[kTextSize] = {};
    int urlHighlight = 1;
    int clickableUrl = 1;
    int homeToTab = 1;
    int panelWidth = 250;  // 50 to 400
    int outlineOn = 1;
    wchar_t outlinePattern[kOutlinePatternSize] = {};
    int outlineGroup = 0;          // 0 or more
    int outlineColumns = 400;      // 1 to 1000
    int outlineLines = 10000;      // 1 to 10000
    int outlineIgnoredLines = 30;  // 1 to 100
    int searchHighlight = 1;
    int freeCursorTab = 0;
    int virtualIndent = 0;
    int groupDelimiters = 0;
    int completionOn = 0;
    int completionAuto = 0;
    wchar_t completionDicts[kDictionaries][kTextSize] = {};
    wchar_t autoDictFiles[kDictionaries][kTextSize] = {};
    wchar_t completionWordChars[kWordCharsSize] = {};
    int hintsOn = 0;
    int hintsAuto = 0;
    wchar_t hintDicts[kDictionaries][kTextSize] = {};
    int hintFontHeight = 16;  // 12 to 16
    wchar_t completionPrefixes[kCompletionPrefixes][kPrefixSize] = {L"", L"", L"", L"", L"::"};
    int toolButtons[kToolButtons];  // -1 everywhere at first
    int tabMode = 1;
    int bookmarkOn = 0;
    int bookmarkWidth = 250;  // 50 to 400
    wchar_t bookmarkFile[kTextSize] = {};
    int bookmarkFolderHeight = 200;  // 50 to 400
    int sideViews[2] = {1, 2};       // placements of the two side views, -2 to 2, never equal
    int nextWindowSearchDialog = 1;
    int nextWindowSearchEncoding = -1;  // an EncodingIndex, -1 to 6
    int lineNumberMode = 1;             // "行番号表示": 0 none, 1 lines, 2 display rows
    int wrapMode = 1;                   // working copy of the wrap setting
    int wrapSetting = 1;                // "折り返し固定": 0 window width, 1 fixed width, 2 no wrap
    int changedLineColorPlace = 2;      // 0 to 3
    int autoIndent = 0;                 // 0 to 3
    int renderer = 1;                   // 0 Direct2D/DirectWrite, 1 GDI, 2 web browser
    int renderingMode = 5;              // 0 to 6
    float gamma = 2.0f;                 // 1.0 to 3.0, stored as tenths
    float contrast = 1.5f;              // 0.0 to 3.0, stored as tenths
    float clearTypeLevel = 0.5f;        // 0.0 to 1.0, stored as tenths
    int colorEmoji = 0;
    LOGFONTW logFont;
    CColorTable colorNames;
    COLORREF colors[kDisplayColors];
    COLORREF highlightColors[kHighlightColors];
    int largeToolbar = 1;

    static const COLORREF kDefaultColors[kDisplayColors];
    static const COLORREF kDefaultHighlightColors[kHighlightColors];
    static const wchar_t kDefaultOutlinePattern[];
    static const wchar_t* const kDefaultHighlightFiles[4];
};
