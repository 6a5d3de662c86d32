#pragma once

#include <functional>
#include <string>
#include <vector>

// The benchmarks of the bench executable: each source registers its measurements with a
// static BenchRegistration; they print their own figures.
struct BenchEntry {
    std::string name;
    std::function<void()> run;
};

std::vector<BenchEntry>& BenchEntries();

struct BenchRegistration {
    BenchRegistration(const char* name, std::function<void()> run);
};

// Wall-clock seconds since an arbitrary start, for the figures.
double BenchSeconds();
// Peak working set of the process in bytes.
size_t BenchPeakMemory();
// The value of an environment variable that sets up a benchmark (a path or a short text);
// empty when it is unset or longer than a path.
std::wstring BenchEnvironment(const wchar_t* name);
