#pragma once

#include <windows.h>

#include <cstdint>

#include "core/UpdateFlags.h"

class CViewProgram;

// The pane as the input router sees it: the three executors that carry a command out, the
// bracket refresh and the edit window's update step that end every message, and the state
// the router reads. The pane implements it; tests put recording executors in its place.
class CRouterTarget {
public:
    virtual ~CRouterTarget() = default;

    virtual UpdateFlags ExecEditCommand(uint32_t command, WPARAM wParam, LPARAM lParam, int interactive) = 0;
    virtual UpdateFlags ExecDialogCommand(uint32_t command, WPARAM wParam, LPARAM lParam) = 0;
    virtual UpdateFlags ExecFileCommand(uint32_t command, WPARAM wParam, LPARAM lParam) = 0;
    virtual void UpdateBracketMatch() = 0;
    // The update step of the pane's edit window.
    virtual void Update(UpdateFlags& flags) = 0;
    // An input-method composition is open in the pane's frame window.
    virtual bool FrameComposing() = 0;
    // The owner of the router's own message boxes.
    virtual HWND RouterWindow() = 0;
    // The program: the caption of those boxes and the auto-repeat threshold of the keys.
    virtual CViewProgram& Program() = 0;
};
