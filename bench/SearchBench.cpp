#include <cstdio>
#include <regex>
#include <string>

#include "bench/BenchRegistry.h"
#include "core/CSearchEngine.h"
#include "core/CSystemCalls.h"
#include "tests/core/SearchTestPane.h"

namespace {

// 100 MB of UTF-16 text in lines of code with Japanese comments; every line holds "value" once
// or twice and "compute(" once.
std::wstring GeneratedText()
{
    constexpr size_t kUnits = 100u * 1024u * 1024u / sizeof(wchar_t);
    const wchar_t* pieces[] = {
        L"\tint value = compute(42); // 値を計算する\r\n",
        L"if (value > limit) { return compute(value - 1); }\r\n",
        L"\t\tlog(\"結果：\", value, compute(7), \"完了しました\");\r\n",
    };
    std::wstring text;
    text.reserve(kUnits + 100);
    for (size_t i = 0; text.size() < kUnits; ++i) {
        text += pieces[i % 3];
    }
    return text;
}

// The test pane without its record of every scroll request, which would grow by one entry per
// match and measure the record's memory rather than the matcher.
class BenchPane : public SearchTestPane {
public:
    using SearchTestPane::SearchTestPane;
    void EnsureCaretVisible(int32_t) override {}
};

// Counts the boxes the matcher shows instead of showing them.
class QuietBoxes : public CSystemCalls {
public:
    QuietBoxes() : previous_(CSystemCalls::Replace(this)) {}
    ~QuietBoxes() override { CSystemCalls::Replace(previous_); }
    QuietBoxes(const QuietBoxes&) = delete;
    QuietBoxes& operator=(const QuietBoxes&) = delete;

    int MessageBoxW(HWND, const wchar_t*, const wchar_t*, UINT) override { return ++boxes, IDOK; }
    int MessageBoxA(HWND, const char*, const char*, UINT) override { return ++boxes, IDOK; }

    int boxes = 0;

private:
    CSystemCalls* previous_;
};

struct Figures {
    int matches = 0;
    double seconds = 0.0;
};

Figures FindAll(BenchPane& pane, CSearchEngine& engine)
{
    pane.PlaceCaret(0, 0);
    pane.Document().selection.ClearSelection();
    Figures figures;
    const double start = BenchSeconds();
    while ((engine.regex != 0 ? engine.FindRegex(nullptr) : engine.Find(nullptr)) == SEARCH_FOUND) {
        ++figures.matches;
    }
    figures.seconds = BenchSeconds() - start;
    return figures;
}

// Replace-all as the dialog's button runs it, then its undo, which must give the text back in
// one step.
Figures ReplaceAll(BenchPane& pane, CSearchEngine& engine, const std::wstring& original)
{
    pane.PlaceCaret(0, 0);
    pane.Document().selection.ClearSelection();
    Figures figures;
    const double start = BenchSeconds();
    figures.matches = engine.ReplaceAll(nullptr);
    figures.seconds = BenchSeconds() - start;

    const double undoStart = BenchSeconds();
    const int undone = pane.test.Undo();
    const double undoSeconds = BenchSeconds() - undoStart;
    const bool restored = undone == 1 && pane.Text() == original;
    std::printf("  its undo: one step in %.2f s, text restored: %s\n", undoSeconds, restored ? "yes" : "NO");
    return figures;
}

void Print(const char* what, const Figures& figures, double units)
{
    const double megabytes = units * sizeof(wchar_t) / (1024.0 * 1024.0);
    std::printf("%-34s %8d matches  %7.2f s  %10.0f matches/s  %7.1f MB/s  %6.1f M chars/s\n", what, figures.matches,
                figures.seconds, figures.matches / figures.seconds, megabytes / figures.seconds,
                units / figures.seconds / 1e6);
}

CSearchEngine Engine(SearchTestPane& pane, const wchar_t* pattern, const wchar_t* replacement, int regex)
{
    CSearchEngine engine;
    engine.pane = &pane;
    engine.SetPattern(pattern);
    engine.SetReplacement(replacement);
    engine.matchCase = 1;
    engine.regex = regex;
    return engine;
}

void SearchAndReplace()
{
    const double start = BenchSeconds();
    const std::wstring text = GeneratedText();
    const double units = static_cast<double>(text.size());
    BenchPane pane(text);
    std::printf("document: %.0f MB of UTF-16, %d lines, loaded and laid out in %.1f s\n",
                units * sizeof(wchar_t) / (1024.0 * 1024.0), pane.Document().linesTotal, BenchSeconds() - start);

    CSearchEngine literal = Engine(pane, L"value", L"amount", 0);
    const Figures found = FindAll(pane, literal);
    Print("literal find-all \"value\"", found, units);
    CSearchEngine folded = Engine(pane, L"VALUE", L"", 0);
    folded.matchCase = 0;
    folded.wholeWord = 1;
    Print("literal find-all, no case, word", FindAll(pane, folded), units);
    CSearchEngine rare = Engine(pane, L"absent", L"", 0);
    Print("literal scan without a match", FindAll(pane, rare), units);
    CSearchEngine regex = Engine(pane, L"compute\\(\\w+", L"calc(", 1);
    Print("regex find-all \"compute\\(\\w+\"", FindAll(pane, regex), units);
    CSearchEngine anchored = Engine(pane, L"\\d+\\);", L"", 1);
    Print("regex find-all \"\\d+\\);\"", FindAll(pane, anchored), units);

    const Figures replaced = ReplaceAll(pane, literal, text);
    Print("literal replace-all value>amount", replaced, units);
    CSearchEngine regexReplace = Engine(pane, L"compute\\(", L"calc(", 1);
    Print("regex replace-all compute\\(>calc(", ReplaceAll(pane, regexReplace, text), units);
    std::printf("literal replace-all / find-all throughput: %.2f\n", found.seconds / replaced.seconds);
    std::printf("peak memory %.0f MB\n", static_cast<double>(BenchPeakMemory()) / (1024.0 * 1024.0));
}

// The pattern whose alternatives split a run of 30 "a" in 2^30 ways before the missing "c"
// fails: the matcher must give up with its error instead of freezing the editor.
void RunawayPattern()
{
    QuietBoxes quiet;
    SearchTestPane pane(std::wstring(30, L'a') + L"\r\nb");
    CSearchEngine engine = Engine(pane, L"(a+|b)*c", L"", 1);
    const char* outcome = "not found";
    const double start = BenchSeconds();
    try {
        if (engine.FindRegex(nullptr) == SEARCH_FOUND) {
            outcome = "found";
        }
    } catch (const std::regex_error& error) {
        outcome = error.code() == std::regex_constants::error_complexity ? "gave up (complexity)" : "gave up";
    }
    std::printf("regex (a+|b)*c on 30 \"a\": %s in %.3f s\n", outcome, BenchSeconds() - start);
}

void SearchBenchmarks()
{
    RunawayPattern();
    SearchAndReplace();
}

const BenchRegistration registration("search", SearchBenchmarks);

}  // namespace
