#pragma once

#include <windows.h>

#include <cstdint>

class CRouterTarget;

// Which executor of the pane carries a routed command out.
enum class RouteExecutor { None, Edit, Dialog, File, Focus };

// A message turned into a command: the executor, the command id and its two arguments.
struct Route {
    RouteExecutor executor = RouteExecutor::None;
    uint32_t command = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// The route of WM_COMMAND by the low word of wParam alone.
Route RouteCommand(WPARAM wParam, LPARAM lParam);

// The route of one message; false for a message the router does not expect. The characters
// of WM_CHAR are routed one at a time: a high surrogate waits for its low half (RouteChar).
bool RouteMessage(UINT message, WPARAM wParam, LPARAM lParam, Route& route);

// The route of a typed character. A surrogate pair arrives as two WM_CHAR messages: the high
// half is kept (no command) and the low half that follows inserts both as one typed text; a
// half without its partner inserts nothing, as a lone surrogate would corrupt the text.
Route RouteChar(WPARAM character, LPARAM lParam);

// The input router: turns a message for the active pane into a command for one of its
// executors and ends with the bracket refresh and exactly one update step. Returns 1 for a
// message it routes (also when no command runs) and 0 for an unexpected one. No exception
// leaves it: a missing pane part ends the command quietly, any other failure shows
// "ＰＧエラー：" with its reason and drops the command; the update step runs in both cases.
LRESULT RouteInput(CRouterTarget& target, HWND frameWindow, UINT message, WPARAM wParam, LPARAM lParam);
