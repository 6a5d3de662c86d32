#pragma once

#include "win/CDialog.h"

// The progress dialog of a long reformat: a caption line and a bar, no close box. Its owner
// makes it modeless, advances the bar with PBM_STEPIT and destroys it.
class CDlgProgress : public CDialog {
public:
    static constexpr const wchar_t* kTemplateName = L"IDD_PROGRESS";

    ~CDlgProgress() override;

    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    HWND hCaption = nullptr;
    HWND hProgress = nullptr;
    wchar_t caption[260] = {};
    int rangeMin = 0;
    int rangeMax = 100;
    int step = 1;
};
