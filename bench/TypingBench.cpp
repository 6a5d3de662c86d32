#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchRegistry.h"
#include "bench/CProgramProcess.h"
#include "bench/ProgramRun.h"
#include "resources/resource.h"

// Typing into the running editor: tarvel.exe is started on a generated file, a renderer is
// chosen, and 200 characters are sent to its frame the way a keyboard's messages reach it.
// After each key the benchmark waits until every window of the frame has painted what the
// key changed, so a figure is the whole cost of a keystroke: the edit, the update step and
// the repaint. Typed at the top of the file and in its middle, in a file of 1,000 lines and
// one of 1,000,000 lines, with the GDI and the Direct2D renderer; the arrow keys' figures
// show what moving the caret costs alone.
namespace {

constexpr int kKeys = 200;
constexpr DWORD kStartWaitMs = 120000;
constexpr WPARAM kRendererD2D = 10356;
constexpr WPARAM kRendererGdi = 10357;
constexpr WPARAM kGoToLine = 10311;

const wchar_t* const kLineTemplates[] = {
    L"int main(int argc, char** argv) { return run(argc, argv); }",
    L"吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。",
    L"\tfor (size_t i = 0; i < count; ++i) { total += values[i]; }",
    L"// 設定ファイルを読み込んで、既定値と範囲を確かめる",
    L"カタカナとひらがな、漢字が混じった行: テキストエディタの性能試験 12345",
    L"",
    L"    printf(\"%d 行目を処理しました\\n\", line);",
    L"ｶﾀｶﾅ half-width kana and ASCII words mixed together in one line of text",
};

const wchar_t kTyped[] = L"The quick brown fox jumps over the lazy dog. 吾輩は猫である。";

std::string EncodeShiftJis(const std::wstring& text)
{
    const int bytes = ::WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                            nullptr);
    std::string encoded(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), encoded.data(), bytes, nullptr, nullptr);
    return encoded;
}

bool WriteSample(const std::wstring& path, int lines)
{
    std::string encodedLines[std::size(kLineTemplates)];
    for (size_t i = 0; i < std::size(kLineTemplates); ++i) {
        encodedLines[i] = EncodeShiftJis(kLineTemplates[i]) + "\r\n";
    }
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    std::string chunk;
    for (int line = 0; line < lines; ++line) {
        chunk +=
            encodedLines[(static_cast<size_t>(line) * 7 + static_cast<size_t>(line) / 5) % std::size(kLineTemplates)];
        if (chunk.size() >= (1u << 20) || line + 1 == lines) {
            DWORD done = 0;
            ::WriteFile(file, chunk.data(), static_cast<DWORD>(chunk.size()), &done, nullptr);
            chunk.clear();
        }
    }
    ::CloseHandle(file);
    return true;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM lParam)
{
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(window);
    return TRUE;
}

double FileTimeSeconds(const FILETIME& time)
{
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    return static_cast<double>(value.QuadPart) / 1e7;
}

double CpuSeconds(const CProgramProcess& editor)
{
    FILETIME created = {};
    FILETIME exited = {};
    FILETIME kernel = {};
    FILETIME user = {};
    if (!::GetProcessTimes(editor.Handle(), &created, &exited, &kernel, &user)) {
        return 0.0;
    }
    return FileTimeSeconds(kernel) + FileTimeSeconds(user);
}

// The visible windows of the frame, gathered once a key rather than at every poll: a
// keystroke shows or hides no window of the frame, and every call here is a request to the
// Wine server that the editor shares, so a heavier poll slows the editor it measures.
std::vector<HWND> VisibleWindows(HWND frame)
{
    std::vector<HWND> windows{frame};
    ::EnumChildWindows(frame, &CollectChild, reinterpret_cast<LPARAM>(&windows));
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                                 [](HWND window) { return !::IsWindowVisible(window); }),
                  windows.end());
    return windows;
}

bool AnyUpdatePending(const std::vector<HWND>& windows)
{
    for (HWND window : windows) {
        if (::GetUpdateRect(window, nullptr, FALSE)) {
            return true;
        }
    }
    return false;
}

// Returns once the editor has painted everything that is invalid. BeginPaint empties a
// window's update region before the paint draws, so an empty region is confirmed by a sent
// message, which the editor's thread takes only after the paint it is in has ended.
void WaitUntilPainted(HWND frame)
{
    const std::vector<HWND> windows = VisibleWindows(frame);
    for (;;) {
        if (!AnyUpdatePending(windows)) {
            ::SendMessageW(frame, WM_NULL, 0, 0);
            if (!AnyUpdatePending(windows)) {
                return;
            }
        }
        ::Sleep(0);
    }
}

struct KeyFigures {
    double meanMs = 0.0;
    // The part of the mean spent in the key's message itself (the command and the update
    // step), before any painting.
    double commandMs = 0.0;
    double medianMs = 0.0;
    double cpuMs = 0.0;
};

template <class SendKey>
KeyFigures TimeKeys(const CProgramProcess& editor, HWND frame, SendKey sendKey)
{
    std::vector<double> times;
    times.reserve(kKeys);
    double commandTotal = 0.0;
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    const double cpuBefore = CpuSeconds(editor);
    for (int key = 0; key < kKeys; ++key) {
        LARGE_INTEGER start;
        LARGE_INTEGER sent;
        LARGE_INTEGER end;
        ::QueryPerformanceCounter(&start);
        sendKey(key);
        ::QueryPerformanceCounter(&sent);
        WaitUntilPainted(frame);
        ::QueryPerformanceCounter(&end);
        times.push_back(static_cast<double>(end.QuadPart - start.QuadPart) * 1000.0 /
                        static_cast<double>(frequency.QuadPart));
        commandTotal += static_cast<double>(sent.QuadPart - start.QuadPart) * 1000.0 /
                        static_cast<double>(frequency.QuadPart);
    }
    const double cpuAfter = CpuSeconds(editor);
    KeyFigures figures;
    double total = 0.0;
    for (double time : times) {
        total += time;
    }
    figures.meanMs = total / kKeys;
    figures.commandMs = commandTotal / kKeys;
    std::sort(times.begin(), times.end());
    figures.medianMs = times[kKeys / 2];
    figures.cpuMs = (cpuAfter - cpuBefore) * 1000.0 / kKeys;
    return figures;
}

void PrintFigures(const char* what, int lines, const char* renderer, const char* where, const KeyFigures& figures)
{
    std::printf("%-6s %8d lines  %-8s %-6s  wall %7.2f ms/key (median %7.2f, command %6.2f)  cpu %6.2f ms/key\n", what,
                lines, renderer, where, figures.meanMs, figures.medianMs, figures.commandMs, figures.cpuMs);
    std::fflush(stdout);
}

bool GoToMiddle(const CProgramProcess& editor, HWND frame, int lines)
{
    ::PostMessageW(frame, WM_COMMAND, kGoToLine, 0);
    const HWND dialog = editor.WaitFor(L"#32770", nullptr, kStartWaitMs, 20);
    if (!dialog) {
        return false;
    }
    const std::wstring number = std::to_wstring(lines / 2);
    ::SendDlgItemMessageW(dialog, IDC_GOLINE_NUMBER, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(number.c_str()));
    ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    const DWORD start = ::GetTickCount();
    while (::IsWindow(dialog) && ::GetTickCount() - start < kStartWaitMs) {
        ::Sleep(20);
    }
    WaitUntilPainted(frame);
    return !::IsWindow(dialog);
}

void RunTyping(const std::wstring& folder, const std::wstring& file, const std::wstring& fileName, int lines,
               WPARAM renderer, const char* rendererName, bool middle)
{
    // Started in the folder of its own copy, so that it runs on its default settings.
    const CProgramProcess editor(folder + L"tarvel.exe", L"\"" + file + L"\"", folder);
    // The frame once its caption names the file (the file is then open).
    const HWND frame = editor.WaitFor(L"VINTREL", fileName.c_str(), kStartWaitMs, 50);
    if (!frame) {
        std::printf("the editor did not open %d lines\n", lines);
        return;
    }
    ::SendMessageW(frame, WM_COMMAND, renderer, 0);
    WaitUntilPainted(frame);
    if (middle && !GoToMiddle(editor, frame, lines)) {
        std::printf("the go-to-line dialog did not close\n");
        return;
    }
    const char* where = middle ? "middle" : "top";
    const DWORD objectsBefore = ::GetGuiResources(editor.Handle(), GR_GDIOBJECTS);
    const KeyFigures typed = TimeKeys(editor, frame, [&](int key) {
        ::SendMessageW(frame, WM_CHAR, kTyped[static_cast<size_t>(key) % (std::size(kTyped) - 1)], 1);
    });
    PrintFigures("type", lines, rendererName, where, typed);
    const KeyFigures moved = TimeKeys(editor, frame, [&](int key) {
        // Left across what was typed, then right back: every step measures the caret again.
        ::SendMessageW(frame, WM_KEYDOWN, key < kKeys / 2 ? VK_LEFT : VK_RIGHT, 1);
    });
    PrintFigures("arrow", lines, rendererName, where, moved);
    // No key at all: what the sending and the waiting cost by themselves, the floor under
    // the two figures above.
    const KeyFigures none = TimeKeys(editor, frame, [&](int) { ::SendMessageW(frame, WM_NULL, 0, 0); });
    PrintFigures("none", lines, rendererName, where, none);
    const DWORD objectsAfter = ::GetGuiResources(editor.Handle(), GR_GDIOBJECTS);
    if (objectsBefore || objectsAfter) {
        std::printf("       GDI objects of the editor: %lu before the keys, %lu after\n", objectsBefore, objectsAfter);
    }
}

void TypingBench(bool quick)
{
    const std::wstring folder = EditorCopyFolder(L"tarvel_typing");
    if (folder.empty()) {
        return;
    }
    for (int lines : {1000, 1000000}) {
        if (quick && lines > 1000) {
            break;
        }
        const std::wstring fileName = L"typing_" + std::to_wstring(lines) + L".txt";
        const std::wstring file = folder + fileName;
        if (!WriteSample(file, lines)) {
            std::printf("could not write the sample file\n");
            continue;
        }
        for (bool middle : {false, true}) {
            if (quick && middle) {
                break;
            }
            RunTyping(folder, file, fileName, lines, kRendererGdi, "GDI", middle);
            RunTyping(folder, file, fileName, lines, kRendererD2D, "Direct2D", middle);
        }
        ::DeleteFileW(file.c_str());
    }
    // With the settings files the editor may have left beside the copy.
    RemoveEditorCopyFolder(folder);
}

const BenchRegistration kRegistration("typing", [] { TypingBench(false); });
// The top of the 1,000-line file only, for a quick look.
const BenchRegistration kQuickRegistration("typing-quick", [] { TypingBench(true); });

}  // namespace
