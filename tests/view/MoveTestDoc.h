#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CMyString.h"
#include "core/CTextMeasure.h"
#include "core/LineLayout.h"
#include "view/CCaret.h"
#include "view/CView.h"
#include "view/CView_Move.h"
#include "view/CView_Move_D2D.h"
#include "view/CView_Move_GDI.h"

// Measures like a monospaced font of 8 pixels a narrow character: a wide character or a
// surrogate pair 16, '.' 4, ',' 2.4, a TAB to the next multiple of 32; a base with its
// selectors is one cluster, and so is CR LF. zeroLengths makes every cluster report length 0,
// as a broken measurement might.
class MoveFakeMeasure : public CTextMeasure {
public:
    bool Layout(const wchar_t* text, uint32_t length, float) override
    {
        text_.assign(text, length);
        clusters_.clear();
        float left = 0.0f;
        for (uint32_t i = 0; i < length;) {
            ClusterHit hit;
            hit.position = i;
            hit.left = left;
            hit.width = WidthAt(i, left);
            hit.length = LengthAt(i);
            left += hit.width;
            i += hit.length;
            if (zeroLengths) {
                hit.length = 0;
            }
            clusters_.push_back(hit);
        }
        ++layouts;
        return true;
    }
    bool HitTestTextPosition(uint32_t position, bool, float* x, ClusterHit* hit) override
    {
        for (const ClusterHit& cluster : clusters_) {
            const uint32_t end = cluster.position + (zeroLengths ? LengthAt(cluster.position) : cluster.length);
            if (position >= cluster.position && position < end) {
                *hit = cluster;
                if (x) {
                    *x = cluster.left;
                }
                return true;
            }
        }
        return false;
    }
    bool HitTestPoint(float x, float, PointHit* hit) override
    {
        if (clusters_.empty()) {
            return false;
        }
        for (const ClusterHit& cluster : clusters_) {
            if (x < cluster.left + cluster.width) {
                hit->cluster = cluster;
                hit->inside = x >= 0.0f;
                hit->trailing = x >= cluster.left + cluster.width * 0.5f;
                return true;
            }
        }
        hit->cluster = clusters_.back();
        hit->inside = false;
        hit->trailing = true;
        return true;
    }
    bool HitTestTextRange(uint32_t, uint32_t, std::vector<ClusterHit>*) override { return false; }

    bool zeroLengths = false;
    int layouts = 0;

private:
    float WidthAt(uint32_t i, float left) const
    {
        const wchar_t u = text_[i];
        if (u == L'\t') {
            return (static_cast<float>(static_cast<int>(left / 32.0f)) + 1.0f) * 32.0f - left;
        }
        if (u == L'.') {
            return 4.0f;
        }
        if (u == L',') {
            return 2.4f;
        }
        if ((u >= 0xD800 && u <= 0xDBFF) || u >= 0x3000) {
            return 16.0f;
        }
        return 8.0f;
    }
    uint32_t LengthAt(uint32_t i) const
    {
        uint32_t length = 1;
        const wchar_t u = text_[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text_.size()) {
            length = 2;
        }
        if (u == L'\r' && i + 1 < text_.size() && text_[i + 1] == L'\n') {
            length = 2;
        }
        while (i + length < text_.size() && text_[i + length] >= 0xFE00 && text_[i + length] <= 0xFE0F) {
            ++length;
        }
        return length;
    }

    std::wstring text_;
    std::vector<ClusterHit> clusters_;
};

// A document shown in one pane without windows: cells of 8 pixels, tab size 4, rows of 16
// pixels, the given wrap width; the pane shows fullRows rows and fullColumns columns. The
// moving part is the GDI one on the grid, or the Direct2D one measuring with the fake.
struct MoveTestDoc {
    enum Renderer { Gdi, D2D };

    explicit MoveTestDoc(Renderer which = Gdi, int wrapColumns = 10) : renderer(which)
    {
        // The document is made for the grid (without a Direct2D context it could not make
        // its text format) and then told its renderer; Load lays it out with the fake.
        settings.renderer = 1;
        settings.cellWidth = 8;
        settings.charWidth = 8.0f;
        settings.wrapColumns = wrapColumns;
        settings.tabWidth = 4;
        settings.useHighlight = 0;
        settings.kinsoku = 0;
        settings.homeToTab = 1;
        doc = std::make_unique<CEditDoc>(settings, nullptr);
        doc->format.renderer = which == Gdi ? 1 : 0;
        doc->format.fontHeight = 16;
        doc->format.lineSpacing = 0;
        doc->format.rulerHeight = 0;
        doc->format.rulerGap = 0;
        doc->format.lineNumberDigits = 0;
        doc->format.lineNumbersShown = 0;
        doc->format.marginLeft = 3;
        doc->format.marginRight = 1;
        doc->format.marginTopBottom = 3;
        if (which == Gdi) {
            move = std::make_unique<CView_Move_GDI>(nullptr, nullptr);
        } else {
            auto d2d = std::make_unique<CView_Move_D2D>(nullptr, nullptr);
            d2d->SetMeasure(&measure);
            move = std::move(d2d);
        }
        view.doc = doc.get();
        view.caret = &caret;
        view.currentLine = &current;
        view.fullRows = 5;
        view.drawRows = 6;
        view.fullColumns = 40;
        view.drawColumns = 41;
        move->view = &view;
    }

    // Reads the text, lays it out (with the fake measure for Direct2D) and puts the caret and
    // the view at the document start.
    void Load(const std::wstring& text)
    {
        CMyString source;
        source.Append(text.c_str());
        doc->SetText(source);
        doc->InitLineStates();
        if (renderer == D2D) {
            for (CDocLine* line = doc->lines.head; line && line->next; line = line->next) {
                LayoutLineDWrite(doc->layoutRef, line, doc->format.wrapColumns, measure);
            }
        }
        current = doc->lines.head;
        view.firstLine = doc->lines.head;
        view.firstRowInLine = 0;
        view.firstRow = 0;
        view.firstLineNumber = 0;
        view.scrollColumn = 0;
        caret = CCaret(nullptr, 8);
    }

    // The caret at (index, line), its row and column computed.
    void Place(int index, int line)
    {
        move->SetCaretLine(index, line);
        move->UpdateCaretX();
    }

    UpdateFlags Run(int id)
    {
        UpdateFlags flags = 0;
        move->DoCursorCommand(id, &flags);
        return flags;
    }

    CDocLine* Line(int y) const
    {
        CDocLine* line = doc->lines.head;
        while (y-- > 0) {
            line = line->next;
        }
        return line;
    }

    Renderer renderer;
    CFmtSettings settings;
    std::unique_ptr<CEditDoc> doc;
    MoveFakeMeasure measure;
    CCaret caret{nullptr, 8};
    CDocLine* current = nullptr;
    CView view;
    std::unique_ptr<CView_Move> move;
};
