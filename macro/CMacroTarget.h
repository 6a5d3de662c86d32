#pragma once

#include <windows.h>

#include <cstdint>

#include "core/UpdateFlags.h"

class CEditView;

// The edit window a macro acts on, as the macro engine sees it: its window owns the engine's
// boxes and dialogs, its active pane runs the editor built-ins, and its update step ends each
// of them. The edit window implements it (with the signatures its panes' host uses, so that
// one override serves both) and the frame hands it to the engine whenever its active tab
// changes; the engine never sees the frame or the application.
class CMacroTarget {
public:
    virtual ~CMacroTarget() = default;

    // The window that owns the engine's boxes and dialogs.
    virtual HWND HostWindow() const = 0;
    // The pane the editor built-ins run in; null while there is none.
    virtual CEditView* ActivePane() const = 0;
    // The update step that ends every built-in, with its refresh flags; flags may grow.
    virtual int Update(UpdateFlags& flags) = 0;
    virtual int UpdateBits(uint32_t low, uint32_t high) = 0;
};
