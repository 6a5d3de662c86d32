#include "view/PaneMetrics.h"

#include <algorithm>

#include "core/CDocFormat.h"

int MarginColumns(const CDocFormat& format)
{
    return format.lineNumberDigits + (format.lineNumbersShown ? 1 : 0);
}

int RowHeight(const CDocFormat& format)
{
    return std::max(1, format.fontHeight + format.lineSpacing);
}

PaneCounts ComputePaneCounts(int textWidth, int rowAreaHeight, float charWidth, const CDocFormat& format)
{
    PaneCounts counts;
    if (charWidth > 0.0f) {
        const float columns = static_cast<float>(textWidth - 1) / charWidth - static_cast<float>(MarginColumns(format));
        // Truncation toward zero, then one partly visible column; a margin wider than the
        // pane leaves a negative count, which becomes the one column every pane has.
        counts.drawColumns = std::max(1, static_cast<int32_t>(std::clamp(columns, -1.0e6f, 1.0e6f)) + 1);
    }
    counts.drawRows = std::max(1, std::max(0, rowAreaHeight) / RowHeight(format) + 1);
    counts.fullColumns = counts.drawColumns == 1 ? 1 : counts.drawColumns - 1;
    counts.fullRows = counts.drawRows == 1 ? 1 : counts.drawRows - 1;
    return counts;
}
