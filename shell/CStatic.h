#pragma once

#include "shell/CWnd.h"

// A static control (the panes' corner box).
class CStatic : public CWnd {};
