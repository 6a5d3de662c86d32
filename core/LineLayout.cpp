#include "core/LineLayout.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "core/CCommand.h"
#include "core/CDocFormat.h"
#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "core/CEditWndLink.h"
#include "core/CTextMeasure.h"
#include "core/CharClass.h"
#include "core/MemoryError.h"
#include "core/RowBreak.h"

namespace {

constexpr wchar_t kTab = L'\t';
constexpr wchar_t kCr = L'\r';
constexpr wchar_t kLf = L'\n';

constexpr MemoryErrorCode kAddRowGdiMemory = 2516;
constexpr MemoryErrorCode kAddRowDWriteMemory = 2517;
constexpr MemoryErrorCode kSplitMemory = 9999;

bool IsLineBreak(wchar_t u)
{
    return u == kCr || u == kLf;
}

void AddRow(CDocLine* line, int32_t start, int32_t columns, float width, MemoryErrorCode code)
{
    try {
        line->rows.push_back(CRowInfo{start, columns, width});
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, code);
    }
}

// A row measured in DirectWrite units; its columns count whole character widths.
void AddDWriteRow(CDocLine* line, int32_t start, float width, float charWidth)
{
    AddRow(line, start, static_cast<int32_t>(width / charWidth), width, kAddRowDWriteMemory);
}

void StartRows(CDocLine* line, MemoryErrorCode code)
{
    line->rows.clear();
    AddRow(line, 0, 0, 0.0f, code);
}

KinsokuTables TablesOf(const CDocFormat& format)
{
    return KinsokuTables{format.kinsokuLineEnd, format.kinsokuLineStart};
}

// The cells of the row being filled; one buffer for every walk (the layout runs on the
// user-interface thread only), so laying out a line allocates nothing once it has grown.
std::vector<RowCell>& RowCells()
{
    static std::vector<RowCell> cells;
    cells.clear();
    return cells;
}

// Ends the row after its last cell, or earlier when kinsoku moves the break back; returns
// the index at which the next row starts.
int32_t BreakRow(std::vector<RowCell>& cells, float width, const wchar_t* units, const KinsokuTables* kinsoku,
                 float& rowWidth)
{
    size_t last = cells.size() - 1;
    if (kinsoku) {
        last = ApplyKinsoku(cells, last, width, units, *kinsoku);
    }
    rowWidth = width;
    const int32_t next = cells[last].start + cells[last].length;
    cells.clear();
    return next;
}

// The columns of a line made only of characters of one unit each (no TAB, surrogate or
// variation selector) when they fit one row: then the walk below would end with one row of
// these columns. -1 when the line needs the walk. Most lines of most files are such lines, so
// they are measured here with one look at each unit.
// end becomes the index of the unit that ends the line's walk.
int32_t OneRowColumns(const wchar_t* units, int32_t wrap, int32_t& end)
{
    int32_t columns = 0;
    for (const wchar_t* u = units;; ++u) {
        const wchar_t unit = *u;
        const int32_t width = LoneUnitColumns(unit);
        if (width == 0) {
            if (unit == L'\0' || IsLineBreak(unit)) {
                end = static_cast<int32_t>(u - units);
                return columns < wrap ? columns : -1;
            }
            return -1;
        }
        columns += width;
        if (columns >= wrap) {
            return -1;
        }
    }
}

// The row records of the line being laid out on the grid; one buffer for every walk, so that
// a line of many rows gets its records in one block of the exact size.
std::vector<CRowInfo>& RowRecords()
{
    static std::vector<CRowInfo> records;
    records.clear();
    try {
        records.push_back(CRowInfo{});
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, kAddRowGdiMemory);
    }
    return records;
}

// Gives the line the records: in a block of the arena when there is one (a document read
// whole), else of the heap.
void SetRows(CDocLine* line, const std::vector<CRowInfo>& records, CArena* arena)
{
    try {
        if (arena) {
            line->rows.Assign(records.data(), records.size(), *arena);
        } else {
            line->rows = records;
        }
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, kAddRowGdiMemory);
    }
    line->rowCount = static_cast<int32_t>(records.size()) - 1;
}

// Units and columns of the character at i on the grid, as CDocLine::GetCharLen and
// GetCharWidth give them. A unit that is no surrogate, followed by none of the selectors that
// would join it, is a character of its own, and such units make nearly every line; they are
// measured here without the line's checked reads.
struct GridChar {
    int32_t length;
    int32_t width;
};

GridChar GridCharAt(const CDocLine* line, const wchar_t* units, int32_t i, int32_t tabSize, int32_t column)
{
    const wchar_t u = units[i];
    const wchar_t next = units[i + 1];  // the NUL after the text at the latest
    const bool alone = (u < 0xD800 || u > 0xDFFF) && (next < 0xD800 || next > 0xDBFF) &&
                       (next < 0xFE00 || next > 0xFE0F);
    if (!alone) {
        return GridChar{std::max(line->GetCharLen(i), 1), line->GetCharWidth(i, tabSize, column)};
    }
    if (u == kTab) {
        return GridChar{1, tabSize - column % tabSize};
    }
    const bool selector = u >= 0xFE00 && u <= 0xFE0F;
    return GridChar{1, selector ? 1 : 1 + IsWideChar(u)};
}

// The first layout on the column grid, counting columns. A TAB may carry a row past the
// wrap width (its columns are recorded as counted); a two-column character that does not
// fit goes to the next row, unless the row is empty (a character wider than a whole row
// then stays, so that every row holds at least one character). Without kinsoku a row always
// ends after its last character, so the walk keeps no cells.
void LayoutGrid(const CDocFormat& format, CDocLine* line, int32_t wrapColumns, bool kinsoku, CArena* arena)
{
    const int32_t wrap = std::max(wrapColumns, 1);
    const int32_t tabSize = std::max(format.tabWidth, 1);
    const float cell = static_cast<float>(format.cellWidth);
    const KinsokuTables tables = TablesOf(format);
    const KinsokuTables* rules = kinsoku ? &tables : nullptr;
    const wchar_t* units = line->text.c_str();

    int32_t end = 0;
    const int32_t oneRow = OneRowColumns(units, wrap, end);
    if (oneRow >= 0) {
        StartRows(line, kAddRowGdiMemory);
        AddRow(line, end + 1, oneRow, cell * static_cast<float>(oneRow), kAddRowGdiMemory);
        line->rowCount = 1;
        return;
    }
    std::vector<CRowInfo>& records = RowRecords();
    auto addRow = [&](int32_t start, int32_t columns) {
        try {
            records.push_back(CRowInfo{start, columns, cell * static_cast<float>(columns)});
        } catch (const std::bad_alloc&) {
            FatalMemoryError(nullptr, kAddRowGdiMemory);
        }
    };
    int32_t columns = 0;
    int32_t i = 0;
    if (!rules) {
        for (;;) {
            const wchar_t u = units[i];
            if (u == L'\0' || IsLineBreak(u)) {
                addRow(i + 1, columns);
                break;
            }
            const GridChar c = GridCharAt(line, units, i, tabSize, columns);
            if (u != kTab && columns + c.width > wrap && columns > 0) {
                addRow(i, columns);  // before the character, which is measured again on the next row
                columns = 0;
                continue;
            }
            columns += c.width;
            i += c.length;
            if (columns >= wrap) {
                addRow(i, columns);
                columns = 0;
            }
        }
        SetRows(line, records, arena);
        return;
    }
    std::vector<RowCell>& cells = RowCells();
    auto closeRow = [&] {
        float rowWidth = 0.0f;
        i = BreakRow(cells, static_cast<float>(columns), units, rules, rowWidth);
        addRow(i, static_cast<int32_t>(rowWidth));
        columns = 0;
    };
    for (;;) {
        const wchar_t u = units[i];
        if (u == L'\0' || IsLineBreak(u)) {
            addRow(i + 1, columns);
            break;
        }
        const GridChar c = GridCharAt(line, units, i, tabSize, columns);
        if (u != kTab && columns + c.width > wrap && !cells.empty()) {
            closeRow();  // before the character, which is measured again on the next row
            continue;
        }
        columns += c.width;
        cells.push_back(RowCell{i, c.length, static_cast<float>(c.width)});
        if (columns >= wrap) {
            closeRow();
            continue;
        }
        i += c.length;
    }
    SetRows(line, records, arena);
}

// Makes the panes' pointers to a line that has just been split point at its first piece.
void FollowSplit(CEditWndLink* window, CDocLine* line)
{
    if (window) {
        window->MovePaneLines(line, line->prev);
    }
}

// The line keeps only its last piece (with its own end of line).
void DropLineHead(CDocLine* line, int32_t offset)
{
    if (offset < 0 || static_cast<size_t>(offset) > line->text.Length()) {
        ThrowStringOutOfRange(kBadCopyStart);
    }
    line->text.Delete(0, static_cast<size_t>(offset));
}

// The grid relayout, in pixels (cell width x columns), which also splits the line at the
// line breaks the change brought into it. Stepping never passes the end of the walked text
// (the line's own end of line is not walked), so a CR inserted before the line's own LF
// ends a line of its own instead of taking that LF with it.
class GridRelayout {
public:
    GridRelayout(const CLayoutRef& ref, CCommand& command, CDocLine* line, CEditWndLink* window)
        : ref_(ref), command_(command), line_(line), window_(window), tables_(TablesOf(*ref.format))
    {
        const CDocFormat& format = *ref.format;
        cell_ = std::max(format.cellWidth, 1);
        tabSize_ = std::max(format.tabWidth, 1);
        maxWidth_ = std::max(format.wrapColumns, 1) * cell_;
        rules_ = format.kinsoku ? &tables_ : nullptr;
    }

    int32_t Run()
    {
        const int32_t end = static_cast<int32_t>(line_->text.Length()) - line_->eolLength;
        int32_t lineNumber = command_.y1;
        int32_t rowsBefore = line_->rowCount;
        int32_t change = 0;
        int32_t splitOffset = 0;
        int32_t x = 0;
        StartRows(line_, kAddRowDWriteMemory);
        std::vector<RowCell>& cells = RowCells();
        int32_t i = 0;
        for (;;) {
            const wchar_t* units = line_->text.c_str();
            const int32_t p = i - splitOffset;
            const int32_t length = i < end ? std::clamp(line_->GetCharLenEx(i), 1, end - i) : 1;
            command_.TrackEnd(i, p, lineNumber, length);
            if (i >= end) {
                AddGridRow(p + 1, x);
                line_->rowCount = static_cast<int32_t>(line_->rows.size()) - 1;
                change += line_->rowCount - rowsBefore;
                break;
            }
            const wchar_t u = units[i];
            if (IsLineBreak(u)) {
                AddGridRow(p + 1, x);
                CDocLine* piece = SplitLineAtEol(ref_, line_, p, i, splitOffset);
                splitOffset += p + length;
                FollowSplit(window_, line_);
                piece->rowCount = static_cast<int32_t>(piece->rows.size()) - 1;
                change += piece->rowCount - rowsBefore;
                rowsBefore = 1;
                StartRows(line_, kAddRowDWriteMemory);
                cells.clear();
                x = 0;
                ++lineNumber;
                i += length;
                continue;
            }
            int32_t width = 0;
            if (u == kTab) {
                const int32_t stop = cell_ * tabSize_;
                width = std::min((x / stop + 1) * stop, maxWidth_) - x;
            } else {
                width = cell_ * line_->GetCharWidth(i, tabSize_, x / cell_);
            }
            if (x + width > maxWidth_ && !cells.empty()) {
                i = splitOffset + CloseRow(cells, x, units + splitOffset);
                x = 0;
                continue;
            }
            x += width;
            cells.push_back(RowCell{p, length, static_cast<float>(width)});
            if (x >= maxWidth_) {
                i = splitOffset + CloseRow(cells, x, units + splitOffset);
                x = 0;
                continue;
            }
            i += length;
        }
        ref_.doc->rowsTotal += change;
        DropLineHead(line_, splitOffset);
        return change;
    }

private:
    // Columns are counted by the cell width, so they agree with the first layout whatever
    // the font height.
    void AddGridRow(int32_t start, int32_t width)
    {
        AddRow(line_, start, width / cell_, static_cast<float>(width), kAddRowDWriteMemory);
    }

    int32_t CloseRow(std::vector<RowCell>& cells, int32_t width, const wchar_t* pieceUnits)
    {
        float rowWidth = 0.0f;
        const int32_t next = BreakRow(cells, static_cast<float>(width), pieceUnits, rules_, rowWidth);
        AddGridRow(next, static_cast<int32_t>(rowWidth));
        return next;
    }

    const CLayoutRef& ref_;
    CCommand& command_;
    CDocLine* line_;
    CEditWndLink* window_;
    KinsokuTables tables_;
    const KinsokuTables* rules_ = nullptr;
    int32_t cell_ = 1;
    int32_t tabSize_ = 1;
    int32_t maxWidth_ = 1;
};

// Where a walk with DirectWrite stands in its current text layout: the layout covers
// [start, start + length) of the walked text, and is renewed when the walk leaves it or,
// after a row break, comes near its end.
class DWriteWindow {
public:
    DWriteWindow(CTextMeasure& measure, const wchar_t* units, float maxWidth, int32_t wrapColumns)
        : measure_(measure), units_(units), maxWidth_(maxWidth), wrapColumns_(wrapColumns)
    {
    }

    // A layout from index i over at most kMaxLayoutUnits units up to `limit` (the walk's end,
    // counted with one unit after it as the text layout of a row ends with its terminator).
    void Renew(int32_t i, int32_t limit)
    {
        left_ = std::max(limit - i + 1, 1);
        start_ = i;
        length_ = std::min(left_, kMaxLayoutUnits);
        valid_ = measure_.Layout(units_ + i, static_cast<uint32_t>(length_), maxWidth_);
    }

    // After a row break at index i: one layout serves many rows of a long line, and is made
    // anew when the walk has come within min(wrap columns x 10, what was left) of its end.
    void AfterBreak(int32_t i, int32_t limit)
    {
        const int32_t margin = std::min(wrapColumns_ * 10, left_);
        if (!Holds(i) || start_ + length_ - i <= margin) {
            Renew(i, limit);
        }
    }

    // The cluster at index i: its units and advance. Without a usable layout a character
    // of the grid rules stands in, so a failing measurement can never stall the walk.
    void Cluster(int32_t i, int32_t limit, const CDocLine& line, int32_t gridWidth, float charWidth, int32_t& length,
                 float& width)
    {
        // A run of clusters (zero-width ones too) that reaches the end of the layout makes a
        // new one instead of asking past its end.
        if (!Holds(i)) {
            Renew(i, limit);
        }
        ClusterHit hit;
        if (valid_ && measure_.HitTestTextPosition(static_cast<uint32_t>(i - start_), false, nullptr, &hit)) {
            length = std::max<int32_t>(static_cast<int32_t>(hit.length), 1);
            width = hit.width;
        } else {
            length = std::max(line.GetCharLen(i), 1);
            width = charWidth * static_cast<float>(gridWidth);
        }
        // A cluster never reaches into the layout's end, the walk's end or a line break.
        length = std::min(length, std::max(start_ + length_ - i, 1));
        length = std::min(length, std::max(limit - i, 1));
        for (int32_t k = 1; k < length; ++k) {
            if (IsLineBreak(units_[i + k])) {
                length = k;
                break;
            }
        }
    }

private:
    static constexpr int32_t kMaxLayoutUnits = 10000;

    bool Holds(int32_t i) const { return length_ > 0 && i >= start_ && i < start_ + length_; }

    CTextMeasure& measure_;
    const wchar_t* units_;
    float maxWidth_;
    int32_t wrapColumns_;
    int32_t start_ = 0;
    int32_t length_ = 0;
    int32_t left_ = 0;
    bool valid_ = false;
};

// The first layout with DirectWrite. The end of the line gets a row of its own when less
// than one character width is left on the last row.
void LayoutDWrite(const CDocFormat& format, CDocLine* line, int32_t wrapColumns, CTextMeasure& measure, bool kinsoku)
{
    const int32_t wrap = std::max(wrapColumns, 1);
    const float charWidth = format.charWidth > 0.0f ? format.charWidth : 1.0f;
    const float maxWidth = static_cast<float>(wrap) * charWidth;
    const float tabStop = static_cast<float>(std::max(format.tabWidth, 1)) * charWidth;
    const KinsokuTables tables = TablesOf(format);
    const KinsokuTables* rules = kinsoku ? &tables : nullptr;
    const wchar_t* units = line->text.c_str();
    const int32_t length = static_cast<int32_t>(line->text.Length());

    StartRows(line, kAddRowDWriteMemory);
    std::vector<RowCell>& cells = RowCells();
    DWriteWindow window(measure, units, maxWidth, wrap);
    window.Renew(0, length);
    float x = 0.0f;
    int32_t i = 0;
    auto closeRow = [&](float width) {
        float rowWidth = 0.0f;
        i = BreakRow(cells, width, units, rules, rowWidth);
        AddDWriteRow(line, i, rowWidth, charWidth);
        x = 0.0f;
        window.AfterBreak(i, length);
    };
    for (;;) {
        const wchar_t u = units[i];
        if (u == L'\0' || IsLineBreak(u)) {
            if (x + charWidth > maxWidth) {
                AddDWriteRow(line, i, x, charWidth);
                x = 0.0f;
            }
            AddDWriteRow(line, i + 1, x, charWidth);
            break;
        }
        int32_t clusterLength = 1;
        float width = 0.0f;
        window.Cluster(i, length, *line, line->GetCharWidth(i, 1, 0), charWidth, clusterLength, width);
        if (u == kTab) {
            width = (std::floor(x / tabStop) + 1.0f) * tabStop - x;
            x += width;
            cells.push_back(RowCell{i, clusterLength, width});
            if (x >= maxWidth) {
                closeRow(x);
                continue;
            }
        } else {
            if (x + width > maxWidth && !cells.empty() && width < maxWidth) {
                closeRow(x);
                continue;
            }
            x += width;
            cells.push_back(RowCell{i, clusterLength, width});
            if (x >= maxWidth) {
                closeRow(x);
                continue;
            }
        }
        i += clusterLength;
    }
    line->rowCount = static_cast<int32_t>(line->rows.size()) - 1;
    line->rows.shrink_to_fit();
}

// A first layout with DirectWrite of a line that cannot reach the wrap width, known from its
// characters' own advances: one row, left unmeasured until its width is asked for (a text
// layout per line costs a document switched to DirectWrite or opened with it far more than
// the rest of its layout). False, with nothing changed, when the line may reach the width.
bool LayoutOneRowUnmeasured(const CDocFormat& format, CDocLine* line, CTextMeasure& measure)
{
    const int32_t wrap = std::max(format.wrapColumns, 1);
    const float charWidth = format.charWidth > 0.0f ? format.charWidth : 1.0f;
    const float maxWidth = static_cast<float>(wrap) * charWidth;
    const float tabStop = static_cast<float>(std::max(format.tabWidth, 1)) * charWidth;
    const wchar_t* units = line->text.c_str();
    const int32_t length = static_cast<int32_t>(line->text.Length());
    int32_t end = 0;
    while (end < length && units[end] != L'\0' && !IsLineBreak(units[end])) {
        ++end;
    }
    // The measured walk gives the end of the line a row of its own when less than one
    // character width is left after the text.
    if (!measure.FitsWithin(units, static_cast<uint32_t>(end), tabStop, maxWidth - charWidth)) {
        return false;
    }
    StartRows(line, kAddRowDWriteMemory);
    AddRow(line, end + 1, 0, CDocLine::kUnmeasuredWidth, kAddRowDWriteMemory);
    line->rowCount = 1;
    line->rows.shrink_to_fit();
    return true;
}

// The DirectWrite relayout; it differs from the grid relayout in its measurement and in
// giving an embedded line break a row of its own when less than one character width is left.
int32_t RelayoutDWrite(const CLayoutRef& ref, CCommand& command, CDocLine* line, CEditWndLink* editWindow,
                       CTextMeasure& measure)
{
    const CDocFormat& format = *ref.format;
    const int32_t wrap = std::max(format.wrapColumns, 1);
    const float charWidth = format.charWidth > 0.0f ? format.charWidth : 1.0f;
    const float maxWidth = static_cast<float>(wrap) * charWidth;
    const float tabStop = static_cast<float>(std::max(format.tabWidth, 1)) * charWidth;
    const KinsokuTables tables = TablesOf(format);
    const KinsokuTables* rules = format.kinsoku ? &tables : nullptr;
    const wchar_t* units = line->text.c_str();
    const int32_t end = static_cast<int32_t>(line->text.Length()) - line->eolLength;

    int32_t lineNumber = command.y1;
    int32_t rowsBefore = line->rowCount;
    int32_t change = 0;
    int32_t splitOffset = 0;
    StartRows(line, kAddRowDWriteMemory);
    std::vector<RowCell>& cells = RowCells();
    DWriteWindow window(measure, units, maxWidth, wrap);
    window.Renew(0, end);
    float x = 0.0f;
    int32_t i = 0;
    auto closeRow = [&](float width) {
        float rowWidth = 0.0f;
        i = splitOffset + BreakRow(cells, width, units + splitOffset, rules, rowWidth);
        AddDWriteRow(line, i - splitOffset, rowWidth, charWidth);
        x = 0.0f;
        window.AfterBreak(i, end);
    };
    for (;;) {
        const int32_t p = i - splitOffset;
        if (i >= end) {
            command.TrackEnd(i, p, lineNumber, 1);
            AddDWriteRow(line, p + 1, x, charWidth);
            line->rowCount = static_cast<int32_t>(line->rows.size()) - 1;
            change += line->rowCount - rowsBefore;
            break;
        }
        const wchar_t u = units[i];
        if (IsLineBreak(u)) {
            const int32_t breakLength = (u == kCr && i + 1 < end && units[i + 1] == kLf) ? 2 : 1;
            command.TrackEnd(i, p, lineNumber, breakLength);
            if (x + charWidth > maxWidth) {
                AddDWriteRow(line, p, x, charWidth);
                x = 0.0f;
            }
            AddDWriteRow(line, p + 1, x, charWidth);
            CDocLine* piece = SplitLineAtEol(ref, line, p, i, splitOffset);
            splitOffset += p + breakLength;
            FollowSplit(editWindow, line);
            piece->rowCount = static_cast<int32_t>(piece->rows.size()) - 1;
            change += piece->rowCount - rowsBefore;
            rowsBefore = 1;
            StartRows(line, kAddRowDWriteMemory);
            cells.clear();
            x = 0.0f;
            ++lineNumber;
            i += breakLength;
            window.Renew(i, end);
            continue;
        }
        int32_t clusterLength = 1;
        float width = 0.0f;
        window.Cluster(i, end, *line, line->GetCharWidth(i, 1, 0), charWidth, clusterLength, width);
        command.TrackEnd(i, p, lineNumber, clusterLength);
        if (u == kTab) {
            width = std::min((std::floor(x / tabStop) + 1.0f) * tabStop, maxWidth) - x;
            x += width;
            cells.push_back(RowCell{p, clusterLength, width});
            if (x >= maxWidth) {
                closeRow(x);
                continue;
            }
        } else {
            if (x + width > maxWidth && !cells.empty() && width < maxWidth) {
                closeRow(x);
                continue;
            }
            x += width;
            cells.push_back(RowCell{p, clusterLength, width});
            if (x >= maxWidth) {
                closeRow(x);
                continue;
            }
        }
        i += clusterLength;
    }
    ref.doc->rowsTotal += change;
    DropLineHead(line, splitOffset);
    return change;
}

}  // namespace

void LayoutLineGdi(const CLayoutRef& ref, CDocLine* line, int32_t wrapColumns)
{
    const int32_t oldRows = line->rowCount;
    LayoutGrid(*ref.format, line, wrapColumns, false, nullptr);
    ref.doc->rowsTotal += line->rowCount - oldRows;
}

void LayoutLineGdiKinsoku(const CLayoutRef& ref, CDocLine* line, int32_t wrapColumns)
{
    const int32_t oldRows = line->rowCount;
    LayoutGrid(*ref.format, line, wrapColumns, true, nullptr);
    ref.doc->rowsTotal += line->rowCount - oldRows;
}

void LayoutLineDWrite(const CLayoutRef& ref, CDocLine* line, int32_t wrapColumns, CTextMeasure& measure)
{
    const int32_t oldRows = line->rowCount;
    LayoutDWrite(*ref.format, line, wrapColumns, measure, false);
    ref.doc->rowsTotal += line->rowCount - oldRows;
}

void LayoutLineDWriteKinsoku(const CLayoutRef& ref, CDocLine* line, int32_t wrapColumns, CTextMeasure& measure)
{
    const int32_t oldRows = line->rowCount;
    LayoutDWrite(*ref.format, line, wrapColumns, measure, true);
    ref.doc->rowsTotal += line->rowCount - oldRows;
}

void LayoutLineMeasured(CDocLine* line, const std::vector<CRowInfo>& records, CArena* arena)
{
    SetRows(line, records, arena);
}

void LayoutLineFirst(const CDocFormat& format, CDocLine* line, CTextMeasure* measure, CArena* arena)
{
    if (format.renderer == 0 && measure) {
        if (!LayoutOneRowUnmeasured(format, line, *measure)) {
            LayoutDWrite(format, line, format.wrapColumns, *measure, format.kinsoku != 0);
        }
        if (arena) {
            line->rows.MoveInto(*arena);
        }
    } else {
        LayoutGrid(format, line, format.wrapColumns, format.kinsoku != 0, arena);
    }
}

int32_t RelayoutLineDWrite(const CLayoutRef& ref, CCommand& command, CDocLine* line, CEditWndLink* window,
                           CTextMeasure& measure)
{
    return RelayoutDWrite(ref, command, line, window, measure);
}

int32_t RelayoutLineGdi(const CLayoutRef& ref, CCommand& command, CDocLine* line, CEditWndLink* window)
{
    return GridRelayout(ref, command, line, window).Run();
}

int32_t RelayoutLine(const CLayoutRef& ref, CCommand& command, CDocLine* line, CEditWndLink* window,
                     CTextMeasure* measure)
{
    if (ref.format->renderer == 0 && measure) {
        return RelayoutLineDWrite(ref, command, line, window, *measure);
    }
    return RelayoutLineGdi(ref, command, line, window);
}

namespace {

// The change that RelayoutChangedLine lays out was made and recorded by its caller; the walk
// only needs a command to report to.
class MadeChange : public CCommand {
public:
    void Execute(CDocLine*, UndoKind) override {}
};

// The columns of the line's visible text when it holds only characters of one unit each
// that the grid walk would put in one row at the wrap width; -1 when it needs the walk.
int32_t SingleRowColumns(const CDocLine& line, int32_t wrapColumns, int32_t tabSize)
{
    const wchar_t* units = line.text.c_str();
    const int32_t end = line.VisibleLength();
    int32_t columns = 0;
    for (int32_t i = 0; i < end; ++i) {
        const wchar_t u = units[i];
        if (u >= 0x20 && u < 0x7F) {
            ++columns;
        } else if (u == kTab) {
            columns += tabSize - columns % tabSize;
        } else if (IsLineBreak(u) || (u >= 0xD800 && u <= 0xDFFF) || (u >= 0xFE00 && u <= 0xFE0F)) {
            return -1;
        } else {
            columns += IsWideChar(u) ? 2 : 1;
        }
        // A row filled to the wrap width is closed, and the line's end starts a row of its own.
        if (columns >= wrapColumns) {
            return -1;
        }
    }
    return columns;
}

}  // namespace

int32_t RelayoutChangedLine(const CLayoutRef& ref, CDocLine* line, int32_t lineNumber, CEditWndLink* window,
                            CTextMeasure* measure)
{
    const CDocFormat& format = *ref.format;
    const bool grid = format.renderer != 0 || !measure;
    const int32_t columns = grid
                                ? SingleRowColumns(*line, std::max(format.wrapColumns, 1), std::max(format.tabWidth, 1))
                                : -1;
    if (columns < 0) {
        MadeChange change;
        change.y1 = lineNumber;
        return RelayoutLine(ref, change, line, window, measure);
    }
    const int32_t cell = std::max(format.cellWidth, 1);
    const int32_t change = 1 - line->rowCount;
    StartRows(line, kAddRowGdiMemory);
    AddRow(line, line->VisibleLength() + 1, columns, static_cast<float>(columns * cell), kAddRowGdiMemory);
    line->rowCount = 1;
    ref.doc->rowsTotal += change;
    return change;
}

CDocLine* SplitLineAtEol(const CLayoutRef& ref, CDocLine* line, int32_t p, int32_t i, int32_t splitOffset)
{
    const BasicString<wchar_t>& text = line->text;
    const int32_t end = static_cast<int32_t>(text.Length()) - line->eolLength;
    const wchar_t u = text.At(static_cast<size_t>(i));
    EolKind kind = EOL_UNSET;
    int32_t eolLength = 1;
    if (u == kCr && i + 1 < end && text[static_cast<size_t>(i) + 1] == kLf) {
        kind = EOL_CRLF;
        eolLength = 2;
    } else if (u == kCr) {
        kind = EOL_CR;
    } else if (u == kLf) {
        kind = EOL_LF;
    } else {
        return nullptr;
    }
    CDocLine* piece = nullptr;
    try {
        BasicString<wchar_t> pieceText = text.Substr(static_cast<size_t>(splitOffset),
                                                     static_cast<size_t>(p + eolLength));
        piece = new CDocLine(std::move(pieceText));
        piece->rows = line->rows;
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, kSplitMemory);
    }
    piece->eolKind = kind;
    piece->eolLength = eolLength;
    piece->rowCount = static_cast<int32_t>(piece->rows.size()) - 1;

    CEditDoc& doc = *ref.doc;
    piece->next = line;
    piece->prev = line->prev;
    if (line->prev) {
        line->prev->next = piece;
    } else {
        doc.lines.head = piece;
    }
    line->prev = piece;
    line->rowCount = 1;
    doc.linesTotal += 1;
    doc.rowsTotal += 1;
    return piece;
}

void JoinNextLine(const CLayoutRef& ref, CDocLine* line, CEditWndLink* window)
{
    CDocLine* next = line->next;
    if (!next || !next->next) {
        return;  // the sentinel is never joined
    }
    if (window) {
        window->MovePaneLines(next, line);
    }
    line->text.Append(next->text.c_str());
    line->eolKind = next->eolKind;
    line->eolLength = next->eolLength;
    CEditDoc& doc = *ref.doc;
    doc.linesTotal -= 1;
    doc.rowsTotal -= next->rowCount;
    doc.lines.Unlink(next);
    delete next;
}
