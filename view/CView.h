#pragma once

#include <cstdint>

class CCaret;
class CDocLine;
class CEditDoc;
class CFrameRecord;

// The context that the parts of one pane share: which document the pane shows, where the
// caret is (the edit window's record and current-line slot, shared by its panes) and which
// part of the document is visible. The parts never reach the pane or the edit window for this
// state; the pane's size handling fills the four counts, scrolling moves the first visible
// line and the horizontal scroll.
class CView {
public:
    CView() = default;
    virtual ~CView();
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

    // 1 when the character at the caret is drawn two columns wide: a wide character, or the
    // high half of a surrogate pair that is not the line's last character. A caret beyond the
    // line end gives 0; an index outside the line's text raises the numbered range error.
    int IsWideCharAtCaret() const;
    // Records that an edit changed the text of the line, for a repaint of its rows alone.
    void MarkLineChanged(int32_t line)
    {
        changedFirstLine = changedFirstLine < 0 ? line : (line < changedFirstLine ? line : changedFirstLine);
        changedLastLine = line > changedLastLine ? line : changedLastLine;
    }

    CFrameRecord* frameRecord = nullptr;
    CEditDoc* doc = nullptr;
    CCaret* caret = nullptr;
    CDocLine** currentLine = nullptr;
    CDocLine* firstLine = nullptr;
    int32_t firstRowInLine = 0;
    int32_t scrollColumn = 0;
    int32_t firstRow = 0;
    int32_t firstLineNumber = 0;
    int32_t drawColumns = 10;
    int32_t drawRows = 1;
    int32_t fullColumns = 10;
    int32_t fullRows = 1;
    // The lines whose rows the edits since the last update step changed (-1: none); the
    // update step repaints them and clears the range.
    int32_t changedFirstLine = -1;
    int32_t changedLastLine = -1;
};
