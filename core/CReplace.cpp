#include "core/CReplace.h"

#include <cwchar>

#include "core/CDocLine.h"

namespace {

constexpr wchar_t kCr = L'\r';
constexpr wchar_t kLf = L'\n';

}  // namespace

void CReplace::Execute(CDocLine* line, UndoKind undoKind)
{
    kind = undoKind;
    if (x1 < 0 || static_cast<size_t>(x1) > line->text.Length()) {
        ThrowStringOutOfRange(kBadReplaceInsertPos);
    }
    // The command keeps what it inserted, so that the undo record holds exactly that text.
    if (std::wcslen(text.c_str()) < text.Length()) {
        BasicString<wchar_t> inserted(text.c_str());
        text.Swap(inserted);
    }
    line->text.Insert(static_cast<size_t>(x1), text);
}

// The end is taken from the inserted text itself (the line breaks in it and the units after
// the last one), not from matching indexes during the walk: the walk steps by whole
// characters, and a character that straddles the end of the insertion (a CR inserted before
// an LF, a selector after an inserted base) would hide the exact index. The walk is only the
// moment at which the range becomes final; it passes the start exactly once per row attempt.
void CReplace::TrackEnd(int32_t index, int32_t, int32_t, int32_t length)
{
    if (x1 < index || x1 >= index + (length > 0 ? length : 1)) {
        return;
    }
    int32_t breaks = 0;
    int32_t afterLastBreak = 0;
    const wchar_t* units = text.c_str();
    for (int32_t k = 0; units[k] != L'\0'; ++k) {
        if (units[k] == kCr || units[k] == kLf) {
            if (units[k] == kCr && units[k + 1] == kLf) {
                ++k;
            }
            ++breaks;
            afterLastBreak = 0;
        } else {
            ++afterLastBreak;
        }
    }
    y2 = y1 + breaks;
    x2 = breaks == 0 ? x1 + afterLastBreak : afterLastBreak;
}
