#include <windows.h>

#include <cstdio>
#include <string>

#include "bench/BenchRegistry.h"
#include "bench/SampleFile.h"
#include "core/CEditDoc.h"
#include "core/CFileBytes.h"
#include "core/CFmtSettings.h"
#include "core/CLineBuilder.h"
#include "core/CRawFile.h"
#include "core/CTextDecoder.h"
#include "core/Encoding.h"

// Opening a large Shift_JIS file the way the file commands do: read whole, detect, decode
// into lines laid out on the column grid, and make the document (its line states), with the
// time of each phase and the peak memory of the process; then closing it.
namespace {

// Passes the decoded text on to the lines, keeping the time spent making them, so that the
// decoder's share of the pass is what remains.
class TimedSink : public CTextSink {
public:
    explicit TimedSink(CTextSink& lines) : lines_(lines) {}
    void Append(const wchar_t* units, size_t count) override
    {
        const double start = BenchSeconds();
        lines_.Append(units, count);
        seconds += BenchSeconds() - start;
    }
    double seconds = 0.0;

private:
    CTextSink& lines_;
};

// Seconds the process has spent running its own code and in the system, so far. On a shared
// machine these move less than the elapsed time, and the system's share is mostly the first
// writes to fresh pages.
struct CpuSeconds {
    double user = 0.0;
    double system = 0.0;
};

CpuSeconds ProcessCpuSeconds()
{
    FILETIME created = {};
    FILETIME ended = {};
    FILETIME kernel = {};
    FILETIME user = {};
    CpuSeconds seconds;
    if (::GetProcessTimes(::GetCurrentProcess(), &created, &ended, &kernel, &user)) {
        auto toSeconds = [](const FILETIME& time) {
            return static_cast<double>((static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 1e7;
        };
        seconds.user = toSeconds(user);
        seconds.system = toSeconds(kernel);
    }
    return seconds;
}

void OpenLargeShiftJisFile()
{
    const std::wstring path = BenchTempPath(L"tarvel_bench");
    size_t lineCount = 0;
    const size_t fileSize = WriteShiftJisSample(path, &lineCount);
    if (fileSize == 0) {
        std::printf("could not write the sample file\n");
        return;
    }
    const double megabytes = static_cast<double>(fileSize) / 1e6;
    std::printf("file: %.1f MB Shift_JIS, %zu lines\n", megabytes, lineCount);

    CFmtSettings settings;
    CEditDoc doc(settings, nullptr);
    const size_t peakBeforeOpen = BenchPeakMemory();

    const CpuSeconds cpuStart = ProcessCpuSeconds();
    const double start = BenchSeconds();
    CFileBytes bytes;
    CRawFile().ReadAll(path.c_str(), bytes);
    const double read = BenchSeconds();
    const uint32_t codePage = DetectCodePage(bytes.Data(), static_cast<int64_t>(bytes.Size()));
    const double detected = BenchSeconds();
    // As the file commands open a file: the lines are made and laid out as the bytes are
    // decoded, with the format the document gets, and the bytes go as they are decoded.
    const CDocFormat format = doc.FormatForPath(path, 0);
    CLineBuilder lines(&format, nullptr, CLineBuilder::Options{});
    TimedSink timed(lines);
    CTextDecoder::Decode(codePage, bytes, timed, nullptr);
    lines.Finish();
    bytes.Free();
    const double built = BenchSeconds();
    doc.Reset(path.c_str());
    doc.AdoptLines(lines);
    doc.LayoutAll(nullptr);
    doc.InitLineStates();
    const double made = BenchSeconds();
    const CpuSeconds cpuMade = ProcessCpuSeconds();
    ::DeleteFileW(path.c_str());

    const double total = made - start;
    const size_t peak = BenchPeakMemory();
    std::printf("code page %u, %d lines, %d display rows\n", codePage, doc.linesTotal, doc.rowsTotal);
    std::printf("read              %7.3f s  %8.1f MB/s\n", read - start, megabytes / (read - start));
    std::printf("detect            %7.3f s\n", detected - read);
    std::printf("decode and lines  %7.3f s  %8.1f MB/s\n", built - detected, megabytes / (built - detected));
    std::printf("  of which decode %7.3f s  %8.1f MB/s\n", built - detected - timed.seconds,
                megabytes / (built - detected - timed.seconds));
    std::printf("  of which lines  %7.3f s\n", timed.seconds);
    std::printf("document          %7.3f s\n", made - built);
    std::printf("total             %7.3f s  %8.1f MB/s\n", total, megabytes / total);
    std::printf("  processor time  %7.3f s user, %.3f s system\n", cpuMade.user - cpuStart.user,
                cpuMade.system - cpuStart.system);
    std::printf("peak memory before opening %.1f MB\n", static_cast<double>(peakBeforeOpen) / 1e6);
    std::printf("peak memory %.1f MB: %.2f x file size beyond what was held before opening\n",
                static_cast<double>(peak) / 1e6,
                (static_cast<double>(peak) - static_cast<double>(peakBeforeOpen)) / static_cast<double>(fileSize));
    // Closing gives every line and its storage back, as closing the file's tab does.
    const double closing = BenchSeconds();
    doc.Reset(nullptr);
    std::printf("close             %7.3f s\n", BenchSeconds() - closing);
}

const BenchRegistration registration("document", OpenLargeShiftJisFile);

}  // namespace
