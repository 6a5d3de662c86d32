#include "settings_ui/ColorLayout.h"

#include <windows.h>
#include <commdlg.h>

#include <string>

#include "core/CFmtSettings.h"
#include "core/CGlobal.h"
#include "core/CIniFmt.h"
#include "core/CSystemCalls.h"
#include "settings_ui/CSettingsHost.h"

namespace {

// The open dialog for a colour layout; the chosen path, or empty when it was cancelled.
std::wstring ChooseColorLayout(HWND owner)
{
    wchar_t folder[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetModuleDir(folder);
    wchar_t path[MAX_PATH] = {};
    wchar_t title[MAX_PATH] = {};
    static const wchar_t kFilter[] = L"カラーレイアウト(*.color)\0*.color\0All files(*.*)\0*.*\0";
    OPENFILENAMEW block = {};
    block.lStructSize = sizeof(block);
    block.hwndOwner = owner;
    block.lpstrFilter = kFilter;
    block.lpstrFile = path;
    block.nMaxFile = MAX_PATH;
    block.lpstrFileTitle = title;
    block.nMaxFileTitle = MAX_PATH;
    block.lpstrInitialDir = folder;
    block.lpstrTitle = L"ファイルを開く";
    block.lpstrDefExt = L"color";
    block.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    if (!CSystemCalls::Get().GetOpenFileNameW(&block)) {
        return std::wstring();
    }
    return path;
}

void WriteColors(const CFmtSettings& settings)
{
    const CIniFmt settingsFile;
    wchar_t key[32] = {};
    for (int slot = 0; slot < CFmtSettings::kDisplayColors; ++slot) {
        swprintf(key, 32, L"色(%d)", slot);
        settingsFile.PutInt(key, static_cast<int>(settings.colors[slot]));
    }
    for (int slot = 0; slot < CFmtSettings::kHighlightColors; ++slot) {
        swprintf(key, 32, L"印刷色(%d)", slot);
        settingsFile.PutInt(key, static_cast<int>(settings.highlightColors[slot]));
    }
}

}  // namespace

int LoadColorLayout(CSettingsHost& host, HWND frame)
{
    if (!host.PrepareColorLayout(frame)) {
        return 0;
    }
    CFmtSettings& settings = host.FormatSettings();
    const std::wstring path = ChooseColorLayout(frame);
    if (path.empty()) {
        CSystemCalls::Get().MessageBoxW(frame, L"読み込みませんでした", L"情報", MB_OK);
    } else {
        CIniFmt layout;
        layout.SetPath(path.c_str());
        layout.ReadColors(settings);
    }
    host.AfterColorLayout(frame);
    WriteColors(settings);
    return 0;
}
