#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CFmtSettings.h"
#include "core/CIniFmt.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/ScopedSettingsFile.h"
#include "tests/support/TestWindows.h"
#include "win/CPropertyPage.h"

// Runs one format page in a real sheet over a record of the test's own. "書式設定.ini" of the
// program folder, which OK writes and Cancel reads, is set aside and put back afterwards.
class FormatPageSheet : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the page in a sheet over record, runs work on the page's dialog, then presses button
    // (IDOK or IDCANCEL); the sheet's result.
    int RunPage(CPropertyPage& page, const std::function<void(HWND page)>& work, int button = IDOK);

    static void Click(HWND page, int id);
    static void SetText(HWND page, int id, const wchar_t* text);
    static std::wstring Text(HWND page, int id);
    // Selects item index of a drop-down list as the user does, with its notification.
    static void Choose(HWND page, int id, int index);
    static std::vector<std::wstring> Items(HWND page, int id);
    static int Selection(HWND page, int id);
    static bool Enabled(HWND page, int id);
    // The record as "書式設定.ini" now holds it.
    static CFmtSettings ReadFile();

    CFmtSettings record;
    RecordingSystemCalls calls;
    CRecordingWnd owner;
    bool bailedOut = false;

private:
    ScopedSettingsFile formatFile_{CIniFmt().GetPath()};
};
