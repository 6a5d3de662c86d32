#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// What the grep and date-list requests share: their switches, combo boxes, folder browser
// and the macro recorder's request.

// A saved switch as the request holds it: 1 for any value but 0.
inline uint32_t Flag(int value)
{
    return value != 0 ? 1 : 0;
}

// Empties the combo's list and adds every non-empty entry of a history in order.
template <size_t Entries, size_t Chars>
void FillHistoryCombo(HWND combo, const wchar_t (&history)[Entries][Chars])
{
    ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (size_t i = 0; i < Entries; ++i) {
        if (history[i][0] != L'\0') {
            ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(history[i]));
        }
    }
}

// The extension combo: the saved text first (even when empty), then the four presets.
void FillExtensionCombo(HWND combo, const wchar_t* saved);

// Copies a control's text into a buffer of size characters, cut to size - 1, the rest
// cleared.
void ReadControlText(HWND control, wchar_t* buffer, size_t size);
void CopyCut(wchar_t* buffer, size_t size, const wchar_t* text);

// The system's folder browser owned by owner, titled "検索するフォルダを選択してください",
// file-system folders only, opened on start. true with the chosen folder, a separator added
// when it has none, in chosen; false when the user cancelled.
bool BrowseForSearchFolder(HWND owner, const wchar_t* start, std::wstring& chosen);
