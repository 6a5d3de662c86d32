#include "tests/support/EditorProcess.h"

#include <commctrl.h>

#include "core/CGlobal.h"
#include "core/CSingleton.h"
#include "shell/AppMessages.h"
#include "shell/CHandOver.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr DWORD kStartWaitMs = 30000;
constexpr DWORD kExitWaitMs = 30000;
constexpr DWORD kPollMs = 20;
constexpr int kStartAttempts = 3;
// The text of a message box is its static control with this id.
constexpr int kBoxTextId = 0xFFFF;

struct FindRequest {
    DWORD process;
    const wchar_t* className;
    HWND found;
    const wchar_t* caption = nullptr;
};

BOOL CALLBACK MatchWindowOfProcess(HWND window, LPARAM lParam)
{
    auto* request = reinterpret_cast<FindRequest*>(lParam);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    wchar_t className[32] = {};
    ::GetClassNameW(window, className, 32);
    if (process == request->process && (!request->className || std::wstring(className) == request->className) &&
        ::IsWindowVisible(window) && (!request->caption || TextOfWindow(window) == request->caption)) {
        request->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

std::wstring EditorProcess::ProgramPath()
{
    wchar_t folder[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetModuleDir(folder);
    const std::wstring relative = std::wstring(folder) + L"..\\resources\\tarvel.exe";
    wchar_t full[MAX_PATH] = {};
    const DWORD length = ::GetFullPathNameW(relative.c_str(), MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? std::wstring(full) : relative;
}

EditorProcess::EditorProcess(const std::wstring& arguments, const std::wstring& folder, const std::wstring& copy)
{
    const std::wstring program = copy.empty() ? ProgramPath() : copy;
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!arguments.empty()) {
        commandLine += L" " + arguments;
    }
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    // Wine now and then fails a process start with error 1359; a second try succeeds.
    for (int attempt = 0; attempt < kStartAttempts && !process_.hProcess; ++attempt) {
        if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              folder.empty() ? nullptr : folder.c_str(), &startup, &process_)) {
            process_ = {};
            ::Sleep(kPollMs);
        }
    }
}

EditorProcess::~EditorProcess()
{
    if (!process_.hProcess) {
        return;
    }
    if (::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        ::TerminateProcess(process_.hProcess, 1);
        ::WaitForSingleObject(process_.hProcess, kExitWaitMs);
    }
    ::CloseHandle(process_.hProcess);
    ::CloseHandle(process_.hThread);
}

HWND EditorProcess::FindWindowOfClass(const wchar_t* className) const
{
    FindRequest request = {process_.dwProcessId, className, nullptr};
    ::EnumWindows(&MatchWindowOfProcess, reinterpret_cast<LPARAM>(&request));
    return request.found;
}

HWND EditorProcess::WaitForFrame() const
{
    ::WaitForInputIdle(process_.hProcess, kStartWaitMs);
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < kStartWaitMs) {
        if (const HWND frame = FindWindowOfClass(L"VINTREL")) {
            return frame;
        }
        if (::WaitForSingleObject(process_.hProcess, kPollMs) != WAIT_TIMEOUT) {
            return nullptr;
        }
    }
    return nullptr;
}

HWND EditorProcess::WaitForBox(DWORD waitMs) const
{
    const DWORD start = ::GetTickCount();
    do {
        if (const HWND box = FindWindowOfClass(L"#32770")) {
            return box;
        }
        ::Sleep(kPollMs);
    } while (::GetTickCount() - start < waitMs);
    return nullptr;
}

bool EditorProcess::BoxShown() const
{
    return FindWindowOfClass(L"#32770") != nullptr;
}

DWORD EditorProcess::WaitForExit(DWORD waitMs) const
{
    ::WaitForSingleObject(process_.hProcess, waitMs);
    DWORD code = STILL_ACTIVE;
    ::GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

HWND EditorProcess::WaitForWindow(const std::wstring& caption, const wchar_t* className, DWORD waitMs) const
{
    const DWORD start = ::GetTickCount();
    do {
        FindRequest request = {process_.dwProcessId, className, nullptr, caption.c_str()};
        ::EnumWindows(&MatchWindowOfProcess, reinterpret_cast<LPARAM>(&request));
        if (request.found) {
            return request.found;
        }
        ::Sleep(kPollMs);
    } while (::GetTickCount() - start < waitMs);
    return nullptr;
}

HWND EditorProcess::Focus() const
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    return ::GetGUIThreadInfo(process_.dwThreadId, &info) ? info.hwndFocus : nullptr;
}

HWND EditorProcess::WaitForFocus(const std::function<bool(HWND)>& wanted, DWORD waitMs) const
{
    const DWORD start = ::GetTickCount();
    HWND focus = Focus();
    while (!wanted(focus) && ::GetTickCount() - start < waitMs) {
        ::Sleep(kPollMs);
        focus = Focus();
    }
    return focus;
}

bool EditorProcess::HandOver(HWND frame, const std::wstring& commandLine) const
{
    const std::wstring program = ProgramPath();
    const std::wstring file = program.substr(0, program.find_last_of(L'\\') + 1) + CHandOver::kFileName;
    // The line as a second start writes it: UTF-16LE without a mark or a terminator.
    WriteFileBytes(file, std::string(reinterpret_cast<const char*>(commandLine.data()),
                                     commandLine.size() * sizeof(wchar_t)));
    // The frame reads the file and opens its files before the send returns.
    DWORD_PTR result = 0;
    const bool read = ::SendMessageTimeoutW(frame, WM_APP_CMDLINE, 0, 0, SMTO_ABORTIFHUNG, kStartWaitMs, &result) != 0;
    ::DeleteFileW(file.c_str());
    return read;
}

int EditorProcess::Tabs(HWND frame)
{
    const HWND strip = ::FindWindowExW(frame, nullptr, WC_TABCONTROLW, nullptr);
    return strip ? static_cast<int>(::SendMessageW(strip, TCM_GETITEMCOUNT, 0, 0)) : 0;
}

std::wstring EditorProcess::StatusBarText(HWND frame, int part) const
{
    const HWND bar = ::FindWindowExW(frame, nullptr, STATUSCLASSNAMEW, nullptr);
    if (!bar) {
        return L"<no status bar>";
    }
    constexpr size_t kUnits = 512;
    void* remote = ::VirtualAllocEx(process_.hProcess, nullptr, kUnits * sizeof(wchar_t), MEM_COMMIT | MEM_RESERVE,
                                    PAGE_READWRITE);
    if (!remote) {
        return L"<no memory in the editor>";
    }
    std::wstring text(kUnits, L'\0');
    DWORD_PTR result = 0;
    SIZE_T read = 0;
    const LRESULT length = ::SendMessageTimeoutW(bar, SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0, SMTO_ABORTIFHUNG,
                                                 kStartWaitMs, &result)
                               ? LOWORD(result)
                               : 0;
    if (length < static_cast<LRESULT>(kUnits) &&
        ::SendMessageTimeoutW(bar, SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(remote),
                              SMTO_ABORTIFHUNG, kStartWaitMs, &result) &&
        ::ReadProcessMemory(process_.hProcess, remote, text.data(), kUnits * sizeof(wchar_t), &read)) {
        text.resize(static_cast<size_t>(length));
    } else {
        text = L"<unreadable>";
    }
    ::VirtualFreeEx(process_.hProcess, remote, 0, MEM_RELEASE);
    return text;
}

std::wstring ClassOfWindow(HWND window)
{
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

bool VisibleOnScreen(HWND window)
{
    RECT rect = {};
    if (!window || !::IsWindowVisible(window) || !::GetWindowRect(window, &rect)) {
        return false;
    }
    return rect.right > rect.left && rect.bottom > rect.top && rect.left >= 0 && rect.top >= 0 &&
           rect.right <= ::GetSystemMetrics(SM_CXSCREEN) && rect.bottom <= ::GetSystemMetrics(SM_CYSCREEN);
}

std::wstring TextOfWindow(HWND window)
{
    wchar_t text[600] = {};
    ::GetWindowTextW(window, text, 600);
    return text;
}

std::wstring BoxText(HWND box)
{
    return TextOfWindow(::GetDlgItem(box, kBoxTextId));
}
