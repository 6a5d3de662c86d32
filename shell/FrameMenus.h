#pragma once

#include <windows.h>

#include <vector>

class CAccelTable;
class CMenuInputs;
class CMenuLayout;
class CPluginManager;
struct CSignTable;

// What the dynamic parts of the menus are built from.
struct MenuSources {
    // The string table of the captions.
    HINSTANCE strings = nullptr;
    // Key texts after the captions.
    CAccelTable* accelerators = nullptr;
    // Titles of the signatures (entries 0 to 49) and macro files (50 to 99).
    const CSignTable* signatures = nullptr;
    // The recent files, newest first; an empty path is not listed but keeps its number.
    std::vector<const wchar_t*> recentFiles;
    const CPluginManager* plugins = nullptr;
};

// Builds a frame's menu bar and context menu from the layout (filled with the defaults when
// it is empty): the old menu bar and context menu are destroyed, the new bar is set on the
// frame and the new context menu holds one popup that leads to the layout's menu 98.
// Returns 1 when the context menu was made, 0 when the menu bar could not be made (after a
// message; the frame then has no menu).
int BuildFrameMenus(HWND frame, CMenuLayout& layout, const MenuSources& sources, HMENU& menuBar, HMENU& contextMenu);

// As BuildFrameMenus, unless the frame's menus were built from inputs the same as these
// (builtFrom) and are still its menu bar: then they are kept as they are, check marks and
// greyed items included, and the result is 1. A build takes its inputs into builtFrom.
int RefreshFrameMenus(HWND frame, CMenuLayout& layout, const MenuSources& sources, CMenuInputs& builtFrom,
                      HMENU& menuBar, HMENU& contextMenu);
