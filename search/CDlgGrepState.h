#pragma once

#include <windows.h>

#include <cstdint>

#include "win/CDialog.h"

// The small modeless progress dialog of a grep and of the file list by date: the file being
// read, how far the run has got ("3／10") and a Cancel button that asks the run to stop. The
// run makes it on its own stack, refreshes it after each change, polls it for the stop
// request once per step and destroys it when it ends.
class CDlgGrepState : public CDialog {
public:
    static constexpr const wchar_t* kTemplateName = L"IDD_GREP_STATE";
    static constexpr int kFileChars = MAX_PATH;

    // The texts and the stop flag cleared; the window, when still open, leaves the modeless
    // registry and is destroyed.
    ~CDlgGrepState() override;

    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Creates the dialog modeless for owner and registers it as the owner's progress dialog.
    // An owner that has one already is refused with "エラー：既にモードレスダイアログが作成
    // されています"; false then, and when no window could be made.
    bool Open(HWND owner);
    // The current file and "index／count" into the two texts, drawn at once: the run takes
    // only one message a step, which leaves no room for the dialog's own paints.
    void Refresh();
    // Takes at most one message off the thread's queue and offers it to the dialog alone;
    // whatever the dialog does not take is dropped. True once the stop flag is set.
    bool PollStop();
    // Leaves the registry and destroys the window.
    void Close();

    HWND fileText = nullptr;
    HWND countText = nullptr;
    wchar_t currentFile[kFileChars] = {};
    int32_t currentIndex = 0;
    int32_t fileCount = 0;
    uint32_t stopFlag = 0;
};
