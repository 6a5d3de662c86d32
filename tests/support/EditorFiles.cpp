#include "tests/support/EditorFiles.h"

#include <windows.h>

#include <memory>

#include "core/CFmtSettings.h"
#include "core/CGlobal.h"
#include "core/CIniFmt.h"
#include "core/CSingleton.h"

std::wstring EditorFolder()
{
    wchar_t folder[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetModuleDir(folder);
    return std::wstring(folder) + L"..\\resources\\";
}

ScopedEditorFile::ScopedEditorFile(const wchar_t* name) : path_(EditorFolder() + name), backup_(path_ + L".e2e")
{
    existed_ = ::CopyFileW(path_.c_str(), backup_.c_str(), FALSE) != 0;
}

ScopedEditorFile::~ScopedEditorFile()
{
    if (existed_) {
        ::MoveFileExW(backup_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING);
    } else {
        ::DeleteFileW(path_.c_str());
    }
}

ScopedFormatSettings::ScopedFormatSettings(const std::function<void(CFmtSettings&)>& change)
{
    CIniFmt file;
    file.SetPath(file_.Path().c_str());
    auto settings = std::make_unique<CFmtSettings>();
    file.Read(*settings);
    change(*settings);
    file.Write(*settings);
}
