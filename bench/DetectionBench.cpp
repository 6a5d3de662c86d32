#include <cstdint>
#include <cstdio>
#include <string>

#include "bench/BenchRegistry.h"
#include "core/Encoding.h"

// Detection of 100 MB files: Shift_JIS text, plain ASCII (scanned whole for a byte that tells
// the encodings apart), ASCII with Japanese only at its end, and UTF-8 after an ASCII head;
// and the check that a file's bytes decode without loss, which reading a file adds to
// decoding.
namespace {

constexpr size_t kFileBytes = size_t{100} << 20;
constexpr int kRepeats = 5;

const wchar_t kProse[] = L"日本語の文章です。ひらがなとカタカナ、漢字が混ざっています。半角ｶﾀｶﾅもあります。\r\n"
                         L"設定ファイルを読み込んで、検索と置換の結果を表示します。Version 0.14.5 (2024)\r\n";

std::string Encoded(uint32_t codePage, const std::wstring& text)
{
    std::string bytes;
    ConvertFromUnicode(codePage, text.data(), text.size(), bytes);
    return bytes;
}

// Repeats piece until the string holds exactly length bytes.
std::string Filled(const std::string& piece, size_t length)
{
    std::string bytes;
    bytes.reserve(length + piece.size());
    while (bytes.size() < length) {
        bytes += piece;
    }
    bytes.resize(length);
    return bytes;
}

// Whole copies of piece, as many as fit in length bytes.
std::string Repeated(const std::string& piece, size_t length)
{
    std::string bytes;
    bytes.reserve(length);
    while (bytes.size() + piece.size() <= length) {
        bytes += piece;
    }
    return bytes;
}

// The fastest of a few runs, in milliseconds.
template <class Work>
double BestMilliseconds(Work work)
{
    double best = 1e9;
    for (int k = 0; k < kRepeats; ++k) {
        const double start = BenchSeconds();
        work();
        const double seconds = BenchSeconds() - start;
        best = seconds < best ? seconds : best;
    }
    return best * 1000.0;
}

void MeasureDetection(const char* label, const std::string& bytes)
{
    uint32_t detected = 0;
    const double ms = BestMilliseconds(
        [&] { detected = DetectCodePage(bytes.data(), static_cast<int64_t>(bytes.size())); });
    std::printf("detect   %-34s %6.1f MiB  %9.3f ms -> %u\n", label,
                static_cast<double>(bytes.size()) / (1024.0 * 1024.0), ms, detected);
    std::fflush(stdout);
}

// One of the checks that reading a file adds to decoding, printed as what it tells.
void MeasureCheck(const char* what, bool (*check)(uint32_t, const char*, size_t), const char* label, uint32_t codePage,
                  const std::string& bytes)
{
    bool holds = false;
    const double ms = BestMilliseconds([&] { holds = check(codePage, bytes.data(), bytes.size()); });
    std::printf("%-8s %-34s %6.1f MiB  %9.3f ms -> %s\n", what, label,
                static_cast<double>(bytes.size()) / (1024.0 * 1024.0), ms, holds ? "yes" : "no");
    std::fflush(stdout);
}

void MeasureLossCheck(const char* label, uint32_t codePage, const std::string& bytes)
{
    MeasureCheck("no loss", DecodesWithoutLoss, label, codePage, bytes);
}

void MeasureWriteBackCheck(const char* label, uint32_t codePage, const std::string& bytes)
{
    MeasureCheck("same", WritesBackSame, label, codePage, bytes);
}

void RunDetectionBench()
{
    const std::string ascii =
        Filled(".\\\" Permission is granted to make and distribute verbatim copies of this manual.\n", kFileBytes);
    const std::string sjis = Repeated(Encoded(932, kProse), kFileBytes);
    MeasureDetection("Shift_JIS text", sjis);
    MeasureDetection("ASCII", ascii);
    const std::string tail = Encoded(932, std::wstring(kProse) + kProse);
    MeasureDetection("ASCII, Shift_JIS in the last bytes", ascii.substr(0, kFileBytes - tail.size()) + tail);
    const std::string head = ascii.substr(0, 20000);
    MeasureDetection("20,000 bytes of ASCII, then UTF-8",
                     Filled(head + Filled(Encoded(65001, kProse), kFileBytes - head.size()), kFileBytes));

    MeasureLossCheck("Shift_JIS text", 932, sjis);
    MeasureLossCheck("ASCII as Shift_JIS", 932, ascii);
    MeasureLossCheck("UTF-8 text", 65001, Repeated(Encoded(65001, kProse), kFileBytes));
    MeasureLossCheck("EUC-JP text", 51932, Repeated(Encoded(51932, kProse), kFileBytes));
    MeasureLossCheck("JIS text", 50220, Repeated(Encoded(50220, kProse), kFileBytes));
    MeasureWriteBackCheck("Shift_JIS text", 932, sjis);
    MeasureWriteBackCheck("EUC-JP text", 51932, Repeated(Encoded(51932, kProse), kFileBytes));
    MeasureWriteBackCheck("JIS text", 50220, Repeated(Encoded(50220, kProse), kFileBytes));
    std::printf("peak working set: %.1f MiB\n", static_cast<double>(BenchPeakMemory()) / (1024.0 * 1024.0));
}

const BenchRegistration kDetectionBench("detection", RunDetectionBench);

}  // namespace
