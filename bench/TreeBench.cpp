#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchRegistry.h"
#include "bench/CProgramProcess.h"
#include "bench/ProgramRun.h"
#include "core/CommandIds.h"
#include "core/Encoding.h"
#include "resources/resource.h"

// Grep and the file list by date in the real program over a folder tree, as a person runs
// them: tarvel.exe is started, the command opens its dialog, the fields are filled, the run
// button is pressed, and the clock stops once the run's progress dialog is gone and the frame
// is idle with the report shown. The report is then copied out to count its lines.
//
// The tree is given by TARVEL_BENCH_TREE (its path, ending with a backslash), the search text
// by TARVEL_BENCH_PATTERN ("ファイル" when unset); tools/tree-bench makes the tree and
// sets both. TARVEL_BENCH_EDITOR names another build of the editor to measure, and
// TARVEL_BENCH_REPORTS a folder where the reports are written (UTF-8) for comparison.
namespace {

constexpr DWORD kPollMs = 5;
constexpr DWORD kWaitMs = 60u * 1000u;
constexpr DWORD kRunGiveUpMs = 30u * 60u * 1000u;
constexpr const wchar_t* kProgressCaption = L"Grep中のファイル";

std::wstring SearchPattern()
{
    const std::wstring pattern = BenchEnvironment(L"TARVEL_BENCH_PATTERN");
    return pattern.empty() ? std::wstring(L"ファイル") : pattern;
}

std::wstring ClipboardText()
{
    std::wstring text;
    if (!::OpenClipboard(nullptr)) {
        return text;
    }
    if (const HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* locked = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = locked;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

void EmptyClipboard()
{
    if (::OpenClipboard(nullptr)) {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
}

int Tabs(HWND frame)
{
    const HWND strip = ::FindWindowExW(frame, nullptr, WC_TABCONTROLW, nullptr);
    return strip ? static_cast<int>(::SendMessageW(strip, TCM_GETITEMCOUNT, 0, 0)) : 0;
}

// Sets the text of a combo box of the dialog as typing into it would, with the notice the
// dialog reads it on.
void SetField(HWND dialog, int id, const std::wstring& text)
{
    const HWND combo = ::GetDlgItem(dialog, id);
    ::SetWindowTextW(combo, text.c_str());
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(combo));
}

void SetCheck(HWND dialog, int id, bool on)
{
    if ((::IsDlgButtonChecked(dialog, id) == BST_CHECKED) != on) {
        ::SendMessageW(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
    }
}

// The report of the active tab, copied as a person would copy it.
std::wstring CopyReport(HWND frame)
{
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < kWaitMs) {
        EmptyClipboard();
        ::PostMessageW(frame, WM_COMMAND, kCmdSelectAll, 0);
        ::PostMessageW(frame, WM_COMMAND, kCmdCopy, 0);
        const DWORD posted = ::GetTickCount();
        while (::GetTickCount() - posted < 10000) {
            std::wstring text = ClipboardText();
            if (!text.empty()) {
                return text;
            }
            ::Sleep(20);
        }
    }
    return std::wstring();
}

std::vector<std::wstring> Lines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (size_t end; (end = text.find(L"\r\n", start)) != std::wstring::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

void SaveReport(const std::wstring& name, const std::wstring& report)
{
    const std::wstring folder = BenchEnvironment(L"TARVEL_BENCH_REPORTS");
    if (folder.empty()) {
        return;
    }
    std::string bytes;
    ConvertFromUnicode(CP_UTF8, report.data(), report.size(), bytes);
    const HANDLE file = ::CreateFileW((folder + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::printf("could not write the report %ls\n", (folder + name).c_str());
        return;
    }
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
}

struct RunFigures {
    bool done = false;
    double seconds = 0.0;
    std::wstring report;
};

// Presses the dialog's run button and waits until the run is over and the frame has painted
// the report. A run answers sent messages only while it looks at its queue, with its progress
// dialog up; before that (the walk over the folders) it answers none. So once a message sent
// to the frame is answered with the request dialog gone, the report tab made and no progress
// dialog, the run is over; and it is taken as over when a second answer finds the same, since
// the first may come just before the run begins. The time is that of the first answer.
RunFigures PressAndWait(const CProgramProcess& editor, HWND frame, HWND dialog, int button)
{
    RunFigures figures;
    const double start = BenchSeconds();
    ::PostMessageW(dialog, WM_COMMAND, button, 0);
    double over = 0.0;
    const DWORD begun = ::GetTickCount();
    while (editor.Running() && ::GetTickCount() - begun < kRunGiveUpMs) {
        DWORD_PTR ignored = 0;
        const bool answered = ::SendMessageTimeoutW(frame, WM_NULL, 0, 0, SMTO_NORMAL, kWaitMs, &ignored) != 0;
        const double now = BenchSeconds();
        const bool ended = answered && !::IsWindow(dialog) && Tabs(frame) == 2 &&
                           !editor.Find(L"#32770", kProgressCaption) && !PaintPending(frame);
        if (!ended) {
            over = 0.0;
        } else if (over == 0.0) {
            over = now;
        } else {
            figures.seconds = over - start;
            figures.report = CopyReport(frame);
            const std::vector<std::wstring> lines = Lines(figures.report);
            figures.done = lines.size() >= 2 &&
                           (lines[lines.size() - 2] == L"終了しました" || lines[lines.size() - 2] == L"中断されました");
            if (!figures.done) {
                std::printf("the report has no closing line\n");
            }
            return figures;
        }
        ::Sleep(kPollMs);
    }
    std::printf("the run did not end\n");
    return figures;
}

// One run of a command through its dialog in a fresh editor; fill sets the dialog's fields.
template <class Fill>
RunFigures RunCommand(const wchar_t* stem, WPARAM command, const wchar_t* caption, Fill fill)
{
    RunFigures figures;
    const std::wstring folder = EditorCopyFolder(stem);
    if (folder.empty()) {
        return figures;
    }
    {
        // Started in the folder of its own copy, so that it runs on its default settings.
        const CProgramProcess editor(folder + L"tarvel.exe", std::wstring(), folder);
        const HWND frame = editor.WaitFor(L"VINTREL", nullptr, kWaitMs, kPollMs);
        if (!frame || !WindowIdle(frame, kWaitMs)) {
            std::printf("the editor did not start\n");
        } else if (::PostMessageW(frame, WM_COMMAND, command, 0),
                   !editor.WaitFor(L"#32770", caption, kWaitMs, kPollMs)) {
            std::printf("the dialog %ls did not open\n", caption);
        } else {
            const HWND dialog = editor.Find(L"#32770", caption);
            fill(dialog);
            figures = PressAndWait(editor, frame, dialog, IDOK);
        }
    }
    RemoveEditorCopyFolder(folder);
    return figures;
}

void GrepTree(bool showProgress)
{
    const std::wstring tree = BenchEnvironment(L"TARVEL_BENCH_TREE");
    if (tree.empty()) {
        std::printf("TARVEL_BENCH_TREE names no tree (tools/tree-bench makes one)\n");
        return;
    }
    const std::wstring pattern = SearchPattern();
    const RunFigures figures = RunCommand(L"tarvel_grep", kCmdGrep, L"Grepで検索", [&](HWND dialog) {
        SetField(dialog, IDC_GREP_TEXT, pattern);
        SetField(dialog, IDC_GREP_FOLDER, tree);
        SetField(dialog, IDC_GREP_EXTENSIONS, L"*");
        const HWND encoding = ::GetDlgItem(dialog, IDC_GREP_ENCODING);
        ::SendMessageW(encoding, CB_SETCURSEL, 0, 0);
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_GREP_ENCODING, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(encoding));
        SetCheck(dialog, IDC_GREP_WHOLE_WORD, false);
        SetCheck(dialog, IDC_GREP_MATCH_CASE, true);
        SetCheck(dialog, IDC_GREP_REGEX, false);
        SetCheck(dialog, IDC_GREP_SUBFOLDERS, true);
        SetCheck(dialog, IDC_GREP_PROGRESS, showProgress);
    });
    if (!figures.done) {
        return;
    }
    const std::vector<std::wstring> lines = Lines(figures.report);
    // Nine header lines, an empty line, the hits, the closing word and an empty last line.
    const size_t hits = lines.size() >= 12 ? lines.size() - 12 : 0;
    std::printf("grep progress=%s seconds=%.3f hits=%zu closing=%s\n", showProgress ? "on" : "off", figures.seconds,
                hits, lines[lines.size() - 2] == L"終了しました" ? "finished" : "stopped");
    SaveReport(showProgress ? L"grep-progress.txt" : L"grep.txt", figures.report);
}

void DateListTree()
{
    const std::wstring tree = BenchEnvironment(L"TARVEL_BENCH_TREE");
    if (tree.empty()) {
        std::printf("TARVEL_BENCH_TREE names no tree (tools/tree-bench makes one)\n");
        return;
    }
    const RunFigures figures = RunCommand(L"tarvel_datelist", kCmdFileListByDate, L"日時順で出力", [&](HWND dialog) {
        SetField(dialog, IDC_SORTDATE_FOLDER, tree);
        SetField(dialog, IDC_SORTDATE_EXTENSIONS, L"*");
        SetCheck(dialog, IDC_SORTDATE_OUT_CREATED, false);
        SetCheck(dialog, IDC_SORTDATE_OUT_ACCESSED, false);
        SetCheck(dialog, IDC_SORTDATE_OUT_WRITTEN, true);
        ::SendMessageW(::GetDlgItem(dialog, IDC_SORTDATE_BY_WRITTEN), BM_CLICK, 0, 0);
        ::SendMessageW(::GetDlgItem(dialog, IDC_SORTDATE_ASCENDING), BM_CLICK, 0, 0);
        SetCheck(dialog, IDC_SORTDATE_SUBFOLDERS, true);
        SetCheck(dialog, IDC_SORTDATE_PROGRESS, false);
    });
    if (!figures.done) {
        return;
    }
    const std::vector<std::wstring> lines = Lines(figures.report);
    // Three header lines, the files, the closing word and an empty last line.
    const size_t files = lines.size() >= 5 ? lines.size() - 5 : 0;
    std::printf("datelist seconds=%.3f files=%zu closing=%s\n", figures.seconds, files,
                lines[lines.size() - 2] == L"終了しました" ? "finished" : "stopped");
    SaveReport(L"datelist.txt", figures.report);
}

const BenchRegistration kGrep("grep-tree", [] { GrepTree(false); });
const BenchRegistration kGrepProgress("grep-tree-progress", [] { GrepTree(true); });
const BenchRegistration kDateList("datelist-tree", DateListTree);

}  // namespace
