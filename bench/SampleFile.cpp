#include "bench/SampleFile.h"

#include <windows.h>

#include <cstdio>
#include <iterator>

namespace {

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
    const int bytes = ::WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                            nullptr);
    std::string encoded(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), encoded.data(), bytes, nullptr, nullptr);
    return encoded;
}

}  // namespace

size_t WriteShiftJisSample(const std::wstring& path, size_t* lineCount)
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
    while (written < kSampleFileBytes) {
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
        if (!::WriteFile(file, chunk.data(), static_cast<DWORD>(chunk.size()), &done, nullptr) ||
            done != chunk.size()) {
            ::CloseHandle(file);
            ::DeleteFileW(path.c_str());
            return 0;
        }
        written += done;
    }
    ::CloseHandle(file);
    if (lineCount) {
        *lineCount = lines;
    }
    return written;
}

std::wstring BenchTempPath(const wchar_t* stem)
{
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    wchar_t name[MAX_PATH] = {};
    swprintf(name, MAX_PATH, L"%ls%ls_%lu.txt", folder, stem, ::GetCurrentProcessId());
    return name;
}
