#pragma once

#include <memory>
#include <string>
#include <string_view>

// The program's own profile format, used where the Windows profile functions would lose
// text: a UTF-16LE file with a byte-order mark, CR LF line ends, section lines "[name]" and
// key lines "key>value". A key is everything before the first ">" of its line, so a key
// never holds ">", while a value may. Leading blanks and tabs of a line are not part of it.
// Every write rewrites the whole file.

// ReadWholeFile results besides a length (0 = missing or empty file).
constexpr int kReadWholeFileShared = -1;  // held by another process (sharing violation)
constexpr int kReadWholeFileFailed = -2;  // no memory, or the file could not be read

// Reads a UTF-16LE file into text without its byte-order mark and returns its length in
// units (an odd last byte is ignored). text is zero-terminated when the result is 0 or more.
int ReadWholeFile(std::unique_ptr<wchar_t[]>& text, const wchar_t* path);
// Reads a file of any encoding whole into bytes, opened as ReadWholeFile opens it, and returns
// its length (0 = missing or empty file), or kReadWholeFileShared or kReadWholeFileFailed with
// bytes empty. A file that changed size while it was read was not read whole: failed.
int ReadWholeBytes(std::string& bytes, const wchar_t* path);

// Copies the value of key in section into out (cut to outSize - 1 units, ended by two NULs
// where they fit), or the default when the file, section or key is missing or unreadable.
// Returns the length of the text placed.
int GetProfileStringEx(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue, wchar_t* out,
                       int outSize, const wchar_t* path);

// The integer at the start of the value (at most its first ten units count; 0 when it holds
// no digits), or the default when the key is missing.
int GetProfileIntEx(const wchar_t* section, const wchar_t* key, int defaultValue, const wchar_t* path);
// The integer of a stored value by the same rule.
int ProfileIntOf(std::wstring_view value);

// The keys of section as NUL-terminated names ended by an empty name. A name that would not
// fit whole ends the list. Returns the number of units placed before the final NUL.
int GetProfileKeysEx(const wchar_t* section, wchar_t* out, int outSize, const wchar_t* path);

// Sets key of section to value and rewrites the file in one replacement (CAtomicFile), so that
// on any failure the old file stays as it was. Returns 1 when written, 0 when not (after the
// one box of CProfileFile::Write). A key holding ">" or a line break, and a value or section
// holding a line break, are refused (0): the format could not read them back. A record of many
// keys is written with one CProfileFile instead, in one replacement.
int WriteProfileStringEx(const wchar_t* section, const wchar_t* key, const wchar_t* value, const wchar_t* path);

// Appends the section line (when inSection is 0) and then the key line to stream.
void WriteProfileEntry(std::wstring& stream, int inSection, const wchar_t* section, const wchar_t* key,
                       const wchar_t* value);

// What a read of one value found: the value itself, or why there is none.
enum class ProfileLookup { Found, Missing, Failed };

// Reads one value for a read-modify-write: unlike GetProfileStringEx it tells a missing key
// (Missing: the file, section or key is absent) from a file that could not be read (Failed:
// held by another process, unreadable, no memory), so that the caller never writes back a
// value built on a failed read.
ProfileLookup ReadProfileValue(const wchar_t* section, const wchar_t* key, std::wstring& value, const wchar_t* path);
