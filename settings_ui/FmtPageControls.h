#pragma once

#include <windows.h>

#include <cstddef>
#include <initializer_list>

#include "core/CFmtSettings.h"

// A check box of a format page and the switch of CFmtSettings it stands for.
struct FmtCheckBinding {
    int id;
    int CFmtSettings::*field;
};

// Shows a switch in a check box: checked for any non-zero value.
void ShowCheck(HWND page, int id, int value);
// Shows a number in an edit box as "%d".
void ShowNumber(HWND page, int id, int value);
// Enables or disables the page's controls together.
void EnableControls(HWND page, std::initializer_list<int> ids, bool enable);

// The binding of the check box id among a page's bindings, or null.
template <size_t N>
const FmtCheckBinding* FindCheck(const FmtCheckBinding (&bindings)[N], int id)
{
    for (const FmtCheckBinding& binding : bindings) {
        if (binding.id == id) {
            return &binding;
        }
    }
    return nullptr;
}

// Shows every bound switch of record in its check box.
template <size_t N>
void ShowChecks(HWND page, const FmtCheckBinding (&bindings)[N], const CFmtSettings& record)
{
    for (const FmtCheckBinding& binding : bindings) {
        ShowCheck(page, binding.id, record.*binding.field);
    }
}
