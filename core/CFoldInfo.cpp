#include "core/CFoldInfo.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <new>
#include <stdexcept>

#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CGlobal.h"
#include "core/CSystemCalls.h"
#include "core/MemoryError.h"
#include "core/RegexSearch.h"

namespace {

const wchar_t kAppTitle[] = L"タルベルエディタ";
const wchar_t kTooLong[] = L"エラー：vector<T> too long\n code=2301";
const wchar_t kOutOfRange[] = L"ＰＧエラー：CFoldInfoで範囲外の値を取得しようとしました";
const wchar_t kBadPattern[] = L"エラー：不正な正規表現文字列です\nコード = %d\n%s";
const wchar_t kSearchFailed[] = L"エラー：正規表現文字列を取得出来ない箇所がありました\nコード = %d\n%s";
constexpr MemoryErrorCode kHeadingsMemoryError = 2302;

// These boxes are shown through the ANSI call, so their texts go in code page 932.
std::string ToShiftJis(const wchar_t* text)
{
    const int bytes = ::WideCharToMultiByte(932, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) {
        return std::string();
    }
    std::string narrow(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(932, 0, text, -1, narrow.data(), bytes, nullptr, nullptr);
    narrow.resize(static_cast<size_t>(bytes - 1));
    return narrow;
}

}  // namespace

void CFoldInfo::SetEditWindow(CEditDoc* document, HWND window)
{
    document_ = document;
    window_ = window;
}

void CFoldInfo::Init(int count)
{
    try {
        if (count < 0) {
            throw std::length_error("vector<T> too long");
        }
        entries.clear();
        entries.resize(static_cast<size_t>(count));
        entries.shrink_to_fit();
    } catch (const std::exception&) {
        CSystemCalls::Get().MessageBoxW(window_, kTooLong, kAppTitle, MB_OK);
        CSystemCalls::Get().Exit(kFatalExitCode);
    }
}

void CFoldInfo::ShowRegexError(const char* message, int code, const char* what) const
{
    CSingleton<CGlobal>::GetInstance().MessageBoxFormatA(window_, MB_OK, ToShiftJis(kAppTitle).c_str(), message, code,
                                                         what);
}

void CFoldInfo::MarkHeadings(std::vector<std::wstring>& headings)
{
    if (!document_) {
        return;
    }
    const CFmtSettings& settings = document_->Settings();
    // The search's engine, as the outline pane uses it: a pattern that would backtrack
    // without end stops with the matcher's error instead of freezing the program.
    SearchRegex outline;
    try {
        outline = BuildSearchRegex(settings.outlinePattern, 1);
    } catch (const std::regex_error& error) {
        ShowRegexError(ToShiftJis(kBadPattern).c_str(), static_cast<int>(error.code()), error.what());
        return;
    } catch (const std::exception&) {
        ShowRegexError(ToShiftJis(kBadPattern).c_str(), 0, "Unknown exception");
        return;
    }
    const size_t limit = static_cast<size_t>(std::max(settings.outlineLines, 1));
    const size_t columns = static_cast<size_t>(std::max(settings.outlineColumns, 0));
    int y = 0;
    for (const CDocLine* line = document_->lines.head; line && line != document_->lines.tail && headings.size() < limit;
         line = line->next, ++y) {
        // The text counts up to its first NUL; only its first columns are examined.
        const wchar_t* text = line->text.c_str();
        const int length = static_cast<int>(std::min(std::wcslen(text), columns));
        int position = 0;
        int matched = 0;
        try {
            if (!SearchRegexInLine(outline, text, length, 0, false, position, matched)) {
                continue;
            }
        } catch (const std::regex_error& error) {
            ShowRegexError(ToShiftJis(kSearchFailed).c_str(), static_cast<int>(error.code()), error.what());
            return;
        }
        if (static_cast<size_t>(y) < entries.size()) {
            entries[static_cast<size_t>(y)].heading = 1;
        }
        try {
            headings.emplace_back(text + position, static_cast<size_t>(matched));
        } catch (const std::bad_alloc&) {
            FatalMemoryError(window_, kHeadingsMemoryError);
        }
    }
}

uint32_t CFoldInfo::FoldStateOf(int y) const
{
    if (y < 0 || static_cast<size_t>(y) >= entries.size()) {
        CSystemCalls::Get().MessageBoxW(nullptr, kOutOfRange, kAppTitle, MB_OK);
        return 0;
    }
    return entries[static_cast<size_t>(y)].foldState;
}

int CFoldInfo::CountRows() const
{
    if (!document_) {
        return 0;
    }
    const CDocLine* line = document_->lines.head;
    if (!line || line == document_->lines.tail) {
        return 0;
    }
    long long walked = 0;
    long long rows = 0;
    for (int y = 0; walked < document_->rowsTotal; ++y, line = line->next) {
        // A document whose rows total is more than its lines hold.
        if (!line || line == document_->lines.tail || y >= document_->linesTotal) {
            return 0;
        }
        const uint32_t state = FoldStateOf(y);
        if (state == 1 || state == 3) {
            rows += line->rowCount;
        } else if (state == 2 || state == 4) {
            rows += line->rowCount - 1;
        }
        walked += line->rowCount;
    }
    return static_cast<int>(std::clamp<long long>(rows, INT_MIN, INT_MAX));
}
