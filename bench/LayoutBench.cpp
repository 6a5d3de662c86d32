#include <cstdio>
#include <memory>
#include <string>

#include "bench/BenchRegistry.h"
#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "core/CEditSession.h"
#include "core/CFmtSettings.h"
#include "core/CMyString.h"
#include "core/CReplace.h"
#include "core/LineLayout.h"

namespace {

// A line of mixed Japanese and ASCII text with kinsoku characters and a TAB, about two rows
// at a wrap width of 40 columns.
const wchar_t kLine[] = L"日本語の文章と ASCII text を混ぜた行です。\t（括弧）や、句読点。も入れます";

std::unique_ptr<CEditDoc> MakeDocument(const CFmtSettings& settings, int lines)
{
    auto doc = std::make_unique<CEditDoc>(settings, nullptr);
    CMyString text;
    std::wstring all;
    all.reserve(static_cast<size_t>(lines) * (std::char_traits<wchar_t>::length(kLine) + 2));
    for (int y = 0; y < lines; ++y) {
        all += kLine;
        all += L"\r\n";
    }
    text.Append(all.c_str());
    doc->SetText(text);
    doc->InitLineStates();
    return doc;
}

CFmtSettings GridSettings()
{
    CFmtSettings settings;
    settings.renderer = 1;
    settings.cellWidth = 8;
    settings.charWidth = 8.0f;
    settings.wrapColumns = 40;
    settings.tabWidth = 4;
    settings.useHighlight = 0;
    settings.kinsoku = 1;
    wcscpy(settings.kinsokuLineEnd, L"（「『【〔［｛〈《");
    wcscpy(settings.kinsokuLineStart, L"、。，．）」』】〕］｝〉》！？ー");
    return settings;
}

void LayoutMillionLines()
{
    const CFmtSettings settings = GridSettings();
    double start = BenchSeconds();
    std::unique_ptr<CEditDoc> doc = MakeDocument(settings, 1000000);
    const double read = BenchSeconds() - start;
    std::printf("read and first layout of %d lines: %.3f s, %d rows\n", doc->linesTotal, read, doc->rowsTotal);

    start = BenchSeconds();
    for (CDocLine* line = doc->lines.head; line->next; line = line->next) {
        LayoutLineGdiKinsoku(doc->layoutRef, line, settings.wrapColumns);
    }
    const double layout = BenchSeconds() - start;
    std::printf("grid layout with wrapping and kinsoku: %.3f s for %d rows, %.0f rows/s\n", layout, doc->rowsTotal,
                doc->rowsTotal / layout);
    std::printf("peak working set: %.1f MB\n", BenchPeakMemory() / 1048576.0);
}

// One typed character: the command on the caret line, its relayout and its undo record.
double TypeCharacters(CEditDoc& doc, int count)
{
    CDocLine* line = doc.lines.head;
    const int y = doc.linesTotal / 2;
    for (int k = 0; k < y; ++k) {
        line = line->next;
    }
    CEditSession session(doc, nullptr);
    const double start = BenchSeconds();
    for (int k = 0; k < count; ++k) {
        CReplace command;
        command.text = BasicString<wchar_t>(L"あ");
        const int x = 5 + k % 20;
        command.SetRange(x, y, x, y);
        session.Insert(command, line, UNDO_INSERT);
        // Keep the line at its length so that every character costs the same.
        if (line->text.Length() > 200) {
            line->text.Delete(5, line->text.Length() - 100);
        }
    }
    return (BenchSeconds() - start) / count;
}

void TypedCharacterCost()
{
    const CFmtSettings settings = GridSettings();
    const int count = 200000;
    for (int lines : {1000, 1000000}) {
        std::unique_ptr<CEditDoc> doc = MakeDocument(settings, lines);
        const double each = TypeCharacters(*doc, count);
        std::printf("typed character with relayout and undo record in a %7d-line document: %.3f us\n", lines,
                    each * 1e6);
    }
}

const BenchRegistration layoutMillion("layout-million-lines", LayoutMillionLines);
const BenchRegistration typedCharacter("layout-typed-character", TypedCharacterCost);

}  // namespace
