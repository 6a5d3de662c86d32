#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/CSystemCalls.h"

// Thrown in place of ending the process, so a test sees the exit code of a fatal error.
struct RecordedExit {
    UINT code;
};

struct RecordedShellCall {
    std::wstring verb;
    std::wstring file;
    int show;
    std::wstring parameters;
};

struct RecordedBox {
    std::wstring text;
    std::wstring caption;
    UINT type;
};

// Stands in for the real platform calls while it lives: records every message box
// (ANSI boxes are converted from code page 932), answers them from a queue (IDOK when
// empty), answers the colour chooser as the user would with chooseColor (cancelled when it is
// unset), records shell launches without starting anything (answering shellResult) and
// turns the end of the process into a RecordedExit exception.
class RecordingSystemCalls : public CSystemCalls {
public:
    RecordingSystemCalls();
    ~RecordingSystemCalls() override;
    RecordingSystemCalls(const RecordingSystemCalls&) = delete;
    RecordingSystemCalls& operator=(const RecordingSystemCalls&) = delete;

    int MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) override;
    int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) override;
    BOOL ChooseColorW(CHOOSECOLORW* block) override;
    BOOL GetOpenFileNameW(OPENFILENAMEW* block) override;
    BOOL GetSaveFileNameW(OPENFILENAMEW* block) override;
    BOOL PageSetupDlgW(PAGESETUPDLGW* block) override;
    BOOL ChooseFontW(CHOOSEFONTW* block) override;
    BOOL BrowseForFolderW(BROWSEINFOW* block, wchar_t* path) override;
    HINSTANCE ShellExecuteW(HWND owner, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                            const wchar_t* folder, int show) override;
    ULONGLONG GetTickCount64() override;
    BOOL PeekMessageW(MSG* message, HWND window, UINT first, UINT last, UINT remove) override;
    BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* status) override;
    BOOL OpenClipboard(HWND owner) override;

    void QueueAnswer(int answer) { answers_.push_back(answer); }

    std::vector<RecordedBox> boxes;
    std::vector<UINT> exits;
    // The user's part in the colour chooser: changes the block and returns the result.
    std::function<BOOL(CHOOSECOLORW&)> chooseColor;
    int colourChoosers = 0;
    // The user's part in the open and save dialogs: fills the block and returns the result
    // (cancelled when it is unset).
    std::function<BOOL(OPENFILENAMEW&)> fileDialog;
    int fileDialogs = 0;
    // The user's part in the page-setup and font dialogs (cancelled when unset).
    std::function<BOOL(PAGESETUPDLGW&)> pageSetup;
    int pageSetups = 0;
    std::function<BOOL(CHOOSEFONTW&)> chooseFont;
    int fontChoosers = 0;
    // The user's part in the folder browser: writes the chosen folder (MAX_PATH characters)
    // and returns the result (cancelled when it is unset).
    std::function<BOOL(BROWSEINFOW&, wchar_t*)> browseFolder;
    int folderBrowsers = 0;
    std::vector<RecordedShellCall> shellCalls;
    // What a shell launch answers: more than 32 is success.
    INT_PTR shellResult = 42;
    // The clock, when a test sets it (the real one otherwise): a clock that runs fast makes
    // any work look long.
    std::function<ULONGLONG()> tickCount;
    // How often long work looked at the message queue; the real queue answers.
    int peeks = 0;
    // The memory the system reports, when a test sets it (the real report otherwise): it fills
    // the block and returns the result.
    std::function<BOOL(MEMORYSTATUSEX&)> memoryStatus;
    int memoryReports = 0;
    // How many of the next opens of the clipboard find it held by another program; the real
    // clipboard answers the others.
    int clipboardHeldOpens = 0;
    int clipboardOpens = 0;

protected:
    void ExitProcess(UINT code) override;

private:
    int NextAnswer();

    std::deque<int> answers_;
    CSystemCalls* previous_;
};
