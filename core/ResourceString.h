#pragma once

#include <windows.h>

#include <string>

// The text of string resource id in the module, empty when the module has none.
std::wstring LoadResourceString(HINSTANCE instance, UINT id);
