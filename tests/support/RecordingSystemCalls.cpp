#include "tests/support/RecordingSystemCalls.h"

namespace {

std::wstring FromCp932(const char* text)
{
    const int chars = ::MultiByteToWideChar(932, 0, text, -1, nullptr, 0);
    if (chars <= 0) {
        return {};
    }
    std::wstring wide(static_cast<size_t>(chars), L'\0');
    ::MultiByteToWideChar(932, 0, text, -1, wide.data(), chars);
    wide.resize(static_cast<size_t>(chars - 1));
    return wide;
}

}  // namespace

RecordingSystemCalls::RecordingSystemCalls() : previous_(CSystemCalls::Replace(this)) {}

RecordingSystemCalls::~RecordingSystemCalls()
{
    CSystemCalls::Replace(previous_);
}

int RecordingSystemCalls::MessageBoxW(HWND, const wchar_t* text, const wchar_t* caption, UINT type)
{
    boxes.push_back({text ? text : L"", caption ? caption : L"", type});
    return NextAnswer();
}

int RecordingSystemCalls::MessageBoxA(HWND, const char* text, const char* caption, UINT type)
{
    boxes.push_back({FromCp932(text ? text : ""), FromCp932(caption ? caption : ""), type});
    return NextAnswer();
}

BOOL RecordingSystemCalls::ChooseColorW(CHOOSECOLORW* block)
{
    ++colourChoosers;
    return chooseColor ? chooseColor(*block) : FALSE;
}

BOOL RecordingSystemCalls::PageSetupDlgW(PAGESETUPDLGW* block)
{
    ++pageSetups;
    return pageSetup ? pageSetup(*block) : FALSE;
}

BOOL RecordingSystemCalls::ChooseFontW(CHOOSEFONTW* block)
{
    ++fontChoosers;
    return chooseFont ? chooseFont(*block) : FALSE;
}

BOOL RecordingSystemCalls::BrowseForFolderW(BROWSEINFOW* block, wchar_t* path)
{
    ++folderBrowsers;
    return browseFolder ? browseFolder(*block, path) : FALSE;
}

BOOL RecordingSystemCalls::GetOpenFileNameW(OPENFILENAMEW* block)
{
    ++fileDialogs;
    return fileDialog ? fileDialog(*block) : FALSE;
}

BOOL RecordingSystemCalls::GetSaveFileNameW(OPENFILENAMEW* block)
{
    ++fileDialogs;
    return fileDialog ? fileDialog(*block) : FALSE;
}

HINSTANCE RecordingSystemCalls::ShellExecuteW(HWND, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                                              const wchar_t*, int show)
{
    shellCalls.push_back({verb ? verb : L"", file ? file : L"", show, parameters ? parameters : L""});
    return reinterpret_cast<HINSTANCE>(shellResult);
}

void RecordingSystemCalls::ExitProcess(UINT code)
{
    exits.push_back(code);
    throw RecordedExit{code};
}

int RecordingSystemCalls::NextAnswer()
{
    if (answers_.empty()) {
        return IDOK;
    }
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

ULONGLONG RecordingSystemCalls::GetTickCount64()
{
    return tickCount ? tickCount() : CSystemCalls::GetTickCount64();
}

BOOL RecordingSystemCalls::PeekMessageW(MSG* message, HWND window, UINT first, UINT last, UINT remove)
{
    ++peeks;
    return CSystemCalls::PeekMessageW(message, window, first, last, remove);
}

BOOL RecordingSystemCalls::GlobalMemoryStatusEx(MEMORYSTATUSEX* status)
{
    ++memoryReports;
    return memoryStatus ? memoryStatus(*status) : CSystemCalls::GlobalMemoryStatusEx(status);
}

BOOL RecordingSystemCalls::OpenClipboard(HWND owner)
{
    ++clipboardOpens;
    if (clipboardHeldOpens > 0) {
        --clipboardHeldOpens;
        ::SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return CSystemCalls::OpenClipboard(owner);
}
