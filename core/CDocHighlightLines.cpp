#include "core/CDocHighlightLines.h"

#include <algorithm>

#include "core/CEditDoc.h"

CDocHighlightLines::CDocHighlightLines(CEditDoc& doc) : doc_(doc), line_(doc.lines.head), y_(0) {}

CDocHighlightLines::CDocHighlightLines(CEditDoc& doc, CDocLine* line, int y) : doc_(doc), line_(line), y_(y)
{
    if (!line_) {
        line_ = doc.lines.head;
        y_ = 0;
    }
}

int CDocHighlightLines::GetLineCount()
{
    return std::min(static_cast<int>(doc_.lineStates.size()), doc_.linesTotal);
}

const CDocLine* CDocHighlightLines::LineAt(int y)
{
    while (y_ < y && line_->next) {
        line_ = line_->next;
        ++y_;
    }
    while (y_ > y && line_->prev) {
        line_ = line_->prev;
        --y_;
    }
    return line_;
}

const wchar_t* CDocHighlightLines::GetLineText(int y)
{
    return LineAt(y)->text.c_str();
}

CScanEvents& CDocHighlightLines::GetScanEvents(int y)
{
    return doc_.lineStates[static_cast<size_t>(y)].scanEvents;
}

HighlightKind CDocHighlightLines::GetStartState(int y)
{
    return doc_.lineStates[static_cast<size_t>(y)].scanStartState;
}

void CDocHighlightLines::SetStartState(int y, HighlightKind kind)
{
    doc_.lineStates[static_cast<size_t>(y)].scanStartState = static_cast<int16_t>(kind);
}
