#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchRegistry.h"
#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CGlobal.h"
#include "core/CHighlight.h"
#include "core/CMyString.h"

namespace {

constexpr int kLineCount = 1000000;

// Lines of a C source held with the scanner fields of their line states.
class SourceLines : public CHighlightLines {
public:
    int GetLineCount() override { return static_cast<int>(texts.size()); }
    const wchar_t* GetLineText(int y) override { return texts[static_cast<size_t>(y)].c_str(); }
    CScanEvents& GetScanEvents(int y) override { return events[static_cast<size_t>(y)]; }
    HighlightKind GetStartState(int y) override { return starts[static_cast<size_t>(y)]; }
    void SetStartState(int y, HighlightKind kind) override { starts[static_cast<size_t>(y)] = kind; }

    std::vector<std::wstring> texts;
    std::vector<CScanEvents> events;
    std::vector<HighlightKind> starts;
};

// A function of 20 lines with the usual mix: a block comment across lines, line comments,
// strings with escapes and comment words inside them, keywords and plain code.
const wchar_t* const kFunction[] = {
    L"/*\r\n",
    L" * Copies the name into the buffer; returns the count of units copied.\r\n",
    L" */\r\n",
    L"static int copy_name(const wchar_t* name, wchar_t* buffer, size_t size)\r\n",
    L"{\r\n",
    L"    int count = 0; // units copied so far\r\n",
    L"    if (name == NULL || buffer == NULL) {\r\n",
    L"        printf(\"bad argument: \\\"%s\\\" /* not a comment */\\n\", \"name\");\r\n",
    L"        return -1;\r\n",
    L"    }\r\n",
    L"    while (*name != L'\\0' && count + 1 < (int)size) { /* one unit */\r\n",
    L"        buffer[count++] = *name++;\r\n",
    L"    }\r\n",
    L"    buffer[count] = L'\\0';\r\n",
    L"    const char* url = \"http://example.com/path\"; /* a url */\r\n",
    L"    for (int i = 0; i < count; ++i) { total += buffer[i] * 31 / 7; }\r\n",
    L"#if DEBUG_NAMES\r\n",
    L"    fprintf(stderr, \"copied %d units\\n\", count);\r\n",
    L"#endif\r\n",
    L"    return count;\r\n",
    L"}\r\n",
};

void BuildSource(SourceLines& lines)
{
    const size_t functionLines = sizeof kFunction / sizeof kFunction[0];
    lines.texts.reserve(kLineCount);
    for (int y = 0; y < kLineCount; ++y) {
        lines.texts.emplace_back(kFunction[static_cast<size_t>(y) % functionLines]);
    }
    lines.texts.back() = L"/* end */";
    lines.events.assign(kLineCount, CScanEvents());
    lines.starts.assign(kLineCount, 0);
}

// One edit of line y: summarise it again and propagate, as the undo list does after an edit.
double Edit(const CHighlight& highlight, SourceLines& lines, int y, const wchar_t* text)
{
    const double start = BenchSeconds();
    lines.texts[static_cast<size_t>(y)] = text;
    highlight.ScanLine(lines.GetLineText(y), lines.GetScanEvents(y));
    highlight.PropagateState(lines, y, y);
    return BenchSeconds() - start;
}

// The shipped C++ definition beside the program, loaded into highlight; false (after saying
// so) when it is missing, since a load would show a message box.
bool LoadCppDefinition(CHighlight& highlight)
{
    wchar_t path[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetFullPath(path, L".\\surface\\強調CPP.hlt");
    if (::GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) {
        std::printf("no surface\\強調CPP.hlt beside the program: nothing measured\n");
        return false;
    }
    highlight.Load(path);
    highlight.Sort();
    return true;
}

void ScanSource()
{
    CHighlight highlight;
    if (!LoadCppDefinition(highlight)) {
        return;
    }

    SourceLines lines;
    BuildSource(lines);
    long long units = 0;
    for (const std::wstring& text : lines.texts) {
        units += static_cast<long long>(text.size());
    }

    const double start = BenchSeconds();
    highlight.RescanAll(lines);
    const double scanned = BenchSeconds();
    std::printf("full scan of %d lines (%lld units): %.1f ms (%.1f ns/unit), peak memory %.0f MB\n", kLineCount, units,
                (scanned - start) * 1e3, (scanned - start) * 1e9 / static_cast<double>(units),
                static_cast<double>(BenchPeakMemory()) / (1024.0 * 1024.0));

    const double again = BenchSeconds();
    highlight.RescanAll(lines);
    const double rescanned = BenchSeconds();
    std::printf("full scan again, line states already made: %.1f ms\n", (rescanned - again) * 1e3);

    const int middle = kLineCount / 2 + 5;  // "    int count = 0; ..." in a function
    const double typing = Edit(highlight, lines, middle, L"    int count = 10; // units copied so far\r\n");
    std::printf("edit that changes no start state (line %d): %.1f us\n", middle, typing * 1e6);

    const std::vector<HighlightKind> before = lines.starts;
    const double opening = Edit(highlight, lines, middle, L"    int count = 10; /* units copied so far\r\n");
    int changed = 0;
    for (size_t y = 0; y < before.size(); ++y) {
        changed += before[y] != lines.starts[y] ? 1 : 0;
    }
    std::printf("edit that opens a comment (%d start states change): %.1f us\n", changed, opening * 1e6);

    const double closing = Edit(highlight, lines, middle, L"    int count = 0; // units copied so far\r\n");
    std::printf("edit that removes it again: %.1f us\n", closing * 1e6);

    // Every line walked: the cost of propagation per line from the stored summaries.
    const double walkStart = BenchSeconds();
    highlight.PropagateState(lines, 0, kLineCount - 1);
    const double walked = BenchSeconds() - walkStart;
    std::printf("propagation over all %d lines from their summaries: %.1f ms (%.1f ns/line)\n", kLineCount,
                walked * 1e3, walked * 1e9 / kLineCount);
}

// The same source as a document: the scanner walks its line list and line states.
void ScanDocument()
{
    CFmtSettings settings;
    CEditDoc doc(settings, nullptr);
    {
        SourceLines source;
        BuildSource(source);
        CMyString text;
        for (const std::wstring& line : source.texts) {
            text.Append(line.c_str());
        }
        doc.SetText(text);
    }
    doc.InitLineStates();
    doc.highlight = std::make_unique<CHighlight>();
    if (!LoadCppDefinition(*doc.highlight)) {
        return;
    }
    doc.highlight->SetOwner(&doc);

    const double start = BenchSeconds();
    doc.highlight->RescanAll();
    const double scanned = BenchSeconds();
    std::printf("document of %d lines: full scan %.1f ms\n", doc.linesTotal, (scanned - start) * 1e3);

    const int y = doc.linesTotal / 2 + 5;
    CDocLine* line = doc.lines.head;
    for (int i = 0; i < y; ++i) {
        line = line->next;
    }
    const double editStart = BenchSeconds();
    line->text = BasicString<wchar_t>(L"    int count = 10; /* units copied so far\r\n");
    doc.highlight->ScanLine(line->text.c_str(), doc.lineStates[static_cast<size_t>(y)].scanEvents);
    doc.highlight->PropagateState(line, y, y);
    const double edited = BenchSeconds();
    std::printf("one edit's rescan at line %d (opens a comment): %.1f us\n", y, (edited - editStart) * 1e6);
}

const BenchRegistration registration("highlight_scan", ScanSource);
const BenchRegistration documentRegistration("highlight_document", ScanDocument);

}  // namespace
