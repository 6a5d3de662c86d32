#pragma once

#include <windows.h>

#include <cstdint>

// One command as an executor's table sees it, after the pre-command step: the id and its two
// arguments, the caret index and selection-deleted flag that the step left, and what was read
// before the step ran (the selecting flag and the insert mode).
struct CCommandCall {
    uint32_t command = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    int32_t caretIndex = 0;
    int selectionDeleted = 0;
    bool wasSelecting = false;
    bool insertMode = true;
    // Set only when the command comes from the user (router, input-method commit).
    bool interactive = false;
};
