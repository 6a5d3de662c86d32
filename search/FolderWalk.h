#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// The walk over a folder tree that grep and the file list by date share, and the extension
// words of their requests.

// The folder as the user typed it, with a backslash added when it ends with neither "\" nor
// "/", so that names can be joined to it; an empty folder stays empty.
std::wstring FolderWithSeparator(const std::wstring& folder);

// The extension words of a request text: every run of letters or digits (of any script),
// "_" and "*"; every other character separates words. "*.txt" gives "*" and "txt".
std::vector<std::wstring> ExtensionWords(const wchar_t* text);

// The extension of a file name: the text after its first dot ("a.tar.gz" has "tar.gz").
// False for a name without a dot.
bool FileExtension(const wchar_t* name, std::wstring& extension);

// Whether a file of that name is listed for the words: one word is "*", or one equals its
// extension exactly (letter case counts).
bool ExtensionListed(const wchar_t* name, const std::vector<std::wstring>& words);

// Called for every file the walk meets: its full path and its directory entry.
using FolderWalkVisitor = std::function<void(const std::wstring& path, const WIN32_FIND_DATAW& entry)>;

// Visits the files of folder (which ends with a separator) in the order the file system lists
// them, and with subfolders the files of every subfolder where the folder is met. Folders
// that are reparse points (junctions, symbolic links) are not entered, so a link back up the
// tree cannot make the walk endless; a path that does not fit MAX_PATH is skipped whole,
// since a cut path could name another file. A folder that cannot be listed shows the
// system's text of its error, owned by errorOwner. 1 when every folder was listed to its
// end, 0 after an error (what was visited stays visited).
int WalkFolder(const std::wstring& folder, bool subfolders, HWND errorOwner, const FolderWalkVisitor& visit);
