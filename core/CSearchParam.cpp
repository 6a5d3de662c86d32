#include "core/CSearchParam.h"

#include <cwctype>

#include "core/CDocLine.h"
#include "core/CharClass.h"

namespace {

void CopyCut(wchar_t* to, const wchar_t* from)
{
    int n = 0;
    for (; from && from[n] != L'\0' && n < CSearchParam::kMaxTextLength; ++n) {
        to[n] = from[n];
    }
    to[n] = L'\0';
}

}  // namespace

void CSearchParam::SetPattern(const wchar_t* text)
{
    CopyCut(pattern, text);
}

void CSearchParam::SetReplacement(const wchar_t* text)
{
    CopyCut(replacement, text);
}

int CSearchParam::IsWordBoundary(const CDocLine* line, int column) const
{
    if (wholeWord == 0 || column < 1 || column >= line->VisibleLength()) {
        return 1;
    }
    const int before = GetCharBlock(line->text[static_cast<size_t>(column - 1)]);
    const int at = GetCharBlock(line->text[static_cast<size_t>(column)]);
    return (before == 0 || at == 0 || before != at) ? 1 : 0;
}

wchar_t CSearchParam::FoldUnit(wchar_t unit)
{
    if (unit < 0x80) {
        return (unit >= L'A' && unit <= L'Z') ? static_cast<wchar_t>(unit + (L'a' - L'A')) : unit;
    }
    return static_cast<wchar_t>(std::towlower(unit));
}

void CSearchParam::FoldPattern()
{
    for (wchar_t* unit = pattern; *unit != L'\0'; ++unit) {
        *unit = FoldUnit(*unit);
    }
}

void CSearchParam::Unescape(int which)
{
    wchar_t* text = which == 0 ? pattern : replacement;
    int to = 0;
    for (int from = 0; text[from] != L'\0'; ++from) {
        wchar_t unit = text[from];
        if (unit == L'\\') {
            const wchar_t next = text[from + 1];
            const wchar_t escaped = next == L'n' ? L'\n' : next == L'r' ? L'\r' : next == L't' ? L'\t' : L'\0';
            if (escaped != L'\0') {
                unit = escaped;
                ++from;
            }
        }
        text[to++] = unit;
    }
    text[to] = L'\0';
}
