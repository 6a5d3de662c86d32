#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "win/CDialog.h"

class CPanelBook;

// The bookmark wizard "ブックマークウィザード": replaces the whole bookmark tree by a picture
// of a folder on disk (every subfolder a filter named after it, every file with one of the
// chosen extensions a file node, recursively), after keeping the current bookmark file under
// another name when one is given.
class CBookWizard : public CDialog {
public:
    static constexpr const wchar_t* kTemplateName = L"IDD_BOOK_WIZARD";

    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Appends one text to the extension list.
    void AddExtension(const wchar_t* text);
    // Adds the subfolders and taken files of folder (ending with "\") under parent; 1 when
    // the folder was listed to its end, 0 when a listing failed or the table is full.
    int ScanFolder(HTREEITEM parent, const std::wstring& folder);
    // Whether the file name is taken by the extension list: an empty list takes every file,
    // otherwise the text after the name's first "." must equal a listed text exactly.
    bool TakesFile(const wchar_t* name) const;

    CPanelBook* page = nullptr;
    HWND nameBox = nullptr;
    HWND numberButton = nullptr;
    HWND extensionList = nullptr;
    HWND extensionBox = nullptr;
    HWND folderBox = nullptr;
    int bookmarkExists = 0;
    // The full path the current bookmark file is kept under; empty keeps nothing.
    std::wstring targetName;
    std::vector<std::wstring> extensions;
    std::wstring folder;

private:
    void OnInitDialog(HWND dialog);
    void OnAutoNumber();
    void OnAddExtension();
    void OnDeleteExtension();
    void OnBrowse();
    void OnExtract();
    // A name typed or proposed in the name box as a full path: ".\" stands for the folder of
    // the bookmark file.
    std::wstring FullName(const std::wstring& name) const;
    std::wstring BookmarkFolder() const;
};
