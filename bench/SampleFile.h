#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The large Shift_JIS file of the opening benchmarks: lines of program text and Japanese
// prose in turn, of varied lengths, about 100 MB (1.44 million lines).
constexpr size_t kSampleFileBytes = 100u * 1000u * 1000u;

// Writes the sample file at path in pieces (so that making it adds little to the process's
// peak memory) and returns its size in bytes, or 0 when it could not be written.
size_t WriteShiftJisSample(const std::wstring& path, size_t* lineCount);

// The texts of other samples: the lines of the large sample, or short lines of ASCII as in
// program sources.
enum class SampleText { Mixed, ShortAscii };

// The same as WriteShiftJisSample with the text in the code page (932, 65001 or 1200, the
// last without a byte-order mark) and of about the given size.
size_t WriteSampleFile(const std::wstring& path, uint32_t codePage, SampleText text, size_t bytes, size_t* lineCount);

// The Japanese manual pages of Debian's manpages-ja in Shift_JIS that the build unpacks beside
// the benchmark, largest first as the build lists them; full paths.
std::vector<std::wstring> ManualPages();

// Files of real text made of those pages, repeated to about the given size: the pages' own
// lines; their text cut into lines of four characters (2 to 9 bytes in Shift_JIS with the LF);
// their text as one line, each line end a blank.
enum class ManualForm { Lines, FourCharacterLines, OneLine };

// Writes such a file in the code page (932, 50220, 51932, 1200 or 65001) and returns its
// size, or 0 when the pages are missing or it could not be written.
size_t WriteManualPageFile(const std::wstring& path, uint32_t codePage, ManualForm form, size_t bytes);

// A file of empty lines, CR LF and nothing else, of the given size.
size_t WriteEmptyLinesFile(const std::wstring& path, size_t bytes);

// A path in the temporary folder named after the process, with the given stem.
std::wstring BenchTempPath(const wchar_t* stem);
