#pragma once

#include <windows.h>

#include <functional>
#include <string>

class CEditDoc;

// What the tests do to windows as a person at the keyboard would, and the waits for what
// follows, shared by the test executables instead of a copy in each file.

// The whole text of a document, each line with its own line end.
std::wstring DocumentText(const CEditDoc& doc);

// Types the characters into the window one by one as the keyboard would (WM_CHAR), each taken
// before the next is sent; the window may belong to another process.
void Type(HWND window, const std::wstring& text);

// Presses the button of a dialog as a click would tell the dialog, and returns once the
// dialog has handled it.
void Press(HWND dialog, int button);

// The text on the clipboard, as any program reads it; empty when there is none or the clipboard
// is held.
std::wstring ClipboardText();

// Waits until the condition holds, looking again every few milliseconds; false when it still
// does not after waitMs.
bool WaitUntil(const std::function<bool()>& condition, DWORD waitMs = 15000);
