#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/BasicString.h"

class CD2DContext;
class CEditDoc;
struct ID2D1SolidColorBrush;

// The web addresses ("http://…", "https://…") of the lines a pane showed in its last paint:
// the painters find them line by line, colour them and record where each was painted; the
// pane asks which one lies under the mouse and opens it on a double click.
class CUrlSpans {
public:
    // One address: from its first to its last character, on one line.
    struct Span {
        int32_t startIndex;
        int32_t startLine;
        int32_t endIndex;
        int32_t endLine;
    };
    // Where an address was painted: x (pixels from the start of the display row, without
    // horizontal scroll) and visible row of its first and last painted character; -1 until a
    // painter fills it.
    struct Underline {
        int32_t x1 = -1;
        int32_t row1 = -1;
        int32_t x2 = -1;
        int32_t row2 = -1;
    };

    static constexpr wchar_t kPrefix[] = L"http://";
    static constexpr wchar_t kUrlChars[] = L"/:%#$&?()~.=+-_";

    // Empties both lists and frees their storage; nothing hovered.
    void Clear();
    // The emptying of every paint: the storage stays for the next lines.
    void Reset();

    // Appends the addresses of one line (its text with its line end). Result 0.
    int FindInLine(const BasicString<wchar_t>& text, int line);
    void AddSpan(int startIndex, int endIndex, int line);
    void AddUnderline();

    // Underlines every painted address with the painter's pen or brush of the address colour.
    void DrawGdi(HDC dc, HPEN pen, int scrollColumn, int wrapColumns) const;
    void DrawD2D(CD2DContext& context, int scrollColumn, int wrapColumns, ID2D1SolidColorBrush* brush) const;

    // 1 when the client point (x low, y high 16 bits, signed) lies on a painted address,
    // which becomes the hovered one; unit is the width of one column.
    int HitTest(LPARAM point, int scrollColumn, int visibleColumns, float unit);
    // The text of the hovered address; empty when none.
    std::wstring GetUrl() const;

    // Opens the hovered address with the shell ("open"), after checking once more that it is
    // a web address; 1 when the shell took it, else 0.
    int Open(HWND owner) const;

    // Whether an address text may be handed to the shell: it must still begin with
    // "http://" or "https://" when it is opened.
    static bool IsWebAddress(const std::wstring& url);

    CEditDoc* document = nullptr;
    std::vector<Span> spans;
    std::vector<Underline> underlines;
    int32_t paintCursor = 0;
    int32_t hover = -1;
    uint32_t https = 0;

private:
    // Calls draw(x1, y, x2) for every underline segment, in client pixels.
    template <class Segment>
    void ForEachSegment(int scrollColumn, int wrapColumns, float unit, Segment draw) const;
    // Pixels from the client's left edge to the text area's left edge, less the scroll.
    float TextOrigin(int scrollColumn, float unit) const;
};
