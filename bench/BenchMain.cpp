#include <windows.h>
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "bench/BenchRegistry.h"

std::vector<BenchEntry>& BenchEntries()
{
    static std::vector<BenchEntry> entries;
    return entries;
}

BenchRegistration::BenchRegistration(const char* name, std::function<void()> run)
{
    BenchEntries().push_back({name, std::move(run)});
}

double BenchSeconds()
{
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

size_t BenchPeakMemory()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize;
}

std::wstring BenchEnvironment(const wchar_t* name)
{
    wchar_t value[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(name, value, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(value) : std::wstring();
}

int main(int argc, char** argv)
{
    int ran = 0;
    for (const BenchEntry& entry : BenchEntries()) {
        bool wanted = argc < 2;
        for (int i = 1; i < argc; ++i) {
            wanted = wanted || entry.name == argv[i];
        }
        if (wanted) {
            std::printf("== %s\n", entry.name.c_str());
            std::fflush(stdout);
            entry.run();
            ++ran;
        }
    }
    std::printf("%d benchmark(s) run\n", ran);
    return 0;
}
