#include "view/CCharConv.h"

#include <algorithm>
#include <cwchar>

#include "core/BasicString.h"
#include "core/CDelete.h"
#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "core/CEditSession.h"
#include "core/CEditWndLink.h"
#include "core/CInsert.h"
#include "core/CUndoList.h"
#include "view/CEditTarget.h"

namespace {

constexpr wchar_t kFirstKatakana = 0x30A1;
constexpr wchar_t kLastKatakana = 0x30FC;
constexpr wchar_t kFirstHalfWidthLetter = 0xFF65;  // the middle dot, then ｦ to ﾟ
constexpr wchar_t kLastHalfWidthLetter = 0xFF9F;

// Half-width forms of U+30A1 to U+30FC in order. ヮ ヰ ヱ ヵ ヶ ヸ ヹ have none and stay as
// they are; the middle dot has its own half-width form U+FF65.
constexpr const wchar_t* kHalfWidthSource[CCharConv::kKatakanaCount] = {
    L"ｧ",  L"ｱ",  L"ｨ",  L"ｲ",  L"ｩ",  L"ｳ",  L"ｪ",  L"ｴ",  L"ｫ",  L"ｵ",          // ァ to オ
    L"ｶ",  L"ｶﾞ", L"ｷ",  L"ｷﾞ", L"ｸ",  L"ｸﾞ", L"ｹ",  L"ｹﾞ", L"ｺ",  L"ｺﾞ",         // カ to ゴ
    L"ｻ",  L"ｻﾞ", L"ｼ",  L"ｼﾞ", L"ｽ",  L"ｽﾞ", L"ｾ",  L"ｾﾞ", L"ｿ",  L"ｿﾞ",         // サ to ゾ
    L"ﾀ",  L"ﾀﾞ", L"ﾁ",  L"ﾁﾞ", L"ｯ",  L"ﾂ",  L"ﾂﾞ", L"ﾃ",  L"ﾃﾞ", L"ﾄ",  L"ﾄﾞ",  // タ to ド
    L"ﾅ",  L"ﾆ",  L"ﾇ",  L"ﾈ",  L"ﾉ",                                             // ナ to ノ
    L"ﾊ",  L"ﾊﾞ", L"ﾊﾟ", L"ﾋ",  L"ﾋﾞ", L"ﾋﾟ", L"ﾌ",  L"ﾌﾞ", L"ﾌﾟ",                // ハ to プ
    L"ﾍ",  L"ﾍﾞ", L"ﾍﾟ", L"ﾎ",  L"ﾎﾞ", L"ﾎﾟ",                                     // ヘ to ポ
    L"ﾏ",  L"ﾐ",  L"ﾑ",  L"ﾒ",  L"ﾓ",                                             // マ to モ
    L"ｬ",  L"ﾔ",  L"ｭ",  L"ﾕ",  L"ｮ",  L"ﾖ",                                      // ャ to ヨ
    L"ﾗ",  L"ﾘ",  L"ﾙ",  L"ﾚ",  L"ﾛ",                                             // ラ to ロ
    L"",   L"ﾜ",  L"",   L"",   L"ｦ",  L"ﾝ",                                      // ヮ to ン
    L"ｳﾞ", L"",   L"",   L"ﾜﾞ", L"",   L"",   L"ｦﾞ", L"･",  L"ｰ",                 // ヴ to ー
};

constexpr wchar_t kPlaceMarks[4] = {0, L'十', L'百', L'千'};

bool IsRealLine(const CDocLine* line)
{
    return line != nullptr && line->next != nullptr;
}

bool IsAsciiDigit(wchar_t u)
{
    return u >= L'0' && u <= L'9';
}

CDocLine* LineAt(CEditDoc& doc, int32_t y)
{
    CDocLine* line = doc.lines.head;
    for (; y > 0 && IsRealLine(line); --y) {
        line = line->next;
    }
    return line;
}

// The range a conversion works on, from (x1, y1) to (x2, y2), end exclusive.
struct TextRange {
    int32_t x1;
    int32_t y1;
    int32_t x2;
    int32_t y2;
};

// The selection's range: an end beyond the end of its line moves to the start of the next
// line, or stays at the end of the document's last line. Positions outside the document are
// brought into it, and a range whose ends cross (both beyond the end of one line) is empty.
TextRange SelectionRange(CEditDoc& doc)
{
    const CSelection& selection = doc.selection;
    const int32_t lastLine = std::max(doc.linesTotal - 1, 0);
    auto endOfLine = [&doc](int32_t y) { return LineAt(doc, y)->VisibleLength(); };
    TextRange range{selection.first.column, std::clamp(selection.first.line, 0, lastLine), selection.second.column,
                    std::clamp(selection.second.line, 0, lastLine)};
    if (range.x1 < 0) {
        range.x1 = 0;
        ++range.y1;
    }
    if (range.y1 > lastLine) {
        range.y1 = lastLine;
        range.x1 = endOfLine(lastLine);
    }
    if (range.x2 < 0) {
        if (range.y2 >= lastLine) {
            range.x2 = endOfLine(lastLine);
        } else {
            range.x2 = 0;
            ++range.y2;
        }
    }
    if (range.y2 < range.y1 || (range.y2 == range.y1 && range.x2 < range.x1)) {
        range.x2 = range.x1;
        range.y2 = range.y1;
    }
    return range;
}

// Replaces pieces of lines through the document's change funnel, each as a deletion and an
// insertion; the conversion's undo scope makes them one step.
class PieceReplacer {
public:
    explicit PieceReplacer(CEditTarget& target) : window_(target.WindowLink()), session_(target.Document(), &window_) {}

    void Replace(CDocLine* line, int32_t y, int32_t a, int32_t b, const BasicString<wchar_t>& text)
    {
        const size_t kept = line->text.Length() - static_cast<size_t>(b - a);
        CheckAppendLength(kept, text.Length(), kConversionTooLong);
        const int32_t end = a + static_cast<int32_t>(text.Length());
        CDelete removal;
        removal.SetRange(a, y, b, y);
        last_.SetRange(a, y, end, y);
        last_.text = text;
        // The undo list rescans the highlight from the window's current line.
        window_.CurrentLine() = line;
        if (session_.Replace(removal, last_, line, UNDO_DELETE, UNDO_INSERT)) {
            replaced_ = true;
        }
    }

    bool Replaced() const { return replaced_; }
    const CInsert& LastInsert() const { return last_; }

private:
    CEditWndLink& window_;
    CEditSession session_;
    CInsert last_;
    bool replaced_ = false;
};

// One line of the range while it is converted: the piece [from, to) of its text.
struct PieceOfLine {
    PieceReplacer& replacer;
    CDocLine* line;
    int32_t y;
    int32_t from;
    int32_t to;  // exclusive

    std::wstring_view Text() const
    {
        return std::wstring_view(line->text.PointerAt(static_cast<size_t>(from)), static_cast<size_t>(to - from));
    }
    // Replaces the whole piece by converted.
    void ReplaceWhole(const std::wstring& converted)
    {
        replacer.Replace(line, y, from, to,
                         BasicString<wchar_t>(converted.data(), converted.data() + converted.size()));
    }
    // Replaces only the units from the first to the last that differ: one record pair for the
    // line however many characters changed, so that a long line costs one pass, and the caret
    // still ends behind the last changed character.
    void ReplaceChanged(const std::wstring& converted)
    {
        const std::wstring_view original = Text();
        if (original == converted) {
            return;
        }
        size_t head = 0;
        while (head < original.size() && head < converted.size() && original[head] == converted[head]) {
            ++head;
        }
        size_t tail = 0;
        while (tail < original.size() - head && tail < converted.size() - head &&
               original[original.size() - 1 - tail] == converted[converted.size() - 1 - tail]) {
            ++tail;
        }
        const wchar_t* middle = converted.data() + head;
        replacer.Replace(line, y, from + static_cast<int32_t>(head),
                         from + static_cast<int32_t>(original.size() - tail),
                         BasicString<wchar_t>(middle, middle + (converted.size() - head - tail)));
    }
};

// The frame every conversion shares: the range from the selection, the selection cleared,
// the caret at the range's start, each line's piece converted, one undo group, and the caret
// at the end of the last replacement.
template <class ConvertPiece>
void ConvertSelection(UpdateFlags& flags, CEditTarget& target, ConvertPiece convertPiece)
{
    CEditDoc& doc = target.Document();
    CSelection& selection = doc.selection;
    if (!selection.selecting || selection.boxMode) {
        return;
    }
    const TextRange range = SelectionRange(doc);
    selection.ClearSelection();
    target.SetCaretLine(range.x1, range.y1);

    PieceReplacer replacer(target);
    {
        CUndoList::GroupScope step(doc.undoList);
        CDocLine* line = LineAt(doc, range.y1);
        for (int32_t y = range.y1; y <= range.y2 && IsRealLine(line); ++y, line = line->next) {
            const int32_t from = y == range.y1 ? range.x1 : 0;
            const int32_t visible = line->VisibleLength();
            const int32_t to = y == range.y2 ? std::min(range.x2, visible) : visible;
            line->text.CheckIndex(static_cast<size_t>(from), kBadCopyStart);
            if (from < to) {
                PieceOfLine piece{replacer, line, y, from, to};
                convertPiece(piece);
            }
        }
    }
    if (replacer.Replaced()) {
        target.SetCaretToCommand(replacer.LastInsert());
    }
    target.EnsureCaretVisible(0, flags);
    target.ClearCaretDeficits();
    flags |= UPD_EDIT;
}

}  // namespace

CCharConv::CCharConv()
    : ranges{
          {0x3041, 0x3096, 0x60},      // ぁ to ゖ become ァ to ヶ
          {0x30A1, 0x30F6, -0x60},     // and back
          {0x0021, 0x007D, 0xFEE0},    // ! to } become ！ to ｝; the blank and the tilde stay
          {0xFF01, 0xFF5D, -0xFEE0},   // and back
          {0x0041, 0x005A, 0x20},      // A to Z become a to z
          {0x0061, 0x007A, -0x20},     // a to z become A to Z
          {0xFF21, 0xFF3A, 0x20},      // Ａ to Ｚ become ａ to ｚ (second pass of mode 4)
          {0xFF41, 0xFF5A, -0x20},     // ａ to ｚ become Ａ to Ｚ (second pass of mode 5)
          {kFirstHalfWidthLetter, kLastHalfWidthLetter, kFirstKatakana},
          {kFirstKatakana, kLastKatakana, 0},
      },
      halfWidthForms{},
      groupUnits{0x3000, L'万', L'億', L'兆', L'京', L'垓', 0},
      digits{{L'〇', 0}, {L'一', 0}, {L'二', 0}, {L'三', 0}, {L'四', 0},
             {L'五', 0}, {L'六', 0}, {L'七', 0}, {L'八', 0}, {L'九', 0}}
{
    for (int i = 0; i < kKatakanaCount; ++i) {
        wcsncpy(halfWidthForms[i], kHalfWidthSource[i], 2);
        halfWidthForms[i][2] = 0;
    }
}

wchar_t CCharConv::ShiftUnit(int mode, wchar_t u) const
{
    auto shift = [this](int row, wchar_t unit) {
        const Range& range = ranges[row];
        if (unit >= range.first && unit <= range.last) {
            return static_cast<wchar_t>(static_cast<uint16_t>(unit + range.delta));
        }
        return unit;
    };
    u = shift(mode, u);
    if (mode == kToLowerCase) {
        u = shift(6, u);
    } else if (mode == kToUpperCase) {
        u = shift(7, u);
    }
    return u;
}

const wchar_t* CCharConv::HalfWidthForm(wchar_t u) const
{
    if (u < kFirstKatakana || u > kLastKatakana) {
        return nullptr;
    }
    const wchar_t* form = halfWidthForms[u - kFirstKatakana];
    return form[0] != 0 ? form : nullptr;
}

wchar_t CCharConv::FullWidthLetter(std::wstring_view text, size_t& taken) const
{
    taken = 0;
    if (text.empty() || text[0] < kFirstHalfWidthLetter || text[0] > kLastHalfWidthLetter) {
        return 0;
    }
    // From ー down to ァ, so that a letter with its voiced mark finds the combined letter
    // (ｶﾞ → ガ) before the plain one (ｶ → カ).
    for (int i = kKatakanaCount - 1; i >= 0; --i) {
        const std::wstring_view form(halfWidthForms[i]);
        if (!form.empty() && text.substr(0, form.size()) == form) {
            taken = form.size();
            return static_cast<wchar_t>(kFirstKatakana + i);
        }
    }
    return 0;
}

void CCharConv::Convert(int mode, UpdateFlags& flags, CEditTarget& target)
{
    if (mode < kHiraganaToKatakana || mode > kToUpperCase) {
        return;
    }
    ConvertSelection(flags, target, [this, mode](PieceOfLine& piece) {
        const std::wstring_view original = piece.Text();
        std::wstring converted(original);
        for (wchar_t& u : converted) {
            u = ShiftUnit(mode, u);
        }
        if (original != converted) {
            piece.ReplaceWhole(converted);
        }
    });
}

void CCharConv::ConvertKatakanaWidth(int mode, UpdateFlags& flags, CEditTarget& target)
{
    if (mode != kKatakanaToHalfWidth && mode != kKatakanaToFullWidth) {
        return;
    }
    ConvertSelection(flags, target, [this, mode](PieceOfLine& piece) {
        piece.ReplaceChanged(mode == kKatakanaToHalfWidth ? ToHalfWidthKatakana(piece.Text())
                                                          : ToFullWidthKatakana(piece.Text()));
    });
}

void CCharConv::ToKanjiNumerals(UpdateFlags& flags, CEditTarget& target)
{
    ConvertSelection(flags, target,
                     [this](PieceOfLine& piece) { piece.ReplaceChanged(KanjiNumeralsOf(piece.Text())); });
}

std::wstring CCharConv::ToHalfWidthKatakana(std::wstring_view text) const
{
    std::wstring converted;
    converted.reserve(text.size());
    for (wchar_t u : text) {
        const wchar_t* form = HalfWidthForm(u);
        if (form) {
            converted += form;
        } else {
            converted += u;
        }
    }
    return converted;
}

std::wstring CCharConv::ToFullWidthKatakana(std::wstring_view text) const
{
    std::wstring converted;
    converted.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t taken = 0;
        const wchar_t letter = FullWidthLetter(text.substr(i), taken);
        if (letter) {
            converted += letter;
            i += taken;
        } else {
            converted += text[i];
            ++i;
        }
    }
    return converted;
}

std::wstring CCharConv::KanjiNumeralsOf(std::wstring_view text) const
{
    std::wstring converted;
    converted.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t run = 0;
        while (i + run < text.size() && run < kMaxKanjiDigits && IsAsciiDigit(text[i + run])) {
            ++run;
        }
        const std::wstring kanji = run > 0 ? NumberToKanji(text.substr(i, run)) : std::wstring();
        if (kanji.empty()) {
            // Not a number, or only zeros: the walk goes on at the next unit.
            converted += text[i];
            ++i;
            continue;
        }
        converted += kanji;
        i += run;
        // A number longer than the largest unit can name: what follows its first 24 digits
        // is left as it is.
        if (i < text.size() && IsAsciiDigit(text[i])) {
            converted.append(text.substr(i));
            break;
        }
    }
    return converted;
}

std::wstring CCharConv::NumberToKanji(std::wstring_view text) const
{
    const size_t count = text.size();
    if (count == 0 || count > kMaxKanjiDigits || !std::all_of(text.begin(), text.end(), IsAsciiDigit)) {
        return std::wstring();
    }
    std::wstring kanji;
    const size_t groups = (count + 3) / 4;
    size_t pos = 0;
    for (size_t g = 0; g < groups; ++g) {
        const size_t size = g == 0 ? count - (groups - 1) * 4 : 4;
        bool nonZero = false;
        for (size_t k = 0; k < size; ++k) {
            const int digit = text[pos + k] - L'0';
            const size_t place = size - 1 - k;
            if (digit == 0) {
                continue;
            }
            nonZero = true;
            // 十, 百 and 千 stand for one ten, hundred or thousand on their own.
            if (digit != 1 || place == 0) {
                kanji += digits[digit][0];
            }
            if (place > 0) {
                kanji += kPlaceMarks[place];
            }
        }
        pos += size;
        const size_t unit = groups - 1 - g;
        if (unit > 0 && nonZero) {
            kanji += groupUnits[unit];
        }
    }
    return kanji;
}
