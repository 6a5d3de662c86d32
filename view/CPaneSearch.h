#pragma once

#include "core/CSearchPane.h"

class CEditView;
class CView;

// The search matcher's view of one pane: the pane context's document, caret and visible
// lines, and the moving and text parts that select and replace a match. The pane hands it
// out only while it has both parts (CEditView::GetSearchPane), so the matcher never meets a
// missing part.
class CPaneSearch : public CSearchPane {
public:
    explicit CPaneSearch(CEditView& pane) : pane_(pane) {}

    CEditDoc& Document() override;
    HWND Window() override;
    CDocLine*& CurrentLine() override;
    int32_t& CaretIndex() override;
    int32_t& CaretLine() override;
    float CaretX() override;
    int32_t CaretRow() override;
    int32_t FirstLineNumber() override;
    int32_t DrawRows() override;

    void FixCaretAtLineEnd() override;
    void SetCaretLineFrom(int32_t index, int32_t line) override;
    void UpdateCaretX() override;
    void EnsureCaretVisible(int32_t commandId) override;

    void DeleteSelection(int32_t commandId) override;
    void InsertBlock(const wchar_t* text) override;
    void ReplaceRange(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const wchar_t* text) override;

private:
    CView& Context() const;

    CEditView& pane_;
};
