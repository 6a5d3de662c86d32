#pragma once

#include "win/CWnd.h"
#include "win/ControlFont.h"

// A list box (the word-completion popup's list); its owner sets the font.
class CListBox : public CWnd {
public:
    CFontHandle font;
};
