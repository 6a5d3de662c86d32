#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/CSearchEngine.h"
#include "tests/core/SearchTestPane.h"

// The literal matcher's scan for candidates against a plain search of the text: every
// occurrence on lines of every length around the width of the scan's blocks, with and
// without case, is found in order.
namespace {

std::wstring Folded(const std::wstring& text)
{
    std::wstring folded = text;
    for (wchar_t& unit : folded) {
        unit = CSearchParam::FoldUnit(unit);
    }
    return folded;
}

// The starts of the occurrences of pattern in the one-line text, each search going on behind
// the previous occurrence as repeated finds do.
std::vector<int> Occurrences(const std::wstring& text, const std::wstring& pattern, bool matchCase)
{
    const std::wstring haystack = matchCase ? text : Folded(text);
    const std::wstring needle = matchCase ? pattern : Folded(pattern);
    std::vector<int> starts;
    for (size_t at = haystack.find(needle); at != std::wstring::npos; at = haystack.find(needle, at + needle.size())) {
        starts.push_back(static_cast<int>(at));
    }
    return starts;
}

std::vector<int> Found(const std::wstring& text, const std::wstring& pattern, bool matchCase)
{
    SearchTestPane pane(text);
    CSearchEngine engine;
    engine.pane = &pane;
    engine.SetPattern(pattern.c_str());
    engine.matchCase = matchCase ? 1 : 0;
    std::vector<int> starts;
    while (engine.Find(nullptr) == SEARCH_FOUND) {
        starts.push_back(pane.Document().selection.first.column);
    }
    return starts;
}

TEST(LiteralScan, FindsEveryOccurrenceAsAPlainSearchDoes)
{
    const wchar_t units[] = {L'a', L'b', L'A', L'B', L'x', L'漢', L'字', L'ａ', L'\x212A', L'k', L'K', L' '};
    std::mt19937 random(143);
    std::uniform_int_distribution<int> unit(0, static_cast<int>(std::size(units)) - 1);
    std::uniform_int_distribution<int> patternLength(1, 3);
    for (int length = 0; length <= 40; ++length) {
        for (int round = 0; round < 20; ++round) {
            std::wstring text;
            for (int i = 0; i < length; ++i) {
                text += units[unit(random)];
            }
            std::wstring pattern;
            for (int i = patternLength(random); i > 0; --i) {
                pattern += units[unit(random)];
            }
            for (const bool matchCase : {true, false}) {
                EXPECT_EQ(Found(text, pattern, matchCase), Occurrences(text, pattern, matchCase))
                    << testing::PrintToString(text) << " " << testing::PrintToString(pattern) << " case " << matchCase;
            }
        }
    }
}

}  // namespace
