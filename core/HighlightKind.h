#pragma once

// The kind of a character and the state of the highlight scanner:
// 0 plain text; 1, 3, 5 inside block comment 1 to 3 (2, 4, 6 their closing words, never a
// state); 7 to 9 line comments; 10 to 12 strings; 13 HTML tag (14 its closing word);
// 15 HTML attribute; 16 the word ending an attribute and its tag (a state for one
// character); 17, 19 HTML strings and 18, 20 strings nested in them; 21 to 25 reserved
// words; a string kind + 1000 inside an escape of that string.
using HighlightKind = int;

namespace highlight_kind {
constexpr HighlightKind kText = 0;
constexpr HighlightKind kBlockComment1 = 1;
constexpr HighlightKind kBlockComment2 = 3;
constexpr HighlightKind kBlockComment3 = 5;
constexpr HighlightKind kLineCommentFirst = 7;
constexpr HighlightKind kLineCommentLast = 9;
constexpr HighlightKind kStringFirst = 10;
constexpr HighlightKind kStringLast = 12;
constexpr HighlightKind kTag = 13;
constexpr HighlightKind kAttribute = 15;
constexpr HighlightKind kAttributeEnd = 16;
constexpr HighlightKind kHtmlStringFirst = 17;
constexpr HighlightKind kHtmlStringLast = 20;
constexpr HighlightKind kReservedFirst = 21;
constexpr HighlightKind kReservedLast = 25;
constexpr HighlightKind kEscapeOffset = 1000;
constexpr HighlightKind kLastTableKind = 25;

inline bool IsBlockComment(HighlightKind kind)
{
    return kind == kBlockComment1 || kind == kBlockComment2 || kind == kBlockComment3;
}

inline bool IsLineComment(HighlightKind kind)
{
    return kind >= kLineCommentFirst && kind <= kLineCommentLast;
}
}  // namespace highlight_kind

// One row of the kind table: in which state a word of the kind may open it, the kind that
// closes it (-1: a reserved word, ending after its own length; 0: nothing closes it) and the
// state after it closes.
struct HighlightKindRow {
    HighlightKind mayOpenIn;
    HighlightKind kind;
    HighlightKind closingKind;
    HighlightKind afterClosing;
};

inline constexpr HighlightKindRow HighlightKindTable[highlight_kind::kLastTableKind + 1] = {
    {0, 0, 0, 0},     {0, 1, 2, 0},     {1, 2, 0, 0},     {0, 3, 4, 0},     {3, 4, 0, 0},   {0, 5, 6, 0},
    {5, 6, 0, 0},     {0, 7, 0, 0},     {0, 8, 0, 0},     {0, 9, 0, 0},     {0, 10, 10, 0}, {0, 11, 11, 0},
    {0, 12, 12, 0},   {0, 13, 14, 0},   {13, 14, 0, 0},   {13, 15, 16, 15}, {15, 16, 0, 0}, {15, 17, 17, 15},
    {17, 18, 18, 17}, {15, 19, 19, 15}, {19, 20, 20, 19}, {0, 21, -1, 0},   {0, 22, -1, 0}, {0, 23, -1, 0},
    {0, 24, -1, 0},   {0, 25, -1, 0},
};
