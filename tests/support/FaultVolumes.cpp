#include "tests/support/FaultVolumes.h"

#include <vector>

#include "core/FilePath.h"

namespace {

// The Unix folder the harness named, as Wine's drive Z: shows it (Z: is the Unix root).
std::wstring FolderOfVariable(const wchar_t* name)
{
    wchar_t value[1024] = {};
    const DWORD length = ::GetEnvironmentVariableW(name, value, 1024);
    if (length == 0 || length >= 1024 || value[0] != L'/') {
        return std::wstring();
    }
    std::wstring folder = L"Z:";
    folder += value;
    for (wchar_t& unit : folder) {
        if (unit == L'/') {
            unit = L'\\';
        }
    }
    if (folder.back() != L'\\') {
        folder += L'\\';
    }
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? folder : std::wstring();
}

}  // namespace

std::wstring SmallVolumeFolder()
{
    return FolderOfVariable(L"TARVEL_SMALL_VOLUME");
}

std::wstring ReadOnlyVolumeFolder()
{
    return FolderOfVariable(L"TARVEL_READONLY_VOLUME");
}

VolumeFiller::VolumeFiller(const std::wstring& folder) : path_(folder + L"filler.bin")
{
    HANDLE file = ::CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    // Ever smaller pieces, down to one byte, so that not a byte of room is left.
    const std::vector<char> block(1 << 16, 'f');
    for (DWORD piece = 1 << 16; piece > 0; piece /= 4) {
        DWORD written = 0;
        while (::WriteFile(file, block.data(), piece, &written, nullptr) && written == piece) {
        }
        if (::GetLastError() == ERROR_DISK_FULL || ::GetLastError() == ERROR_HANDLE_DISK_FULL) {
            full_ = true;
        }
    }
    ::CloseHandle(file);
}

VolumeFiller::~VolumeFiller()
{
    ::DeleteFileW(path_.c_str());
}

std::wstring MakeLongFolder(const std::wstring& base, size_t length)
{
    std::wstring folder = base;
    for (int level = 0; folder.size() < length; ++level) {
        folder += L"folder-" + std::to_wstring(level) + L"-" +
                  std::wstring(50, L'a' + static_cast<wchar_t>(level % 26)) + L"\\";
        ::CreateDirectoryW(FileCallPath(folder).c_str(), nullptr);
    }
    return folder;
}
