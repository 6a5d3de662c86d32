#include "core/RegexSearch.h"

// Boost.Regex matches without recursion, keeping its backtracking in heap blocks of bounded
// number, and counts the steps it takes. Character classes and case folding come from the
// C++ locale, as they did with the standard library's matcher that it replaced.
#define BOOST_REGEX_USE_CPP_LOCALE
#include <boost/regex/config.hpp>
#include <boost/regex/v5/regex_traits_defaults.hpp>

// In ECMAScript only CR and LF end a line: ^, $ and . must not treat a form feed, U+0085,
// U+2028 or U+2029 inside a line as a line end, as the engine's Perl rules would. The rule
// must be known before the engine's headers use it.
namespace boost {
namespace BOOST_REGEX_DETAIL_NS {
template <>
inline bool is_separator<wchar_t>(wchar_t c)
{
    return c == L'\n' || c == L'\r';
}
}  // namespace BOOST_REGEX_DETAIL_NS
}  // namespace boost

#include <boost/regex.hpp>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <string>

namespace {

using Traits = boost::regex_traits<wchar_t>;
using Expression = boost::basic_regex<wchar_t, Traits>;

// The allocator of the search's match records: a type of its own, so that the matcher
// instantiated for it, and the bound on its steps below, belong to this file alone.
template <class T>
struct MatchAllocator : std::allocator<T> {
    using value_type = T;
    MatchAllocator() noexcept = default;
    template <class U>
    MatchAllocator(const MatchAllocator<U>&) noexcept
    {
    }
};

using SubMatch = boost::sub_match<const wchar_t*>;
using Match = boost::match_results<const wchar_t*, MatchAllocator<SubMatch>>;

// The engine's steps for a subject of N units: kStepsPerUnitSquared × N², at least S² × N
// for an expression of S units, never more than kMaxSteps (about a second of matching).
constexpr double kStepsPerUnitSquared = 32.0;
constexpr std::ptrdiff_t kMaxSteps = 100'000'000;
constexpr std::ptrdiff_t kMinSteps = 100'000;

// Lines up to this length are searched by a pattern with a repetition and no group; a group
// takes about four steps per unit and repetition, so each group divides the length.
constexpr int kRepetitionSubjectUnits = 8192;

}  // namespace

// The engine's own bound is N² + 100,000 steps: a group repeated over a line that does not
// match walks the rest of the line from every start column, a few steps per unit, and would
// give up on lines of a few hundred units. The search allows the same shape with more room,
// and never more than kMaxSteps, which also caps the S² × N term the engine leaves open.
template <>
void boost::BOOST_REGEX_DETAIL_NS::perl_matcher<const wchar_t*, MatchAllocator<SubMatch>,
                                                Traits>::estimate_max_state_count(std::random_access_iterator_tag*)
{
    const double units = static_cast<double>(std::max<std::ptrdiff_t>(last - base, 1));
    const double states = static_cast<double>(std::max<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(re.size()), 1));
    const double steps = std::max(kStepsPerUnitSquared * units * units, states * states * units) +
                         static_cast<double>(kMinSteps);
    max_state_count = steps >= static_cast<double>(kMaxSteps) ? kMaxSteps : static_cast<std::ptrdiff_t>(steps);
}

struct SearchRegex::Machine {
    Expression expression;
    int groups = 0;
};

namespace {

// std::regex_error with the engine's description instead of the standard library's.
class EngineError : public std::regex_error {
public:
    EngineError(std::regex_constants::error_type code, const std::string& description)
        : std::regex_error(code), description_(description)
    {
    }
    const char* what() const noexcept override { return description_.what(); }

private:
    std::runtime_error description_;  // copied without allocating, as an exception must be
};

// The standard library's code for the kind of an engine error; kinds the standard library
// does not know show as 0.
std::regex_constants::error_type StandardCode(boost::regex_constants::error_type code)
{
    namespace from = boost::regex_constants;
    namespace to = std::regex_constants;
    switch (code) {
    case from::error_collate:
        return to::error_collate;
    case from::error_ctype:
        return to::error_ctype;
    case from::error_escape:
        return to::error_escape;
    case from::error_end:
        return to::error_escape;
    case from::error_backref:
        return to::error_backref;
    case from::error_brack:
        return to::error_brack;
    case from::error_paren:
        return to::error_paren;
    case from::error_right_paren:
        return to::error_paren;
    case from::error_perl_extension:
        return to::error_paren;
    case from::error_brace:
        return to::error_brace;
    case from::error_badbrace:
        return to::error_badbrace;
    case from::error_range:
        return to::error_range;
    case from::error_space:
        return to::error_space;
    case from::error_size:
        return to::error_space;
    case from::error_badrepeat:
        return to::error_badrepeat;
    case from::error_complexity:
        return to::error_complexity;
    case from::error_stack:
        return to::error_stack;
    default:
        return to::error_collate;
    }
}

// The engine's what() quotes the pattern narrowed unit by unit, which garbles Japanese text;
// the description of the kind alone is passed on.
[[noreturn]] void RaiseStandard(const boost::regex_error& error)
{
    const Traits traits;
    throw EngineError(StandardCode(error.code()), traits.error_string(error.code()));
}

bool IsHexDigit(wchar_t unit)
{
    return (unit >= L'0' && unit <= L'9') || (unit >= L'a' && unit <= L'f') || (unit >= L'A' && unit <= L'F');
}

// ECMAScript writes a UTF-16 unit as \uXXXX, which the engine reads as \x{XXXX}. Every other
// escape is the same in both.
std::wstring EngineSyntax(const wchar_t* pattern)
{
    std::wstring result;
    for (const wchar_t* unit = pattern; *unit != L'\0'; ++unit) {
        if (*unit != L'\\' || unit[1] == L'\0') {
            result += *unit;
            continue;
        }
        if (unit[1] == L'u' && IsHexDigit(unit[2]) && IsHexDigit(unit[3]) && IsHexDigit(unit[4]) &&
            IsHexDigit(unit[5])) {
            result += L"\\x{";
            result.append(unit + 2, 4);
            result += L'}';
            unit += 5;
            continue;
        }
        result += unit[0];
        result += unit[1];
        ++unit;
    }
    return result;
}

bool HasRepetition(const wchar_t* pattern)
{
    for (const wchar_t* unit = pattern; *unit != L'\0'; ++unit) {
        if (*unit == L'*' || *unit == L'+' || *unit == L'?' || *unit == L'{') {
            return true;
        }
    }
    return false;
}

// The parentheses that open a group (capturing or not, or an assertion), outside character
// classes and escapes.
int CountGroups(const wchar_t* pattern)
{
    int groups = 0;
    bool inClass = false;
    for (const wchar_t* unit = pattern; *unit != L'\0'; ++unit) {
        if (*unit == L'\\') {
            if (unit[1] == L'\0') {
                break;
            }
            ++unit;
        } else if (inClass) {
            inClass = *unit != L']';
        } else if (*unit == L'[') {
            inClass = true;
            // A ] right after [ or [^ belongs to the class.
            if (unit[1] == L'^') {
                ++unit;
            }
            if (unit[1] == L']') {
                ++unit;
            }
        } else if (*unit == L'(') {
            ++groups;
        }
    }
    return groups;
}

}  // namespace

SearchRegex::SearchRegex() = default;
SearchRegex::~SearchRegex() = default;
SearchRegex::SearchRegex(const SearchRegex&) = default;
SearchRegex& SearchRegex::operator=(const SearchRegex&) = default;

SearchRegex BuildSearchRegex(const wchar_t* pattern, int matchCase)
{
    // no_mod_s keeps . from matching a line end; ^ and $ match at line ends by default.
    auto options = boost::regex_constants::ECMAScript | boost::regex_constants::no_mod_s;
    if (matchCase == 0) {
        options |= boost::regex_constants::icase;
    }
    auto machine = std::make_shared<SearchRegex::Machine>();
    try {
        machine->expression.assign(EngineSyntax(pattern), options);
    } catch (const boost::regex_error& error) {
        RaiseStandard(error);
    }
    machine->groups = CountGroups(pattern);
    SearchRegex built;
    built.machine_ = std::move(machine);
    return built;
}

int RegexSubjectLimit(const SearchRegex& expression, const wchar_t* pattern)
{
    if (!HasRepetition(pattern)) {
        return INT_MAX;
    }
    const int groups = expression.machine_ ? expression.machine_->groups : CountGroups(pattern);
    return kRepetitionSubjectUnits / (1 + groups);
}

bool SearchRegexInLine(const SearchRegex& expression, const wchar_t* text, int length, int from, bool continuous,
                       int& position, int& matchLength)
{
    if (!expression.machine_) {
        return false;
    }
    auto flags = boost::regex_constants::match_default;
    if (from > 0) {
        flags |= boost::regex_constants::match_prev_avail;
    }
    if (continuous) {
        flags |= boost::regex_constants::match_continuous;
    }
    // One record per thread keeps its storage from one line to the next.
    thread_local Match match;
    try {
        // The text before from is the context of ^, \b and look-behind assertions.
        if (!boost::regex_search(text + from, text + length, match, expression.machine_->expression, flags, text)) {
            return false;
        }
    } catch (const boost::regex_error& error) {
        RaiseStandard(error);
    }
    position = static_cast<int>(match[0].first - text);
    matchLength = static_cast<int>(match[0].second - match[0].first);
    return true;
}

bool SearchRegexGroupInLine(const SearchRegex& expression, const wchar_t* text, int length, int group,
                            int& groupPosition, int& groupLength)
{
    if (!expression.machine_) {
        return false;
    }
    thread_local Match match;
    try {
        if (!boost::regex_search(text, text + length, match, expression.machine_->expression,
                                 boost::regex_constants::match_default)) {
            return false;
        }
    } catch (const boost::regex_error& error) {
        RaiseStandard(error);
    }
    groupPosition = -1;
    groupLength = 0;
    if (group >= 0 && static_cast<size_t>(group) < match.size() && match[group].matched) {
        groupPosition = static_cast<int>(match[group].first - text);
        groupLength = static_cast<int>(match[group].second - match[group].first);
    }
    return true;
}
