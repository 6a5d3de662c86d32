#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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

// A path in the temporary folder named after the process, with the given stem.
std::wstring BenchTempPath(const wchar_t* stem);
