#include "view/CPaintContext.h"

#include "core/CDocFormat.h"
#include "view/CView.h"
#include "view/PaneMetrics.h"

void CPaintContext::Refresh(int renderer)
{
    if (!format) {
        return;
    }
    showEol = format->showEol != 0;
    showTab = format->showTab != 0;
    showWideSpace = format->showWideSpace != 0;
    highlight = format->useHighlight != 0;
    bracketMatch = format->bracketHighlight != 0;
    urlHighlight = format->urlHighlight != 0;
    charWidth = renderer == 0 ? format->charWidth : static_cast<float>(format->cellWidth);
    lineNumberWidth = static_cast<float>(MarginColumns(*format)) * charWidth;
    scrollPixels = view ? static_cast<float>(view->scrollColumn) * charWidth : 0.0f;
}
