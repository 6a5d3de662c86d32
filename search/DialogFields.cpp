#include "search/DialogFields.h"

#include <shlobj.h>

#include <cwchar>
#include <vector>

#include "core/CSystemCalls.h"
#include "search/FolderWalk.h"
#include "win/BrowseFolderCallback.h"

void FillExtensionCombo(HWND combo, const wchar_t* saved)
{
    ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const wchar_t* item : {saved, L"txt", L"html ; css ; js", L"c ; cpp ; h", L"*"}) {
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
}

void CopyCut(wchar_t* buffer, size_t size, const wchar_t* text)
{
    wmemset(buffer, L'\0', size);
    wcsncpy(buffer, text ? text : L"", size - 1);
}

void ReadControlText(HWND control, wchar_t* buffer, size_t size)
{
    const int length = ::GetWindowTextLengthW(control);
    std::vector<wchar_t> text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
    ::GetWindowTextW(control, text.data(), static_cast<int>(text.size()));
    CopyCut(buffer, size, text.data());
}

bool BrowseForSearchFolder(HWND owner, const wchar_t* start, std::wstring& chosen)
{
    BROWSEINFOW block = {};
    block.hwndOwner = owner;
    block.lpszTitle = L"検索するフォルダを選択してください";
    block.ulFlags = BIF_RETURNONLYFSDIRS;
    block.lpfn = BrowseFolderCallback;
    block.lParam = reinterpret_cast<LPARAM>(start);
    wchar_t path[MAX_PATH] = {};
    if (!CSystemCalls::Get().BrowseForFolderW(&block, path) || path[0] == L'\0') {
        return false;
    }
    // A drive's root comes back as "C:\" already: one separator, never two.
    chosen = FolderWithSeparator(path);
    if (chosen.size() > MAX_PATH - 1) {
        chosen.resize(MAX_PATH - 1);
    }
    return true;
}
