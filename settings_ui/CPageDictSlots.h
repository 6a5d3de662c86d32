#pragma once

#include <windows.h>

#include "core/CFmtSettings.h"

// Three file paths of a settings record edited through one "１/２/３" drop-down list and one path
// field. The page keeps a copy of the three paths taken when it starts; the field shows the copy
// of the chosen slot, and a change of the field goes into the copy and, when it differs, into the
// record's slot.
class CPageDictSlots {
public:
    using Paths = wchar_t[CFmtSettings::kDictionaries][CFmtSettings::kTextSize];

    CPageDictSlots(int slotListId, int pathId) : slotListId_(slotListId), pathId_(pathId) {}

    // Takes the copies of the record's paths, fills the list and shows slot 0 in the field.
    void Init(HWND page, Paths& record);
    // The list's choice: the field shows that slot's copy.
    void OnSlotChosen();
    // The field changed: its text becomes the chosen slot's path.
    void OnPathChanged();
    // Empties the chosen slot through the field.
    void Clear();
    // Puts a chosen file into the field, and so into the slot.
    void SetPath(const wchar_t* path);

    int Slot() const { return slot_; }

private:
    void ShowSlot();

    int slotListId_;
    int pathId_;
    HWND page_ = nullptr;
    Paths* record_ = nullptr;
    Paths copies_ = {};
    int slot_ = 0;
};
