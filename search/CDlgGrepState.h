#pragma once

#include <windows.h>

#include <cstdint>

#include "win/CDialog.h"

// The small modeless progress dialog of a grep and of the file list by date: the file being
// read, how far the run has got ("3／10") and a Cancel button that asks the run to stop. The
// run makes it on its own stack, tells it every step and destroys it when it ends; the dialog
// goes by the clock (CSystemCalls::GetTickCount64), not by the steps: its texts change at
// most every kRefreshEveryMs and the queue is looked at every kLookEveryMs, since each look
// at the queue costs a round trip to the window system and a step may be one line of a file.
class CDlgGrepState : public CDialog {
public:
    static constexpr const wchar_t* kTemplateName = L"IDD_GREP_STATE";
    static constexpr int kFileChars = MAX_PATH;
    // Often enough that Cancel stops a run well within a tenth of a second.
    static constexpr ULONGLONG kLookEveryMs = 25;
    // As often as the progress dialog of an open moves its bar.
    static constexpr ULONGLONG kRefreshEveryMs = 250;
    // Messages taken at one look at most: what came in since the last look, so that a press of
    // Cancel never waits behind the mouse moves before it.
    static constexpr int kMessagesPerLook = 64;

    // The texts and the stop flag cleared; the window, when still open, leaves the modeless
    // registry and is destroyed.
    ~CDlgGrepState() override;

    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Creates the dialog modeless for owner and registers it as the owner's progress dialog.
    // An owner that has one already is refused with "エラー：既にモードレスダイアログが作成
    // されています"; false then, and when no window could be made.
    bool Open(HWND owner);
    // The current file and "index／count" into the two texts, drawn at once: the run lets no
    // paint message through, which leaves no room for the dialog's own paints.
    void Refresh();
    // Refresh, the first time at once and then once kRefreshEveryMs have passed since the last.
    void RefreshByTime();
    // Once kLookEveryMs have passed since the last look (the first call looks at once), takes
    // the messages waiting in the thread's queue, up to the first paint message, and offers
    // each to the dialog alone; whatever the dialog does not take is dropped. True once the
    // stop flag is set.
    bool PollStop();
    // Leaves the registry and destroys the window.
    void Close();

    HWND fileText = nullptr;
    HWND countText = nullptr;
    wchar_t currentFile[kFileChars] = {};
    int32_t currentIndex = 0;
    int32_t fileCount = 0;
    uint32_t stopFlag = 0;

private:
    bool looked_ = false;
    ULONGLONG lookedAt_ = 0;
    bool refreshed_ = false;
    ULONGLONG refreshedAt_ = 0;
};
