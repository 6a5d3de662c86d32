#include "shell/CPluginManager.h"

#include <cstdio>
#include <cstring>
#include <cwchar>

#include "core/CGlobal.h"
#include "core/CSystemCalls.h"
#include "shell/AppMessages.h"
#include "shell/CApp.h"

namespace {

using PluginFunctionPtr = void (*)(HWND, int, int, int*);
using GetTextPtr = const char* (*)();

constexpr int kCodePageShiftJis = 932;
constexpr WORD kCmdTypeText = 10002;
constexpr WORD kCmdInsertStamp = 10216;

// The calls of plug-in functions running now and the thread that runs them.
int g_runningCalls = 0;
DWORD g_callingThread = 0;

// A library module that is freed when it goes out of scope.
class LoadedLibrary {
public:
    explicit LoadedLibrary(const wchar_t* path) : module_(::LoadLibraryW(path)) {}
    ~LoadedLibrary()
    {
        if (module_) {
            ::FreeLibrary(module_);
        }
    }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    HMODULE Get() const { return module_; }

private:
    HMODULE module_;
};

// Marks a plug-in function as running on this thread while it lives.
class RunningCall {
public:
    RunningCall()
    {
        ++g_runningCalls;
        g_callingThread = ::GetCurrentThreadId();
    }
    ~RunningCall() { --g_runningCalls; }
    RunningCall(const RunningCall&) = delete;
    RunningCall& operator=(const RunningCall&) = delete;
};

// Keeps every frame disabled while it lives.
class FramesDisabled {
public:
    FramesDisabled() { GetApp().EnableAllFrames(FALSE); }
    ~FramesDisabled() { GetApp().EnableAllFrames(TRUE); }
    FramesDisabled(const FramesDisabled&) = delete;
    FramesDisabled& operator=(const FramesDisabled&) = delete;
};

// The export of the library as the function type it has by the plug-in protocol; null when
// the library lacks it.
template <class Function>
Function ExportOf(HMODULE library, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

void ShowLoadFailure(HWND owner)
{
    CSystemCalls::Get().MessageBoxW(owner, L"DLLの読み込みに失敗しました", L"", MB_OK);
}

// Whether the file name has exactly one dot and "dll" after it, in any letter case.
bool IsLibraryName(const wchar_t* name)
{
    const wchar_t* dot = std::wcschr(name, L'.');
    return dot && ::lstrcmpiW(dot + 1, L"dll") == 0;
}

// The caption as UTF-16 from Shift_JIS, at most 259 characters; false when it cannot be
// converted.
bool ConvertCaption(const std::string& text, wchar_t (&caption)[CPluginEntry::kTextSize])
{
    if (text.empty()) {
        caption[0] = L'\0';
        return true;
    }
    const int chars = ::MultiByteToWideChar(kCodePageShiftJis, MB_ERR_INVALID_CHARS, text.data(),
                                            static_cast<int>(text.size()), nullptr, 0);
    if (chars <= 0) {
        return false;
    }
    std::wstring wide(static_cast<size_t>(chars), L'\0');
    ::MultiByteToWideChar(kCodePageShiftJis, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                          wide.data(), chars);
    wcsncpy(caption, wide.c_str(), CPluginEntry::kTextSize - 1);
    caption[CPluginEntry::kTextSize - 1] = L'\0';
    return true;
}

}  // namespace

int CPluginManager::Load()
{
    wchar_t folder[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetModuleDir(folder);
    return LoadFrom(std::wstring(folder) + L"plugin\\");
}

int CPluginManager::LoadFrom(const std::wstring& folder)
{
    libraryPaths.clear();
    entries.clear();
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return 0;
    }
    if (!FindDlls(folder)) {
        return 0;
    }
    for (const std::wstring& path : libraryPaths) {
        std::vector<std::string> texts;
        if (!ReadTexts(path, texts) || !AddEntries(path, texts)) {
            return 0;
        }
    }
    return 1;
}

int CPluginManager::FindDlls(const std::wstring& folder)
{
    WIN32_FIND_DATAW found = {};
    const HANDLE search = ::FindFirstFileW((folder + L"*.*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        CSingleton<CGlobal>::GetInstance().ShowLastError(nullptr);
        return 0;
    }
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsLibraryName(found.cFileName)) {
            libraryPaths.push_back(folder + found.cFileName);
        }
    } while (::FindNextFileW(search, &found));
    const DWORD error = ::GetLastError();
    ::FindClose(search);
    if (error != ERROR_NO_MORE_FILES) {
        ::SetLastError(error);
        CSingleton<CGlobal>::GetInstance().ShowLastError(nullptr);
        return 0;
    }
    return 1;
}

int CPluginManager::ReadTexts(const std::wstring& path, std::vector<std::string>& texts)
{
    LoadedLibrary library(path.c_str());
    if (!library.Get()) {
        ShowLoadFailure(nullptr);
        return 0;
    }
    for (int n = 1; n <= 5; ++n) {
        char exportName[16] = {};
        std::snprintf(exportName, sizeof exportName, "GetText%d", n);
        const auto getText = ExportOf<GetTextPtr>(library.Get(), exportName);
        if (!getText) {
            CSingleton<CGlobal>::GetInstance().ShowLastError(nullptr);
            return 0;
        }
        const char* text = getText();
        const size_t length = text ? strnlen(text, kMaxTextBytes) : 0;
        if (length == 0) {
            break;
        }
        texts.emplace_back(text, length);
    }
    return 1;
}

int CPluginManager::AddEntries(const std::wstring& path, const std::vector<std::string>& texts)
{
    bool namedFunction = false;
    for (const std::string& text : texts) {
        if (static_cast<int>(entries.size()) >= maxEntries) {
            return 0;
        }
        CPluginEntry entry;
        const size_t captionEnd = text.find(';');
        if (!ConvertCaption(text.substr(0, captionEnd), entry.caption)) {
            return 0;
        }
        wcsncpy(entry.libraryPath, path.c_str(), CPluginEntry::kTextSize - 1);
        if (captionEnd != std::string::npos) {
            size_t fieldStart = captionEnd + 1;
            for (int field = 0; field < kMaxFunctions; ++field) {
                const size_t fieldEnd = text.find(';', fieldStart);
                if (fieldEnd == std::string::npos) {
                    break;
                }
                if (!ParseFunction(entry, text.substr(fieldStart, fieldEnd - fieldStart))) {
                    return 0;
                }
                namedFunction = true;
                fieldStart = fieldEnd + 1;
            }
        }
        if (!entry.functions.empty()) {
            entries.push_back(entry);
        }
    }
    return namedFunction ? 1 : 0;
}

int CPluginManager::ParseFunction(CPluginEntry& entry, const std::string& field)
{
    const size_t dot = field.find('.');
    if (field.empty() || dot == field.size() - 1) {
        CSystemCalls::Get().MessageBoxW(nullptr, L"DLLに収められた関数名が異常です", L"", MB_OK);
        return 0;
    }
    const std::string name = field.substr(0, dot);
    const std::string extension = dot == std::string::npos ? field : field.substr(dot + 1);
    CPluginFunction function;
    std::strncpy(function.name, name.c_str(), CPluginFunction::kNameSize - 1);
    function.isDialog = extension == "dlg" ? 1 : 0;
    entry.functions.push_back(function);
    return 1;
}

UpdateFlags CPluginManager::Call(int index, HWND frameWindow)
{
    if (index < 0 || index >= static_cast<int>(entries.size())) {
        return 0;
    }
    CApp& app = GetApp();
    app.pluginReadOnly = app.readOnlyMode;
    const CPluginEntry& entry = entries[static_cast<size_t>(index)];
    LoadedLibrary library(entry.libraryPath);
    if (!library.Get()) {
        ShowLoadFailure(frameWindow);
        return MakeUpdateFlags(UPD_FOCUS, 0);
    }
    for (const CPluginFunction& function : entry.functions) {
        const auto call = ExportOf<PluginFunctionPtr>(library.Get(), function.name);
        if (!call) {
            CSingleton<CGlobal>::GetInstance().ShowLastError(frameWindow);
            break;
        }
        RunningCall running;
        if (function.isDialog) {
            FramesDisabled disabled;
            call(frameWindow, 0, 0, &app.pluginReadOnly);
        } else {
            call(frameWindow, 0, 0, &app.pluginReadOnly);
        }
    }
    return MakeUpdateFlags(UPD_FOCUS, 0);
}

bool CPluginManager::AcceptsPluginText()
{
    return g_runningCalls > 0 && g_callingThread == ::GetCurrentThreadId() && SentByOwnThread();
}

WORD CPluginManager::PluginTextCommand(WPARAM kind)
{
    switch (kind) {
    case PLUGIN_WRITE:
        return kCmdTypeText;
    case PLUGIN_STAMP:
        return kCmdInsertStamp;
    default:
        return 0;
    }
}
