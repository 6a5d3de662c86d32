#include "settings_ui/PageFileChooser.h"

#include "core/CSystemCalls.h"

bool ChoosePageFile(HWND owner, const wchar_t* filter, const wchar_t* defaultExtension, wchar_t* path)
{
    path[0] = L'\0';
    OPENFILENAMEW block = {};
    block.lStructSize = sizeof(block);
    block.hwndOwner = owner;
    block.lpstrFilter = filter;
    block.lpstrFile = path;
    block.nMaxFile = MAX_PATH;
    block.lpstrTitle = L"ファイルを開く";
    block.lpstrDefExt = defaultExtension;
    block.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    if (!CSystemCalls::Get().GetOpenFileNameW(&block)) {
        path[0] = L'\0';
        CSystemCalls::Get().MessageBoxW(owner, L"読み込みませんでした", L"情報", MB_OK);
        return false;
    }
    return true;
}
