#pragma once

#include <dwrite.h>

#include <string>
#include <vector>

#include "core/CTextMeasure.h"
#include "core/ComPtr.h"

class CD2DContext;

// Measures text with a DirectWrite text layout. The layout's own hit tests are asked first;
// where they are not implemented (E_NOTIMPL, as under Wine) the same answers are computed
// from the layout's cluster and line metrics and the text format's incremental tab stop.
// This is the one place that knows about that difference.
class CTextMeasureDWrite : public CTextMeasure {
public:
    // layoutHeight is the maximum height given to every text layout.
    CTextMeasureDWrite(IDWriteFactory* factory, IDWriteTextFormat* format, float layoutHeight);
    // With the context's DirectWrite factory and render-target height.
    CTextMeasureDWrite(const CD2DContext& context, IDWriteTextFormat* format);

    bool Layout(const wchar_t* text, uint32_t length, float maxWidth) override;
    bool HitTestTextPosition(uint32_t position, bool trailing, float* x, ClusterHit* hit) override;
    bool HitTestPoint(float x, float y, PointHit* hit) override;
    bool HitTestTextRange(uint32_t position, uint32_t length, std::vector<ClusterHit>* boxes) override;
    // From each character's own advance, measured once for all its occurrences; characters
    // whose advance beside their neighbours may differ from their own (surrogate pairs,
    // selectors, combining marks, joining and reordering scripts) leave it uncertain.
    bool FitsWithin(const wchar_t* text, uint32_t length, float tabStop, float width) override;

    // The text layout of the last Layout, or null.
    IDWriteTextLayout* TextLayout() const { return layout_.get(); }

private:
    struct FallbackLine {
        size_t firstCluster;
        size_t clusterCount;
        float top;
        float height;
    };

    // A layout made before, with the answers computed for it.
    struct Kept {
        std::wstring text;
        float maxWidth = 0.0f;
        ComPtr<IDWriteTextLayout> layout;
        bool fallbackBuilt = false;
        std::vector<ClusterHit> clusters;
        std::vector<FallbackLine> lines;
    };

    // Puts the current layout among the kept ones (the oldest goes when they are many).
    void KeepCurrent();
    // Makes a kept layout of the text at the width the current one; false when none is kept.
    bool TakeKept(const wchar_t* text, uint32_t length, float maxWidth);
    bool BuildFallback();
    // Measures the own advance of every unit of `missing` (each followed by a line break) in
    // one text layout of its own.
    bool MeasureAdvances(const std::wstring& missing);
    // Whether the text at position is a variation selector, which belongs to the character before.
    bool StartsWithVariationSelector(uint32_t position) const;
    bool FallbackTextPosition(uint32_t position, bool trailing, float* x, ClusterHit* hit);
    bool FallbackPoint(float x, float y, PointHit* hit);
    bool FallbackTextRange(uint32_t position, uint32_t length, std::vector<ClusterHit>* boxes);
    ClusterHit EndOfText() const;
    static ClusterHit FromMetrics(const DWRITE_HIT_TEST_METRICS& metrics);

    ComPtr<IDWriteFactory> factory_;
    ComPtr<IDWriteTextFormat> format_;
    float layoutHeight_;
    ComPtr<IDWriteTextLayout> layout_;
    std::wstring text_;
    float maxWidth_ = 0.0f;

    // The answers computed from the metrics, made on the first fallback for the layout.
    bool fallbackBuilt_ = false;
    std::vector<ClusterHit> clusters_;
    std::vector<FallbackLine> lines_;

    // The last few layouts besides the current one, the most recent last: a paint measures
    // the rows it draws for their backgrounds and then again for their text, and the caret
    // measures its row in between, so a row is laid out once, not once for each.
    std::vector<Kept> kept_;

    // Each UTF-16 unit's own advance for FitsWithin, or one of the marks of the source.
    std::vector<float> advances_;
    std::wstring missing_;
};
