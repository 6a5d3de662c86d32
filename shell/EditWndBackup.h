#pragma once

#include <windows.h>

#include <string>

#include "core/CDocLine.h"
#include "core/CList.h"

class CEditDoc;

// The periodic backup of an edit window's document: every line with its own end-of-line
// characters as UTF-16LE without byte-order mark, in the "back\" folder of the program folder.

// The backup file in folder (ending with a backslash): "tarvel.bak" for every document with
// the common name, else the document's file name without its extension (at most 255
// characters) and ".bak", or "無題.bak" for a document without a path.
std::wstring BackupFilePath(const std::wstring& folder, const wchar_t* documentPath, bool commonName);

// The bytes of the backup: each line's text (its end of line included) up to its first NUL.
std::string BackupBytes(const CList<CDocLine>& lines);

// Creates the backup folder under programFolder and replaces the backup file in one atomic
// write, so that a failure leaves the previous backup whole. Failures are reported to owner;
// returns 1 when the backup was written.
int WriteBackup(HWND owner, const std::wstring& programFolder, const CEditDoc& document, bool commonName);
