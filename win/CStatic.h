#pragma once

#include "win/CWnd.h"

// A static control (the panes' corner box).
class CStatic : public CWnd {};
