#include "shell/EditWndBackup.h"

#include <cwchar>

#include "core/CEditDoc.h"
#include "core/CGlobal.h"
#include "core/CRawFile.h"
#include "shell/CApp.h"

namespace {

constexpr size_t kMaxBaseName = 255;

}  // namespace

std::wstring BackupFilePath(const std::wstring& folder, const wchar_t* documentPath, bool commonName)
{
    if (commonName) {
        return folder + L"tarvel.bak";
    }
    if (!documentPath || !documentPath[0]) {
        return folder + L"無題.bak";
    }
    std::wstring name = documentPath;
    const size_t slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos) {
        name.erase(0, slash + 1);
    }
    const size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos) {
        name.erase(dot);
    }
    if (name.size() > kMaxBaseName) {
        name.resize(kMaxBaseName);
    }
    return folder + name + L".bak";
}

std::string BackupBytes(const CList<CDocLine>& lines)
{
    std::string bytes;
    for (const CDocLine* line = lines.head; line; line = line->next) {
        const wchar_t* text = line->text.c_str();
        const size_t length = wcsnlen(text, line->text.Length());
        for (size_t i = 0; i < length; ++i) {
            const auto unit = static_cast<uint16_t>(text[i]);
            bytes.push_back(static_cast<char>(unit & 0xFF));
            bytes.push_back(static_cast<char>(unit >> 8));
        }
    }
    return bytes;
}

int WriteBackup(HWND owner, const std::wstring& programFolder, const CEditDoc& document, bool commonName)
{
    const std::wstring folder = programFolder + L"back\\";
    if (!::CreateDirectoryW(folder.c_str(), nullptr)) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_ALREADY_EXISTS) {
            CSingleton<CGlobal>::GetInstance().MessageBoxFormat(
                owner, MB_OK, GetApp().title,
                L"エラー：定期バックアップでフォルダの作成に失敗しました\nエラーコード=%d", static_cast<int>(error));
        }
    }
    const std::wstring path = BackupFilePath(folder, document.path.c_str(), commonName);
    CRawFile file;
    return file.WriteAll(path.c_str(), BackupBytes(document.lines));
}
