#pragma once

class CFrameWnd;

// Command 10502: the user settings sheet "ユーザ設定" with its one page over the date stamp's
// settings; the page index it ended on opens the next one. 0.
int ShowUserSettingsSheet(CFrameWnd& frame);
