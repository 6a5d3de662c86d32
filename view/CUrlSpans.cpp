#include "view/CUrlSpans.h"

#include <windowsx.h>

#include <d2d1.h>

#include <cwctype>
#include <new>

#include "core/CD2DContext.h"
#include "core/CEditDoc.h"
#include "core/CSystemCalls.h"
#include "core/MemoryError.h"
#include "view/PaneMetrics.h"
#include "win/CSelectGuard.h"

namespace {

constexpr int kPrefixLength = 7;  // "http://"
constexpr int kSchemeLength = 4;  // "http"

bool IsUrlChar(wchar_t ch)
{
    if (std::iswspace(ch)) {
        return false;
    }
    if (std::iswalnum(ch)) {
        return true;
    }
    for (const wchar_t* p = CUrlSpans::kUrlChars; *p; ++p) {
        if (*p == ch) {
            return true;
        }
    }
    return false;
}

int FindScheme(const wchar_t* text, int length, int from)
{
    for (int i = from; i + kSchemeLength <= length; ++i) {
        if (text[i] == L'h' && text[i + 1] == L't' && text[i + 2] == L't' && text[i + 3] == L'p') {
            return i;
        }
    }
    return -1;
}

}  // namespace

void CUrlSpans::Clear()
{
    std::vector<Span>().swap(spans);
    std::vector<Underline>().swap(underlines);
    hover = -1;
    paintCursor = 0;
    https = 0;
}

void CUrlSpans::Reset()
{
    spans.clear();
    underlines.clear();
    hover = -1;
    paintCursor = 0;
}

int CUrlSpans::FindInLine(const BasicString<wchar_t>& text, int line)
{
    const wchar_t* chars = text.c_str();
    const int length = static_cast<int>(text.Length());
    int pos = 0;
    for (;;) {
        const int s = FindScheme(chars, length, pos);
        if (s < 0) {
            return 0;
        }
        https = (s + kSchemeLength < length && chars[s + kSchemeLength] == L's') ? 1 : 0;
        const int rest = length - s;
        const int secure = static_cast<int>(https);
        if (rest <= kPrefixLength + secure) {
            return 0;
        }
        const int colon = s + kSchemeLength + secure;
        if (chars[colon] != L':' || chars[colon + 1] != L'/' || chars[colon + 2] != L'/') {
            // Searching on from the "http" just found (not from the old position) keeps a
            // line of many false starts linear.
            pos = s + kSchemeLength + secure;
            continue;
        }
        int e = s + kPrefixLength + secure - 1;
        while (e + 1 < length && IsUrlChar(chars[e + 1])) {
            ++e;
        }
        AddSpan(s, e, line);
        AddUnderline();
        pos = e + 1;
        if (length - pos <= kPrefixLength) {
            return 0;
        }
    }
}

void CUrlSpans::AddSpan(int startIndex, int endIndex, int line)
{
    try {
        spans.push_back(Span{startIndex, line, endIndex, line});
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, 2721);
    }
}

void CUrlSpans::AddUnderline()
{
    try {
        underlines.push_back(Underline{});
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, 2722);
    }
}

float CUrlSpans::TextOrigin(int scrollColumn, float unit) const
{
    return static_cast<float>(MarginColumns(document->format) - scrollColumn) * unit;
}

template <class Segment>
void CUrlSpans::ForEachSegment(int scrollColumn, int wrapColumns, float unit, Segment draw) const
{
    const CDocFormat& format = document->format;
    const float origin = TextOrigin(scrollColumn, unit);
    const int rowHeight = format.lineSpacing + format.fontHeight;
    for (const Underline& record : underlines) {
        if (record.x1 < 0 || record.row1 < 0 || record.x2 < 0 || record.row2 < 0) {
            continue;
        }
        for (int r = record.row1; r <= record.row2; ++r) {
            const float left = r == record.row1 ? static_cast<float>(record.x1) : 0.0f;
            const float right = r == record.row2 ? static_cast<float>(record.x2) + unit
                                                 : static_cast<float>(wrapColumns) * unit;
            const int y = rowHeight * r + format.fontHeight + format.rulerHeight + format.rulerGap;
            draw(left + 1.0f + origin, y, right + 1.0f + origin);
        }
    }
}

void CUrlSpans::DrawGdi(HDC dc, HPEN pen, int scrollColumn, int wrapColumns) const
{
    if (underlines.empty() || !document || !pen) {
        return;
    }
    const CSelectGuard selected(dc, pen);
    const float unit = static_cast<float>(document->format.cellWidth);
    ForEachSegment(scrollColumn, wrapColumns, unit, [dc](float x1, int y, float x2) {
        ::MoveToEx(dc, static_cast<int>(x1), y, nullptr);
        ::LineTo(dc, static_cast<int>(x2), y);
    });
}

void CUrlSpans::DrawD2D(CD2DContext& context, int scrollColumn, int wrapColumns, ID2D1SolidColorBrush* brush) const
{
    if (!document || !brush || !context.renderTarget) {
        return;
    }
    ID2D1DCRenderTarget* target = context.renderTarget.get();
    ForEachSegment(scrollColumn, wrapColumns, document->format.charWidth, [target, brush](float x1, int y, float x2) {
        const float fy = static_cast<float>(y);
        target->DrawLine(D2D1::Point2F(x1, fy), D2D1::Point2F(x2, fy), brush, 1.0f, nullptr);
    });
}

int CUrlSpans::HitTest(LPARAM point, int scrollColumn, int visibleColumns, float unit)
{
    if (underlines.empty() || !document) {
        return 0;
    }
    const CDocFormat& format = document->format;
    const int x = GET_X_LPARAM(point);
    const int y = GET_Y_LPARAM(point);
    hover = -1;
    const int textTop = format.rulerGap + format.rulerHeight;
    const int rowHeight = format.lineSpacing + format.fontHeight;
    if (y < textTop || rowHeight <= 0) {
        // The ruler and the gap above the rows hold no address.
        return 0;
    }
    const int r = (y - textTop) / rowHeight;
    const float px = static_cast<float>(x) - TextOrigin(scrollColumn, unit) - 1.0f;
    const float visibleLeft = static_cast<float>(scrollColumn) * unit;
    const float visibleRight = static_cast<float>(scrollColumn + visibleColumns) * unit;
    const int count = static_cast<int>(underlines.size());
    for (int k = 0; k < count; ++k) {
        const Underline& u = underlines[k];
        if (u.row1 > r) {
            break;
        }
        const float x1 = static_cast<float>(u.x1);
        const float x2end = static_cast<float>(u.x2) + unit;
        const bool hit = (u.row1 == r && u.row2 == r && x1 <= px && px <= x2end) ||
                         (u.row1 < r && r < u.row2 && visibleLeft <= px && px <= visibleRight) ||
                         (u.row1 == r && r < u.row2 && px >= x1 && px < visibleRight) ||
                         (u.row1 < r && r == u.row2 && px <= x2end && px > visibleLeft);
        if (hit) {
            hover = k;
            break;
        }
    }
    return hover != -1 ? 1 : 0;
}

std::wstring CUrlSpans::GetUrl() const
{
    if (hover < 0 || hover >= static_cast<int>(spans.size()) || !document) {
        return std::wstring();
    }
    const Span& span = spans[hover];
    const CDocLine* line = document->lines.head;
    for (int y = 0; line && y < span.startLine; ++y) {
        line = line->next;
    }
    if (!line) {
        return std::wstring();
    }
    const size_t length = line->text.Length();
    size_t count = static_cast<size_t>(span.endIndex - span.startIndex + 1);
    const size_t start = static_cast<size_t>(span.startIndex);
    if (start <= length && count > length - start) {
        count = length - start;
    }
    const BasicString<wchar_t> piece = line->text.Substr(start, count);
    return std::wstring(piece.c_str(), piece.Length());
}

bool CUrlSpans::IsWebAddress(const std::wstring& url)
{
    return url.rfind(L"http://", 0) == 0 || url.rfind(L"https://", 0) == 0;
}

int CUrlSpans::Open(HWND owner) const
{
    const std::wstring url = GetUrl();
    // The text under the mouse is read again at the click; whatever it has become, only a
    // web address goes to the shell, never a program or a file.
    if (!IsWebAddress(url)) {
        return 0;
    }
    const HINSTANCE result = CSystemCalls::Get().ShellExecuteW(owner, L"open", url.c_str(), nullptr, nullptr,
                                                               SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32 ? 1 : 0;
}
