#include "core/RowBreak.h"

namespace {

// A table holds at most this many characters before its terminator.
constexpr int kTableEntries = 259;

enum class PassEnd { TableEnd, TableFull, Restored };

// One pass: while unitAt(last) is in the table, the row gives up its last character.
template <class UnitAt>
PassEnd RunPass(const wchar_t* table, const std::vector<RowCell>& cells, size_t& last, float& width, UnitAt unitAt)
{
    for (int entry = 0; entry < kTableEntries; ++entry) {
        if (table[entry] == L'\0') {
            return PassEnd::TableEnd;
        }
        if (table[entry] != unitAt(last)) {
            continue;
        }
        width -= cells[last].width;
        if (last == 0 || width <= 0.0f) {
            return PassEnd::Restored;
        }
        --last;
        entry = -1;
    }
    return PassEnd::TableFull;
}

}  // namespace

size_t ApplyKinsoku(const std::vector<RowCell>& cells, size_t last, float& width, const wchar_t* units,
                    const KinsokuTables& tables)
{
    const size_t originalLast = last;
    const float originalWidth = width;
    auto rowEnd = [&](size_t cell) { return units[cells[cell].start]; };
    auto nextRowStart = [&](size_t cell) { return units[cells[cell].start + cells[cell].length]; };

    const PassEnd endPass = RunPass(tables.lineEnd, cells, last, width, rowEnd);
    if (endPass == PassEnd::Restored) {
        width = originalWidth;
        return originalLast;
    }
    // A full line-end table leaves no room for its terminator: the break stands as moved.
    if (endPass == PassEnd::TableFull) {
        return last;
    }
    if (RunPass(tables.lineStart, cells, last, width, nextRowStart) == PassEnd::Restored) {
        width = originalWidth;
        return originalLast;
    }
    return last;
}
