#include "core/CDelete.h"

#include <algorithm>

#include "core/CDocLine.h"

namespace {

// The list's sentinel (its tail) has no next line.
bool IsRealLine(const CDocLine* line)
{
    return line != nullptr && line->next != nullptr;
}

}  // namespace

// The line after a line ended by CR starts with an LF that the deletion takes.
void CDelete::NoteSeparateLf(EolKind previousEnd, const CDocLine* next, size_t taken)
{
    if (previousEnd == EOL_CR && taken > 0 && next->text[0] == L'\n') {
        separateLfs.push_back(static_cast<int32_t>(text.Length()));
    }
}

void CDelete::Execute(CDocLine* line, UndoKind undoKind)
{
    kind = undoKind;
    separateLfs.clear();
    BasicString<wchar_t>& first = line->text;
    if (x1 < 0 || static_cast<size_t>(x1) > first.Length()) {
        ThrowStringOutOfRange(kBadCopyStart);
    }
    const size_t start = static_cast<size_t>(x1);
    if (y1 == y2) {
        const size_t end = std::min(first.Length(), static_cast<size_t>(std::max(x2, x1)));
        BasicString<wchar_t> taken = first.Substr(start, end - start);
        text.Swap(taken);
        first.Delete(start, end - start);
        return;
    }
    text = first.Substr(start, first.Length() - start);
    first.Delete(start, first.Length() - start);
    // Lines strictly between y1 and y2 give their whole text; the sentinel is never touched.
    CDocLine* between = line->next;
    EolKind previousEnd = line->eolKind;
    for (int32_t y = y1 + 1; y < y2 && IsRealLine(between); ++y) {
        NoteSeparateLf(previousEnd, between, between->text.Length());
        previousEnd = between->eolKind;
        text.Append(between->text);
        between->text.Delete(0, between->text.Length());
        between->eolKind = EOL_NONE;
        between->eolLength = 0;
        between = between->next;
    }
    if (IsRealLine(between)) {
        BasicString<wchar_t>& last = between->text;
        const size_t head = std::min(last.Length(), static_cast<size_t>(std::max(x2, 0)));
        NoteSeparateLf(previousEnd, between, head);
        text.Append(last.Substr(0, head));
        last.Delete(0, head);
    }
}
