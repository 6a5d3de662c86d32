#include "shell/EntryPoint.h"

#include <cwchar>

#include "core/CSystemCalls.h"
#include "shell/CApp.h"
#include "shell/CFrameWnd.h"
#include "shell/CHandOver.h"
#include "shell/MessageLoop.h"

namespace {

const wchar_t kVersionText[] = L"0.14.5";
constexpr int kSettingsVersion = 1400;
// The version in the name stays 0.13 so that the editor still meets older running copies.
const wchar_t kInstanceMutex[] = L"Mutex_tarvel_0.13";

void RecordStart(CApp& app, HINSTANCE instance, const wchar_t* commandLine, int showCommand)
{
    wcsncpy(app.versionText, kVersionText, 259);
    app.versionText[259] = L'\0';
    app.settingsVersion = kSettingsVersion;
    app.hInstance = instance;
    app.commandLine = commandLine ? commandLine : L"";
    app.showCommand = showCommand;
}

int RunFirstInstance(CApp& app)
{
    app.Startup();
    if (!app.CreateFrame()) {
        return kStartFailedExitCode;
    }
    CFrameWnd* first = app.frames[0];
    if (first->NewTab()) {
        ::ShowWindow(first->hWnd, app.showCommand);
        ::UpdateWindow(first->hWnd);
    }
    // Names are made absolute against the folder the editor was started in, as a second
    // start does for the names it hands over.
    if (app.commandLine[0] != L'\0') {
        app.OpenCommandLine(CHandOver::AbsoluteCommandLine(app.commandLine).c_str(), 1);
    }
    return RunMessageLoop(app);
}

}  // namespace

bool HandOverCommandLine(const wchar_t* commandLine, int& exitCode)
{
    exitCode = 0;
    if (!commandLine || commandLine[0] == L'\0') {
        return true;
    }
    const CHandOver::Result result = CHandOver::ForProgram().Send(CHandOver::AbsoluteCommandLine(commandLine));
    if (result == CHandOver::Result::NotHandedOver) {
        return false;
    }
    exitCode = result == CHandOver::Result::Sent ? 0 : kStartFailedExitCode;
    return true;
}

int RunEditor(HINSTANCE instance, const wchar_t* commandLine, int showCommand)
{
    CApp& app = GetApp();
    RecordStart(app, instance, commandLine, showCommand);
    if (!app.RegisterClasses()) {
        CSystemCalls::Get().MessageBoxW(nullptr, L"ウィンドウクラスが登録出来ませんでした", app.title, MB_OK);
        return kStartFailedExitCode;
    }
    const HANDLE mutex = ::CreateMutexW(nullptr, TRUE, kInstanceMutex);
    if (!mutex) {
        return kStartFailedExitCode;
    }
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        // A second start: no settings, no plug-ins, no windows; the process ends right away
        // once the running editor has the files.
        ::CloseHandle(mutex);
        int exitCode = 0;
        if (HandOverCommandLine(app.commandLine, exitCode)) {
            return exitCode;
        }
        // The running editor is a copy in another folder that cannot be given the files: this
        // copy opens them in an editor of its own, with the settings of its own folder.
        exitCode = RunFirstInstance(app);
        app.Shutdown();
        return exitCode;
    }
    const int exitCode = RunFirstInstance(app);
    app.Shutdown();
    ::ReleaseMutex(mutex);
    ::CloseHandle(mutex);
    return exitCode;
}
