#include "view/MoveGrid.h"

#include <algorithm>

#include "core/CDocLine.h"
#include "core/CharClass.h"

namespace {

bool IsHighSurrogate(wchar_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}

bool IsLowSurrogate(wchar_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

bool IsSelector(wchar_t u)
{
    return u >= 0xFE00 && u <= 0xFE0F;
}

// U+E0100-U+E01EF as a surrogate pair.
bool IsSelectorPair(wchar_t high, wchar_t low)
{
    return high == 0xDB40 && low >= 0xDD00 && low <= 0xDDEF;
}

}  // namespace

int GridColumnsTo(const CDocLine& line, int start, int index, int tabSize, int* reached)
{
    int column = 0;
    int i = start;
    while (i < index) {
        const int length = line.GetCharLen(i);
        if (length <= 0 || i + length > index) {
            break;
        }
        column += line.GetCharWidth(i, tabSize, column);
        i += length;
    }
    *reached = i;
    return column;
}

int GridIndexForColumn(const CDocLine& line, int start, int bound, int target, int tabSize, int* column)
{
    const wchar_t* text = line.text.c_str();
    const int tab = std::max(1, tabSize);
    int c = 0;
    int i = start;
    while (i < bound && c < target) {
        const wchar_t u = text[i];
        int width = 1;
        if (u == L'\t') {
            width = tab - c % tab;
            if (target < c + width) {
                break;
            }
        } else if (IsHighSurrogate(u) && IsLowSurrogate(text[i + 1])) {
            width = IsSelectorPair(u, text[i + 1]) ? 0 : 2;
        } else if (IsSelector(u)) {
            width = 0;
        } else {
            width = IsWideChar(u) ? 2 : 1;
        }
        if (width == 2 && c == target - 1) {
            break;
        }
        c += width;
        i += std::max(1, line.GetCharLen(i));
    }
    *column = c;
    return i;
}
