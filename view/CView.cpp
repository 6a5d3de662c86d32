#include "view/CView.h"

#include "core/BasicString.h"
#include "core/CDocLine.h"
#include "core/CharClass.h"
#include "view/CCaret.h"

namespace {

bool IsHighSurrogate(wchar_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}

bool IsLowSurrogate(wchar_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

}  // namespace

CView::~CView()
{
    frameRecord = nullptr;
    doc = nullptr;
    caret = nullptr;
    currentLine = nullptr;
    firstLine = nullptr;
    firstRowInLine = 0;
    scrollColumn = 0;
    firstRow = 0;
    firstLineNumber = 0;
    drawColumns = 10;
    drawRows = 1;
    fullColumns = 10;
    fullRows = 1;
}

int CView::IsWideCharAtCaret() const
{
    const int32_t index = caret->index;
    if (index == -1) {
        return 0;
    }
    const CDocLine* line = *currentLine;
    if (index < 0 || static_cast<size_t>(index) > line->text.Length()) {
        ThrowStringOutOfRange(kBadReadIndex);
    }
    const wchar_t unit = line->text[static_cast<size_t>(index)];
    if (IsWideChar(unit)) {
        return 1;
    }
    // A pair at the line's last character is not looked into: its low half would lie in
    // the line end.
    if (index + 1 < line->VisibleLength()) {
        return IsHighSurrogate(unit) && IsLowSurrogate(line->text[static_cast<size_t>(index) + 1]) ? 1 : 0;
    }
    return 0;
}
