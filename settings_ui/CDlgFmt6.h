#pragma once

#include <string>

#include "core/CFmtSettings.h"
#include "settings_ui/CDlgFmtPage.h"

// "ツールバー": which tool buttons the toolbar shows and in which order, with separators. The
// page works on a list of its own and stores it into the record's tool-button places on OK.
class CDlgFmt6 : public CDlgFmtPage {
public:
    static constexpr int kPlaces = CFmtSettings::kToolButtons;
    static constexpr int kButtonCount = CFmtSettings::kLastToolButton + 1;

    explicit CDlgFmt6(HINSTANCE instance);

    // The buttons shown, -1 after the last.
    int working[kPlaces];

private:
    void OnInitPage() override;
    void LoadWorking();
    void FillAll();
    void FillShown(int selected);
    // The caption of a button: the separator's string or its command's caption; empty when
    // the string table lacks it.
    std::wstring ButtonText(int button) const;
    int ShownCount() const;
    void OnCommand(int id) override;
    void Insert(int button);
    void Remove();
    void Swap(int step);
    void StoreWorking();
    void BeforeApply() override { StoreWorking(); }
};
