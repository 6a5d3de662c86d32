#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

class CDocFormat;

// Everything the first layout of a line depends on besides its text: the measurement (column
// grid or DirectWrite and its font), the wrap width, the tab stop and the line-breaking rules.
// Lines laid out under equal keys have the rows they would get if laid out again, so a
// document lays all its lines out again only when its key changes.
struct CLayoutKey {
    bool directWrite = false;
    int32_t wrapColumns = 0;
    int32_t tabWidth = 0;
    int32_t cellWidth = 0;
    float charWidth = 0.0f;
    int32_t kinsoku = 0;
    std::wstring kinsokuLineEnd;    // only with kinsoku
    std::wstring kinsokuLineStart;  // only with kinsoku
    // The font of the DirectWrite measurement (only with directWrite).
    std::wstring faceName;
    LONG fontHeight = 0;
    LONG fontWeight = 0;
    BYTE fontItalic = 0;
    int32_t lineSpacing = 0;

    static CLayoutKey Of(const CDocFormat& format, bool directWrite);

    bool operator==(const CLayoutKey& other) const = default;
};
