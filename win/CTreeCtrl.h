#pragma once

#include <windows.h>
#include <commctrl.h>

#include "win/CWnd.h"
#include "win/ControlFont.h"

// A tree view (the bookmark tree).
class CTreeCtrl : public CWnd {
public:
    // Inserts an item with text, images and item data under parentItem after insertAfter;
    // returns the new item (null on failure).
    HTREEITEM InsertItem(const wchar_t* text, int image, int selectedImage, LPARAM itemData, HTREEITEM parentItem,
                         HTREEITEM insertAfter);

    CFontHandle font;
};
