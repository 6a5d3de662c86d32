#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "bench/BenchRegistry.h"
#include "bench/ProgramRun.h"
#include "bench/SampleFile.h"
#include "core/Encoding.h"
#include "core/MemoryRoom.h"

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

// What the open asks of the system for a file (DocumentMemoryNeed, counted from the file's
// bytes in the code page the editor detects), and how long counting its lines took.
struct Estimate {
    TextShape shape;
    uint32_t codePage = 0;
    uint64_t need = 0;
    double countSeconds = 0.0;
};

Estimate EstimateOf(const std::wstring& path)
{
    Estimate estimate;
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return estimate;
    }
    std::string bytes(static_cast<size_t>(::GetFileSize(file, nullptr)), '\0');
    DWORD done = 0;
    const bool read = ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
                      done == bytes.size();
    ::CloseHandle(file);
    if (!read) {
        return estimate;
    }
    estimate.codePage = DetectCodePage(bytes.data(), static_cast<int64_t>(bytes.size()));
    const double begin = BenchSeconds();
    estimate.shape = CountTextShape(bytes.data(), bytes.size(), estimate.codePage);
    estimate.countSeconds = BenchSeconds() - begin;
    estimate.need = DocumentMemoryNeed(estimate.shape, estimate.codePage);
    return estimate;
}

// What a document needs for each byte of its file, in the real program: the peak memory of
// opening files of the common encodings and of several kinds of lines, beyond that of an
// empty document, against what the open asks of the system for the same file. The open
// refuses a file whose need it cannot meet, so the estimate must never fall below the peak,
// and should not be far above it for ordinary text.
void MemoryPerFileByte()
{
    const ProcessFigures empty = RunEditor(std::wstring(), L"タルベルエディタ");
    if (!empty.done) {
        return;
    }
    enum class Kind { Generated, Manual, EmptyLines };
    struct Sample {
        const char* label;
        uint32_t codePage;
        Kind kind;
        SampleText text;
        ManualForm form;
    };
    const Sample samples[] = {
        {"Shift_JIS, Japanese and program lines", 932, Kind::Generated, SampleText::Mixed, ManualForm::Lines},
        {"Shift_JIS, short program lines", 932, Kind::Generated, SampleText::ShortAscii, ManualForm::Lines},
        {"UTF-8, Japanese and program lines", 65001, Kind::Generated, SampleText::Mixed, ManualForm::Lines},
        {"UTF-8, short program lines", 65001, Kind::Generated, SampleText::ShortAscii, ManualForm::Lines},
        {"UTF-16LE, Japanese and program lines", 1200, Kind::Generated, SampleText::Mixed, ManualForm::Lines},
        {"Shift_JIS, manual pages", 932, Kind::Manual, SampleText::Mixed, ManualForm::Lines},
        {"UTF-8, manual pages", 65001, Kind::Manual, SampleText::Mixed, ManualForm::Lines},
        {"UTF-16LE, manual pages", 1200, Kind::Manual, SampleText::Mixed, ManualForm::Lines},
        {"EUC-JP, manual pages", 51932, Kind::Manual, SampleText::Mixed, ManualForm::Lines},
        {"JIS, manual pages", 50220, Kind::Manual, SampleText::Mixed, ManualForm::Lines},
        {"Shift_JIS, manual pages, 4 characters a line", 932, Kind::Manual, SampleText::Mixed,
         ManualForm::FourCharacterLines},
        {"UTF-8, manual pages, 4 characters a line", 65001, Kind::Manual, SampleText::Mixed,
         ManualForm::FourCharacterLines},
        {"Shift_JIS, manual pages in one line", 932, Kind::Manual, SampleText::Mixed, ManualForm::OneLine},
        {"UTF-16LE, manual pages in one line", 1200, Kind::Manual, SampleText::Mixed, ManualForm::OneLine},
        {"empty lines (CR LF only)", 932, Kind::EmptyLines, SampleText::Mixed, ManualForm::Lines},
    };
    constexpr size_t kBytes = 64u * 1000u * 1000u;
    std::printf("%-44s %5s %10s %9s %9s  %-12s %-6s %s\n", "", "code", "file", "lines", "longest", "peak / byte",
                "need /", "need / peak");
    std::printf("%-44s %5s %10s %9s %9s  %-12s %-6s %s\n", "", "page", "bytes", "", "line", "set, commit", "byte",
                "set, commit");
    for (const Sample& sample : samples) {
        const std::wstring path = BenchTempPath(L"tarvel_memory");
        size_t fileSize = 0;
        switch (sample.kind) {
        case Kind::Generated:
            fileSize = WriteSampleFile(path, sample.codePage, sample.text, kBytes, nullptr);
            break;
        case Kind::Manual:
            fileSize = WriteManualPageFile(path, sample.codePage, sample.form, kBytes);
            break;
        case Kind::EmptyLines:
            fileSize = WriteEmptyLinesFile(path, kBytes);
            break;
        }
        if (fileSize == 0) {
            std::printf("%-46s could not be written\n", sample.label);
            continue;
        }
        const Estimate estimate = EstimateOf(path);
        const ProcessFigures opened = RunEditorOn(path);
        if (!opened.done) {
            return;
        }
        const double setPerByte = PeakPerFileByte(opened.peakWorkingSet, empty.peakWorkingSet, fileSize);
        const double commitPerByte = PeakPerFileByte(opened.peakCommit, empty.peakCommit, fileSize);
        const double needPerByte = static_cast<double>(estimate.need) / static_cast<double>(fileSize);
        std::printf("%-44s %5u %10zu %9llu %9llu  %5.2f %5.2f  %6.2f %4.2f %4.2f  (lines counted in %.1f ms)\n",
                    sample.label, estimate.codePage, fileSize, static_cast<unsigned long long>(estimate.shape.lines),
                    static_cast<unsigned long long>(estimate.shape.longestLine), setPerByte, commitPerByte, needPerByte,
                    needPerByte / setPerByte, needPerByte / commitPerByte, estimate.countSeconds * 1000.0);
        std::fflush(stdout);
    }
}

const BenchRegistration registration("open", OpenInProgram);
const BenchRegistration memoryRegistration("open-memory", MemoryPerFileByte);

}  // namespace
