#pragma once

#include <windows.h>

#include <string>
#include <vector>

class RecordingSystemCalls;

// The user's part in the open and save dialogs: the dialog's own controls, made from the
// block's template with the block's hook as their dialog procedure as the system dialog
// makes them, take the user's choices; then the file name is typed and the dialog closes
// with OK (or with Cancel when path is empty). What the block asked for is kept.
struct FileDialogUser {
    // What the user does in the dialog's own controls, in order.
    struct Step {
        enum Kind { kNewline, kEncoding, kTickBom } kind;
        int item;  // the list item to pick; unused for kTickBom
    };

    std::wstring path;
    std::vector<Step> steps;

    // What the last dialog was given and showed.
    std::wstring title;
    std::wstring templateName;
    DWORD flags = 0;
    HWND owner = nullptr;
    std::wstring defaultExtension;
    DWORD fileChars = 0;
    std::wstring offeredName;
    std::wstring encodingTexts;  // the encoding list's items, each followed by "|"
    std::wstring newlineTexts;
    bool bomEnabled = false;  // "BOMを付ける" could be ticked when the dialog closed
    int dialogs = 0;

    // Answers every file dialog of calls through this user.
    void Install(RecordingSystemCalls& calls);
    BOOL Answer(OPENFILENAMEW& block);
};
