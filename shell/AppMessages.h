#pragma once

#include <windows.h>

// Window messages between the program's own windows.

// To a frame: move tabs within and between frames. wParam is one of the CMD_TAB_ values.
constexpr UINT WM_APP_TAB = WM_APP + 1;
// lParam: old position in the low word, new position in the high word.
constexpr WPARAM CMD_TAB_REORDER = 11801;
// lParam: the top-level window the tab was dropped on.
constexpr WPARAM CMD_TAB_MOVE_OUT = 11802;
// lParam: the tab item (TCITEMW) of a tab just moved into the frame.
constexpr WPARAM CMD_TAB_APPEND = 11803;

// To a frame from a second instance: open the files of the hand-over file.
constexpr UINT WM_APP_CMDLINE = WM_APP + 2;
