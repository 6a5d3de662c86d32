#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/ScopedSettingsFile.h"
#include "tests/support/TestWindows.h"

class CPropertyPage;

// Runs pages of the format settings in a real sheet "書式設定" over a record, as the user
// would: the sheet is shown, work runs on the window of the page shown, then a button of the
// sheet (IDOK or IDCANCEL) is pressed.
class FormatPageRunner {
public:
    FormatPageRunner();

    // One page over record; true when the sheet ran to the button without the driver bailing out.
    bool Run(CPropertyPage& page, void* record, const std::function<void(HWND page)>& work, int button);
    // Work on the page of one tab, which is chosen first.
    struct TabWork {
        int tab;
        std::function<void(HWND page)> work;
    };
    // Several pages: the works run in order, each on the page of its tab.
    bool RunTabs(const std::vector<CPropertyPage*>& pages, void* record, const std::vector<TabWork>& works, int button);

    CRecordingWnd owner;
};

// Helpers for the controls of a page.
namespace fmtpage {

void ClickItem(HWND page, int id);
// Chooses a row of a drop-down list or list box and tells the page as the control would.
void ChooseComboRow(HWND page, int id, int row);
void ChooseListRow(HWND page, int id, int row);
void SetCheck(HWND page, int id, bool checked);
std::wstring ItemTextOf(HWND page, int id);
std::wstring ComboRowText(HWND page, int id, int row);
std::wstring ListRowText(HWND page, int id, int row);
int ComboSelection(HWND page, int id);
int ListSelection(HWND page, int id);
int ListCount(HWND page, int id);

}  // namespace fmtpage
