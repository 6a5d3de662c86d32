// A library that lacks the menu-text exports of a plug-in.
#include <windows.h>

extern "C" __declspec(dllexport) void Stamp(HWND, int, int, int*) {}
