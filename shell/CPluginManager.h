#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "core/UpdateFlags.h"
#include "shell/CPluginEntry.h"

// The plug-in host: lists the libraries of the "plugin\" folder beside the program once at
// start-up, makes one menu entry of every menu text they give (commands 10701 to 10750) and
// calls the functions of an entry when it is chosen. A library is loaded only while its texts
// are read and while one of its entries runs.
class CPluginManager {
public:
    static constexpr int kMaxEntries = 50;
    // At most this many bytes of a menu text are read.
    static constexpr int kMaxTextBytes = 259;
    static constexpr int kMaxFunctions = 5;

    // Scans the "plugin\" folder of the program folder; 1 scanned to the end, 0 stopped (the
    // entries found so far stay) or no folder. Each library is loaded and checked on its own:
    // one that cannot be loaded, lacks a text export, gives a text that cannot be read or
    // names a bad function gives no entry and is named in the scan's one box
    // (brokenLibraries), while the others are still listed. Only the 51st entry stops the scan.
    // The program folder keeps the scan's mark and its list of skipped libraries
    // (CPluginScanGuard): a library that ended an earlier start while the scan called it is
    // named in a box once and then passed over until it is replaced.
    int Load();
    // The same for another folder (ending with a backslash), with the mark and the list of
    // skipped libraries in settingsFolder (ending with a backslash; empty: none).
    int LoadFrom(const std::wstring& folder, const std::wstring& settingsFolder = std::wstring());
    // Lists the libraries of the folder ("*.dll" with exactly one dot, any letter case) into
    // libraryPaths; 1, or 0 after a listing error.
    int FindDlls(const std::wstring& folder);
    // Loads the library and collects its menu texts GetText1 to GetText5 up to the first
    // empty one, each read at most kMaxTextBytes long and only from readable memory; 1, or 0
    // after a failure, whose text goes to failure.
    int ReadTexts(const std::wstring& path, std::vector<std::string>& texts, std::wstring& failure);
    // Makes the entries of one library's texts; 1 when at least one function was named,
    // else 0 (nothing of the library is kept). A bad field's text goes to failure; the 51st
    // entry sets full.
    int AddEntries(const std::wstring& path, const std::vector<std::string>& texts, std::wstring& failure, bool& full);
    // Adds the function of one field ("name.extension") to the entry; 1, or 0 after a bad
    // field.
    int ParseFunction(CPluginEntry& entry, const std::string& field);

    // Copies a text that a plug-in returned: up to its NUL, at most maxBytes, and never past
    // the end of the readable memory it lies in, so that a bad pointer cannot crash the
    // editor. A null text is an empty one. False (out empty) when the text runs into memory
    // that cannot be read before its NUL and before maxBytes.
    static bool CopyPluginText(const char* text, size_t maxBytes, std::string& out);

    // Runs the functions of entry index for the frame window: each is given the frame, 0, 0
    // and the address of the program's read-only flag; a dialog function runs with every
    // frame disabled. Returns the update flags of the command.
    UpdateFlags Call(int index, HWND frameWindow);

    // Whether a plug-in text message may be honoured now: only while a function called by
    // Call runs, on the thread that called it, and sent by that thread itself. Its lParam is
    // a pointer, so any other sender could crash the program or inject text.
    static bool AcceptsPluginText();
    // The pane command that inserts a plug-in text of this kind: 10002 typed (PLUGIN_WRITE),
    // 10216 stamp (PLUGIN_STAMP), 0 for any other kind.
    static WORD PluginTextCommand(WPARAM kind);

    int maxEntries = kMaxEntries;
    std::vector<std::wstring> libraryPaths;
    std::vector<CPluginEntry> entries;
    // The libraries of the last scan that gave no entry for a fault, each with its reason.
    std::vector<std::pair<std::wstring, std::wstring>> brokenLibraries;
};
