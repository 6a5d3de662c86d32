#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/CArena.h"
#include "core/CDocFormat.h"
#include "core/CLayoutKey.h"
#include "core/CRowInfo.h"
#include "core/CTextSink.h"

class CDocLine;
class CTextMeasure;

// Makes the lines of a document from its text given in pieces, in one pass: each line's text
// (its end-of-line characters and a NUL after them) is copied into the builder's arena, its
// line object comes from the line pool, and it is laid out as soon as it is complete, while
// its text is still at hand. The lines form a chain of their own until a document adopts
// them (CEditDoc::AdoptLines); a builder that is dropped deletes what it made.
//
// The text is cut into lines as the document reads it: a line ends after CR LF, CR or LF; the
// last line has no end of line (and is empty when the text ends with a line break).
class CLineBuilder : public CTextSink {
public:
    struct Options {
        // A U+FEFF that opens the text is a byte-order mark: dropped and recorded.
        bool takeByteOrderMark = true;
        // A U+0000 becomes a blank, and that is recorded (the file commands' rule).
        bool replaceNul = true;
    };

    // With a format the lines are laid out as they are made (DirectWrite with the measure
    // when the format asks for the Direct2D renderer, the column grid otherwise); without
    // one they are left with one row each for a layout afterwards.
    CLineBuilder(const CDocFormat* format, CTextMeasure* measure, Options options);
    ~CLineBuilder() override;
    CLineBuilder(const CLineBuilder&) = delete;
    CLineBuilder& operator=(const CLineBuilder&) = delete;

    // Raises std::bad_alloc when memory runs out, and std::length_error for a line of more
    // than 0x7FFFFFFE units or more lines or rows than a document counts; what was made so far
    // stays the builder's.
    void Append(const wchar_t* units, size_t count) override;
    // Makes the last line (raising as Append). No text may follow.
    void Finish();

    // The lines made, first to last, linked to each other only.
    CDocLine* First() const { return first_; }
    CDocLine* Last() const { return last_; }
    int32_t LineCount() const { return lines_; }
    int32_t RowCount() const { return rows_; }
    bool ByteOrderMark() const { return byteOrderMark_; }
    bool NulReplaced() const { return nulReplaced_; }
    // Whether the lines were laid out, and under which key.
    bool LaidOut() const { return format_ != nullptr; }
    const CLayoutKey& LayoutKey() const { return key_; }

    // Hands the lines and the storage of their texts to a document: the builder forgets both.
    void Release(CDocLine*& first, CDocLine*& last, CArena& arena);

private:
    void TakeUnits(const wchar_t* units, size_t count);
    // Makes a line of the units (its end of line included) with the given end; measured holds
    // the line's row records when the scan that cut it laid it out on the grid.
    void MakeLine(const wchar_t* units, size_t length, int eolLength, const std::vector<CRowInfo>* measured = nullptr);

    std::unique_ptr<CDocFormat> format_;
    CTextMeasure* measure_;
    Options options_;
    CLayoutKey key_;
    // The wrap columns when the lines are laid out on the column grid, else 0; the tab size
    // and cell width of the grid; whether the scan may break rows itself (without kinsoku).
    int32_t gridWrap_ = 0;
    int32_t gridTab_ = 1;
    float gridCell_ = 0.0f;
    bool gridBreaks_ = false;
    // The row records of the line being scanned.
    std::vector<CRowInfo> measuredRows_;
    CArena arena_;
    CDocLine* first_ = nullptr;
    CDocLine* last_ = nullptr;
    int32_t lines_ = 0;
    int32_t rows_ = 0;
    bool started_ = false;
    bool finished_ = false;
    bool byteOrderMark_ = false;
    bool nulReplaced_ = false;
    bool nulSeen_ = false;  // the line being read holds a NUL
    // The start of a line that the pieces so far have not ended (a CR at the end of a piece
    // waits here too, since an LF may follow).
    std::vector<wchar_t> pending_;
};
