#pragma once

#include "core/CUniqueHandle.h"
#include "win/CWnd.h"

// A toolbar control (the frame's and the print preview's).
class CToolBar : public CWnd {
public:
    // Lets the toolbar size itself and keeps its height (client height + 3; 0 without a window).
    void AutoSize();
    void SetSizes(SIZE button, SIZE bitmap);
    // Gives the toolbar window the count pictures of bitmap resource bitmapId (side by side),
    // laid over the system's button face; false when the resource cannot be read. The resource
    // is a bottom-up 32-bit bitmap whose fourth byte is each pixel's opacity, or a 24-bit one
    // whose light grey (0xC0C0C0) is the background around the pictures.
    bool AddImages(HINSTANCE instance, int bitmapId, int count);

    int height = 0;

private:
    // The composed pictures, which the toolbar refers to as long as it lives.
    CUniqueHandle<HBITMAP, &::DeleteObject> images_;
};
