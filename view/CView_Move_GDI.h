#pragma once

#include "view/CView_Move.h"

// The moving part of the GDI renderer: text stands on a grid of cells, one per narrow
// character, two for a full-width character or a surrogate pair, none for a variation
// selector, and a TAB reaches the next tab stop.
class CView_Move_GDI : public CView_Move {
public:
    CView_Move_GDI(HINSTANCE instance, HWND editWindow);

    void UpdateCaretIndex() override;
    void IndexFromX(CDocLine* line, float x, int row, int* index) override;
    void IndexRangeFromX(CDocLine* line, float x1, float x2, int base, int row, int* first, int* last) override;

protected:
    int PrevCharStep() override;
    int NextCharStep() override;
    int RowEndPosition(int r) override;
    void EnterVirtualFromLineEnd() override;
    void EnterVirtualFromRowEnd() override;
    bool BeyondRowText(int r) override;
    float IndentStepLeft(float x) override;
    float IndentStepRight(float x) override;
    int ColumnFromPoint(int x) override;
    bool PointBeyondRow() override;
    void MeasureCaretX() override;
    float Unit() const override;

private:
    int TabSize() const;
};
