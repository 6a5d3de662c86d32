#include <windows.h>

#include <cstdio>
#include <string>

#include "bench/BenchRegistry.h"
#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CMyString.h"
#include "core/CRawFile.h"
#include "core/Encoding.h"

// Opening a large Shift_JIS file the way the file commands do: read whole, detect, decode,
// and make the document (lines read and laid out on the column grid, line states).
namespace {

constexpr size_t kTargetBytes = 100u * 1000u * 1000u;

// Lines of program text and Japanese prose in turn, of varied lengths.
const wchar_t* const kLineTemplates[] = {
    L"int main(int argc, char** argv) { return run(argc, argv); }",
    L"吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。",
    L"\tfor (size_t i = 0; i < count; ++i) { total += values[i]; }",
    L"// 設定ファイルを読み込んで、既定値と範囲を確かめる",
    L"カタカナとひらがな、漢字が混じった行: テキストエディタの性能試験 12345",
    L"",
    L"    printf(\"%d 行目を処理しました\\n\", line);",
    L"ｶﾀｶﾅ half-width kana and ASCII words mixed together in one line of text",
};

std::string EncodeShiftJis(const std::wstring& text)
{
    const int bytes = ::WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string encoded(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), encoded.data(), bytes, nullptr, nullptr);
    return encoded;
}

// Writes the file in chunks so that making it adds little to the process's peak memory.
size_t WriteSampleFile(const std::wstring& path, size_t* lineCount)
{
    std::string encodedLines[std::size(kLineTemplates)];
    for (size_t i = 0; i < std::size(kLineTemplates); ++i) {
        encodedLines[i] = EncodeShiftJis(kLineTemplates[i]) + "\r\n";
    }
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 0;
    }
    size_t written = 0;
    size_t lines = 0;
    std::string chunk;
    while (written < kTargetBytes) {
        chunk.clear();
        while (chunk.size() < (1u << 20)) {
            const std::string& line = encodedLines[(lines * 7 + lines / 5) % std::size(kLineTemplates)];
            // Vary the lengths: every fifth line repeats its text.
            chunk += line;
            if (lines % 5 == 0 && line.size() > 2) {
                chunk.insert(chunk.size() - 2, line, 0, line.size() - 2);
            }
            ++lines;
        }
        DWORD done = 0;
        ::WriteFile(file, chunk.data(), static_cast<DWORD>(chunk.size()), &done, nullptr);
        written += done;
    }
    ::CloseHandle(file);
    *lineCount = lines;
    return written;
}

std::wstring TempFilePath()
{
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    wchar_t name[MAX_PATH] = {};
    swprintf(name, MAX_PATH, L"%lstarvel_bench_%lu.txt", folder, ::GetCurrentProcessId());
    return name;
}

void OpenLargeShiftJisFile()
{
    const std::wstring path = TempFilePath();
    size_t lineCount = 0;
    const size_t fileSize = WriteSampleFile(path, &lineCount);
    if (fileSize == 0) {
        std::printf("could not write the sample file\n");
        return;
    }
    const double megabytes = static_cast<double>(fileSize) / 1e6;
    std::printf("file: %.1f MB Shift_JIS, %zu lines\n", megabytes, lineCount);

    CFmtSettings settings;
    CEditDoc doc(settings, nullptr);

    const double start = BenchSeconds();
    std::string bytes;
    CRawFile().ReadAll(path.c_str(), bytes);
    const double read = BenchSeconds();
    const uint32_t codePage = DetectCodePage(bytes.data(), static_cast<int64_t>(bytes.size()));
    const double detected = BenchSeconds();
    std::wstring decoded;
    ConvertToUnicode(codePage, bytes.data(), bytes.size(), decoded);
    std::string().swap(bytes);
    CMyString text;
    BasicString<wchar_t> decodedText(decoded.data(), decoded.data() + decoded.size());
    std::wstring().swap(decoded);
    text.Swap(decodedText);
    const double decodedAt = BenchSeconds();
    const size_t peakBeforeDocument = BenchPeakMemory();
    doc.Reset(path.c_str());
    doc.SetText(text);
    doc.InitLineStates();
    const double made = BenchSeconds();
    ::DeleteFileW(path.c_str());

    const double total = made - start;
    std::printf("code page %u, %d lines, %d display rows\n", codePage, doc.linesTotal, doc.rowsTotal);
    std::printf("read      %7.3f s  %8.1f MB/s\n", read - start, megabytes / (read - start));
    std::printf("detect    %7.3f s\n", detected - read);
    std::printf("decode    %7.3f s  %8.1f MB/s\n", decodedAt - detected, megabytes / (decodedAt - detected));
    std::printf("document  %7.3f s  %8.1f MB/s\n", made - decodedAt, megabytes / (made - decodedAt));
    std::printf("total     %7.3f s  %8.1f MB/s\n", total, megabytes / total);
    std::printf("peak memory before the document %.1f MB\n", static_cast<double>(peakBeforeDocument) / 1e6);
    std::printf("peak memory %.1f MB = %.2f x file size\n", static_cast<double>(BenchPeakMemory()) / 1e6,
                static_cast<double>(BenchPeakMemory()) / static_cast<double>(fileSize));
}

const BenchRegistration registration("document", OpenLargeShiftJisFile);

}  // namespace
