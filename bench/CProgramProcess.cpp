#include "bench/CProgramProcess.h"

#include "bench/ProgramRun.h"

namespace {

constexpr int kStartAttempts = 3;
constexpr DWORD kEndWaitMs = 120u * 1000u;

struct WindowRequest {
    DWORD process;
    const wchar_t* className;
    const wchar_t* captionPart;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM lParam)
{
    auto* request = reinterpret_cast<WindowRequest*>(lParam);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process != request->process || !::IsWindowVisible(window)) {
        return TRUE;
    }
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    if (std::wstring(className) != request->className) {
        return TRUE;
    }
    if (request->captionPart && WindowText(window).find(request->captionPart) == std::wstring::npos) {
        return TRUE;
    }
    request->found = window;
    return FALSE;
}

}  // namespace

CProgramProcess::CProgramProcess(const std::wstring& program, const std::wstring& arguments, const std::wstring& folder)
{
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!arguments.empty()) {
        commandLine += L" " + arguments;
    }
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    // Wine now and then fails a process start with error 1359; a second try succeeds.
    for (int attempt = 0; attempt < kStartAttempts && !process_.hProcess; ++attempt) {
        if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              folder.empty() ? nullptr : folder.c_str(), &startup, &process_)) {
            process_ = {};
        }
    }
}

CProgramProcess::~CProgramProcess()
{
    if (!process_.hProcess) {
        return;
    }
    if (Running()) {
        ::TerminateProcess(process_.hProcess, 1);
        ::WaitForSingleObject(process_.hProcess, kEndWaitMs);
    }
    ::CloseHandle(process_.hThread);
    ::CloseHandle(process_.hProcess);
}

bool CProgramProcess::Running() const
{
    return Started() && !Ended(0);
}

bool CProgramProcess::Ended(DWORD waitMs) const
{
    return ::WaitForSingleObject(process_.hProcess, waitMs) != WAIT_TIMEOUT;
}

HWND CProgramProcess::Find(const wchar_t* className, const wchar_t* captionPart) const
{
    WindowRequest request = {process_.dwProcessId, className, captionPart, nullptr};
    ::EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&request));
    return request.found;
}

HWND CProgramProcess::WaitFor(const wchar_t* className, const wchar_t* captionPart, DWORD giveUpMs, DWORD pollMs) const
{
    const DWORD start = ::GetTickCount();
    while (Started() && ::GetTickCount() - start < giveUpMs) {
        if (const HWND window = Find(className, captionPart)) {
            return window;
        }
        if (Ended(pollMs)) {
            return nullptr;
        }
    }
    return nullptr;
}
