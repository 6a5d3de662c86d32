#include "print/CPrintScrn.h"

#include "core/CEditDoc.h"
#include "print/PrintLayout.h"

namespace {

// value / scale, truncated; an unusable scale leaves the value.
int Unscaled(int value, float scale)
{
    return scale > 0.0f ? TruncMetric(static_cast<float>(value) / scale) : value;
}

int Zoomed(int value, float zoom)
{
    return TruncMetric(static_cast<float>(value) * zoom);
}

}  // namespace

int CPrintScrn::GetLineCount()
{
    return ScopeRows();
}

int CPrintScrn::PrintPage(int page, int draw)
{
    return RunBody(page, draw);
}

void CPrintScrn::PrintLineNumbers(int page, int draw)
{
    RunLineNumbers(page, draw);
}

void CPrintScrn::ScaleMargins()
{
    for (int* value :
         {&physicalWidth, &physicalHeight, &printableWidth, &printableHeight, &left, &top, &headerX, &headerY}) {
        *value = Unscaled(*value, scale);
    }
}

void CPrintScrn::ScaleMetrics()
{
    const CDocFormat& format = document->format;
    zoomedCharWidth = static_cast<float>(format.cellWidth) * zoom;
    zoomedCharHeight = static_cast<float>(format.fontHeight) * zoom;
    zoomedLineSpacing = static_cast<float>(format.lineSpacing) * zoom;
    zoomedPhysicalWidth = Zoomed(physicalWidth, zoom);
    zoomedPhysicalHeight = Zoomed(physicalHeight, zoom);
    zoomedPrintableWidth = Zoomed(printableWidth, zoom);
    zoomedPrintableHeight = Zoomed(printableHeight, zoom);
    zoomedLeft = Zoomed(left, zoom);
    zoomedTop = Zoomed(top, zoom);
    zoomedHeaderX = Zoomed(headerX, zoom);
    zoomedHeaderY = Zoomed(headerY, zoom);
}

CPrint::Grid CPrintScrn::PageGrid() const
{
    // The preview pads the numbers to the view's own digits, not to the paper's column.
    const CDocFormat& format = document->format;
    const int numberWidth = format.lineNumbersShown ? format.lineNumberDigits : 0;
    return Grid{zoomedCharWidth, zoomedCharHeight, zoomedLineSpacing, zoomedLeft,
                zoomedTop,       zoomedHeaderX,    zoomedHeaderY,     numberWidth};
}
