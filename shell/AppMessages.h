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

// To a frame from a plug-in function while the host calls it: insert the zero-terminated
// UTF-16 text that lParam points to at the caret, as typed text or as a stamp.
constexpr UINT WM_PLUGIN_TEXT = 20000;
constexpr WPARAM PLUGIN_WRITE = 20001;
constexpr WPARAM PLUGIN_STAMP = 20002;

// Whether the message being handled was sent by this thread itself (or posted), not by
// another thread or process: messages whose parameters are pointers or handles are honoured
// only then.
inline bool SentByOwnThread()
{
    return ::InSendMessageEx(nullptr) == ISMEX_NOSEND;
}
