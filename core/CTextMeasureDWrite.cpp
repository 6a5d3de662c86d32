#include "core/CTextMeasureDWrite.h"

#include <algorithm>
#include <cmath>

#include "core/CD2DContext.h"

CTextMeasureDWrite::CTextMeasureDWrite(IDWriteFactory* factory, IDWriteTextFormat* format, float layoutHeight)
    : factory_(ComShare(factory)), format_(ComShare(format)), layoutHeight_(layoutHeight)
{
}

CTextMeasureDWrite::CTextMeasureDWrite(const CD2DContext& context, IDWriteTextFormat* format)
    : CTextMeasureDWrite(context.writeFactory.get(), format, context.targetSize.height)
{
}

namespace {

// Layouts kept besides the current one, and the longest text a kept layout may hold (the
// layout of a long line's window is not worth its memory).
constexpr size_t kKeptLayouts = 8;
constexpr size_t kKeptTextLength = 4096;

}  // namespace

bool CTextMeasureDWrite::Layout(const wchar_t* text, uint32_t length, float maxWidth)
{
    // The same text at the same width keeps its layout: a caret move and the caret's placing
    // measure the same row one after the other.
    if (layout_ && maxWidth == maxWidth_ && text_.size() == length && text_.compare(0, length, text, length) == 0) {
        return true;
    }
    KeepCurrent();
    if (TakeKept(text, length, maxWidth)) {
        return true;
    }
    maxWidth_ = maxWidth;
    layout_.reset();
    fallbackBuilt_ = false;
    clusters_.clear();
    lines_.clear();
    text_.assign(text, length);
    if (!factory_ || !format_) {
        return false;
    }
    IDWriteTextLayout* raw = nullptr;
    if (FAILED(factory_->CreateTextLayout(text_.c_str(), length, format_.get(), maxWidth, layoutHeight_, &raw))) {
        return false;
    }
    layout_.reset(raw);
    return true;
}

void CTextMeasureDWrite::KeepCurrent()
{
    if (!layout_ || text_.size() > kKeptTextLength) {
        return;
    }
    if (kept_.size() >= kKeptLayouts) {
        kept_.erase(kept_.begin());
    }
    Kept kept;
    kept.text = std::move(text_);
    kept.maxWidth = maxWidth_;
    kept.layout = std::move(layout_);
    kept.fallbackBuilt = fallbackBuilt_;
    kept.clusters = std::move(clusters_);
    kept.lines = std::move(lines_);
    kept_.push_back(std::move(kept));
}

bool CTextMeasureDWrite::TakeKept(const wchar_t* text, uint32_t length, float maxWidth)
{
    for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
        if (it->maxWidth == maxWidth && it->text.size() == length && it->text.compare(0, length, text, length) == 0) {
            text_ = std::move(it->text);
            maxWidth_ = it->maxWidth;
            layout_ = std::move(it->layout);
            fallbackBuilt_ = it->fallbackBuilt;
            clusters_ = std::move(it->clusters);
            lines_ = std::move(it->lines);
            kept_.erase(std::next(it).base());
            return true;
        }
    }
    return false;
}

ClusterHit CTextMeasureDWrite::FromMetrics(const DWRITE_HIT_TEST_METRICS& metrics)
{
    ClusterHit hit;
    hit.position = metrics.textPosition;
    hit.length = std::max<uint32_t>(metrics.length, 1);
    hit.left = metrics.left;
    hit.top = metrics.top;
    hit.width = metrics.width;
    hit.height = metrics.height;
    return hit;
}

bool CTextMeasureDWrite::HitTestTextPosition(uint32_t position, bool trailing, float* x, ClusterHit* hit)
{
    if (!layout_) {
        return false;
    }
    DWRITE_HIT_TEST_METRICS metrics = {};
    FLOAT pointX = 0.0f;
    FLOAT pointY = 0.0f;
    const HRESULT result = layout_->HitTestTextPosition(position, trailing ? TRUE : FALSE, &pointX, &pointY, &metrics);
    if (result == E_NOTIMPL) {
        return FallbackTextPosition(position, trailing, x, hit);
    }
    if (FAILED(result)) {
        return false;
    }
    *hit = FromMetrics(metrics);
    if (x) {
        *x = pointX;
    }
    return true;
}

bool CTextMeasureDWrite::HitTestPoint(float x, float y, PointHit* hit)
{
    if (!layout_) {
        return false;
    }
    DWRITE_HIT_TEST_METRICS metrics = {};
    BOOL trailing = FALSE;
    BOOL inside = FALSE;
    const HRESULT result = layout_->HitTestPoint(x, y, &trailing, &inside, &metrics);
    if (result == E_NOTIMPL) {
        return FallbackPoint(x, y, hit);
    }
    if (FAILED(result)) {
        return false;
    }
    hit->cluster = FromMetrics(metrics);
    hit->trailing = trailing != FALSE;
    hit->inside = inside != FALSE;
    return true;
}

bool CTextMeasureDWrite::HitTestTextRange(uint32_t position, uint32_t length, std::vector<ClusterHit>* boxes)
{
    boxes->clear();
    if (!layout_) {
        return false;
    }
    UINT32 count = 0;
    HRESULT result = layout_->HitTestTextRange(position, length, 0.0f, 0.0f, nullptr, 0, &count);
    if (result == E_NOTIMPL) {
        return FallbackTextRange(position, length, boxes);
    }
    if (FAILED(result) && result != E_NOT_SUFFICIENT_BUFFER) {
        return false;
    }
    std::vector<DWRITE_HIT_TEST_METRICS> metrics(count);
    if (count > 0) {
        result = layout_->HitTestTextRange(position, length, 0.0f, 0.0f, metrics.data(), count, &count);
        if (result == E_NOTIMPL) {
            return FallbackTextRange(position, length, boxes);
        }
        if (FAILED(result)) {
            return false;
        }
    }
    for (UINT32 i = 0; i < count && i < metrics.size(); ++i) {
        boxes->push_back(FromMetrics(metrics[i]));
    }
    return true;
}

// The hit tests answered from the layout's metrics: clusters are placed side by side from
// the start of their line, and a TAB, which the metrics may give no width, reaches the next
// multiple of the format's incremental tab stop.
bool CTextMeasureDWrite::BuildFallback()
{
    if (fallbackBuilt_) {
        return true;
    }
    UINT32 clusterCount = 0;
    HRESULT result = layout_->GetClusterMetrics(nullptr, 0, &clusterCount);
    if (FAILED(result) && result != E_NOT_SUFFICIENT_BUFFER) {
        return false;
    }
    std::vector<DWRITE_CLUSTER_METRICS> clusterMetrics(clusterCount);
    if (clusterCount > 0 && FAILED(layout_->GetClusterMetrics(clusterMetrics.data(), clusterCount, &clusterCount))) {
        return false;
    }
    UINT32 lineCount = 0;
    result = layout_->GetLineMetrics(nullptr, 0, &lineCount);
    if (FAILED(result) && result != E_NOT_SUFFICIENT_BUFFER) {
        return false;
    }
    std::vector<DWRITE_LINE_METRICS> lineMetrics(lineCount);
    if (lineCount > 0 && FAILED(layout_->GetLineMetrics(lineMetrics.data(), lineCount, &lineCount))) {
        return false;
    }

    const float tabStop = layout_->GetIncrementalTabStop();
    uint32_t position = 0;
    size_t next = 0;
    float top = 0.0f;
    for (size_t line = 0; line < lineMetrics.size(); ++line) {
        const bool lastLine = line + 1 == lineMetrics.size();
        const uint32_t lineEnd = position + lineMetrics[line].length;
        const float height = lineMetrics[line].height;
        FallbackLine fallbackLine = {clusters_.size(), 0, top, height};
        float x = 0.0f;
        while (next < clusterMetrics.size() && (lastLine || position < lineEnd)) {
            const DWRITE_CLUSTER_METRICS& metrics = clusterMetrics[next++];
            float width = metrics.width;
            if (position < text_.size() && text_[position] == L'\t' && tabStop > 0.0f) {
                width = (std::floor(x / tabStop) + 1.0f) * tabStop - x;
            }
            // Wine gives a variation selector a cluster of its own when the font lacks the
            // glyph it follows; it belongs to that character, so the caret never stops between.
            if (clusters_.size() > fallbackLine.firstCluster && StartsWithVariationSelector(position)) {
                ClusterHit& previous = clusters_.back();
                previous.length += std::max<uint32_t>(metrics.length, 1);
                previous.width += width;
                x += width;
                position += metrics.length;
                continue;
            }
            ClusterHit hit;
            hit.position = position;
            hit.length = std::max<uint32_t>(metrics.length, 1);
            hit.left = x;
            hit.top = top;
            hit.width = width;
            hit.height = height;
            clusters_.push_back(hit);
            x += width;
            position += metrics.length;
        }
        fallbackLine.clusterCount = clusters_.size() - fallbackLine.firstCluster;
        lines_.push_back(fallbackLine);
        top += height;
    }
    fallbackBuilt_ = true;
    return true;
}

bool CTextMeasureDWrite::StartsWithVariationSelector(uint32_t position) const
{
    if (position >= text_.size()) {
        return false;
    }
    const wchar_t unit = text_[position];
    if (unit >= 0xFE00 && unit <= 0xFE0F) {
        return true;
    }
    // U+E0100 to U+E01EF: the surrogate pairs DB40 DD00 to DB40 DDEF.
    return unit == 0xDB40 && position + 1 < text_.size() && text_[position + 1] >= 0xDD00 &&
           text_[position + 1] <= 0xDDEF;
}

ClusterHit CTextMeasureDWrite::EndOfText() const
{
    ClusterHit hit;
    hit.position = static_cast<uint32_t>(text_.size());
    if (!clusters_.empty()) {
        const ClusterHit& last = clusters_.back();
        hit.left = last.left + last.width;
        hit.top = last.top;
        hit.height = last.height;
    } else if (!lines_.empty()) {
        hit.top = lines_.back().top;
        hit.height = lines_.back().height;
    }
    return hit;
}

bool CTextMeasureDWrite::FallbackTextPosition(uint32_t position, bool trailing, float* x, ClusterHit* hit)
{
    if (!BuildFallback()) {
        return false;
    }
    const auto after = std::upper_bound(clusters_.begin(), clusters_.end(), position,
                                        [](uint32_t wanted, const ClusterHit& cluster) {
                                            return wanted < cluster.position;
                                        });
    if (position >= text_.size() || after == clusters_.begin()) {
        *hit = EndOfText();
    } else {
        *hit = *(after - 1);
    }
    if (x) {
        *x = trailing ? hit->left + hit->width : hit->left;
    }
    return true;
}

bool CTextMeasureDWrite::FallbackPoint(float x, float y, PointHit* hit)
{
    if (!BuildFallback()) {
        return false;
    }
    *hit = PointHit{};
    if (lines_.empty()) {
        hit->cluster = EndOfText();
        return true;
    }
    size_t line = 0;
    while (line + 1 < lines_.size() && y >= lines_[line + 1].top) {
        ++line;
    }
    const FallbackLine& found = lines_[line];
    const bool insideY = y >= 0.0f && y < found.top + found.height;
    if (found.clusterCount == 0) {
        hit->cluster = EndOfText();
        return true;
    }
    const ClusterHit* first = &clusters_[found.firstCluster];
    const ClusterHit* last = first + found.clusterCount - 1;
    if (x < first->left) {
        hit->cluster = *first;
        return true;
    }
    for (const ClusterHit* cluster = first; cluster <= last; ++cluster) {
        if (x < cluster->left + cluster->width) {
            hit->cluster = *cluster;
            hit->trailing = x >= cluster->left + cluster->width * 0.5f;
            hit->inside = insideY;
            return true;
        }
    }
    hit->cluster = *last;
    hit->trailing = true;
    return true;
}

bool CTextMeasureDWrite::FallbackTextRange(uint32_t position, uint32_t length, std::vector<ClusterHit>* boxes)
{
    if (!BuildFallback()) {
        return false;
    }
    boxes->clear();
    const uint64_t end = static_cast<uint64_t>(position) + length;
    for (const FallbackLine& line : lines_) {
        const ClusterHit* first = nullptr;
        const ClusterHit* last = nullptr;
        for (size_t i = line.firstCluster; i < line.firstCluster + line.clusterCount; ++i) {
            const ClusterHit& cluster = clusters_[i];
            if (cluster.position < end && cluster.position + cluster.length > position) {
                if (!first) {
                    first = &cluster;
                }
                last = &cluster;
            }
        }
        if (first) {
            ClusterHit box = *first;
            box.length = last->position + last->length - first->position;
            box.width = last->left + last->width - first->left;
            boxes->push_back(box);
        }
    }
    if (boxes->empty()) {
        ClusterHit box;
        if (!FallbackTextPosition(position, false, nullptr, &box)) {
            return false;
        }
        box.width = 0.0f;
        boxes->push_back(box);
    }
    return true;
}

namespace {

constexpr float kAdvanceUnknown = -1.0f;
constexpr float kAdvancePending = -2.0f;
constexpr float kAdvanceUncertain = -3.0f;

// Whether the unit's advance beside any neighbour is at most its own advance give or take
// kerning: not for controls, combining marks, selectors, format characters, surrogates, nor
// for the scripts whose shaping joins, reorders or stacks characters.
bool OwnAdvanceHolds(wchar_t unit)
{
    struct Range {
        wchar_t first;
        wchar_t last;
    };
    static constexpr Range kUncertain[] = {
        {0x0000, 0x001F}, {0x007F, 0x009F}, {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0590, 0x1CFF},
        {0x1DC0, 0x1DFF}, {0x200B, 0x200F}, {0x2028, 0x202E}, {0x2060, 0x206F}, {0x20D0, 0x20FF},
        {0x302A, 0x302F}, {0x3099, 0x309A}, {0xA670, 0xA69F}, {0xA800, 0xABFF}, {0xD7B0, 0xDFFF},
        {0xFB1D, 0xFDFF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFE70, 0xFEFF}, {0xFFF0, 0xFFFF},
    };
    for (const Range& range : kUncertain) {
        if (unit >= range.first && unit <= range.last) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool CTextMeasureDWrite::FitsWithin(const wchar_t* text, uint32_t length, float tabStop, float width)
{
    if (!factory_ || !format_) {
        return false;
    }
    if (advances_.empty()) {
        advances_.assign(0x10000, kAdvanceUnknown);
    }
    missing_.clear();
    for (uint32_t k = 0; k < length; ++k) {
        const wchar_t unit = text[k];
        if (unit == L'\t') {
            continue;
        }
        if (!OwnAdvanceHolds(unit)) {
            return false;
        }
        float& advance = advances_[unit];
        if (advance == kAdvanceUnknown) {
            advance = kAdvancePending;
            missing_.push_back(unit);
            missing_.push_back(L'\n');
        }
    }
    if (!missing_.empty() && !MeasureAdvances(missing_)) {
        return false;
    }
    // Kerning may bring a character closer to its neighbour or, rarely, push it away a
    // little: an eighth more than the sum of the own advances stays above either.
    const float limit = width * 8.0f / 9.0f;
    float sum = 0.0f;
    for (uint32_t k = 0; k < length; ++k) {
        const wchar_t unit = text[k];
        const float advance = unit == L'\t' ? tabStop : advances_[unit];
        if (advance < 0.0f) {
            return false;
        }
        sum += advance;
        if (sum >= limit) {
            return false;
        }
    }
    return true;
}

bool CTextMeasureDWrite::MeasureAdvances(const std::wstring& missing)
{
    // A line break after each unit makes each one a paragraph of its own, shaped alone; the
    // layout is wide and high enough never to wrap or cut a line.
    constexpr float kUnbounded = 1.0e7f;
    const auto length = static_cast<uint32_t>(missing.size());
    IDWriteTextLayout* raw = nullptr;
    std::vector<DWRITE_CLUSTER_METRICS> metrics;
    bool measured = SUCCEEDED(
        factory_->CreateTextLayout(missing.c_str(), length, format_.get(), kUnbounded, kUnbounded, &raw));
    ComPtr<IDWriteTextLayout> layout(raw);
    UINT32 count = 0;
    if (measured) {
        const HRESULT result = layout->GetClusterMetrics(nullptr, 0, &count);
        measured = SUCCEEDED(result) || result == E_NOT_SUFFICIENT_BUFFER;
    }
    if (measured && count > 0) {
        metrics.resize(count);
        measured = SUCCEEDED(layout->GetClusterMetrics(metrics.data(), count, &count));
    }
    if (measured) {
        uint32_t position = 0;
        for (UINT32 c = 0; c < count && position < length; ++c) {
            const DWRITE_CLUSTER_METRICS& cluster = metrics[c];
            // A unit that shares its cluster with the break after it stays uncertain.
            if (cluster.length == 1 && missing[position] != L'\n') {
                advances_[missing[position]] = cluster.width;
            }
            position += std::max<uint32_t>(cluster.length, 1);
        }
    }
    for (size_t k = 0; k < missing.size(); k += 2) {
        float& advance = advances_[missing[k]];
        if (advance == kAdvancePending) {
            // A failed layout may succeed next time; a unit it measured oddly stays uncertain.
            advance = measured ? kAdvanceUncertain : kAdvanceUnknown;
        }
    }
    return measured;
}
