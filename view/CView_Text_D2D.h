#pragma once

#include "view/CView_Text.h"

class CTextMeasure;

// The text part of the Direct2D renderer: characters are DirectWrite clusters, widths are
// pixels and a column is the document's fractional character width, as the renderer draws
// them. Without a DirectWrite measure (no text format) it falls back to the column grid.
class CView_Text_D2D : public CView_Text {
public:
    using CView_Text::CView_Text;

    int GetOverwriteLength(int byCharacter, BasicString<wchar_t>* text) override;
    void FillToCaretWithTabs() override;

    // The widest stretch measured around the caret for one deleted cluster, and the
    // farthest that an overwrite measures from the row start: typing stays cheap in very
    // long lines.
    static constexpr int kClusterReach = 500;
    static constexpr int kOverwriteReach = 20000;
    static constexpr float kDeleteLayoutWidth = 96000.0f;

protected:
    float Unit() const override;
    float CellWidth() const override;
    int PrevCharLen(const CDocLine* line, int pos) const override;
    int NextCharLen(const CDocLine* line, int pos) const override;

private:
    CTextMeasure* Measure() const;
};
