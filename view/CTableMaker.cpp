#include "view/CTableMaker.h"

#include <windows.h>

#include <algorithm>
#include <new>

#include "core/CSystemCalls.h"
#include "core/CharClass.h"
#include "core/MemoryError.h"

namespace {

constexpr wchar_t kAppTitle[] = L"タルベルエディタ";
constexpr wchar_t kNoCodeExample[] = L"エラー：表作成コードがありません\n#(2, 3)(4) というように指定してください";
constexpr wchar_t kSyntaxError[] = L"エラー：文法エラーです";
constexpr wchar_t kNoCode[] = L"エラー：表作成コードがありません";
constexpr wchar_t kTooWide[] = L"エラー：表の幅が横桁に収まりません";
constexpr wchar_t kTooHigh[] = L"エラー：表の高さが大きすぎます";

constexpr MemoryErrorCode kWidthsMemory = 3111;
constexpr MemoryErrorCode kHeightsMemory = 3112;

// A number of the code never grows beyond this, so a long run of digits cannot overflow; a
// table of such a size fails its size check all the same.
constexpr int64_t kLargestNumber = 0x7FFFFFFF;

void ShowError(const wchar_t* text)
{
    CSystemCalls::Get().MessageBoxW(nullptr, text, kAppTitle, MB_OK);
}

bool IsCodeSpace(wchar_t u)
{
    return u == L' ' || u == 0x3000 || u == L'\t';
}

bool IsAsciiDigit(wchar_t u)
{
    return u >= L'0' && u <= L'9';
}

}  // namespace

CTableMaker::~CTableMaker() = default;

bool CTableMaker::ParseList(size_t& pos, std::vector<int32_t>& list, int64_t& total, int memoryCode)
{
    const std::wstring& code = codeLine;
    for (;;) {
        // pos is on "(" or ",", or at the end, where the list ends without an error.
        if (pos >= code.size()) {
            return true;
        }
        ++pos;
        if (pos >= code.size()) {
            return true;
        }
        while (pos < code.size() && IsCodeSpace(code[pos])) {
            ++pos;
        }
        int64_t value = 0;
        const size_t digitsStart = pos;
        while (pos < code.size() && IsAsciiDigit(code[pos])) {
            value = std::min<int64_t>(value * 10 + (code[pos] - L'0'), kLargestNumber);
            ++pos;
        }
        // The text ends after blanks or after a number, or no number is there at all.
        if (pos >= code.size() || pos == digitsStart || value == 0) {
            return false;
        }
        try {
            list.push_back(static_cast<int32_t>(value));
        } catch (const std::bad_alloc&) {
            FatalMemoryError(nullptr, memoryCode);
        }
        total += value + 1;
        if (code[pos] == L')') {
            return true;
        }
        if (code[pos] != L',') {
            return false;
        }
    }
}

int32_t CTableMaker::Parse(const wchar_t* lineText)
{
    codeLine = lineText ? lineText : L"";
    indent = -1;
    columnWidths.clear();
    rowHeights.clear();
    totalWidth_ = 1;
    totalHeight_ = 1;

    const size_t hash = codeLine.find(L'#');
    if (hash == std::wstring::npos) {
        ShowError(kNoCodeExample);
        return -1;
    }
    int64_t column = 0;
    for (size_t i = 0; i < hash; ++i) {
        column += IsWideChar(codeLine[i]) ? 2 : 1;
    }
    // Beyond any wrap width, so such a table fails its width check.
    indent = static_cast<int32_t>(std::min<int64_t>(column, kLargestNumber));

    size_t pos = codeLine.find(L'(', hash + 1);
    if (pos == std::wstring::npos) {
        pos = codeLine.size();
    }
    if (!ParseList(pos, columnWidths, totalWidth_, kWidthsMemory)) {
        ShowError(kSyntaxError);
        return -1;
    }
    pos = pos < codeLine.size() ? codeLine.find(L'(', pos + 1) : std::wstring::npos;
    if (pos == std::wstring::npos) {
        pos = codeLine.size();
    }
    if (!ParseList(pos, rowHeights, totalHeight_, kHeightsMemory)) {
        ShowError(kSyntaxError);
        return -1;
    }
    return 0;
}

std::wstring CTableMaker::Build() const
{
    const std::wstring indentPiece(static_cast<size_t>(indent > 0 ? indent : 0), L' ');
    std::wstring border = L"+";
    std::wstring cells;
    for (int32_t width : columnWidths) {
        border.append(static_cast<size_t>(width), L'-');
        border += L'+';
        cells += L'|';
        cells.append(static_cast<size_t>(width), L' ');
    }
    cells += L"|\r\n";

    std::wstring table;
    for (int32_t height : rowHeights) {
        table += indentPiece;
        table += border;
        table += L"\r\n";
        for (int32_t h = 0; h < height; ++h) {
            table += indentPiece;
            table += cells;
        }
    }
    table += indentPiece;
    table += border;
    return table;
}

std::wstring CTableMaker::Make(const wchar_t* lineText, int32_t wrapColumns)
{
    if (Parse(lineText) != 0) {
        return std::wstring();
    }
    if (columnWidths.empty() || rowHeights.empty()) {
        ShowError(kNoCode);
        return std::wstring();
    }
    if (static_cast<int64_t>(indent) + totalWidth_ + 1 > wrapColumns) {
        ShowError(kTooWide);
        return std::wstring();
    }
    if (totalHeight_ > kMaxTotalHeight) {
        ShowError(kTooHigh);
        return std::wstring();
    }
    return Build();
}
