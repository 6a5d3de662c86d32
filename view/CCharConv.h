#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/UpdateFlags.h"

class CEditTarget;

// The character-type conversions of the edit menu: hiragana and katakana, full- and
// half-width alphanumerics, lower and upper case, full- and half-width katakana, and runs of
// ASCII digits into kanji numerals. Each replaces the characters of the stream selection in
// one undo group; without a stream selection, or in box mode, nothing changes and no flags
// are added. Made on the stack of the command that runs it.
class CCharConv {
public:
    // Modes of Convert.
    static constexpr int kHiraganaToKatakana = 0;
    static constexpr int kKatakanaToHiragana = 1;
    static constexpr int kToFullWidth = 2;
    static constexpr int kToHalfWidth = 3;
    static constexpr int kToLowerCase = 4;
    static constexpr int kToUpperCase = 5;
    // Modes of ConvertKatakanaWidth.
    static constexpr int kKatakanaToFullWidth = 8;
    static constexpr int kKatakanaToHalfWidth = 9;

    // Longest run of digits that one kanji numeral takes: six groups of four, up to 垓.
    static constexpr size_t kMaxKanjiDigits = 24;

    CCharConv();

    // Modes 0 to 5: every unit of a range row moves by its delta.
    void Convert(int mode, UpdateFlags& flags, CEditTarget& target);
    // Modes 8 (half to full width) and 9 (full to half width) of the katakana, voiced marks
    // included.
    void ConvertKatakanaWidth(int mode, UpdateFlags& flags, CEditTarget& target);
    // Every run of ASCII digits becomes its kanji numeral.
    void ToKanjiNumerals(UpdateFlags& flags, CEditTarget& target);
    // The kanji numeral of 1 to kMaxKanjiDigits ASCII digits; empty for a run of zeros and
    // for anything that is not such a run.
    std::wstring NumberToKanji(std::wstring_view digits) const;

    struct Range {
        int32_t first;
        int32_t last;
        int32_t delta;  // row 8 holds the base U+30A1, not a delta
    };
    static constexpr int kRangeRows = 10;
    static constexpr int kKatakanaCount = 0x30FC - 0x30A1 + 1;

    Range ranges[kRangeRows];
    // The half-width form of each full-width katakana U+30A1 to U+30FC, zero-terminated; empty
    // for the letters that have none.
    wchar_t halfWidthForms[kKatakanaCount][3];
    wchar_t groupUnits[7];
    wchar_t digits[10][2];

    // The unit that u becomes in mode 0 to 5.
    wchar_t ShiftUnit(int mode, wchar_t u) const;
    // Mode 9: the half-width form of the unit, or null when it has none (or is no katakana).
    const wchar_t* HalfWidthForm(wchar_t u) const;
    // The text of a piece after each conversion of ConvertKatakanaWidth and ToKanjiNumerals.
    std::wstring ToHalfWidthKatakana(std::wstring_view text) const;
    std::wstring ToFullWidthKatakana(std::wstring_view text) const;
    std::wstring KanjiNumeralsOf(std::wstring_view text) const;
    // Mode 8: the full-width letter for the half-width units at the start of text, with the
    // units it takes (1 or 2); 0 when they start no half-width form.
    wchar_t FullWidthLetter(std::wstring_view text, size_t& taken) const;
};
