#include "print/PrintLayout.h"

#include <algorithm>
#include <cwchar>

#include "core/CDocFormat.h"

namespace {

constexpr int kMaxHeaderChars = 259;

int DecimalDigits(int value)
{
    int digits = 1;
    for (; value >= 10; value /= 10) {
        ++digits;
    }
    return digits;
}

// trunc(value / step), 0 for a step that is not positive or a result beyond int.
int WholeSteps(float value, float step)
{
    if (!(step > 0.0f)) {
        return 0;
    }
    const float steps = value / step;
    if (!(steps < 2.0e9f) || !(steps > -2.0e9f)) {
        return 0;
    }
    return static_cast<int>(steps);
}

std::wstring NumberText(int value)
{
    wchar_t text[16] = {};
    std::swprintf(text, 16, L"%d", value);
    return text;
}

}  // namespace

int TruncMetric(float value)
{
    if (!(value < 2.0e9f) || !(value > -2.0e9f)) {
        return 0;
    }
    return static_cast<int>(value);
}

int ViewNumberColumns(const CDocFormat& format)
{
    return format.lineNumbersShown ? format.lineNumberDigits + 1 : 0;
}

int PrintNumberColumns(int lineNumberMode, const CDocFormat& format, int lineCount)
{
    const int viewColumns = ViewNumberColumns(format);
    switch (lineNumberMode) {
    case 0:
        return format.lineNumberMode != 0 ? viewColumns : 0;
    case 1:
        if (viewColumns != 0) {
            return viewColumns;
        }
        // floor(log10(n)) + 1 is the digit count of n; a document has at least one line.
        return std::max(4, DecimalDigits(std::max(lineCount, 1))) + 1;
    default:
        return 0;
    }
}

int PrintCharsPerLine(int printableWidth, float charWidth, int numberColumns)
{
    return std::max(2, WholeSteps(static_cast<float>(printableWidth), charWidth) - numberColumns);
}

int PrintLinesPerPage(int printableHeight, float charHeight, float lineSpacing, bool headerOn)
{
    const int rows = WholeSteps(static_cast<float>(printableHeight), charHeight + lineSpacing);
    return std::max(1, rows - (headerOn ? 2 : 0));
}

int PrintPageCount(int rows, int linesPerPage)
{
    if (rows <= 0 || linesPerPage <= 0) {
        return 0;
    }
    return rows / linesPerPage + (rows % linesPerPage != 0 ? 1 : 0);
}

std::wstring ExpandHeaderTemplate(const wchar_t* headerTemplate, int page, int total, const wchar_t* fileName,
                                  const wchar_t* fullPath)
{
    std::wstring out;
    for (const wchar_t* p = headerTemplate; *p; ++p) {
        if (*p != L'%') {
            out += *p;
            continue;
        }
        switch (p[1]) {
        case L'%':
            out += L'%';
            ++p;
            break;
        case L'F':
            out += fullPath;
            ++p;
            break;
        case L'f':
            out += fileName;
            ++p;
            break;
        case L'p':
            out += NumberText(page);
            ++p;
            break;
        case L'P':
            out += NumberText(total);
            ++p;
            break;
        default:
            // The character after it (or the end) is read as an ordinary one.
            out += L'%';
            break;
        }
    }
    if (out.size() > kMaxHeaderChars) {
        out.resize(kMaxHeaderChars);
    }
    return out;
}

float SnapZoom(float zoom)
{
    return zoom > 0.99f && zoom < 1.01f ? 1.0f : zoom;
}

float WholePageZoom(int width, int height, int toolBarHeight, int pageWidth, int pageHeight)
{
    if (pageWidth <= 0 || pageHeight <= 0) {
        return 0.0f;
    }
    const float pw = static_cast<float>(pageWidth);
    const float ph = static_cast<float>(pageHeight);
    const float heightZoom = static_cast<float>(height - toolBarHeight - 20) / ph;
    const float widthZoom = static_cast<float>(width - 20) / pw;
    // The zoom is rounded down to a whole number of pixels along the side that limits it.
    const float zoom = widthZoom > heightZoom ? static_cast<float>(WholeSteps(pw * heightZoom, 1.0f)) / pw
                                              : static_cast<float>(WholeSteps(ph * widthZoom, 1.0f)) / ph;
    return SnapZoom(zoom);
}

float PageWidthZoom(int width, int pageWidth)
{
    if (pageWidth <= 0) {
        return 0.0f;
    }
    const float pw = static_cast<float>(pageWidth);
    return SnapZoom(static_cast<float>(WholeSteps((static_cast<float>(width - 20) / pw) * pw, 1.0f)) / pw);
}

int PrintColorSlotOfKind(int kind)
{
    if (kind >= 1000) {
        kind -= 1000;
    }
    static const int slots[26] = {0,  1,  -1, 2,  -1, 3,  -1, 4,  5,  6,  7,  8,  9,
                                  10, -1, 11, 10, 12, 13, 13, 12, 14, 15, 16, 17, 18};
    if (kind < 0 || kind > 25) {
        return -1;
    }
    return slots[kind];
}

void RunPrinterPages(int firstPage, int lastPage, int total, int copies, bool collate, const PrintPageStep& step)
{
    const int end = std::min(lastPage, total);
    if (collate) {
        for (int copy = 1; copy <= copies; ++copy) {
            for (int page = 1; page <= end; ++page) {
                const PrintStepResult result = step(page, page >= firstPage);
                if (!result.started || result.textEnded) {
                    break;
                }
            }
        }
        return;
    }
    for (int page = 1; page <= end; ++page) {
        PrintStepResult last;
        for (int copy = 1; copy <= copies; ++copy) {
            last = step(page, page >= firstPage);
            if (!last.started) {
                break;
            }
        }
        // A page that could not be started was not run through: the pages after it would
        // print its text under their own numbers.
        if (!last.started || last.textEnded) {
            return;
        }
    }
}

void RunPreviewPages(int firstPage, int total, const PreviewPageStep& step)
{
    if (firstPage < 1) {
        return;
    }
    for (int page = 1; page <= total; ++page) {
        if (step(page, page >= firstPage) || page + 1 > firstPage) {
            return;
        }
    }
}
