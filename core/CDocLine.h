#pragma once

#include <windows.h>

#include <cstdint>

#include "core/BasicString.h"
#include "core/CList.h"
#include "core/CRowList.h"

class CTextMeasure;

// <windows.h> maps GetCharWidth to the GDI function GetCharWidthW; the member of that name
// must keep its own name in every file, whatever the order of includes.
#undef GetCharWidth

// How a line ends; the sentinel at the end of a document's list stays EOL_UNSET.
enum EolKind : std::int8_t {
    EOL_UNSET = 0,
    EOL_NONE = 1,  // the last line of the document
    EOL_CRLF = 2,
    EOL_LF = 3,
    EOL_CR = 4,
};

// One logical line of a document: its text with the end-of-line characters that ended it,
// and its layout as display rows (filled by the line layout). Positions are UTF-16 indexes
// into text; the character rules here are the ones every caret, layout and painting walk
// uses, so they read only a few units around the position and never allocate.
//
// A document of a large file holds millions of lines, so a line is kept to one slot of the
// line pool (CLinePool): its links, its text, its end of line, and row records that hold one
// row in place.
class CDocLine : public CListItem<CDocLine> {
public:
    // Takes over the source's text (keeping its capacity) and leaves the source empty.
    explicit CDocLine(BasicString<wchar_t>&& source);
    // A line whose text borrows the lent buffer (see BasicString).
    explicit CDocLine(BasicString<wchar_t>::Borrowed lent);
    ~CDocLine();

    static void* operator new(size_t bytes);
    static void operator delete(void* memory, size_t bytes) noexcept;

    // Length of the text without its end-of-line characters.
    int VisibleLength() const
    {
        const int length = static_cast<int>(text.Length()) - eolLength;
        return length > 0 ? length : 0;
    }

    // Units of the character starting at pos: a base (one unit or a surrogate pair) with
    // at most one following FE00-FE0F selector and one following U+E0100-U+E01EF
    // selector; 0 at the end of the text.
    int GetCharLen(int pos) const;
    // As GetCharLen, but CR LF is one character of 2 units and a CR or LF stands alone.
    int GetCharLenEx(int pos) const;
    // Units from the start of the character that ends at pos to pos; 0 at pos 0.
    int GetPrevCharLen(int pos) const;
    // The same for the Direct2D renderer: units from the start of the DirectWrite cluster
    // that holds the unit before pos to pos, measured within 500 units on either side. When
    // the text cannot be measured the character rule of GetPrevCharLen answers.
    int GetPrevClusterLenDWrite(int pos, CTextMeasure& measure) const;
    // The width of the one row of a line whose first DirectWrite layout found that it cannot
    // reach the wrap width, and so left the row unmeasured (see CEditDoc::RowWidth).
    static constexpr float kUnmeasuredWidth = -1.0f;

    // Columns the character at pos takes when it starts at the given column.
    int GetCharWidth(int pos, int tabSize, int column) const;

    // Fields of row record r. A bad r is a layout fault: it is reported, and the last
    // record's value (0 without records) is returned so that the caller can go on.
    int GetRowStart(int r) const;
    int GetRowColumns(int r) const;
    float GetRowWidth(int r) const;

    BasicString<wchar_t> text;
    EolKind eolKind = EOL_UNSET;
    int8_t eolLength = 1;  // 0 for none, 1 for LF or CR, 2 for CR LF
    int32_t rowCount = 1;  // display rows, at least 1 once laid out
    CRowList rows;

private:
    // pos as an index into text; outside 0..length: report 8103.
    size_t CheckedPos(int pos) const;
    const CRowInfo* Record(int r, const wchar_t* report) const;
};
