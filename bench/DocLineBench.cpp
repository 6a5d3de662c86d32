#include <cstdio>

#include "bench/BenchRegistry.h"
#include "core/BasicString.h"
#include "core/CDocLine.h"

namespace {

// A line of mixed text as an editor sees it: ASCII, kana, tabs, a surrogate pair with a
// selector; 4 million units.
BasicString<wchar_t> MixedText()
{
    const wchar_t piece[] = L"int x = 1;\tあいう漢字\xD83D\xDE00\xFE0F abc ";
    BasicString<wchar_t> text;
    while (text.Length() < 4000000) {
        text.Append(piece);
    }
    return text;
}

void StepAndMeasure()
{
    const double start = BenchSeconds();
    CDocLine line(MixedText());
    line.eolLength = 0;
    const double built = BenchSeconds();
    const int length = static_cast<int>(line.text.Length());
    long long columns = 0;
    for (int pos = 0; pos < length;) {
        columns += line.GetCharWidth(pos, 4, static_cast<int>(columns % 1000));
        pos += line.GetCharLenEx(pos);
    }
    const double forward = BenchSeconds();
    long long steps = 0;
    for (int pos = length; pos > 0; pos -= line.GetPrevCharLen(pos)) {
        ++steps;
    }
    const double backward = BenchSeconds();
    std::printf("append %d units: %.1f ms\n", length, (built - start) * 1e3);
    std::printf("step + width forward: %.2f ns/unit (%lld columns)\n", (forward - built) * 1e9 / length, columns);
    std::printf("step backward: %.2f ns/unit (%lld characters)\n", (backward - forward) * 1e9 / length, steps);
}

const BenchRegistration registration("docline_stepping", StepAndMeasure);

}  // namespace
