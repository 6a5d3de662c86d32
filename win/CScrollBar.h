#pragma once

#include "win/CWnd.h"

// A scroll-bar control (the panes' scroll bars).
class CScrollBar : public CWnd {};
