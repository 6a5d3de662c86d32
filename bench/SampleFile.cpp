#include "bench/SampleFile.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "bench/ProgramRun.h"
#include "core/Encoding.h"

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

const wchar_t* const kShortAsciiLines[] = {
    L"    if (count > 0) {",
    L"        total += count;",
    L"    }",
    L"",
    L"    return total;",
    L"}",
    L"int Sum(const int* values, int count)",
    L"{",
};

std::string Encode(uint32_t codePage, const std::wstring& text)
{
    if (codePage == 1200) {
        return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    }
    const int bytes = ::WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                            nullptr, nullptr);
    std::string encoded(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), encoded.data(), bytes, nullptr,
                          nullptr);
    return encoded;
}

// Writes the text again and again until the file holds at least bytes; the file's size, or 0.
size_t WriteRepeated(const std::wstring& path, const std::string& text, size_t bytes)
{
    if (text.empty()) {
        return 0;
    }
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 0;
    }
    size_t written = 0;
    while (written < bytes) {
        DWORD done = 0;
        if (!::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &done, nullptr) || done != text.size()) {
            ::CloseHandle(file);
            ::DeleteFileW(path.c_str());
            return 0;
        }
        written += done;
    }
    ::CloseHandle(file);
    return written;
}

// The text of every manual page, decoded, with its LF line ends; empty when none was found.
std::wstring ManualPageText()
{
    std::wstring text;
    for (const std::wstring& page : ManualPages()) {
        HANDLE file = ::CreateFileW(page.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            continue;
        }
        std::string bytes(static_cast<size_t>(::GetFileSize(file, nullptr)), '\0');
        DWORD done = 0;
        const bool read = bytes.empty() ||
                          (::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
                           done == bytes.size());
        ::CloseHandle(file);
        if (!read || bytes.empty()) {
            continue;
        }
        const int units = ::MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
        std::wstring decoded(static_cast<size_t>(units), L'\0');
        ::MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), decoded.data(), units);
        text += decoded;
        if (!text.empty() && text.back() != L'\n') {
            text += L'\n';
        }
    }
    return text;
}

}  // namespace

std::vector<std::wstring> ManualPages()
{
    const std::wstring folder = BenchFolder() + L"manpages\\";
    std::vector<std::wstring> pages;
    WIN32_FIND_DATAW found = {};
    const HANDLE search = ::FindFirstFileW((folder + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return pages;
    }
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            pages.push_back(folder + found.cFileName);
        }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    std::sort(pages.begin(), pages.end());
    return pages;
}

size_t WriteManualPageFile(const std::wstring& path, uint32_t codePage, ManualForm form, size_t bytes)
{
    const std::wstring pages = ManualPageText();
    std::wstring text;
    if (form == ManualForm::Lines) {
        text = pages;
    } else {
        std::wstring joined = pages;
        std::replace(joined.begin(), joined.end(), L'\n', L' ');
        if (form == ManualForm::OneLine) {
            text = joined;
        } else {
            constexpr size_t kCharacters = 4;
            for (size_t at = 0; at < joined.size(); at += kCharacters) {
                text.append(joined, at, kCharacters);
                text += L'\n';
            }
        }
    }
    std::string encoded;
    if (!ConvertFromUnicode(codePage, text.data(), text.size(), encoded)) {
        return 0;
    }
    return WriteRepeated(path, encoded, bytes);
}

size_t WriteEmptyLinesFile(const std::wstring& path, size_t bytes)
{
    std::string lines;
    while (lines.size() < (1u << 20)) {
        lines += "\r\n";
    }
    return WriteRepeated(path, lines, bytes);
}

size_t WriteShiftJisSample(const std::wstring& path, size_t* lineCount)
{
    return WriteSampleFile(path, 932, SampleText::Mixed, kSampleFileBytes, lineCount);
}

size_t WriteSampleFile(const std::wstring& path, uint32_t codePage, SampleText text, size_t bytes, size_t* lineCount)
{
    const wchar_t* const* templates = text == SampleText::Mixed ? kLineTemplates : kShortAsciiLines;
    constexpr size_t kTemplates = std::size(kLineTemplates);
    static_assert(std::size(kShortAsciiLines) == kTemplates, "both texts cycle through as many lines");
    std::string encodedLines[kTemplates];
    for (size_t i = 0; i < kTemplates; ++i) {
        encodedLines[i] = Encode(codePage, std::wstring(templates[i]) + L"\r\n");
    }
    const size_t lineEnd = Encode(codePage, L"\r\n").size();
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 0;
    }
    size_t written = 0;
    size_t lines = 0;
    std::string chunk;
    while (written < bytes) {
        chunk.clear();
        while (chunk.size() < (1u << 20)) {
            const std::string& line = encodedLines[(lines * 7 + lines / 5) % kTemplates];
            // Vary the lengths: every fifth line repeats its text.
            chunk += line;
            if (lines % 5 == 0 && line.size() > lineEnd) {
                chunk.insert(chunk.size() - lineEnd, line, 0, line.size() - lineEnd);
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
