#pragma once

#include <windows.h>

class CSettingsHost;

// Command 10501: the format settings sheet "書式設定" over the application's format settings,
// key bindings and signatures, starting on the page it was last closed on with OK or Cancel;
// afterwards, however it closed, every frame and edit window follows the settings. 0.
int ShowFormatSettingsSheet(CSettingsHost& host, HWND frame);
// Command 10502: the user settings sheet "ユーザ設定" with its one page over the date stamp's
// settings; the page index it ended on opens the next one. 0.
int ShowUserSettingsSheet(CSettingsHost& host, HWND frame);
// Command 10503: the environment settings sheet "環境設定" with its three pages over the
// application's environment settings; afterwards, OK or Cancel, every frame's search text is
// emptied and every backup timer set again from the settings. 0.
int ShowEnvSettingsSheet(CSettingsHost& host, HWND frame);
