#pragma once

#include <cstdint>
#include <vector>

// Where one cluster (the units drawn as one glyph group: a surrogate pair, a base with its
// selectors, CR LF) lies in a measured stretch of text.
struct ClusterHit {
    uint32_t position = 0;  // first unit of the cluster
    uint32_t length = 1;    // units of the cluster; never 0, so a walk over clusters always advances
    float left = 0.0f;      // x of the cluster's leading edge
    float top = 0.0f;       // y of the top of its line
    float width = 0.0f;     // advance of the cluster (a TAB reaches its tab stop)
    float height = 0.0f;    // height of its line
};

struct PointHit {
    ClusterHit cluster;     // the cluster under the point, or the nearest one
    bool inside = false;    // the point lies on the text
    bool trailing = false;  // the point lies on the trailing half of the cluster
};

// Asks where clusters and positions lie in a stretch of text, as the layout, the caret, the
// selection and the painters of the DirectWrite renderer need it. One implementation
// measures with DirectWrite; tests put a fake in its place to drive the callers' walks.
class CTextMeasure {
public:
    virtual ~CTextMeasure() = default;

    // Measures text[0, length) laid out with the given maximum width (wider text wraps into
    // several lines); the queries below refer to it. false when the text cannot be measured.
    virtual bool Layout(const wchar_t* text, uint32_t length, float maxWidth) = 0;

    // The cluster that holds the unit at position (a position at or past the end gives the
    // end of the text); *x, when given, receives its leading or trailing edge.
    virtual bool HitTestTextPosition(uint32_t position, bool trailing, float* x, ClusterHit* hit) = 0;
    // The cluster under the point (x, y) of the layout, or the nearest one.
    virtual bool HitTestPoint(float x, float y, PointHit* hit) = 0;
    // The boxes that cover text[position, position + length), one per line at least.
    virtual bool HitTestTextRange(uint32_t position, uint32_t length, std::vector<ClusterHit>* boxes) = 0;

    // Whether text[0, length) laid out on one line, a TAB reaching the next multiple of
    // tabStop, is certainly narrower than width, known without laying it out; false when
    // that is not certain or cannot be known so. Does not touch the current layout.
    virtual bool FitsWithin(const wchar_t* text, uint32_t length, float tabStop, float width)
    {
        (void)text;
        (void)length;
        (void)tabStop;
        (void)width;
        return false;
    }
};
