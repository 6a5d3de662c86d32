#pragma once

#include <windows.h>

#include "settings_ui/CDlgFmtPage.h"

// "色彩設計": the 28 screen colours and the 19 print colours of the record, one element at a
// time. A colour chosen from the standard colours or the system's chooser is a candidate that
// reaches the record only through 確定する.
class CDlgFmt11 : public CDlgFmtPage {
public:
    static constexpr int kStandardColours = 16;
    struct StandardColour {
        const wchar_t* name;
        COLORREF colour;
    };
    static const StandardColour kStandard[kStandardColours];

    // The controls of one group and its state: the element chosen (-1 none) and the candidate.
    struct Group {
        int elementId;
        int standardId;
        int paletteId;
        int confirmId;
        int stateId;
        int sampleId;
        // The first name of the group in the record's colour names, and how many it has.
        int firstName;
        int count;
        int element;
        COLORREF candidate;
    };

    explicit CDlgFmt11(HINSTANCE instance);

    Group screen;
    Group print;

private:
    void OnInitPage() override;
    void FillGroup(const Group& group);
    // The record's colour of element in the group, or null outside the group.
    COLORREF* Stored(const Group& group, int element) const;
    void OnCommand(int id) override;
    void OnElement(Group& group);
    void OnStandard(Group& group);
    void OnPalette(Group& group);
    void OnConfirm(Group& group);
    void PaintSample(const Group& group) const;
    void SelectStandard(const Group& group) const;
    void ShowState(const Group& group, bool confirmed) const;
};
