#pragma once

#include <windows.h>

class CSettingsHost;

// Command 10504: asks for a colour layout ("*.color") and takes its screen and print colours
// into the format settings, shows them in the open documents and writes them to the format
// settings file. Nothing happens while the active pane has no drawing part. 0.
int LoadColorLayout(CSettingsHost& host, HWND frame);
