#include "core/CDocLine.h"

#include <windows.h>

#include <algorithm>

#include "core/CLinePool.h"
#include "core/CSystemCalls.h"
#include "core/CTextMeasure.h"
#include "core/CharClass.h"

namespace {

constexpr wchar_t kTab = 0x09;
constexpr wchar_t kLf = 0x0A;
constexpr wchar_t kCr = 0x0D;

bool IsHighSurrogate(wchar_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}

bool IsLowSurrogate(wchar_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Variation selectors 1-16.
bool IsSelector(wchar_t u)
{
    return u >= 0xFE00 && u <= 0xFE0F;
}

// Variation selectors 17-256 (U+E0100-U+E01EF) as a surrogate pair at t[0], t[1].
bool IsSelectorPair(const wchar_t* t)
{
    return t[0] == 0xDB40 && t[1] >= 0xDD00 && t[1] <= 0xDDEF;
}

}  // namespace

static_assert(sizeof(CDocLine) <= CLinePool::kSlotBytes, "a line must fit a slot of the line pool");

CDocLine::CDocLine(BasicString<wchar_t>&& source)
{
    text.Swap(source);
}

CDocLine::CDocLine(BasicString<wchar_t>::Borrowed lent) : text(lent) {}

CDocLine::~CDocLine() = default;

void* CDocLine::operator new(size_t bytes)
{
    // Every line takes a whole slot, whatever padding the compiler leaves at its end.
    return CLinePool::Allocate(bytes <= CLinePool::kSlotBytes ? CLinePool::kSlotBytes : bytes);
}

void CDocLine::operator delete(void* memory, size_t bytes) noexcept
{
    CLinePool::Free(memory, bytes <= CLinePool::kSlotBytes ? CLinePool::kSlotBytes : bytes);
}

size_t CDocLine::CheckedPos(int pos) const
{
    if (pos < 0) {
        ThrowStringOutOfRange(kBadReadIndex);
    }
    const auto at = static_cast<size_t>(pos);
    text.CheckIndex(at, kBadReadIndex);
    return at;
}

int CDocLine::GetCharLen(int pos) const
{
    const size_t at = CheckedPos(pos);
    const size_t remaining = text.Length() - at;
    if (remaining == 0) {
        return 0;
    }
    const wchar_t* t = text.c_str() + at;
    // A selector pair with no base before it is a character of its own; stepping into it
    // would put the caret inside a surrogate pair.
    if (remaining >= 2 && IsSelectorPair(t)) {
        return 2;
    }
    size_t units = remaining >= 2 && IsHighSurrogate(t[0]) && IsLowSurrogate(t[1]) ? 2 : 1;
    if (remaining > units && IsSelector(t[units])) {
        ++units;
    }
    if (remaining >= units + 2 && IsSelectorPair(t + units)) {
        units += 2;
    }
    return static_cast<int>(units);
}

int CDocLine::GetCharLenEx(int pos) const
{
    const size_t at = CheckedPos(pos);
    const wchar_t u = text[at];
    if (u == kCr) {
        return text[at + 1] == kLf ? 2 : 1;
    }
    if (u == kLf) {
        return 1;
    }
    return GetCharLen(pos);
}

int CDocLine::GetPrevClusterLenDWrite(int pos, CTextMeasure& measure) const
{
    constexpr size_t kWindow = 500;
    const size_t at = CheckedPos(pos);
    if (at == 0) {
        return 0;
    }
    const size_t start = at > kWindow ? at - kWindow : 0;
    const size_t end = std::min(at + kWindow, text.Length());
    ClusterHit hit;
    if (!measure.Layout(text.c_str() + start, static_cast<uint32_t>(end - start), 96000.0f) ||
        !measure.HitTestTextPosition(static_cast<uint32_t>(at - start - 1), false, nullptr, &hit)) {
        return GetPrevCharLen(pos);
    }
    const size_t clusterStart = start + hit.position;
    return clusterStart < at ? static_cast<int>(at - clusterStart) : 1;
}

int CDocLine::GetPrevCharLen(int pos) const
{
    size_t at = CheckedPos(pos);
    const wchar_t* t = text.c_str();
    int units = 0;
    if (at >= 2 && IsSelectorPair(t + at - 2)) {
        at -= 2;
        units = 2;
    }
    if (at >= 1 && IsSelector(t[at - 1])) {
        --at;
        ++units;
    }
    if (at == 0) {
        // Selectors at the start of the line count by themselves.
        return units;
    }
    if (at >= 2 && IsHighSurrogate(t[at - 2]) && IsLowSurrogate(t[at - 1])) {
        // A selector pair here takes no selectors after it (see GetCharLen): the selectors
        // taken above are a character of their own. Without them the first step would have
        // taken this pair, so units is not 0.
        return IsSelectorPair(t + at - 2) ? units : units + 2;
    }
    return units + 1;
}

int CDocLine::GetCharWidth(int pos, int tabSize, int column) const
{
    const size_t at = CheckedPos(pos);
    const wchar_t u = text[at];
    if (u == kTab) {
        const int stop = tabSize > 0 ? tabSize : 1;
        return stop - column % stop;
    }
    if (IsHighSurrogate(u)) {
        const bool nextVisible = at + 1 < static_cast<size_t>(VisibleLength());
        if (nextVisible && IsLowSurrogate(text[at + 1])) {
            return 2;
        }
    }
    if (IsSelector(u)) {
        return 1;
    }
    return IsWideChar(u) ? 2 : 1;
}

const CRowInfo* CDocLine::Record(int r, const wchar_t* report) const
{
    if (r >= 0 && static_cast<size_t>(r) < rows.size()) {
        return &rows[static_cast<size_t>(r)];
    }
    CSystemCalls::Get().MessageBoxW(nullptr, report, L"タルベルエディタ", MB_OK);
    return rows.empty() ? nullptr : &rows.back();
}

int CDocLine::GetRowStart(int r) const
{
    const CRowInfo* record = Record(r, L"ＰＧエラー：CDocLine::始点位置を求めるが異常=2501");
    return record ? record->start : 0;
}

int CDocLine::GetRowColumns(int r) const
{
    const CRowInfo* record = Record(r, L"ＰＧエラー：CDocLine::文字数を求めるが異常=2502");
    return record ? record->columns : 0;
}

float CDocLine::GetRowWidth(int r) const
{
    const CRowInfo* record = Record(r, L"ＰＧエラー：CDocLine::文字幅を求めるが異常=2503");
    return record ? record->width : 0.0f;
}
