#pragma once

#include <string>

// Paths of the files a user names are carried whole, however long: the system's file calls
// refuse a plain path of MAX_PATH units or more, so such a path goes to them in the "\\?\"
// form, and no path is ever cut to a buffer (a cut path names another file).

// The full form of path (the current folder and drive applied, "." and ".." resolved), of any
// length; path itself when the system cannot make one.
std::wstring FullFilePath(const std::wstring& path);

// The form of a full path to hand to the file calls: the path itself while it is short, the
// "\\?\" form (or "\\?\UNC\" for a share) once it is too long for a plain path. A relative
// path or one already in that form is returned as it is.
std::wstring FileCallPath(const std::wstring& path);

// The folder part of a path, ending with its separator; empty for a bare file name.
std::wstring FolderOfPath(const std::wstring& path);

// The file name part of a path (after its last separator or drive colon).
std::wstring FileNameOf(const std::wstring& path);
