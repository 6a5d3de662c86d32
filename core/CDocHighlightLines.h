#pragma once

#include "core/CHighlightLines.h"

class CDocLine;
class CEditDoc;

// A document's lines and line states as the highlight scanner walks them. The scanner
// asks for lines in order, so a cursor on the line list answers each request in a step or
// two; made with the line at which a walk begins, it never walks from the first line.
class CDocHighlightLines : public CHighlightLines {
public:
    explicit CDocHighlightLines(CEditDoc& doc);
    // line is the document's line number y.
    CDocHighlightLines(CEditDoc& doc, CDocLine* line, int y);

    // Lines that have a line state; a document whose states are not made yet has none.
    int GetLineCount() override;
    const wchar_t* GetLineText(int y) override;
    CScanEvents& GetScanEvents(int y) override;
    HighlightKind GetStartState(int y) override;
    void SetStartState(int y, HighlightKind kind) override;

private:
    const CDocLine* LineAt(int y);

    CEditDoc& doc_;
    const CDocLine* line_;
    int y_;
};
