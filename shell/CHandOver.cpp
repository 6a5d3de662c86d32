#include "shell/CHandOver.h"

#include <utility>

#include "core/CGlobal.h"
#include "core/CSystemCalls.h"
#include "core/FilePath.h"
#include "shell/AppMessages.h"
#include "shell/CCmdLine.h"

namespace {

const wchar_t kAppTitle[] = L"タルベルエディタ";
const wchar_t kFileError[] = L"コマンドライン.iniが開けませんでした";
const wchar_t kNoFrameError[] = L"エラー：起動中のタルベルエディタが見つからないため、ファイルを渡せませんでした";

// Owns a kernel handle for one scope.
class ScopedHandle {
public:
    explicit ScopedHandle(HANDLE handle) : handle_(handle) {}
    ~ScopedHandle()
    {
        if (handle_ && handle_ != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle_);
        }
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;

    HANDLE Get() const { return handle_; }
    bool Valid() const { return handle_ && handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

// Holds a mutex from construction to destruction. A mutex abandoned by a second instance
// that died is taken over: its file is rewritten anyway.
class MutexLock {
public:
    explicit MutexLock(HANDLE mutex) : mutex_(mutex)
    {
        const DWORD wait = mutex_ ? ::WaitForSingleObject(mutex_, INFINITE) : WAIT_FAILED;
        owned_ = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
    }
    ~MutexLock()
    {
        if (owned_) {
            ::ReleaseMutex(mutex_);
        }
    }
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

private:
    HANDLE mutex_;
    bool owned_ = false;
};

std::wstring AbsolutePath(const std::wstring& name)
{
    if (name.empty()) {
        return name;
    }
    const DWORD needed = ::GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (needed == 0) {
        return name;
    }
    std::wstring full(needed, L'\0');
    const DWORD written = ::GetFullPathNameW(name.c_str(), needed, full.data(), nullptr);
    if (written == 0 || written >= needed) {
        return name;
    }
    full.resize(written);
    return full;
}

void AppendToken(std::wstring& line, const std::wstring& token, bool quoted)
{
    if (!line.empty()) {
        line += L' ';
    }
    if (quoted) {
        line += L'"';
        line += token;
        line += L'"';
    } else {
        line += token;
    }
}

}  // namespace

CHandOver::CHandOver(std::wstring folder) : path_(std::move(folder) + kFileName) {}

CHandOver CHandOver::ForProgram()
{
    wchar_t folder[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetModuleDir(folder);
    return CHandOver(folder);
}

std::wstring CHandOver::AbsoluteCommandLine(const std::wstring& commandLine)
{
    CCmdLine parsed;
    parsed.rest = commandLine;
    parsed.Parse();
    std::wstring line;
    for (const std::wstring& option : parsed.options) {
        AppendToken(line, option, false);
    }
    for (const std::wstring& name : parsed.files) {
        AppendToken(line, AbsolutePath(name), true);
    }
    return line;
}

std::wstring CHandOver::ProgramFolderOf(HWND window)
{
    DWORD process = 0;
    if (!window || !::GetWindowThreadProcessId(window, &process) || process == 0) {
        return std::wstring();
    }
    ScopedHandle handle(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process));
    if (!handle.Valid()) {
        return std::wstring();
    }
    // A path of the system's longest length, with room for its terminator.
    std::wstring program(32768, L'\0');
    DWORD length = static_cast<DWORD>(program.size());
    if (!::QueryFullProcessImageNameW(handle.Get(), 0, program.data(), &length) || length == 0 ||
        length >= program.size()) {
        return std::wstring();
    }
    program.resize(length);
    return FolderOfPath(program);
}

CHandOver::Result CHandOver::Send(const std::wstring& commandLine)
{
    ScopedHandle mutex(::CreateMutexW(nullptr, FALSE, mutexName.c_str()));
    Result result = Result::Sent;
    {
        MutexLock lock(mutex.Get());
        const HWND frame = FindFrame();
        if (!frame) {
            result = Result::NoFrame;
        } else {
            // The running editor reads the file beside its own program, which is this one's
            // unless it is a copy in another folder.
            const std::wstring folder = readerFolder.empty() ? ProgramFolderOf(frame) : readerFolder;
            const std::wstring path = folder.empty() ? path_ : folder + kFileName;
            if (!WriteFile(path, commandLine)) {
                ::DeleteFileW(path.c_str());
                if (::CompareStringOrdinal(path.c_str(), -1, path_.c_str(), -1, TRUE) != CSTR_EQUAL) {
                    return Result::NotHandedOver;
                }
                ShowFileError();
                return Result::FileFailed;
            }
            // Synchronous: the first instance has read the file when the send returns.
            ::SendMessageW(frame, WM_APP_CMDLINE, 0, 0);
            ::DeleteFileW(path.c_str());
        }
    }
    if (result == Result::NoFrame) {
        CSystemCalls::Get().MessageBoxW(nullptr, kNoFrameError, kAppTitle, MB_OK);
    }
    return result;
}

bool CHandOver::Read(std::wstring& text) const
{
    text.clear();
    ScopedHandle file(::CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size = {};
    if (!file.Valid() || !::GetFileSizeEx(file.Get(), &size) || size.QuadPart > 0x7FFFFFFF) {
        ShowFileError();
        return false;
    }
    std::wstring units(static_cast<size_t>(size.QuadPart) / sizeof(wchar_t), L'\0');
    const DWORD wanted = static_cast<DWORD>(units.size() * sizeof(wchar_t));
    DWORD read = 0;
    if (wanted > 0 && (!::ReadFile(file.Get(), units.data(), wanted, &read, nullptr) || read != wanted)) {
        ShowFileError();
        return false;
    }
    text = std::move(units);
    return true;
}

bool CHandOver::WriteFile(const std::wstring& path, const std::wstring& text)
{
    ScopedHandle file(
        ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        return false;
    }
    const size_t bytes = text.size() * sizeof(wchar_t);
    if (bytes > 0x7FFFFFFF) {
        return false;
    }
    DWORD written = 0;
    return bytes == 0 ||
           (::WriteFile(file.Get(), text.data(), static_cast<DWORD>(bytes), &written, nullptr) && written == bytes);
}

HWND CHandOver::FindFrame() const
{
    for (int attempt = 0; attempt < findAttempts; ++attempt) {
        if (attempt > 0) {
            ::Sleep(findPauseMs);
        }
        if (HWND frame = ::FindWindowW(frameClass.c_str(), nullptr)) {
            return frame;
        }
    }
    return nullptr;
}

void CHandOver::ShowFileError() const
{
    CSystemCalls::Get().MessageBoxW(nullptr, kFileError, kAppTitle, MB_OK);
}
