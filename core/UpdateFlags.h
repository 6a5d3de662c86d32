#pragma once

#include <cstdint>

// The refresh requests that every command returns and hands to the edit window's update step,
// the only place that refreshes captions, menus, bars, scroll bars and panes. The low 32 bits
// hold the requests (UPD_), the high 32 bits the menu groups (UPDG_) whose mark and grey states
// are set; the groups are read only when UPD_MENUSTATE is requested.
using UpdateFlags = uint64_t;

constexpr uint32_t UPD_REDRAW = 0x1;
constexpr uint32_t UPD_FOCUS = 0x2;
constexpr uint32_t UPD_CARET = 0x4;
constexpr uint32_t UPD_STATUSBAR = 0x8;
constexpr uint32_t UPD_LINENUMBERS = 0x10;
constexpr uint32_t UPD_TOPLINE = 0x20;
constexpr uint32_t UPD_LAYOUT = 0x40;
constexpr uint32_t UPD_SELECTION = 0x80;
constexpr uint32_t UPD_STYLES = 0x100;
constexpr uint32_t UPD_MENUSTATE = 0x200;
constexpr uint32_t UPD_CHECKTOPLINE = 0x400;
constexpr uint32_t UPD_FITWIDTH = 0x2000;
constexpr uint32_t UPD_MENUS = 0x20000;
constexpr uint32_t UPD_DOCUMENT = 0x40000;
constexpr uint32_t UPD_REDRAWACTIVE = 0x80000;
constexpr uint32_t UPD_IME_END = 0x100000;
constexpr uint32_t UPD_IME_COMMIT = 0x200000;
constexpr uint32_t UPD_IME_CANCEL = 0x400000;
constexpr uint32_t UPD_ALLCAPTIONS = 0x800000;
constexpr uint32_t UPD_CAPTION = 0x1000000;
constexpr uint32_t UPD_REFORMAT = 0x2000000;
// Repaint of the rows of the lines that the panes' contexts record as changed, and of what
// shows the caret's place; without effect when UPD_REDRAW repaints everything.
constexpr uint32_t UPD_REDRAWLINES = 0x4000000;

// The flags of a text edit that changed the document.
constexpr uint32_t UPD_EDIT = UPD_REDRAW | UPD_CARET | UPD_LINENUMBERS | UPD_CHECKTOPLINE | UPD_IME_END | UPD_CAPTION;
// The flags of a text edit that stayed within one line and kept its number of rows: a
// keystroke repaints that line's rows, not the panes.
constexpr uint32_t UPD_LINEEDIT = (UPD_EDIT & ~UPD_REDRAW) | UPD_REDRAWLINES;

constexpr uint32_t UPDG_FREECURSOR = 0x1;
constexpr uint32_t UPDG_ENCODING = 0x2;
constexpr uint32_t UPDG_SPLIT = 0x4;
constexpr uint32_t UPDG_WRAP = 0x8;
constexpr uint32_t UPDG_READONLY = 0x10;
constexpr uint32_t UPDG_STATUSBAR = 0x20;
constexpr uint32_t UPDG_TOOLBAR = 0x40;
constexpr uint32_t UPDG_ARRANGE = 0x200;
constexpr uint32_t UPDG_MACRO = 0x800;
constexpr uint32_t UPDG_TOPMOST = 0x1000;
constexpr uint32_t UPDG_HIGHLIGHT = 0x2000;
constexpr uint32_t UPDG_TABMODE = 0x4000;
constexpr uint32_t UPDG_RENDERER = 0x20000;
constexpr uint32_t UPDG_PANELS = 0x40000;
constexpr uint32_t UPDG_ALL = 0xFFFFFFFF;

constexpr UpdateFlags MakeUpdateFlags(uint32_t low, uint32_t high)
{
    return static_cast<UpdateFlags>(low) | (static_cast<UpdateFlags>(high) << 32);
}

constexpr uint32_t UpdateLow(UpdateFlags flags)
{
    return static_cast<uint32_t>(flags);
}

constexpr uint32_t UpdateHigh(UpdateFlags flags)
{
    return static_cast<uint32_t>(flags >> 32);
}
