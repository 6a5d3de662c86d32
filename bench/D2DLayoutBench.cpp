#include <cstdio>
#include <memory>
#include <string>

#include "bench/BenchRegistry.h"
#include "core/CD2DContext.h"
#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CMyString.h"

namespace {

// A document of distinct numbered lines (no two alike, so no kept layout can answer for
// another), short ones and, when longEvery is not 0, every longEvery-th one long enough to
// wrap, laid out on the grid and then switched to the Direct2D renderer as the menu command
// does it.
void SwitchToDirect2D(int lines, int longEvery)
{
    CD2DContext context;
    if (context.Create() != 1) {
        std::printf("no Direct2D context: nothing measured\n");
        return;
    }
    CFmtSettings settings;
    settings.renderer = 1;
    settings.wrapColumns = 80;
    CEditDoc doc(settings, &context);
    std::wstring all;
    for (int y = 0; y < lines; ++y) {
        all += L"行 " + std::to_wstring(y) + L": 日本語と ASCII の文\t";
        if (longEvery != 0 && y % longEvery == 0) {
            all += L"（長い行）折り返すほど長い行です。the quick brown fox jumps over the lazy dog 0123456789 ";
        }
        all += L"\r\n";
    }
    CMyString text;
    text.Append(all.c_str());
    doc.SetText(text);
    doc.InitLineStates();

    doc.format.renderer = 0;
    const double start = BenchSeconds();
    doc.CreateTextFormat();
    doc.LayoutAll(nullptr);
    const double seconds = BenchSeconds() - start;
    std::printf("switch of %7d distinct lines (1 in %d wrapping) to Direct2D: %.3f s (%.1f us a line), %d rows\n",
                doc.linesTotal, longEvery, seconds, seconds * 1e6 / doc.linesTotal, doc.rowsTotal);
}

void SwitchCases()
{
    SwitchToDirect2D(2000, 10);
    SwitchToDirect2D(20000, 10);
    SwitchToDirect2D(20000, 0);
}

void SwitchMillion()
{
    SwitchToDirect2D(1000000, 0);
    SwitchToDirect2D(1000000, 10);
}

const BenchRegistration switchD2D("layout-direct2d-switch", SwitchCases);
const BenchRegistration switchD2DMillion("layout-direct2d-switch-million", SwitchMillion);

}  // namespace
