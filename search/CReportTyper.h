#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "core/UpdateFlags.h"

class CFmtSettings;
class CSearchWindow;

// Types a report (grep, the file list by date) into its tab through the edit commands of the
// tab's active pane, as typing would write it: 10002 writes a text at the caret, 10003 breaks
// the line. While it lives "自動インデント" is 0, so that no report line is indented; the kept
// value (brought into 0 to 3) comes back however the writing ends.
//
// Each command and each update step of the tab costs far more than the text it adds (under
// Wine each step makes several round trips to the display), so both are gathered: in insert
// mode the texts and line breaks typed in a row go in as one text with its line breaks, which
// the pane inserts as the same lines, and the steps the commands ask for are run together:
// while the user watches the report grow, a few times a second; otherwise once at the end.
// The text typed is the same either way. In overwrite mode, or with a box selection, every
// text and break stays a command of its own.
class CReportTyper {
public:
    explicit CReportTyper(CSearchWindow* window);
    ~CReportTyper();
    CReportTyper(const CReportTyper&) = delete;
    CReportTyper& operator=(const CReportTyper&) = delete;

    void Type(const std::wstring& text);
    void Break();
    // Types what was gathered, runs the gathered update step and paints the pane, when the
    // last time is long enough ago (or at once with now).
    void Show(bool now);
    // The report as typed: the update step, then no undo history and no modified mark.
    void Finish();

private:
    // Types the gathered text with its line breaks as one command.
    void Flush();
    void Run(uint32_t command, LPARAM lParam);

    CSearchWindow* window_;
    // The format settings whose automatic indentation the typing turns off.
    CFmtSettings& settings_;
    int keptAutoIndent_;
    // Whether texts and breaks are gathered into one command.
    bool gathers_;
    std::wstring gathered_;
    UpdateFlags pending_ = 0;
    ULONGLONG shownAt_;
};
