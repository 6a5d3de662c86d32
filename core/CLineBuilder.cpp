#include "core/CLineBuilder.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <stdexcept>

#include "core/BasicString.h"
#include "core/CDocLine.h"
#include "core/LineLayout.h"

namespace {

constexpr wchar_t kCr = L'\r';
constexpr wchar_t kLf = L'\n';
constexpr wchar_t kTab = L'\t';
constexpr wchar_t kByteOrderMark = 0xFEFF;
// Row starts are kept in 32 bits: a longer line (never met) is left to the layout walk.
constexpr size_t kMaxMeasuredLength = 0x7FFFFFFF;
// A document counts the units of a line, its lines and its rows in 32 bits, and a layout
// walk steps one past the end of a line's text: a longer line or more lines or rows cannot be
// held (a file of 2 GiB - 1 bytes of one line reaches this).
constexpr size_t kMaxLineUnits = 0x7FFFFFFE;
constexpr int32_t kMaxCount = INT32_MAX - 1;

[[noreturn]] void ThrowTooLong()
{
    throw std::length_error("the text is too long for a document");
}

}  // namespace

CLineBuilder::CLineBuilder(const CDocFormat* format, CTextMeasure* measure, Options options)
    : measure_(measure), options_(options)
{
    if (format) {
        format_ = std::make_unique<CDocFormat>(*format);
        if (format_->renderer != 0) {
            measure_ = nullptr;
        }
        key_ = CLayoutKey::Of(*format_, measure_ != nullptr);
        if (!measure_) {
            gridWrap_ = std::max(format_->wrapColumns, 1);
            gridTab_ = std::max(format_->tabWidth, 1);
            gridCell_ = static_cast<float>(format_->cellWidth);
            gridBreaks_ = format_->kinsoku == 0;
        }
    }
}

CLineBuilder::~CLineBuilder()
{
    for (CDocLine* line = first_; line;) {
        CDocLine* next = line->next;
        delete line;
        line = next;
    }
}

void CLineBuilder::Append(const wchar_t* units, size_t count)
{
    if (count == 0) {
        return;
    }
    if (!started_) {
        started_ = true;
        if (options_.takeByteOrderMark && units[0] == kByteOrderMark) {
            byteOrderMark_ = true;
            ++units;
            --count;
        }
    }
    TakeUnits(units, count);
}

void CLineBuilder::TakeUnits(const wchar_t* units, size_t count)
{
    size_t pos = 0;
    // A CR that ended the last piece ends its line with or without the LF that may start this.
    if (!pending_.empty() && pending_.back() == kCr) {
        if (units[0] == kLf) {
            pending_.push_back(kLf);
            pos = 1;
            MakeLine(pending_.data(), pending_.size(), 2);
        } else {
            MakeLine(pending_.data(), pending_.size(), 1);
        }
        pending_.clear();
    }
    while (pos < count) {
        // The line's end is found and the line is measured on the column grid in one look at
        // each unit. A line of TABs and units that measure alone is laid out from this measure
        // as the grid walk would lay it out: a TAB reaches the next tab stop and may carry its
        // row past the wrap width; a character that does not fit starts the next row unless
        // its row is empty; a row filled to the wrap width ends. With kinsoku only a line of
        // one row is laid out here.
        size_t k = pos;
        const size_t wrap = static_cast<size_t>(gridWrap_);
        const size_t tab = static_cast<size_t>(gridTab_);
        bool measured = gridWrap_ > 0;
        size_t row = 0;  // columns of the row being filled
        measuredRows_.assign(1, CRowInfo{});
        auto closeRow = [&](size_t start) {
            if (!gridBreaks_ || start > kMaxMeasuredLength) {
                measured = false;
                return;
            }
            measuredRows_.push_back(
                CRowInfo{static_cast<int32_t>(start), static_cast<int32_t>(row), gridCell_ * static_cast<float>(row)});
            row = 0;
        };
        for (; k < count; ++k) {
            const wchar_t unit = units[k];
            auto width = static_cast<size_t>(LoneUnitColumns(unit));
            if (width == 0) {
                if (unit == kCr || unit == kLf) {
                    break;
                }
                if (unit == L'\0') {
                    nulSeen_ = true;
                }
                if (unit != kTab) {
                    measured = false;
                    continue;
                }
                width = tab - row % tab;
            } else if (measured && row + width > wrap && row > 0) {
                closeRow(k - pos);
            }
            row += width;
            if (measured && row >= wrap) {
                closeRow(k + 1 - pos);
            }
        }
        // No end of line, or a CR whose LF may come with the next piece: the line waits.
        if (k == count || (units[k] == kCr && k + 1 == count)) {
            if (count - pos > kMaxLineUnits - pending_.size()) {
                ThrowTooLong();
            }
            pending_.insert(pending_.end(), units + pos, units + count);
            return;
        }
        const int eolLength = units[k] == kCr && units[k + 1] == kLf ? 2 : 1;
        const size_t end = k + static_cast<size_t>(eolLength);
        if (pending_.empty()) {
            // The last row ends after the line break.
            measured = measured && k + 1 - pos <= kMaxMeasuredLength;
            if (measured) {
                measuredRows_.push_back(CRowInfo{static_cast<int32_t>(k + 1 - pos), static_cast<int32_t>(row),
                                                 gridCell_ * static_cast<float>(row)});
            }
            MakeLine(units + pos, end - pos, eolLength, measured ? &measuredRows_ : nullptr);
        } else {
            pending_.insert(pending_.end(), units + pos, units + end);
            MakeLine(pending_.data(), pending_.size(), eolLength);
            pending_.clear();
        }
        pos = end;
    }
}

void CLineBuilder::Finish()
{
    if (finished_) {
        return;
    }
    if (!pending_.empty() && pending_.back() == kCr) {
        MakeLine(pending_.data(), pending_.size(), 1);
        pending_.clear();
    }
    MakeLine(pending_.data(), pending_.size(), 0);
    pending_.clear();
    finished_ = true;
}

void CLineBuilder::MakeLine(const wchar_t* units, size_t length, int eolLength, const std::vector<CRowInfo>* measured)
{
    if (length > kMaxLineUnits || lines_ >= kMaxCount || rows_ >= kMaxCount) {
        ThrowTooLong();
    }
    wchar_t* text = arena_.Allocate<wchar_t>(BasicString<wchar_t>::BorrowedCapacity(length));
    if (length) {
        std::wmemcpy(text, units, length);
    }
    text[length] = L'\0';
    if (nulSeen_) {
        nulSeen_ = false;
        if (options_.replaceNul) {
            for (size_t k = 0; k < length; ++k) {
                if (text[k] == L'\0') {
                    text[k] = L' ';
                    nulReplaced_ = true;
                }
            }
        }
    }
    auto* line = new CDocLine(BasicString<wchar_t>::Borrowed{text, length});
    if (eolLength == 2) {
        line->eolKind = EOL_CRLF;
    } else if (eolLength == 1) {
        line->eolKind = text[length - 1] == kCr ? EOL_CR : EOL_LF;
    } else {
        line->eolKind = EOL_NONE;
    }
    line->eolLength = static_cast<int8_t>(eolLength);
    line->rowCount = 1;
    line->prev = last_;
    if (last_) {
        last_->next = line;
    } else {
        first_ = line;
    }
    last_ = line;
    ++lines_;
    if (format_ && measured) {
        LayoutLineMeasured(line, *measured, &arena_);
    } else if (format_) {
        LayoutLineFirst(*format_, line, measure_, &arena_);
    }
    if (line->rowCount > kMaxCount - rows_) {
        ThrowTooLong();
    }
    rows_ += line->rowCount;
}

void CLineBuilder::Release(CDocLine*& first, CDocLine*& last, CArena& arena)
{
    first = first_;
    last = last_;
    arena = std::move(arena_);
    first_ = nullptr;
    last_ = nullptr;
    lines_ = 0;
    rows_ = 0;
}
