#pragma once

#include <regex>

// Regular expressions of the search matcher, matched one line at a time.
//
// The standard library's matcher backtracks recursively: the stack it takes grows with the
// length of the text that a repetition runs over, and running out of stack ends the process
// instead of raising an error. A subject longer than RegexSubjectLimit is therefore never
// handed to it.

// The expression of a search pattern: ECMAScript grammar, case-insensitive when matchCase is
// 0, multiline so that $ matches before the line's end-of-line characters. Throws
// std::regex_error for an invalid pattern.
std::wregex BuildSearchRegex(const wchar_t* pattern, int matchCase);

// The longest subject (in UTF-16 units) that the expression may be matched against on the
// calling thread: half of the thread's stack still free, at a cost per unit measured for
// the library's matcher and each capturing group. Unbounded for a pattern without a
// repetition, whose matching depth does not grow with the subject.
int RegexSubjectLimit(const std::wregex& expression, const wchar_t* pattern);

// Searches the line text [from, length) for the leftmost match; the rest of the line is the
// context, so ^ matches only at the line's start, \b sees the unit before from, and $
// matches before the end-of-line characters and at the end. continuous: only a match that
// begins at from. On success position is the match's start (an index into text) and
// matchLength its length. Throws std::regex_error when the matcher gives up.
bool SearchRegexInLine(const std::wregex& expression, const wchar_t* text, int length, int from, bool continuous,
                       int& position, int& matchLength);
