// A plug-in library for the plug-in host's tests. Its menu texts come from a file beside it
// with its own name and the extension ".txt" (one Shift_JIS text a line), so one build serves
// under several names; its functions answer through the plug-in text message. A line that is
// one of these words gives a bad pointer instead of its text: "@unmapped" (an address where
// nothing is mapped), "@noaccess" (a page that cannot be read), "@unended" (bytes without a
// NUL up to the end of the readable memory). The line "@mark" gives a text whose caption is
// what the plug-in host's scan mark beside the plug-in folder holds while the text is asked
// for (nothing when there is no mark), with one function.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr UINT kPluginText = 20000;
constexpr WPARAM kPluginWrite = 20001;
constexpr WPARAM kPluginStamp = 20002;

HMODULE g_module = nullptr;
std::vector<std::string> g_texts;
bool g_textsRead = false;

void ReadTexts()
{
    if (g_textsRead) {
        return;
    }
    g_textsRead = true;
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(g_module, path, MAX_PATH);
    std::wstring textPath(path);
    textPath.replace(textPath.rfind(L'.'), std::wstring::npos, L".txt");
    std::ifstream file(textPath.c_str(), std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        g_texts.push_back(line);
    }
}

// A page that can be read, followed by one that cannot; made once.
char* ReadablePageBeforeNoAccess()
{
    static char* page = nullptr;
    if (!page) {
        SYSTEM_INFO system = {};
        ::GetSystemInfo(&system);
        const size_t size = system.dwPageSize;
        page = static_cast<char*>(::VirtualAlloc(nullptr, 2 * size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        if (!page) {
            return nullptr;
        }
        std::memset(page, 'x', size);
        DWORD old = 0;
        ::VirtualProtect(page + size, size, PAGE_NOACCESS, &old);
    }
    return page;
}

// The host's scan mark in the folder above the plug-in's own: the path of the library being
// scanned, UTF-16LE without a terminator.
std::string MarkText()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(g_module, path, MAX_PATH);
    std::wstring markPath(path);
    markPath.resize(markPath.rfind(L'\\'));
    markPath.resize(markPath.rfind(L'\\') + 1);
    markPath += L"プラグイン読込中.ini";
    std::ifstream file(markPath.c_str(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < sizeof(wchar_t)) {
        return std::string();
    }
    std::wstring mark(bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(mark.data(), bytes.data(), mark.size() * sizeof(wchar_t));
    const int size = ::WideCharToMultiByte(932, 0, mark.c_str(), static_cast<int>(mark.size()), nullptr, 0, nullptr,
                                           nullptr);
    std::string text(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(932, 0, mark.c_str(), static_cast<int>(mark.size()), text.data(), size, nullptr, nullptr);
    return text + ";Stamp.x;";
}

const char* Text(size_t n)
{
    ReadTexts();
    if (n >= g_texts.size()) {
        return "";
    }
    const std::string& text = g_texts[n];
    SYSTEM_INFO system = {};
    ::GetSystemInfo(&system);
    if (text == "@unmapped") {
        return reinterpret_cast<const char*>(static_cast<uintptr_t>(0x10));
    }
    if (text == "@noaccess") {
        char* page = ReadablePageBeforeNoAccess();
        return page ? page + system.dwPageSize : nullptr;
    }
    if (text == "@mark") {
        static std::string marked;
        marked = MarkText();
        return marked.c_str();
    }
    if (text == "@unended") {
        char* page = ReadablePageBeforeNoAccess();
        return page ? page + system.dwPageSize - 16 : nullptr;
    }
    return text.c_str();
}

DWORD WINAPI SendFromThread(void* frame)
{
    ::SendMessageW(static_cast<HWND>(frame), kPluginText, kPluginStamp, reinterpret_cast<LPARAM>(L"from a thread"));
    return 0;
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
    }
    return TRUE;
}

extern "C" {

__declspec(dllexport) const char* GetText1()
{
    return Text(0);
}
__declspec(dllexport) const char* GetText2()
{
    return Text(1);
}
__declspec(dllexport) const char* GetText3()
{
    return Text(2);
}
__declspec(dllexport) const char* GetText4()
{
    return Text(3);
}
__declspec(dllexport) const char* GetText5()
{
    return Text(4);
}

// Inserts a stamp that tells the read-only value it was given.
__declspec(dllexport) void Stamp(HWND frame, int, int, int* readOnly)
{
    wchar_t text[64] = {};
    std::swprintf(text, 64, L"stamp %d", readOnly ? *readOnly : -1);
    ::SendMessageW(frame, kPluginText, kPluginStamp, reinterpret_cast<LPARAM>(text));
}

// Types a text.
__declspec(dllexport) void Type(HWND frame, int, int, int*)
{
    ::SendMessageW(frame, kPluginText, kPluginWrite, reinterpret_cast<LPARAM>(L"typed"));
}

// Sends its text from another thread and waits for it, handling the sent message meanwhile.
__declspec(dllexport) void Threaded(HWND frame, int, int, int*)
{
    const HANDLE thread = ::CreateThread(nullptr, 0, SendFromThread, frame, 0, nullptr);
    if (!thread) {
        return;
    }
    while (::MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE) != WAIT_OBJECT_0) {
        MSG message;
        ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    }
    ::CloseHandle(thread);
}

}  // extern "C"
