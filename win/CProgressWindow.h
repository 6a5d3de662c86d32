#pragma once

#include <windows.h>

#include <cstdint>

#include "core/CProgressSink.h"
#include "win/CDlgProgress.h"

// The progress dialog ("進捗状況") of long work on the user-interface thread (opening a file,
// laying a document out again), made so that it costs the work next to nothing: the dialog
// appears only once the work has run for kShowAfterMs, and its bar moves by the clock, at
// most every kUpdateEveryMs, never by the amount of work. The work pumps no messages, so the
// dialog is painted as soon as it appears and after each move. It has no close box; the
// object ends it. One such dialog per owner window: when the owner already has one, the
// message "エラー：既にモードレスダイアログが作成されています" is shown once and the work
// goes on without a dialog.
class CProgressWindow : public CProgressSink {
public:
    static constexpr ULONGLONG kShowAfterMs = 500;
    static constexpr ULONGLONG kUpdateEveryMs = 250;

    // owner: the frame window; caption: the text of the dialog (the document's file name);
    // title: the caption of the message box of the refusal.
    CProgressWindow(HWND owner, HINSTANCE instance, const wchar_t* caption, const wchar_t* title);
    ~CProgressWindow() override;
    CProgressWindow(const CProgressWindow&) = delete;
    CProgressWindow& operator=(const CProgressWindow&) = delete;

    void Progress(uint64_t done, uint64_t total) override;

    // Whether the dialog has been shown, and how often its bar moved.
    bool Shown() const { return shown_; }
    int Moves() const { return moves_; }

private:
    void Show(uint64_t total);
    void Move(uint64_t done, uint64_t total);

    CDlgProgress dialog_;
    HWND window_ = nullptr;
    HWND owner_;
    const wchar_t* title_;
    ULONGLONG start_;
    ULONGLONG lastMove_ = 0;
    bool tried_ = false;
    bool shown_ = false;
    int moves_ = 0;
};
