#include "search/CBookWizard.h"

#include <shlobj.h>
#include <shlwapi.h>

#include <cwchar>
#include <new>

#include "core/CGlobal.h"
#include "core/CSystemCalls.h"
#include "core/MemoryError.h"
#include "resources/resource.h"
#include "search/CPanelBook.h"
#include "search/CSearchHost.h"
#include "win/BrowseFolderCallback.h"

namespace {

constexpr MemoryErrorCode kExtensionMemoryError = 9999;
constexpr int kTextRead = 261;
constexpr int kLastNumber = 999;

std::wstring WindowText(HWND window)
{
    wchar_t text[kTextRead] = {};
    ::GetWindowTextW(window, text, kTextRead);
    return text;
}

std::wstring CurrentFolder()
{
    wchar_t folder[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, folder);
    return folder;
}

bool SameFile(const std::wstring& first, const std::wstring& second)
{
    return ::CompareStringOrdinal(first.c_str(), -1, second.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// A folder typed without its final separator is listed all the same.
std::wstring WithSeparator(std::wstring folder)
{
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') {
        folder.push_back(L'\\');
    }
    return folder;
}

}  // namespace

void CBookWizard::AddExtension(const wchar_t* text)
{
    try {
        extensions.emplace_back(text);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(hDlg, kExtensionMemoryError);
    }
}

std::wstring CBookWizard::BookmarkFolder() const
{
    const std::wstring& file = page->filePath;
    const size_t slash = file.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : file.substr(0, slash + 1);
}

std::wstring CBookWizard::FullName(const std::wstring& name) const
{
    if (name.empty()) {
        return {};
    }
    // ".\" names the program folder, where the bookmark file lies.
    std::wstring rooted = name.compare(0, 2, L".\\") == 0 ? BookmarkFolder() + name.substr(2) : name;
    wchar_t resolved[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetFullPath(resolved, rooted.c_str());
    wchar_t full[MAX_PATH] = {};
    const DWORD length = ::GetFullPathNameW(resolved, MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? std::wstring(full) : std::wstring(resolved);
}

void CBookWizard::OnInitDialog(HWND dialog)
{
    hDlg = dialog;
    nameBox = ::GetDlgItem(dialog, IDC_WIZARD_NAME);
    numberButton = ::GetDlgItem(dialog, IDC_WIZARD_NUMBER);
    extensionList = ::GetDlgItem(dialog, IDC_WIZARD_EXTENSIONS);
    extensionBox = ::GetDlgItem(dialog, IDC_WIZARD_EXTENSION);
    folderBox = ::GetDlgItem(dialog, IDC_WIZARD_FOLDER);
    ::SetWindowTextW(folderBox, (CurrentFolder() + L"\\").c_str());
    if (::PathFileExistsW(page->filePath.c_str())) {
        CSystemCalls::Get().MessageBoxW(dialog,
                                        L"既にブックマークが存在します。\n名前を変更して保存することをお奨めします。",
                                        page->host.BoxCaption(), MB_OK);
        bookmarkExists = 1;
    } else {
        ::EnableWindow(nameBox, FALSE);
        ::EnableWindow(numberButton, FALSE);
    }
}

void CBookWizard::OnAutoNumber()
{
    for (int number = 0; number <= kLastNumber; ++number) {
        wchar_t name[MAX_PATH] = {};
        swprintf(name, MAX_PATH, L".\\ブックマーク(%d).ini", number);
        if (!::PathFileExistsW(FullName(name).c_str())) {
            ::SetWindowTextW(nameBox, name);
            return;
        }
    }
    CSystemCalls::Get().MessageBoxW(hDlg, L"自動付番できません", page->host.BoxCaption(), MB_OK);
    ::SetWindowTextW(nameBox, L".\\ブックマーク.ini");
}

void CBookWizard::OnAddExtension()
{
    const std::wstring text = WindowText(extensionBox);
    if (text.empty()) {
        return;
    }
    // The combo's own search ignores case; an extension is taken only as written.
    const int count = static_cast<int>(::SendMessageW(extensionList, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const LRESULT length = ::SendMessageW(extensionList, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        std::wstring item(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
        ::SendMessageW(extensionList, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
        item.resize(wcslen(item.c_str()));
        if (item == text) {
            return;
        }
    }
    const LRESULT index = ::SendMessageW(extensionList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    ::SendMessageW(extensionList, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SetWindowTextW(extensionBox, L"");
}

void CBookWizard::OnDeleteExtension()
{
    const LRESULT selected = ::SendMessageW(extensionList, CB_GETCURSEL, 0, 0);
    if (selected == CB_ERR) {
        return;
    }
    ::SendMessageW(extensionList, CB_DELETESTRING, static_cast<WPARAM>(selected), 0);
    const LRESULT left = ::SendMessageW(extensionList, CB_GETCOUNT, 0, 0);
    if (left > 0) {
        ::SendMessageW(extensionList, CB_SETCURSEL, static_cast<WPARAM>(selected > 0 ? selected - 1 : 0), 0);
    }
}

void CBookWizard::OnBrowse()
{
    const std::wstring start = CurrentFolder();
    BROWSEINFOW browse = {};
    browse.hwndOwner = hDlg;
    browse.lpszTitle = L"フォルダを指定してください";
    browse.ulFlags = BIF_RETURNONLYFSDIRS;
    browse.lpfn = &BrowseFolderCallback;
    browse.lParam = reinterpret_cast<LPARAM>(start.c_str());
    wchar_t path[MAX_PATH] = {};
    if (CSystemCalls::Get().BrowseForFolderW(&browse, path)) {
        ::SetWindowTextW(folderBox, WithSeparator(path).c_str());
    }
}

void CBookWizard::OnExtract()
{
    const wchar_t* title = page->host.BoxCaption();
    folder = WindowText(folderBox);
    extensions.clear();
    const int count = static_cast<int>(::SendMessageW(extensionList, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const LRESULT length = ::SendMessageW(extensionList, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        std::wstring item(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
        ::SendMessageW(extensionList, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
        AddExtension(item.c_str());
    }
    targetName = ::IsWindowEnabled(nameBox) ? FullName(WindowText(nameBox)) : std::wstring();
    if (folder.empty()) {
        CSystemCalls::Get().MessageBoxW(hDlg, L"抽出するフォルダを指定してください", title, MB_OK);
        return;
    }
    if (!::PathFileExistsW(folder.c_str()) || !::PathIsDirectoryW(folder.c_str())) {
        CSystemCalls::Get().MessageBoxW(hDlg, L"抽出するフォルダが不正です", title, MB_OK);
        return;
    }
    const std::wstring current = page->filePath;
    if (!targetName.empty() && ::PathFileExistsW(current.c_str())) {
        // Copying the set onto itself or onto a folder would keep nothing of it.
        if (SameFile(targetName, FullName(current)) || ::PathIsDirectoryW(targetName.c_str())) {
            CSystemCalls::Get().MessageBoxW(hDlg, L"エラー：その名前では現在のブックマークを保存できません", title,
                                            MB_OK);
            return;
        }
        // The old set is given up only once its copy exists.
        if (!::CopyFileW(current.c_str(), targetName.c_str(), FALSE)) {
            CSystemCalls::Get().MessageBoxW(hDlg, L"エラー：現在のブックマークを保存できませんでした", title, MB_OK);
            return;
        }
    }
    page->Clear();
    ::SetWindowTextW(page->basePath.hWnd, folder.c_str());
    page->CreateRoot();
    const HTREEITEM root = page->RootItem();
    if (root) {
        ScanFolder(root, WithSeparator(folder));
        // Sorted and expanded once at the end: the tree is the same as after a sort at every
        // addition.
        page->SortChildren(root);
        page->ExpandAll(root);
    }
    // The new tree replaces the old file in one step.
    page->Save();
    CSingleton<CGlobal>::GetInstance().MessageBoxFormat(hDlg, MB_OK, title, L"%d個のファイルとフォルダを抽出しました",
                                                        page->table->count);
    ::EndDialog(hDlg, 1);
}

bool CBookWizard::TakesFile(const wchar_t* name) const
{
    if (extensions.empty()) {
        return true;
    }
    const wchar_t* dot = wcschr(name, L'.');
    if (!dot) {
        return false;
    }
    for (const std::wstring& extension : extensions) {
        if (extension == dot + 1) {
            return true;
        }
    }
    return false;
}

int CBookWizard::ScanFolder(HTREEITEM parent, const std::wstring& path)
{
    WIN32_FIND_DATAW found = {};
    const HANDLE search = ::FindFirstFileW((path + L"*.*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return 0;
    }
    int result = 1;
    do {
        const std::wstring name = found.cFileName;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (name == L"." || name == L"..") {
                continue;
            }
            const HTREEITEM filter = page->AddFilter(parent, name.c_str(), true);
            if (!filter || !ScanFolder(filter, path + name + L"\\")) {
                result = 0;
                break;
            }
            continue;
        }
        if (!TakesFile(name.c_str())) {
            continue;
        }
        const std::wstring full = path + name;
        // A path cut to fit its record would name another file.
        if (full.size() >= static_cast<size_t>(BookmarkItem::kTextSize)) {
            continue;
        }
        if (!page->AddFile(parent, name.c_str(), full.c_str(), true)) {
            result = 0;
            break;
        }
    } while (::FindNextFileW(search, &found));
    if (result == 1 && ::GetLastError() != ERROR_NO_MORE_FILES) {
        result = 0;
    }
    ::FindClose(search);
    return result;
}

INT_PTR CBookWizard::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_WIZARD_NUMBER:
            OnAutoNumber();
            return TRUE;
        case IDC_WIZARD_ADD:
            OnAddExtension();
            return TRUE;
        case IDC_WIZARD_DELETE:
            OnDeleteExtension();
            return TRUE;
        case IDC_WIZARD_BROWSE:
            OnBrowse();
            return TRUE;
        case IDOK:
            OnExtract();
            return TRUE;
        case IDCANCEL:
            ::EndDialog(dialog, 0);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}
