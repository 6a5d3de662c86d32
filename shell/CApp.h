#pragma once

#include <windows.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "core/CEnvSettings.h"
#include "core/CFmtSettings.h"
#include "print/CPrintHost.h"
#include "search/CSearchHost.h"
#include "shell/CMenuLayout.h"
#include "shell/CMenuSourceCache.h"
#include "shell/CPluginManager.h"
#include "shell/CSettingsLink.h"
#include "view/CQuickHintGroup.h"
#include "view/CViewProgram.h"
#include "view/CWordList.h"

class CD2DContext;
class CEditDoc;
class CEditWnd;
class CFrameWnd;
class CMacro;

// The one application object of the process: what every frame shares, and the frame list.
// Building it does no start-up work (no settings read, no COM, no plug-in scan), so a test can
// make one of its own; the running editor calls Startup. It is the host of the widgets and of
// printing: their boxes carry the program's title, their loops disable the frames. It is the
// program of the panes too: they reach the settings, the modes, the macro engine and the
// plug-ins through it, and the search tools and the side panel reach the frames through it.
class CApp : public CViewProgram, public CPrintHost, public CSearchHost {
public:
    // The window classes, in the order of their names in the string table.
    enum WindowClass {
        kFrameClass,
        kEditWndClass,
        kEditViewClass,
        kPreviewClass,
        kPanelClass,
        kOutlineClass,
        kBookmarkClass,
        kScrollInfoClass,
        kComplementClass,
        kQuickHintClass,
        kPropSheetClass,
        kWindowClassCount
    };
    enum Cursor {
        kArrowCursor,
        kIBeamCursor,
        kMarginCursor,
        kSizeNSCursor,
        kSizeWECursor,
        kSizeAllCursor,
        kHandCursor,
        kCursorCount
    };

    static constexpr int kNameChars = 100;
    static constexpr int kMaxEditWindows = 50;
    // Frames that may be open at once; a closed frame gives its place back.
    static constexpr int kMaxFrames = 50;

    CApp();
    ~CApp() override;
    CApp(const CApp&) = delete;
    CApp& operator=(const CApp&) = delete;

    // The start-up of the running editor: settings, COM, the Direct2D/DirectWrite context
    // with the rendering values of the format settings and the scan of the plug-ins.
    // A second instance never calls it, so it neither reads nor writes the settings.
    void Startup();
    // The end of the running editor: writes the environment settings once, when Startup ran.
    // The entry point calls it after the message loop; the destructor calls it too.
    void Shutdown();

    // Loads the title and the class names and registers the window classes; 1, or 0 at the
    // first class that cannot be registered.
    int RegisterClasses();

    // Creates one frame window (not shown) and lists it; 1, or 0 after a message box.
    int CreateFrame();
    // The listed frames that are not queued for deletion (the live frames).
    int FramesOpen();
    // Puts an existing document and its edit window into frame index, which takes them over,
    // then shows the frame; 1.
    int ShowFrame(size_t index, CEditDoc* document, CEditWnd* editWnd);
    // Moves a tab's document and edit window into frame index, a new frame when index is past
    // the end; 1 moved, 0 refused (nothing changed).
    int MoveTabToFrame(size_t index, CEditDoc* document, CEditWnd* editWnd);
    // Appends a frame to the frame list, which owns it.
    void AddFrame(CFrameWnd* frame);
    // Queues a frame whose window is closed; the message loop deletes it after the message
    // that closed it, never inside the frame's own window procedure.
    void QueueFrameDestroy(CFrameWnd* frame);
    // Deletes every queued frame except the spared one (which may be null); 1.
    int DestroyQueuedFrames(CFrameWnd* spared);
    // The index of the frame that holds the active window, or -1 after a message box.
    int GetActiveFrameIndex();
    // The index of the frame in the frame list, or -1.
    int FrameIndex(const CFrameWnd* frame) const;
    // Refreshes the menu states of the groups on the first tab of every frame.
    void UpdateAllFrames(uint32_t groups);
    // Whether the window is the window of one of the frames.
    bool IsFrameWindow(HWND window) const;

    // Disables (0) or enables (nonzero) every frame and its search dialog around modal work.
    // The calls nest: only the enable that matches the outermost disable enables the frames
    // again, so a message box inside a property sheet leaves the frames under the sheet
    // disabled. An enable without its disable does nothing.
    void EnableAllFrames(BOOL enable);
    // The same for the one frame with that window (the print preview disables its own
    // frame); a frame is enabled only when neither kind of disable is open.
    void EnableFrame(BOOL enable, HWND frameWindow);
    // How many disables of all frames are open.
    int FramesDisabled() const { return framesDisabled_; }

    // What the widgets and printing ask of the program.
    const wchar_t* BoxCaption() const override { return title; }
    void EnableAllWindows(bool enable) override { EnableAllFrames(enable ? TRUE : FALSE); }
    CModalHost& ModalHost() override { return *this; }
    void EnablePreviewFrame(HWND frameWindow, bool enable) override { EnableFrame(enable ? TRUE : FALSE, frameWindow); }
    bool LargeToolbar() const override { return fmt.largeToolbar != 0; }
    const CEnvSettings& Environment() const override { return env; }

    // What the panes ask of the program.
    CFmtSettings& FormatSettings() override { return fmt; }
    CEnvSettings& EnvironmentSettings() override { return env; }
    int ExtensionApply() const override { return extensionApply; }
    HINSTANCE ProgramInstance() const override { return hInstance; }
    bool InsertMode() const override { return insertMode != 0; }
    void ToggleInsertMode() override { insertMode = insertMode ? 0 : 1; }
    bool ReadOnlyMode() const override { return readOnlyMode != 0; }
    void ToggleReadOnlyMode() override;
    int KeyRepeatThreshold() const override { return keyRepeatThreshold; }
    int ReformatThreshold() const override { return reformatThreshold; }
    CD2DContext* Direct2D() override { return d2d; }
    CMacroRecorder* MacroRecorder() override;
    UpdateFlags CallPlugin(int index, HWND frameWindow) override { return plugins.Call(index, frameWindow); }
    CPrintHost& PrintHost() override { return *this; }
    CWordList& WordList() override { return wordList; }
    void ForgetCompletionWords() override;
    bool ActivateOpenDocument(const wchar_t* path) override;
    CViewHost* NewFrameWithTab() override;

    // What the search tools and the side panel ask of the program besides.
    CMacro* MacroEngine() override { return macro; }
    HCURSOR ArrowCursor() const override { return cursors[kArrowCursor]; }
    std::vector<CSearchFrame*> ListedFrames() override;
    std::vector<CSearchFrame*> LiveFrames() override;
    CSearchWindow* ShowOpenDocument(const wchar_t* path) override;

    // Finds an open document by its full path, compared without regard to case (one file is
    // never open in two tabs); 1 with the frame and tab indexes where given, else 0. Frames
    // queued for deletion are skipped.
    int FindDocument(const wchar_t* path, int* frameIndex, int* tabIndex) const;
    // Opens the files named in a command line, each in a tab of its own (tab mode) or a frame
    // of its own; with startup the first goes into the empty first tab. 1 when something
    // was opened, else 0.
    int OpenCommandLine(const wchar_t* text, int startup);

    // Fields the entry point sets.
    HINSTANCE hInstance = nullptr;
    const wchar_t* commandLine = L"";
    int showCommand = SW_SHOWDEFAULT;
    wchar_t versionText[260] = {};
    int settingsVersion = 0;

    // Edit windows that have a window; counted by the edit windows themselves.
    int openEditWindows = 0;
    wchar_t title[kNameChars] = L"タルベルエディタ";
    wchar_t windowClassNames[kWindowClassCount][kNameChars] = {};

    // The frames in creation order; frame 0 is the first. A queued frame stays listed until
    // it is deleted.
    std::vector<CFrameWnd*> frames;
    std::vector<CFrameWnd*> framesToDestroy;
    INT_PTR activeFrame = 0;

    int insertMode = 1;
    // "書き換え禁止", program-wide.
    int readOnlyMode = 0;
    int lastFormatPage = 0;
    int lastUserPage = 0;
    int lastEnvPage = 0;
    // The moving part keeps its row margin around the caret only in panes with at least this
    // many fully visible rows.
    int caretMarginRows = 6;
    int scrollInfoBarWidth = 10;
    // After more auto-repeated arrow keys than this, the caret moves twice per key message.
    int keyRepeatThreshold = 10;
    // Display rows above which the full reformat shows its progress dialog.
    int reformatThreshold = 5000;

    // The settings of "書式設定.ini".
    CFmtSettings fmt;

    // The switches of "拡張子別設定.ini": "適用する", "書式設定を読込", "書式設定時、初期化".
    int extensionApply = 0;
    int extensionReadFormat = 0;
    int extensionInitOnFormat = 0;

    // The settings of "環境設定.ini": read by the start-up, written when the running editor
    // ends (never by a second start, whose write would overwrite the newer histories).
    CEnvSettings env;

    CMacro* macro = nullptr;
    // The key bindings, translated by the message loop.
    HACCEL accelerators = nullptr;
    // The key assignments and signatures that every frame's menus show.
    CMenuSourceCache menuSources;
    HCURSOR cursors[kCursorCount] = {};
    CD2DContext* d2d = nullptr;
    // The copy of the read-only mode handed to a plug-in function.
    int pluginReadOnly = 0;
    // The plug-in menu entries, scanned at start-up.
    CPluginManager plugins;
    // The application as the settings sheets see it.
    CSettingsLink settingsLink{*this};
    // The layout every frame builds its menus from, filled by the first frame.
    CMenuLayout menuLayout;
    // The words of the completion, shared by every frame; each frame reloads it whole when it
    // makes its popups.
    CWordList wordList;
    // The quick-hint dictionaries, one group per bracket pair, shared by every frame.
    std::vector<CQuickHintGroup> quickHintGroups;

private:
    void ReadFormatSettings();
    void ReadExtensionSwitches();
    void ReadEnvironmentSettings();
    void InitCom();
    void CreateD2DContext();
    // Enables or disables one frame as its open disables say.
    void ApplyFrameState(CFrameWnd* frame);
    int FrameDisables(HWND frameWindow) const;

    int framesDisabled_ = 0;
    // Open disables of single frames: {frame window, count}.
    std::vector<std::pair<HWND, int>> frameDisables_;
    bool started_ = false;
    bool shutDown_ = false;
    bool comInitialized_ = false;
};

// The application object of the process.
CApp& GetApp();
