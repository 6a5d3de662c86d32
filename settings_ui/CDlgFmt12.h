#pragma once

#include "core/CFmtSettings.h"
#include "settings_ui/CDlgFmtPage.h"
#include "win/ControlFont.h"

// "強調表示": switches highlighting on and chooses the definition file in use from the record's
// list of up to 20 remembered files, to which paths typed into the path field or chosen with the
// open dialog are added. This page is the only user of CFmtSettings::AddHighlightFile.
class CDlgFmt12 : public CDlgFmtPage {
public:
    explicit CDlgFmt12(HINSTANCE instance);

private:
    void OnInitPage() override;
    // The font of the boxes goes with the sheet.
    void AfterSheetEnd(bool) override { font_.Reset(); }
    void OnCommand(int id) override;
    // Fills the drop-down list with the entries before the first empty one and selects item
    // select (none when it is out of range).
    void FillList(int select);
    int ListedIndexOf(const wchar_t* path) const;
    // The definition in use becomes the entry at the list's selection (entry 0 when none).
    void UseSelectedEntry();
    void OnPathChanged();
    void ShowFileName();
    void Choose();
    void Add();
    void Remove();

    wchar_t path_[CFmtSettings::kTextSize] = {};
    CFontHandle font_;
};
