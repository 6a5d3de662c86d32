#include "settings_ui/CPageDictSlots.h"

#include <cwchar>
#include <initializer_list>

namespace {

void CopyPath(wchar_t (&to)[CFmtSettings::kTextSize], const wchar_t* from)
{
    wcsncpy(to, from, CFmtSettings::kTextSize - 1);
    to[CFmtSettings::kTextSize - 1] = L'\0';
}

}  // namespace

void CPageDictSlots::Init(HWND page, Paths& record)
{
    page_ = page;
    record_ = &record;
    for (int i = 0; i < CFmtSettings::kDictionaries; ++i) {
        CopyPath(copies_[i], record[i]);
    }
    const HWND list = ::GetDlgItem(page_, slotListId_);
    ::SendMessageW(list, CB_RESETCONTENT, 0, 0);
    for (const wchar_t* name : {L"１", L"２", L"３"}) {
        ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    slot_ = 0;
    ::SendMessageW(list, CB_SETCURSEL, 0, 0);
    ShowSlot();
}

void CPageDictSlots::ShowSlot()
{
    ::SetDlgItemTextW(page_, pathId_, copies_[slot_]);
}

void CPageDictSlots::OnSlotChosen()
{
    const LRESULT chosen = ::SendDlgItemMessageW(page_, slotListId_, CB_GETCURSEL, 0, 0);
    if (chosen < 0 || chosen >= CFmtSettings::kDictionaries) {
        return;
    }
    slot_ = static_cast<int>(chosen);
    ShowSlot();
}

void CPageDictSlots::OnPathChanged()
{
    if (!record_) {
        return;
    }
    wchar_t text[CFmtSettings::kTextSize] = {};
    ::GetDlgItemTextW(page_, pathId_, text, CFmtSettings::kTextSize);
    CopyPath(copies_[slot_], text);
    if (wcscmp((*record_)[slot_], text) != 0) {
        CopyPath((*record_)[slot_], text);
    }
}

void CPageDictSlots::Clear()
{
    copies_[slot_][0] = L'\0';
    ShowSlot();
}

void CPageDictSlots::SetPath(const wchar_t* path)
{
    ::SetDlgItemTextW(page_, pathId_, path);
}
