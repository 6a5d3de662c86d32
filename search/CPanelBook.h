#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "search/BookmarkTable.h"
#include "win/CButton.h"
#include "win/CEditEx.h"
#include "win/CTreeCtrl.h"
#include "win/CWnd.h"
#include "win/ControlFont.h"

class CSearchHost;
class CSearchWindow;
class CIniBook;

// The bookmark page of the side panel (window class "BOOKMARK_VIEW"); it lives only in the
// first frame's panel. Its tree has the root "ブックマーク", filters the user names, and files,
// each tree item linked to its record in the table by the record's key. A file may stand
// under several filters: its one record then serves every item that shows it. Below the tree
// a box holds a base path and a read-only box shows the selected file's path relative to it.
// The tree is kept in "ブックマーク.ini", read when the page is made and written when its
// window goes. A file that could not be read whole (unreadable, in no encoding the page reads
// whole, or holding more than the table takes) is told once and kept as it is: the page then
// shows what it could read, writes nothing and takes no change, which would be lost.
class CPanelBook : public CWnd {
public:
    static constexpr int kRowHeight = 20;
    static constexpr int kButtonSize = 20;
    static constexpr int kButtonId = 223;
    static constexpr int kTreeId = 224;
    static constexpr int kBasePathId = 225;
    static constexpr int kRelativePathId = 226;
    // The smallest free filter id when none is free.
    static constexpr int kNoFreeId = 0x7FFFFFFF;
    static constexpr const wchar_t* kNewFilterName = L"新しいフィルタ";
    static constexpr const wchar_t* kRootName = L"ブックマーク";

    // The table starts with every record free; the file is "ブックマーク.ini" in the program
    // folder. The host is the program that shows the page.
    explicit CPanelBook(CSearchHost& owner);
    ~CPanelBook() override;

    // Creates the page window as a hidden child of the panel; false when it could not be made
    // (after its message).
    bool MakeWindow(HWND panel);
    // Makes the controls, the fonts and the image list, loads the file and shows the page.
    void Create();

    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Reads the file into the table and the tree (the tree and table must be empty).
    void Load();
    // Writes the tree to the file in one replacement; 1 written. Nothing is written over a
    // file that could not be read whole when the page was made.
    int Save();
    // Whether the file could not be read whole when the page was made.
    bool KeepsUnreadFile() const { return notReadWhole_; }
    // The table and the tree emptied, both boxes emptied, nothing selected, keys from 0; the
    // next Save writes the file whatever it held.
    void Clear();

    // Appends a record; 0 after the table-full box (owner the page window).
    int AddRecord(int kind, int id, const wchar_t* text, const wchar_t* path);
    // A node under parent, the parent expanded and its children sorted; the new item, or
    // null when the table is full. With bulk the parent is neither expanded nor sorted: a
    // caller that adds many nodes sorts and expands once at its end (SortChildren,
    // ExpandAll), which gives the same tree much faster.
    HTREEITEM AddFile(HTREEITEM parent, const wchar_t* title, const wchar_t* path, bool bulk = false);
    HTREEITEM AddFilter(HTREEITEM parent, const wchar_t* name, bool bulk = false);
    // Expands every item with children from first down, the deepest first.
    void ExpandAll(HTREEITEM first);
    // The root record with id 0 and the root item.
    void CreateRoot();
    // The record the item shows, or null.
    BookmarkItem* FindRecord(HTREEITEM item);
    int FreeFilterId() const;
    int FreeFileId() const;
    // Removes the item's record unless another tree item still shows it (a file under
    // several filters).
    void RemoveRecord(HTREEITEM item);
    // Removes the records of first, its later siblings and all their descendants.
    void RemoveChildren(HTREEITEM first);
    // The item to select after item goes: its next sibling, else its previous sibling, else
    // its parent (parentChosen then true).
    HTREEITEM NextSelection(HTREEITEM item, bool& parentChosen);
    // Sorts the children of every child of item, then item's own children (filters before
    // files, each group by its text in code-unit order); TVI_ROOT sorts the top level.
    void SortChildren(HTREEITEM item);
    static int CALLBACK CompareItems(LPARAM key1, LPARAM key2, LPARAM page);
    // Releases the selected file (release file) or filter (release filter) with its subtree.
    void ReleaseSelected(WORD command);
    // Opens the selected file: the tab that shows it already, else a new tab (a new frame
    // without tab mode) that it is loaded into.
    void OpenSelected();
    void ShowRelativePath();
    // The item becomes the selected item, selected in the tree too, and the relative path is
    // shown.
    void SelectItem(HTREEITEM item);
    LRESULT OnNotify(const NMHDR* header);

    // The tree items from the root, depth first, in tree order.
    template <class Visit>
    void ForEachItem(HTREEITEM first, Visit visit) const;
    HTREEITEM RootItem() const;

    // The file that holds the tree.
    std::wstring filePath;
    // The edit window of the frame, set by the panel.
    CSearchWindow* editWnd = nullptr;
    // The program: the caption of the page's boxes and of its wizard's, its settings.
    CSearchHost& host;
    std::unique_ptr<BookmarkTable> table;
    int64_t keyCounter = 0;
    CButton button;
    CTreeCtrl tree;
    CEditEx basePath;
    CEditEx relativePath;
    HTREEITEM selectedItem = nullptr;
    HIMAGELIST images = nullptr;
    CFontHandle pageFont;
    // The tree's label-edit control while a label is edited, and its own procedure.
    HWND labelEdit = nullptr;
    WNDPROC labelEditProc = nullptr;
    // A menu of the page while it is open.
    HMENU openMenu = nullptr;

private:
    void LoadTree(CIniBook& file);
    void LoadRecords(CIniBook& file);
    void CheckFilterLinks(CIniBook& file, int id, std::set<int>& reached, bool& changed);
    void BuildChildren(CIniBook& file, HTREEITEM parent, int parentId, int depth);
    void SaveLinks(CIniBook& file, HTREEITEM first);
    HTREEITEM InsertNode(HTREEITEM parent, const BookmarkItem& record);
    void AfterInsert(HTREEITEM parent, bool expand);
    void OnSize(int width, int height);
    void OnPaint();
    void OnCommand(WORD command);
    void AskAndAddFile();
    void RunWizard();
    // While the file was not read whole: says so (owner the page) and returns true.
    bool RefuseChange();
    // Shows string resource id of the page's messages about its file, formatted with the
    // file's path (and the table's capacity before it, for the message that names it).
    void ShowFileMessage(UINT id);
    // Keeps the file that was not read whole: the base-path box takes no more typing and the
    // message (string resource messageId) tells the user once.
    void KeepFile(UINT messageId);
    void ShowMenu(HMENU menu, int x, int y, UINT align);
    // The item under the last message's cursor position becomes the selected item; null
    // when the click hit no item.
    HTREEITEM SelectAtCursor(bool selectInTree);
    std::wstring BoxText(HWND box) const;
    int Counted(int64_t key, HTREEITEM except) const;
    // The smallest id 0 to 499 that no file (files) or no root or filter uses.
    int SmallestFreeId(bool files) const;

    int width_ = 0;
    int height_ = 0;
    // The file could not be read whole when the page was made: the tree holds what could be
    // read, and writing it back would replace the user's bookmarks.
    bool notReadWhole_ = false;
};

template <class Visit>
void CPanelBook::ForEachItem(HTREEITEM first, Visit visit) const
{
    for (HTREEITEM item = first; item; item = TreeView_GetNextSibling(tree.hWnd, item)) {
        visit(item);
        ForEachItem(TreeView_GetChild(tree.hWnd, item), visit);
    }
}

// The window procedure put on the tree's label-edit control: the editor's editing commands,
// which the accelerators send to the focused control, act on the label.
LRESULT CALLBACK BookLabelEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
