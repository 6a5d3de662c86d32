#pragma once

#include <string>

// The bookmark file of the program folder (the test program's folder here): removed when the
// guard is made and again when it goes, so that every test starts without one, as a first
// start does, and leaves none behind. Numbered older sets "ブックマーク(n).ini" go too.
class BookmarkFileGuard {
public:
    BookmarkFileGuard();
    ~BookmarkFileGuard();
    BookmarkFileGuard(const BookmarkFileGuard&) = delete;
    BookmarkFileGuard& operator=(const BookmarkFileGuard&) = delete;

    // "ブックマーク.ini" in the program folder, and a file name beside it.
    static std::wstring Path();
    static std::wstring Beside(const std::wstring& name);

private:
    static void RemoveAll();
};

// Writes text in the program's own profile format (ProfileBytes).
void WriteProfileFile(const std::wstring& path, const std::wstring& text);
// The text of such a file, without its byte-order mark; "<no mark>" when it lacks one,
// "<missing>" when there is no file.
std::wstring ReadProfileFile(const std::wstring& path);
