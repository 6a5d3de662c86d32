#pragma once

#include <windows.h>

#include <cstdint>

#include "core/UpdateFlags.h"

class CFmtSettings;
class CSearchWindow;

// Types a report (grep, the file list by date) into its tab through the edit commands of the
// tab's active pane, as typing would write it: 10002 writes a text at the caret, 10003 breaks
// the line. While it lives "自動インデント" is 0, so that no report line is indented; the kept
// value (brought into 0 to 3) comes back however the writing ends.
//
// The update step of the tab costs far more than typing a line (under Wine each step makes
// several round trips to the display), so the steps the commands ask for are gathered and run
// together: while the user watches the report grow, a few times a second; otherwise once at
// the end. The text typed is the same either way.
class CReportTyper {
public:
    explicit CReportTyper(CSearchWindow* window);
    ~CReportTyper();
    CReportTyper(const CReportTyper&) = delete;
    CReportTyper& operator=(const CReportTyper&) = delete;

    void Type(const wchar_t* text);
    void Break();
    // Runs the gathered update step and paints the pane, when the last time is long enough
    // ago (or at once with now).
    void Show(bool now);
    // The report as typed: the update step, then no undo history and no modified mark.
    void Finish();

private:
    void Run(uint32_t command, LPARAM lParam);

    CSearchWindow* window_;
    // The format settings whose automatic indentation the typing turns off.
    CFmtSettings& settings_;
    int keptAutoIndent_;
    UpdateFlags pending_ = 0;
    DWORD shownAt_;
};
