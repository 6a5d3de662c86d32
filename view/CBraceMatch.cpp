#include "view/CBraceMatch.h"

#include "core/CDocLine.h"
#include "view/CCaret.h"
#include "view/CView.h"

namespace {

// The last line of the document: the one before the list's empty sentinel.
bool IsLastLine(const CDocLine* line)
{
    return !line->next || !line->next->next;
}

}  // namespace

void CBraceMatch::Clear()
{
    openPos = Position{};
    closePos = Position{};
}

void CBraceMatch::SearchForward()
{
    closePos = Position{};
    depth = 1;
    const CCaret& caret = *view->caret;
    const CDocLine* line = *view->currentLine;
    if (!line->next) {
        return;
    }
    int32_t lineNumber = caret.line;
    int32_t index = caret.index + 1;
    // Rows from the caret's line to the bottom of what the pane can draw.
    int32_t rows = caret.row;
    const int32_t bottom = view->firstRow + view->drawRows;
    for (;;) {
        const int32_t visible = line->VisibleLength();
        for (; index < visible; ++index) {
            const wchar_t unit = line->text[static_cast<size_t>(index)];
            if (unit == openChar) {
                ++depth;
            } else if (unit == closeChar && --depth == 0) {
                closePos = Position{index, lineNumber, 0};
                return;
            }
        }
        rows += line->rowCount - (line == view->firstLine ? view->firstRowInLine : 0);
        if (rows >= bottom || IsLastLine(line)) {
            return;
        }
        line = line->next;
        ++lineNumber;
        index = 0;
    }
}

void CBraceMatch::SearchBackward()
{
    openPos = Position{};
    depth = -1;
    const CCaret& caret = *view->caret;
    const CDocLine* line = *view->currentLine;
    int32_t lineNumber = caret.line;
    int32_t index = caret.index - 1;
    int32_t rows = caret.row;
    bool caretLine = true;
    for (;;) {
        for (; index >= 0; --index) {
            const wchar_t unit = line->text[static_cast<size_t>(index)];
            if (unit == openChar && ++depth == 0) {
                openPos = Position{index, lineNumber, 1};
                return;
            }
            if (unit == closeChar) {
                --depth;
            }
        }
        rows -= caretLine ? 1 : line->rowCount;
        caretLine = false;
        if (rows < view->firstRow || !line->prev) {
            return;
        }
        line = line->prev;
        --lineNumber;
        index = line->VisibleLength() - 1;
    }
}

void CBraceMatch::Refresh(const CView& view, CBraceMatch* records[], int count)
{
    const CCaret& caret = *view.caret;
    const CDocLine* line = *view.currentLine;
    const bool onText = caret.index >= 0 && caret.index < line->VisibleLength();
    for (int i = 0; i < count; ++i) {
        CBraceMatch* record = records[i];
        if (!record) {
            continue;
        }
        if (!onText) {
            record->Clear();
            continue;
        }
        const wchar_t unit = line->text[static_cast<size_t>(caret.index)];
        if (unit == record->openChar) {
            record->openPos = Position{caret.index, caret.line, 1};
            record->SearchForward();
        } else if (unit == record->closeChar) {
            record->closePos = Position{caret.index, caret.line, 0};
            record->SearchBackward();
        } else {
            record->Clear();
        }
    }
}
