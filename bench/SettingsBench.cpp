#include <windows.h>

#include <cstdio>
#include <string>

#include "bench/BenchRegistry.h"
#include "core/CEnvSettings.h"
#include "core/CIniEnv.h"

// Reading and writing "環境設定.ini" when the file has grown large (lines that other versions
// or other sections left in it): one read and one write of the record, each of about a hundred
// keys.
namespace {

constexpr size_t kTargetUnits = 10u * 1000u * 1000u;

std::wstring TempFilePath()
{
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    wchar_t name[MAX_PATH] = {};
    swprintf(name, MAX_PATH, L"%lstarvel_bench_env_%lu.ini", folder, ::GetCurrentProcessId());
    return name;
}

bool WriteLargeFile(const std::wstring& path)
{
    std::wstring text = L"\xFEFF";
    text.reserve(kTargetUnits + 1000);
    for (int section = 0; text.size() < kTargetUnits / 2; ++section) {
        text += L"[他の設定" + std::to_wstring(section) + L"]\r\n";
        for (int key = 0; key < 100; ++key) {
            text += L"キー" + std::to_wstring(key) + L">値" + std::to_wstring(section * 100 + key) + L"\r\n";
        }
    }
    text += L"[環境設定]\r\nバックアップ間隔>5\r\n";
    while (text.size() < kTargetUnits) {
        text += L"古い項目" + std::to_wstring(text.size()) + L">残っている値\r\n";
    }
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const DWORD bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    const bool ok = ::WriteFile(file, text.data(), bytes, &written, nullptr) && written == bytes;
    ::CloseHandle(file);
    return ok;
}

void ReadAndWriteLargeEnvironmentFile()
{
    const std::wstring path = TempFilePath();
    if (!WriteLargeFile(path)) {
        std::printf("could not write the sample file\n");
        return;
    }
    CIniEnv ini;
    ini.SetPath(path.c_str());
    CEnvSettings settings;
    const double start = BenchSeconds();
    ini.Read(settings);
    const double read = BenchSeconds();
    const int readInterval = settings.backupInterval;
    settings.backupInterval = 9;
    const bool written = ini.Write(settings);
    const double wrote = BenchSeconds();
    std::printf("file: %.1f MB UTF-16, backup interval read as %d\n",
                static_cast<double>(kTargetUnits * sizeof(wchar_t)) / 1e6, readInterval);
    std::printf("read      %7.3f s\n", read - start);
    std::printf("write     %7.3f s  %s\n", wrote - read, written ? "" : "(failed)");
    ::DeleteFileW(path.c_str());
}

const BenchRegistration registration("settings", ReadAndWriteLargeEnvironmentFile);

}  // namespace
