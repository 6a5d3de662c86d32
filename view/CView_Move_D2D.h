#pragma once

#include "view/CView_Move.h"

class CTextMeasure;

// The moving part of the Direct2D/DirectWrite renderer: rows are measured with a text layout
// and its hit tests (through the measuring layer, which answers from the cluster metrics
// where hit testing is missing), and virtual space lies on a grid of the document's float
// character width. A document that DirectWrite cannot measure is laid out on the column grid,
// and so the caret is measured on it too.
class CView_Move_D2D : public CView_Move {
public:
    CView_Move_D2D(HINSTANCE instance, HWND editWindow);

    void UpdateCaretIndex() override;
    void SetCaretFromPoint(int x, int y) override;
    void IndexFromX(CDocLine* line, float x, int row, int* index) override;
    void IndexRangeFromX(CDocLine* line, float x1, float x2, int base, int row, int* first, int* last) override;

    // For 10005 the units of the cluster that ends at the caret, for 10006 of the one that
    // starts at it; 1 with the length stored, 0 for another id or when nothing can be measured.
    int GetClusterLen(int id, int* length);

    // Measures with the given object instead of the document's own (tests).
    void SetMeasure(CTextMeasure* measure) { measureOverride_ = measure; }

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
    CTextMeasure* Measure() const;
    // Lays out rows [firstRow, endRow) of the line, the unit after the last row's text
    // included; null when they cannot be measured.
    CTextMeasure* LayoutRows(const CDocLine& line, int firstRow, int endRow, int* start) const;
    float HalfRowHeight() const;
    void EnterVirtualPastX(float x);
    // The first cluster boundary at or after x in a measured row (the layout's own units).
    static int BoundaryAt(CTextMeasure& measure, float x, float y, bool* inside);

    CTextMeasure* measureOverride_ = nullptr;
};
