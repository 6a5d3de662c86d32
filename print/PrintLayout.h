#pragma once

#include <functional>
#include <string>

class CDocFormat;

// The rules of a printed page that do not need a device: the width of the line-number
// column, how many characters and lines fit, the page count, the header text, the print
// colour of a highlight kind and the order in which a job runs its pages.

// A float metric truncated toward zero as the page grid counts it; 0 for a value beyond int
// (or not a number), so that a broken metric never makes an undefined conversion.
int TruncMetric(float value);

// Character columns the line-number column takes on paper for the mode of "行番号印刷"
// (0 follow the format, 1 print, 2 do not print) in a document of lineCount lines.
int PrintNumberColumns(int lineNumberMode, const CDocFormat& format, int lineCount);

// The view's own line-number columns: its digits and one blank, 0 when it shows no numbers.
int ViewNumberColumns(const CDocFormat& format);

// Characters of text on a line: what the printable width holds less the number columns,
// never fewer than two.
int PrintCharsPerLine(int printableWidth, float charWidth, int numberColumns);

// Rows of text on a page: what the printable height holds, less two for the header, never
// fewer than one.
int PrintLinesPerPage(int printableHeight, float charHeight, float lineSpacing, bool headerOn);

// Pages that rows of text take, the last one perhaps partly filled.
int PrintPageCount(int rows, int linesPerPage);

// The header line from its template: "%%" a percent sign, "%F" the full path, "%f" the file
// name, "%p" the page, "%P" the total; any other "%" stays as it is. At most 259 characters.
std::wstring ExpandHeaderTemplate(const wchar_t* headerTemplate, int page, int total, const wchar_t* fileName,
                                  const wchar_t* fullPath);

// The "印刷色" slot that colours a highlight kind, or -1 when the kind keeps the colour.
int PrintColorSlotOfKind(int kind);

// The preview's zoom that shows the whole page (pw x ph screen pixels at 100 %) in a client area
// of width x height under a toolbar, with 20 pixels to spare, and the zoom that fits the
// page's width. A zoom next to 100 % becomes 100 %; a page without a size gives 0.
float WholePageZoom(int width, int height, int toolBarHeight, int pageWidth, int pageHeight);
float PageWidthZoom(int width, int pageWidth);
// A zoom strictly between 0.99 and 1.01 is 1.0.
float SnapZoom(float zoom);

// What one page step of a printer job reports: whether its page could be started (always
// for a page that is not drawn) and whether the text ended on it.
struct PrintStepResult {
    bool started = true;
    bool textEnded = false;
};
using PrintPageStep = std::function<PrintStepResult(int page, bool draw)>;
using PreviewPageStep = std::function<bool(int page, bool draw)>;

// The page steps of a printer job from page 1 up to the last page and the total: pages before
// the first are run without drawing so that the renderer reaches the first page's place.
// Collated, each copy runs the pages in order; otherwise each page is run copies times.
// A page that cannot be started ends the run (of the copy, when collated); the text ending
// ends it too.
void RunPrinterPages(int firstPage, int lastPage, int total, int copies, bool collate, const PrintPageStep& step);

// The page steps of the preview: the pages up to the one shown (the first page), only that
// one drawn. The step answers whether the text ended.
void RunPreviewPages(int firstPage, int total, const PreviewPageStep& step);
