#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "bench/BenchRegistry.h"
#include "bench/ProgramRun.h"
#include "bench/SampleFile.h"

// Opening a large Shift_JIS file in the real program, as a user does from the command line:
// the seconds from the start of "tarvel.exe" until its frame is idle with the file shown,
// and the peak memory of the process, against the same program started with an empty
// document, and the seconds it takes to close once the window is asked to; after the starts
// of the program beside the system's notepad (StartBench.cpp). Needs a display
// (tools/open-bench gives one).
namespace {

double Megabytes(size_t bytes)
{
    return static_cast<double>(bytes) / 1e6;
}

ProcessFigures RunEditor(const std::wstring& arguments, const std::wstring& captionPart)
{
    return RunProgram({EditorPath(), arguments, L"", L"VINTREL", captionPart});
}

// The editor started on the file until its caption names it; the file is then removed.
ProcessFigures RunEditorOn(const std::wstring& path)
{
    const std::wstring name = path.substr(path.find_last_of(L'\\') + 1);
    const ProcessFigures opened = RunEditor(L"\"" + path + L"\"", name);
    ::DeleteFileW(path.c_str());
    return opened;
}

// The peak memory of an opened file beyond that of the empty document, per byte of the file.
double PeakPerFileByte(size_t opened, size_t empty, size_t fileSize)
{
    return (static_cast<double>(opened) - static_cast<double>(empty)) / static_cast<double>(fileSize);
}

void OpenInProgram()
{
    CompareStarts();
    const ProcessFigures empty = RunEditor(std::wstring(), L"タルベルエディタ");
    if (!empty.done) {
        return;
    }
    std::printf("empty document: %7.3f s, peak working set %.1f MB, peak commit %.1f MB, closed in %.3f s\n",
                empty.seconds, Megabytes(empty.peakWorkingSet), Megabytes(empty.peakCommit), empty.closeSeconds);

    const std::wstring path = BenchTempPath(L"tarvel_open");
    size_t lineCount = 0;
    const size_t fileSize = WriteShiftJisSample(path, &lineCount);
    if (fileSize == 0) {
        std::printf("could not write the sample file\n");
        return;
    }
    std::printf("file: %.1f MB Shift_JIS, %zu lines\n", Megabytes(fileSize), lineCount);
    const ProcessFigures opened = RunEditorOn(path);
    if (!opened.done) {
        return;
    }
    std::printf("opened:         %7.3f s, peak working set %.1f MB, peak commit %.1f MB, closed in %.3f s\n",
                opened.seconds, Megabytes(opened.peakWorkingSet), Megabytes(opened.peakCommit), opened.closeSeconds);
    std::printf("peak beyond the empty document: %.2f x file size (working set), %.2f x (commit)\n",
                PeakPerFileByte(opened.peakWorkingSet, empty.peakWorkingSet, fileSize),
                PeakPerFileByte(opened.peakCommit, empty.peakCommit, fileSize));
}

// What a document needs for each byte of its file, in the real program: the peak memory of
// opening files of the common encodings and of two kinds of text, beyond that of an empty
// document. The open refuses a file whose need it cannot meet, so its estimate must not fall
// below these figures for ordinary text.
void MemoryPerFileByte()
{
    const ProcessFigures empty = RunEditor(std::wstring(), L"タルベルエディタ");
    if (!empty.done) {
        return;
    }
    struct Sample {
        const char* label;
        uint32_t codePage;
        SampleText text;
    };
    const Sample samples[] = {
        {"Shift_JIS, Japanese and program lines", 932, SampleText::Mixed},
        {"Shift_JIS, short program lines", 932, SampleText::ShortAscii},
        {"UTF-8, Japanese and program lines", 65001, SampleText::Mixed},
        {"UTF-8, short program lines", 65001, SampleText::ShortAscii},
        {"UTF-16LE, Japanese and program lines", 1200, SampleText::Mixed},
    };
    constexpr size_t kBytes = 64u * 1000u * 1000u;
    for (const Sample& sample : samples) {
        const std::wstring path = BenchTempPath(L"tarvel_memory");
        size_t lines = 0;
        const size_t fileSize = WriteSampleFile(path, sample.codePage, sample.text, kBytes, &lines);
        if (fileSize == 0) {
            std::printf("could not write the sample file\n");
            return;
        }
        const ProcessFigures opened = RunEditorOn(path);
        if (!opened.done) {
            return;
        }
        std::printf("%-40s %6.1f MB, %8zu lines: peak %.2f x file size (working set), %.2f x (commit)\n", sample.label,
                    Megabytes(fileSize), lines, PeakPerFileByte(opened.peakWorkingSet, empty.peakWorkingSet, fileSize),
                    PeakPerFileByte(opened.peakCommit, empty.peakCommit, fileSize));
        std::fflush(stdout);
    }
}

const BenchRegistration registration("open", OpenInProgram);
const BenchRegistration memoryRegistration("open-memory", MemoryPerFileByte);

}  // namespace
