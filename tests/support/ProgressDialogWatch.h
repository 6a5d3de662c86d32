#pragma once

#include <string>
#include <vector>

#include <windows.h>

// Records, while it lives, the caption line (the file name) of every progress dialog
// ("進捗状況") of this thread as the dialog goes away. One watch at a time.
class ProgressDialogWatch {
public:
    ProgressDialogWatch();
    ~ProgressDialogWatch();
    ProgressDialogWatch(const ProgressDialogWatch&) = delete;
    ProgressDialogWatch& operator=(const ProgressDialogWatch&) = delete;

    // The caption lines seen so far, first to last.
    static std::vector<std::wstring>& Seen();

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);

    HHOOK hook_;
};
