#include "shell/CPluginManager.h"

#include <cstdio>
#include <cstring>
#include <cwchar>

#include "core/CGlobal.h"
#include "core/CSystemCalls.h"
#include "core/CommandIds.h"
#include "shell/AppMessages.h"
#include "shell/CApp.h"
#include "shell/CPluginScanGuard.h"

namespace {

using PluginFunctionPtr = void (*)(HWND, int, int, int*);
using GetTextPtr = const char* (*)();

constexpr int kCodePageShiftJis = 932;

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

// Marks a library as being called by the scan while it lives.
class ScanMark {
public:
    ScanMark(CPluginScanGuard& guard, const std::wstring& path) : guard_(guard) { guard_.Begin(path); }
    ~ScanMark() { guard_.End(); }
    ScanMark(const ScanMark&) = delete;
    ScanMark& operator=(const ScanMark&) = delete;

private:
    CPluginScanGuard& guard_;
};

// The export of the library as the function type it has by the plug-in protocol; null when
// the library lacks it.
template <class Function>
Function ExportOf(HMODULE library, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

const wchar_t kLoadFailureText[] = L"DLLの読み込みに失敗しました";
// The box for a library that ended the start before, around its path.
const wchar_t kEndedStartBefore[] = L"エラー：前回の起動時、プラグイン";
const wchar_t kEndedStartAfter[] = L"の読み込み中に異常終了したため、このプラグインは差し替えられるまで読み込みません";
const wchar_t kBadFunctionText[] = L"DLLに収められた関数名が異常です";

void ShowLoadFailure(HWND owner)
{
    CSystemCalls::Get().MessageBoxW(owner, kLoadFailureText, L"", MB_OK);
}

bool IsReadable(const MEMORY_BASIC_INFORMATION& region)
{
    constexpr DWORD kReadable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                                PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    return region.State == MEM_COMMIT && (region.Protect & kReadable) != 0 &&
           (region.Protect & (PAGE_GUARD | PAGE_NOACCESS)) == 0;
}

// The system's text for the last error, for a library named in the scan's box.
std::wstring LastErrorText()
{
    const DWORD error = ::GetLastError();
    std::wstring text = CSingleton<CGlobal>::GetInstance().SystemErrorText(error);
    return text.empty() ? L"エラー " + std::to_wstring(error) : text;
}

std::wstring FileNameOf(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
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

bool CPluginManager::CopyPluginText(const char* text, size_t maxBytes, std::string& out)
{
    out.clear();
    // A null text ends the texts, as an empty one does.
    if (!text) {
        return true;
    }
    // The pointer comes from another library and may point anywhere: each region is asked
    // for before a byte of it is read (a guarded read is not to be had with this compiler,
    // and IsBadReadPtr is unreliable), and no byte past the readable regions is touched.
    const char* next = text;
    while (out.size() < maxBytes) {
        MEMORY_BASIC_INFORMATION region = {};
        if (::VirtualQuery(next, &region, sizeof(region)) == 0 || !IsReadable(region)) {
            // A text that runs into memory it cannot read has no end: it is refused whole.
            out.clear();
            return false;
        }
        const char* regionEnd = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        while (next < regionEnd && out.size() < maxBytes) {
            if (*next == '\0') {
                return true;
            }
            out.push_back(*next++);
        }
    }
    return true;
}

int CPluginManager::Load()
{
    wchar_t folder[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetModuleDir(folder);
    return LoadFrom(std::wstring(folder) + L"plugin\\", folder);
}

int CPluginManager::LoadFrom(const std::wstring& folder, const std::wstring& settingsFolder)
{
    libraryPaths.clear();
    entries.clear();
    brokenLibraries.clear();
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return 0;
    }
    CPluginScanGuard guard(settingsFolder);
    const std::wstring endedStart = guard.TakeLeftMark();
    if (!endedStart.empty()) {
        const std::wstring text = kEndedStartBefore + endedStart + kEndedStartAfter;
        CSystemCalls::Get().MessageBoxW(nullptr, text.c_str(), GetApp().BoxCaption(), MB_OK);
    }
    if (!FindDlls(folder)) {
        return 0;
    }
    int scanned = 1;
    for (const std::wstring& path : libraryPaths) {
        if (guard.Skips(path)) {
            continue;
        }
        std::vector<std::string> texts;
        std::wstring failure;
        bool full = false;
        int read = 0;
        {
            // The mark names the library from before it is loaded until after it is freed.
            ScanMark mark(guard, path);
            read = ReadTexts(path, texts, failure);
        }
        if (read) {
            AddEntries(path, texts, failure, full);
        }
        if (!failure.empty()) {
            brokenLibraries.emplace_back(FileNameOf(path), failure);
        }
        if (full) {
            scanned = 0;
            break;
        }
    }
    // One box for the whole scan, naming each broken library once.
    if (!brokenLibraries.empty()) {
        std::wstring text;
        for (const auto& [name, reason] : brokenLibraries) {
            text += (text.empty() ? L"" : L"\n") + name + L": " + reason;
        }
        CSystemCalls::Get().MessageBoxW(nullptr, text.c_str(), L"", MB_OK);
    }
    return scanned;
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

int CPluginManager::ReadTexts(const std::wstring& path, std::vector<std::string>& texts, std::wstring& failure)
{
    // A broken file must not make the system ask the user about it.
    DWORD oldMode = 0;
    ::SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &oldMode);
    LoadedLibrary library(path.c_str());
    ::SetThreadErrorMode(oldMode, nullptr);
    if (!library.Get()) {
        failure = kLoadFailureText;
        return 0;
    }
    for (int n = 1; n <= 5; ++n) {
        char exportName[16] = {};
        std::snprintf(exportName, sizeof exportName, "GetText%d", n);
        const auto getText = ExportOf<GetTextPtr>(library.Get(), exportName);
        if (!getText) {
            failure = LastErrorText();
            return 0;
        }
        std::string text;
        if (!CopyPluginText(getText(), kMaxTextBytes, text)) {
            failure = kLoadFailureText;
            return 0;
        }
        if (text.empty()) {
            break;
        }
        texts.push_back(text);
    }
    return 1;
}

int CPluginManager::AddEntries(const std::wstring& path, const std::vector<std::string>& texts, std::wstring& failure,
                               bool& full)
{
    // A library is taken whole or not at all.
    const size_t before = entries.size();
    bool namedFunction = false;
    for (const std::string& text : texts) {
        if (static_cast<int>(entries.size()) >= maxEntries) {
            full = true;
            return namedFunction ? 1 : 0;
        }
        CPluginEntry entry;
        const size_t captionEnd = text.find(';');
        if (!ConvertCaption(text.substr(0, captionEnd), entry.caption)) {
            entries.resize(before);
            return 0;
        }
        entry.libraryPath = path;
        if (captionEnd != std::string::npos) {
            size_t fieldStart = captionEnd + 1;
            for (int field = 0; field < kMaxFunctions; ++field) {
                const size_t fieldEnd = text.find(';', fieldStart);
                if (fieldEnd == std::string::npos) {
                    break;
                }
                if (!ParseFunction(entry, text.substr(fieldStart, fieldEnd - fieldStart))) {
                    failure = kBadFunctionText;
                    entries.resize(before);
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
    LoadedLibrary library(entry.libraryPath.c_str());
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
            CModalHost::WindowsDisabled disabled(app);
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
        return kCmdInsertString;
    default:
        return 0;
    }
}
