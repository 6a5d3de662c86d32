#include "core/RegexSearch.h"

#include <windows.h>

#include <climits>
#include <cstdint>

namespace {

// Stack the library's matcher takes for every unit that a repetition consumes, and again for
// every capturing group inside it (measured about 400 bytes for each under this compiler;
// rounded up).
constexpr uintptr_t kStackPerUnit = 512;
// Kept free below the matcher for the frames of the caller and of the system.
constexpr uintptr_t kStackReserve = 64 * 1024;

bool HasRepetition(const wchar_t* pattern)
{
    for (const wchar_t* unit = pattern; *unit != L'\0'; ++unit) {
        if (*unit == L'*' || *unit == L'+' || *unit == L'?' || *unit == L'{') {
            return true;
        }
    }
    return false;
}

// Bytes between the current frame and the lowest address the thread's stack may grow to.
uintptr_t FreeStack()
{
    ULONG_PTR low = 0;
    ULONG_PTR high = 0;
    ::GetCurrentThreadStackLimits(&low, &high);
    const auto here = reinterpret_cast<uintptr_t>(&low);
    if (here <= low + kStackReserve) {
        return 0;
    }
    return here - low - kStackReserve;
}

}  // namespace

std::wregex BuildSearchRegex(const wchar_t* pattern, int matchCase)
{
    auto options = std::regex_constants::ECMAScript | std::regex_constants::multiline;
    if (matchCase == 0) {
        options |= std::regex_constants::icase;
    }
    return std::wregex(pattern, options);
}

int RegexSubjectLimit(const std::wregex& expression, const wchar_t* pattern)
{
    if (!HasRepetition(pattern)) {
        return INT_MAX;
    }
    const uintptr_t perUnit = kStackPerUnit * (1 + static_cast<uintptr_t>(expression.mark_count()));
    const uintptr_t units = FreeStack() / 2 / perUnit;
    return units > INT_MAX ? INT_MAX : static_cast<int>(units);
}

bool SearchRegexInLine(const std::wregex& expression, const wchar_t* text, int length, int from, bool continuous,
                       int& position, int& matchLength)
{
    auto flags = std::regex_constants::match_default;
    if (from > 0) {
        flags |= std::regex_constants::match_prev_avail;
    }
    if (continuous) {
        flags |= std::regex_constants::match_continuous;
    }
    std::wcmatch match;
    if (!std::regex_search(text + from, text + length, match, expression, flags)) {
        return false;
    }
    position = from + static_cast<int>(match.position(0));
    matchLength = static_cast<int>(match.length(0));
    return true;
}
