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

ScopedFormatSettings::ScopedFormatSettings(const std::function<void(CFmtSettings&)>& change)
{
    CIniFmt file;
    file.SetPath(file_.Path().c_str());
    auto settings = std::make_unique<CFmtSettings>();
    file.Read(*settings);
    change(*settings);
    file.Write(*settings);
}
