#include "shell/StatusBarTexts.h"

#include <cwchar>
#include <iterator>

#include "core/CDocLine.h"
#include "core/CEditDoc.h"

const int StatusBarTexts::kPartEdges[kParts] = {200, 350, 390, 450, 520};

namespace {

std::wstring Formatted(const wchar_t* format, int a, int b = 0, int c = 0)
{
    wchar_t text[64] = {};
    swprintf(text, 64, format, a, b, c);
    return text;
}

// The code of the character at the caret: a CR LF end as both units, a surrogate pair as its
// code point, any other unit (0 at the end of the text) as itself.
std::wstring CharacterCode(const StatusBarCaret& caret)
{
    if (caret.indexInLine < 0) {
        return L"範囲外";
    }
    const CDocLine* line = caret.currentLine;
    if (!line || static_cast<size_t>(caret.indexInLine) >= line->text.Length()) {
        return L"0x0000";
    }
    const wchar_t* text = line->text.c_str() + caret.indexInLine;
    const unsigned first = text[0];
    const unsigned second = text[1];  // the terminator at the end of the text
    if (first == L'\r' && second == L'\n') {
        return L"0x0D/0x0A";
    }
    if (first >= 0xD800 && first <= 0xDBFF && second >= 0xDC00 && second <= 0xDFFF) {
        return Formatted(L"0x%06X", static_cast<int>((first - 0xD7F7) * 0x400 + second));
    }
    return Formatted(L"0x%04X", static_cast<int>(first));
}

}  // namespace

const wchar_t* EncodingDisplayName(int encodingIndex)
{
    static const wchar_t* const kNames[] = {L"Shift_JIS", L"JIS", L"EUC", L"UTF16", L"UTF16 Big", L"UTF8", L"UTF7"};
    if (encodingIndex < 0 || encodingIndex >= static_cast<int>(std::size(kNames))) {
        return L"";
    }
    return kNames[encodingIndex];
}

StatusBarTexts MakeStatusBarTexts(const CEditDoc& document, const StatusBarCaret& caret, int readOnlyMode,
                                  int insertMode)
{
    StatusBarTexts texts;
    texts.parts[0] = Formatted(L"%5d行(%5d行)%5d桁", caret.line + 1, caret.globalRow + 1, caret.column + 1);
    texts.parts[1] = EncodingDisplayName(document.encodingIndex);
    if (document.bom) {
        texts.parts[1] += L" (BOM有)";
    }
    texts.parts[2] = readOnlyMode ? L"書禁" : (insertMode ? L"挿入" : L"上書");
    texts.parts[3] = document.selection.boxMode ? L"矩形選択" : L"";
    texts.parts[4] = CharacterCode(caret);
    return texts;
}
