#pragma once

#include <cstddef>
#include <string>

// The large Shift_JIS file of the opening benchmarks: lines of program text and Japanese
// prose in turn, of varied lengths, about 100 MB (1.44 million lines).
constexpr size_t kSampleFileBytes = 100u * 1000u * 1000u;

// Writes the sample file at path in pieces (so that making it adds little to the process's
// peak memory) and returns its size in bytes, or 0 when it could not be written.
size_t WriteShiftJisSample(const std::wstring& path, size_t* lineCount);

// A path in the temporary folder named after the process, with the given stem.
std::wstring BenchTempPath(const wchar_t* stem);
