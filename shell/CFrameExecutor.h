#pragma once

#include <windows.h>

class CFrameWnd;

// The command executor of a frame window: the commands that the frame runs itself (closing
// windows and tabs, moving between tabs, arranging the frames, the bars, the side-panel pages,
// the macro in memory, the settings dialogs and the tab mode). Every other command goes to the
// active pane, whose input router turns it into an edit. It keeps no state of its own: the
// frame makes one for each command.
class CFrameExecutor {
public:
    explicit CFrameExecutor(CFrameWnd& frame) : frame_(frame) {}

    // Runs the WM_COMMAND of the frame; the pane's result for a command it passes on, else 0.
    LRESULT Run(WPARAM wParam, LPARAM lParam);

private:
    // Sends WM_CLOSE to every frame, the last made first.
    void CloseAllFrames();
    // Command 11451, run by the first frame: tab mode on gathers the tabs of every frame into
    // this one; off gives every tab but the first of each frame a frame of its own. The new
    // mode is written to the format settings file.
    void SwitchTabMode();
    // Places the windows of the application's frames (commands 10457 to 10460).
    void ArrangeWindows(int command);
    void ToggleTopmost();
    void ToggleToolbar();
    void ToggleStatusBar();
    void ShowAbout();
    void ToggleMacroRecording();
    // Plays the macro in memory; never while recording.
    void PlayMacro();
    // Ends an input-method composition of the active tab before a file dialog opens.
    void CancelComposition();
    // The macro save dialog: the macro in memory is written as source text.
    void SaveMacro();
    // The macro open dialog: the chosen file is the macro that the next play compiles.
    void LoadMacroFile();
    void UpgradeSettingsFile();
    // The per-extension settings, with every frame disabled while they are open.
    void ShowExtensionSettings();
    // The key-assignment list; runs the command chosen there.
    void ShowKeyBindList();

    CFrameWnd& frame_;
};
