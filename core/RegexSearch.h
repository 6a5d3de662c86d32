#pragma once

#include <memory>
#include <regex>

// Regular expressions of the search matcher, matched one line at a time. The engine behind
// them is known to RegexSearch.cpp alone; callers hold a SearchRegex and catch
// std::regex_error, whose code() is the standard library's code for the kind of error and
// whose what() is the engine's description of it.
//
// The engine keeps its backtracking on the heap and counts its steps: a pattern that would
// backtrack without end, or run out of the engine's memory, raises std::regex_error
// (error_complexity or error_stack) instead of freezing or crashing the program.

// A built expression; copies share it. A default-constructed one matches nothing.
class SearchRegex {
public:
    SearchRegex();
    ~SearchRegex();
    SearchRegex(const SearchRegex&);
    SearchRegex& operator=(const SearchRegex&);

private:
    struct Machine;
    friend SearchRegex BuildSearchRegex(const wchar_t* pattern, int matchCase);
    friend int RegexSubjectLimit(const SearchRegex& expression, const wchar_t* pattern);
    friend bool SearchRegexInLine(const SearchRegex& expression, const wchar_t* text, int length, int from,
                                  bool continuous, int& position, int& matchLength);
    friend bool SearchRegexGroupInLine(const SearchRegex& expression, const wchar_t* text, int length, int group,
                                       int& groupPosition, int& groupLength);

    std::shared_ptr<const Machine> machine_;
};

// The expression of a search pattern: ECMAScript grammar, case-insensitive when matchCase is
// 0, multiline so that ^ and $ match next to the line's end-of-line characters (CR and LF
// only) and . matches neither. Throws std::regex_error for an invalid pattern.
SearchRegex BuildSearchRegex(const wchar_t* pattern, int matchCase);

// The longest subject (in UTF-16 units) that the expression is matched against; a longer
// line is skipped. A repetition can cost the square of the subject's length in steps (a
// group repeated over the rest of the line from every start column), a few steps more for
// every group; the limit keeps that cost of one line within the engine's bound on its steps,
// so that such a line is skipped with a warning rather than ending the whole search with an
// error. Unbounded for a pattern without a repetition, whose cost grows with the subject's
// length only.
int RegexSubjectLimit(const SearchRegex& expression, const wchar_t* pattern);

// Searches the line text [from, length) for the leftmost match; the rest of the line is the
// context, so ^ matches only at the line's start, \b sees the unit before from, and $
// matches before the end-of-line characters and at the end. continuous: only a match that
// begins at from. On success position is the match's start (an index into text) and
// matchLength its length. Throws std::regex_error when the engine gives up (error_complexity
// or error_stack).
bool SearchRegexInLine(const SearchRegex& expression, const wchar_t* text, int length, int from, bool continuous,
                       int& position, int& matchLength);

// Searches the line text [0, length) for the leftmost match, as SearchRegexInLine does from
// the line's start, and gives where capturing group `group` matched (0 the whole match):
// groupPosition is -1 when the expression has no such group or the group took no part in
// the match. Throws std::regex_error when the engine gives up (error_complexity or
// error_stack).
bool SearchRegexGroupInLine(const SearchRegex& expression, const wchar_t* text, int length, int group,
                            int& groupPosition, int& groupLength);
