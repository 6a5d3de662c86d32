#include "search/CPanelBook.h"

#include <shlwapi.h>
#include <windowsx.h>

#include <algorithm>
#include <cwchar>
#include <new>
#include <vector>

#include "core/CEnvSettings.h"
#include "core/CGlobal.h"
#include "core/CIniBook.h"
#include "core/CIniEnv.h"
#include "core/CSystemCalls.h"
#include "core/ResourceString.h"
#include "core/UpdateFlags.h"
#include "resources/resource.h"
#include "search/CBookWizard.h"
#include "search/CPanel.h"
#include "search/CSearchHost.h"
#include "search/CSearchWindow.h"
#include "view/CEditView.h"
#include "view/CView_File.h"
#include "win/CDialog.h"
#include "win/CModalHost.h"
#include "win/CSelectGuard.h"

namespace {

constexpr int kFolderImage = 0;
constexpr int kFileImage = 2;
// The flags of a document loaded into a new tab from the tree.
constexpr uint32_t kOpenedFlags = 0x3860257;
// Where the two boxes' captions stand, left of the boxes.
constexpr int kBoxLeft = 52;
// Room for a message about the file: its text and the file's path.
constexpr size_t kMessageChars = 1024;
// The commands of the page's menus that change the bookmarks.
constexpr UINT kChangingCommands[] = {ID_BOOK_ADD_FILE, ID_BOOK_RELEASE_FILE, ID_BOOK_ADD_FILTER,
                                      ID_BOOK_RELEASE_FILTER, ID_BOOK_WIZARD};

std::wstring DefaultFilePath()
{
    wchar_t folder[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetModuleDir(folder);
    return std::wstring(folder) + L"ブックマーク.ini";
}

LPARAM ItemKey(HWND tree, HTREEITEM item)
{
    TVITEMW data = {};
    data.mask = TVIF_PARAM | TVIF_HANDLE;
    data.hItem = item;
    if (!::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data))) {
        return -1;
    }
    return data.lParam;
}

void SetHasChildren(HWND tree, HTREEITEM item, int children)
{
    TVITEMW data = {};
    data.mask = TVIF_CHILDREN | TVIF_HANDLE;
    data.hItem = item;
    data.cChildren = children;
    ::SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&data));
}

}  // namespace

CPanelBook::CPanelBook(CSearchHost& owner) : filePath(DefaultFilePath()), host(owner), table(new BookmarkTable) {}

CPanelBook::~CPanelBook()
{
    if (hWnd && ::IsWindow(hWnd)) {
        ::DestroyWindow(hWnd);
    }
    if (images) {
        ::ImageList_Destroy(images);
    }
}

bool CPanelBook::MakeWindow(HWND panel)
{
    hInstance = host.ProgramInstance();
    hParent = panel;
    if (!::CreateWindowExW(0, L"BOOKMARK_VIEW", nullptr, WS_CHILD | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, panel, nullptr, hInstance, this)) {
        CSystemCalls::Get().MessageBoxW(panel, L"ブックマークビューを作成出来ませんでした", host.BoxCaption(), MB_OK);
        return false;
    }
    return true;
}

void CPanelBook::Create()
{
    if (!hWnd) {
        return;
    }
    button.hInstance = hInstance;
    button.hParent = hWnd;
    button.hWnd = ::CreateWindowExW(0, L"BUTTON", L"▼", WS_CHILD | WS_VISIBLE, 0, 0, kButtonSize, kButtonSize, hWnd,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButtonId)), hInstance, nullptr);
    if (!button.hWnd) {
        CSystemCalls::Get().MessageBoxW(hWnd, L"ボタンコントロールを作成出来ませんでした", L"", MB_OK);
    } else {
        button.SetFont();
    }
    tree.hInstance = hInstance;
    tree.hParent = hWnd;
    tree.hWnd = ::CreateWindowExW(0, WC_TREEVIEWW, nullptr,
                                  WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                                      TVS_EDITLABELS | TVS_SHOWSELALWAYS,
                                  0, kRowHeight, 10, 10, hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTreeId)),
                                  hInstance, nullptr);
    if (!tree.hWnd) {
        CSystemCalls::Get().MessageBoxW(hWnd, L"ツリービューコントロールを作成出来ませんでした", L"", MB_OK);
    } else {
        SetControlFont(tree.hWnd, tree.font, 13, L"ＭＳ ゴシック");
    }
    struct Box {
        CEditEx* box;
        int id;
        DWORD style;
    };
    for (const Box& each : {Box{&basePath, kBasePathId, 0u}, Box{&relativePath, kRelativePathId, DWORD{ES_READONLY}}}) {
        CEditEx& box = *each.box;
        box.hInstance = hInstance;
        box.hParent = hWnd;
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | each.style;
        box.hWnd = ::CreateWindowExW(0, L"Edit", nullptr, style, kBoxLeft, 0, 10, kRowHeight, hWnd,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(each.id)), hInstance, nullptr);
        if (!box.hWnd) {
            CSystemCalls::Get().MessageBoxW(hWnd, L"ツリービューコントロールを作成出来ませんでした", L"", MB_OK);
            continue;
        }
        box.Attach(kBoxLeft, 0, 10, kRowHeight);
        box.SetFont();
    }
    pageFont.Reset(::CreateFontW(15, 0, 0, 0, 0, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH, L"Meiryo UI"));
    images = ::ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 0);
    if (images) {
        for (const int bitmapId : {IDB_BOOK_FOLDER, IDB_BOOK_FOLDER_OPEN, IDB_BOOK_FILE}) {
            const HBITMAP bitmap = ::LoadBitmapW(hInstance, MAKEINTRESOURCEW(bitmapId));
            ::ImageList_AddMasked(images, bitmap, RGB(0, 0, 0));
            if (bitmap) {
                ::DeleteObject(bitmap);
            }
        }
        ::SendMessageW(tree.hWnd, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    }
    Load();
    ::ShowWindow(hWnd, SW_SHOW);
    ::UpdateWindow(hWnd);
}

// ---------------------------------------------------------------------------------------
// The file

void CPanelBook::Load()
{
    CIniBook file;
    file.SetPath(filePath.c_str());
    // The file is read once; the link clean-up of LoadTree changes the copy. A file that could
    // not be read is not read again piece by piece: the tree holds the root alone.
    const bool readable = file.HoldWhole() != CIniBook::HoldResult::Unreadable;
    const bool tooMany = readable && !file.FitsTable(BookmarkTable::kCapacity);
    // A name or path longer than a record holds would be cut, and written back cut.
    const bool cut = readable && !file.ValuesFit(BookmarkItem::kTextSize);
    notReadWhole_ = !readable || tooMany || cut;
    table->Clear();
    keyCounter = 0;
    if (readable) {
        LoadTree(file);
    } else {
        CreateRoot();
    }
    if (notReadWhole_) {
        KeepFile(tooMany ? IDS_BOOK_TOO_MANY : IDS_BOOK_NOT_READ);
    }
}

void CPanelBook::LoadTree(CIniBook& file)
{
    if (basePath.hWnd) {
        std::wstring base = file.ReadBasePath();
        if (base.size() > static_cast<size_t>(BookmarkItem::kTextSize - 1)) {
            base.resize(BookmarkItem::kTextSize - 1);
        }
        ::SetWindowTextW(basePath.hWnd, base.c_str());
    }
    LoadRecords(file);
    if (table->count == 0) {
        CreateRoot();
        return;
    }
    // Every filter reachable from the root keeps one link to it and no link closes a cycle.
    std::set<int> reached = {0};
    bool changed = false;
    std::vector<int> children(CIniBook::kMaxIds);
    children.resize(static_cast<size_t>(file.ReadLinkFilter(0, children.data())));
    for (const int child : children) {
        if (reached.count(child) == 0) {
            CheckFilterLinks(file, child, reached, changed);
        } else {
            file.RemoveLinkFilter(0, child);
            changed = true;
        }
    }
    if (changed && !notReadWhole_) {
        file.Commit();
    }
    const BookmarkItem* root = nullptr;
    for (int i = 0; i < table->count && !root; ++i) {
        if (table->items[i].kind == kBookRoot && table->items[i].key != -1) {
            root = &table->items[i];
        }
    }
    if (!root) {
        // Only a file that does not fit fills the table without a root, and nothing of it is
        // written: its last record read gives way to the root.
        if (table->Full()) {
            table->RemoveAt(table->count - 1);
        }
        if (!AddRecord(kBookRoot, FreeFilterId(), kRootName, L"")) {
            return;
        }
        root = &table->items[table->count - 1];
    }
    BookmarkItem shown = *root;
    wcscpy(shown.text, kRootName);
    const HTREEITEM rootItem = InsertNode(TVI_ROOT, shown);
    BuildChildren(file, rootItem, 0, 0);
    ExpandAll(rootItem);
}

void CPanelBook::LoadRecords(CIniBook& file)
{
    // A file with more records than the table holds is not read whole (told by Load): the
    // table takes what fits, quietly.
    for (const CIniBook::IdEntry& entry : file.ReadFilterEntries()) {
        if (table->Full()) {
            return;
        }
        AddRecord(entry.id == 0 ? kBookRoot : kBookFilter, entry.id, entry.value.c_str(), L"");
    }
    for (const CIniBook::IdEntry& entry : file.ReadFileEntries()) {
        if (table->Full()) {
            return;
        }
        AddRecord(kBookFile, entry.id, ::PathFindFileNameW(entry.value.c_str()), entry.value.c_str());
    }
}

void CPanelBook::KeepFile(UINT messageId)
{
    if (basePath.hWnd) {
        ::SendMessageW(basePath.hWnd, EM_SETREADONLY, TRUE, 0);
    }
    ShowFileMessage(messageId);
}

void CPanelBook::ShowFileMessage(UINT id)
{
    const std::wstring format = LoadResourceString(hInstance, id);
    wchar_t text[kMessageChars] = {};
    if (id == IDS_BOOK_TOO_MANY) {
        swprintf(text, kMessageChars, format.c_str(), BookmarkTable::kCapacity, filePath.c_str());
    } else {
        swprintf(text, kMessageChars, format.c_str(), filePath.c_str());
    }
    CSystemCalls::Get().MessageBoxW(hWnd, text, host.BoxCaption(), MB_OK);
}

bool CPanelBook::RefuseChange()
{
    if (!notReadWhole_) {
        return false;
    }
    ShowFileMessage(IDS_BOOK_NOT_CHANGED);
    return true;
}

void CPanelBook::CheckFilterLinks(CIniBook& file, int id, std::set<int>& reached, bool& changed)
{
    reached.insert(id);
    std::vector<int> children(CIniBook::kMaxIds);
    children.resize(static_cast<size_t>(file.ReadLinkFilter(id, children.data())));
    for (const int child : children) {
        if (reached.count(child) == 0) {
            CheckFilterLinks(file, child, reached, changed);
        } else {
            file.RemoveLinkFilter(id, child);
            changed = true;
        }
    }
}

void CPanelBook::BuildChildren(CIniBook& file, HTREEITEM parent, int parentId, int depth)
{
    // The clean-up leaves no cycle; the depth bound guards against a filter reached twice.
    if (!parent || depth > BookmarkTable::kCapacity) {
        return;
    }
    std::vector<int> filters(CIniBook::kMaxIds);
    filters.resize(static_cast<size_t>(file.ReadLinkFilter(parentId, filters.data())));
    std::vector<int> files(CIniBook::kMaxIds);
    files.resize(static_cast<size_t>(file.ReadLinkText(parentId, files.data())));
    size_t nextFilter = 0;
    size_t nextFile = 0;
    for (int round = 0; round < table->count; ++round) {
        const BookmarkItem* found = nullptr;
        for (int i = 0; i < table->count && !found; ++i) {
            const BookmarkItem& record = table->items[i];
            const bool filter = record.kind == kBookFilter && nextFilter < filters.size() &&
                                record.id == filters[nextFilter];
            const bool listedFile = record.kind == kBookFile && nextFile < files.size() && record.id == files[nextFile];
            if (filter || listedFile) {
                found = &record;
            }
        }
        if (!found) {
            return;
        }
        const BookmarkItem record = *found;
        const HTREEITEM item = InsertNode(parent, record);
        // The tree is expanded once when it is whole.
        AfterInsert(parent, false);
        if (record.kind == kBookFile) {
            ++nextFile;
        } else {
            ++nextFilter;
            BuildChildren(file, item, record.id, depth + 1);
        }
    }
}

int CPanelBook::Save()
{
    if (notReadWhole_) {
        return 0;
    }
    CIniBook file;
    file.SetPath(filePath.c_str());
    // The whole file is made in memory and replaces the old one in one step.
    file.HoldEmpty();
    file.WriteBasePath(BoxText(basePath.hWnd).c_str());
    for (int i = 0; i < table->count; ++i) {
        const BookmarkItem& record = table->items[i];
        if (record.kind == kBookFile) {
            file.WriteFilePath(record.id, record.path);
        } else {
            file.WriteFilterName(record.id, record.text);
        }
    }
    if (tree.hWnd) {
        SaveLinks(file, RootItem());
    }
    return file.Commit();
}

void CPanelBook::SaveLinks(CIniBook& file, HTREEITEM first)
{
    for (HTREEITEM item = first; item; item = TreeView_GetNextSibling(tree.hWnd, item)) {
        SaveLinks(file, TreeView_GetChild(tree.hWnd, item));
        const BookmarkItem* record = FindRecord(item);
        const BookmarkItem* parent = FindRecord(TreeView_GetParent(tree.hWnd, item));
        if (!record || !parent || record->kind == kBookRoot) {
            continue;
        }
        if (record->kind == kBookFilter) {
            file.AddLinkFilter(parent->id, record->id);
        } else {
            file.AddLinkText(parent->id, record->id);
        }
    }
}

void CPanelBook::Clear()
{
    table->Clear();
    if (tree.hWnd) {
        ::SendMessageW(tree.hWnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    }
    for (HWND box : {basePath.hWnd, relativePath.hWnd}) {
        if (box) {
            ::SetWindowTextW(box, L"");
        }
    }
    selectedItem = nullptr;
    keyCounter = 0;
    notReadWhole_ = false;
}

// ---------------------------------------------------------------------------------------
// Records and items

int CPanelBook::AddRecord(int kind, int id, const wchar_t* text, const wchar_t* path)
{
    if (table->Full()) {
        CSystemCalls::Get().MessageBoxW(hWnd, L"ブックマークにこれ以上のデータは追加出来ません", host.BoxCaption(),
                                        MB_OK);
        return 0;
    }
    table->Append(keyCounter++, kind, id, text, path);
    return 1;
}

HTREEITEM CPanelBook::InsertNode(HTREEITEM parent, const BookmarkItem& record)
{
    const int image = record.kind == kBookFile ? kFileImage : kFolderImage;
    return tree.InsertItem(record.text, image, image, static_cast<LPARAM>(record.key), parent, TVI_LAST);
}

void CPanelBook::AfterInsert(HTREEITEM parent, bool expand)
{
    if (!parent || parent == TVI_ROOT) {
        return;
    }
    SetHasChildren(tree.hWnd, parent, 1);
    // Expanding lays the shown tree out again, and so does every insertion under an open
    // parent: an open parent is left as it is.
    const UINT state = static_cast<UINT>(
        ::SendMessageW(tree.hWnd, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(parent), TVIS_EXPANDED));
    if (expand && (state & TVIS_EXPANDED) == 0) {
        ::SendMessageW(tree.hWnd, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent));
    }
}

void CPanelBook::ExpandAll(HTREEITEM first)
{
    for (HTREEITEM item = first; item; item = TreeView_GetNextSibling(tree.hWnd, item)) {
        const HTREEITEM child = TreeView_GetChild(tree.hWnd, item);
        if (child) {
            ExpandAll(child);
            ::SendMessageW(tree.hWnd, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
        }
    }
}

void CPanelBook::CreateRoot()
{
    if (!AddRecord(kBookRoot, 0, kRootName, L"")) {
        return;
    }
    InsertNode(TVI_ROOT, table->items[table->count - 1]);
}

HTREEITEM CPanelBook::AddFile(HTREEITEM parent, const wchar_t* title, const wchar_t* path, bool bulk)
{
    if (!AddRecord(kBookFile, FreeFileId(), title, path)) {
        return nullptr;
    }
    const HTREEITEM item = InsertNode(parent, table->items[table->count - 1]);
    AfterInsert(parent, !bulk);
    if (!bulk) {
        SortChildren(parent);
    }
    return item;
}

HTREEITEM CPanelBook::AddFilter(HTREEITEM parent, const wchar_t* name, bool bulk)
{
    if (!AddRecord(kBookFilter, FreeFilterId(), name, L"")) {
        return nullptr;
    }
    const HTREEITEM item = InsertNode(parent, table->items[table->count - 1]);
    AfterInsert(parent, !bulk);
    if (!bulk) {
        SortChildren(parent);
    }
    return item;
}

BookmarkItem* CPanelBook::FindRecord(HTREEITEM item)
{
    if (!item || !tree.hWnd) {
        return nullptr;
    }
    const LPARAM key = ItemKey(tree.hWnd, item);
    return key < 0 ? nullptr : table->FindKey(key);
}

int CPanelBook::FreeFilterId() const
{
    return SmallestFreeId(false);
}

int CPanelBook::FreeFileId() const
{
    return SmallestFreeId(true);
}

int CPanelBook::SmallestFreeId(bool files) const
{
    bool used[BookmarkTable::kCapacity] = {};
    for (int i = 0; i < table->count; ++i) {
        const BookmarkItem& record = table->items[i];
        if ((record.kind == kBookFile) == files && record.id >= 0 && record.id < BookmarkTable::kCapacity) {
            used[record.id] = true;
        }
    }
    for (int id = 0; id < BookmarkTable::kCapacity; ++id) {
        if (!used[id]) {
            return id;
        }
    }
    return kNoFreeId;
}

HTREEITEM CPanelBook::RootItem() const
{
    return tree.hWnd ? TreeView_GetRoot(tree.hWnd) : nullptr;
}

int CPanelBook::Counted(int64_t key, HTREEITEM except) const
{
    int count = 0;
    ForEachItem(RootItem(), [&](HTREEITEM item) {
        if (item != except && ItemKey(tree.hWnd, item) == key) {
            ++count;
        }
    });
    return count;
}

void CPanelBook::RemoveRecord(HTREEITEM item)
{
    const BookmarkItem* record = FindRecord(item);
    if (!record) {
        return;
    }
    // A file shown under another filter as well keeps its record for that item.
    if (Counted(record->key, item) > 0) {
        return;
    }
    table->RemoveAt(table->IndexOf(record));
}

void CPanelBook::RemoveChildren(HTREEITEM first)
{
    for (HTREEITEM item = first; item;) {
        const HTREEITEM next = TreeView_GetNextSibling(tree.hWnd, item);
        RemoveChildren(TreeView_GetChild(tree.hWnd, item));
        RemoveRecord(item);
        item = next;
    }
}

HTREEITEM CPanelBook::NextSelection(HTREEITEM item, bool& parentChosen)
{
    parentChosen = false;
    if (const HTREEITEM next = TreeView_GetNextSibling(tree.hWnd, item)) {
        return next;
    }
    if (const HTREEITEM previous = TreeView_GetPrevSibling(tree.hWnd, item)) {
        return previous;
    }
    parentChosen = true;
    return TreeView_GetParent(tree.hWnd, item);
}

int CALLBACK CPanelBook::CompareItems(LPARAM key1, LPARAM key2, LPARAM page)
{
    const auto* self = reinterpret_cast<const CPanelBook*>(page);
    const BookmarkItem* first = self->table->FindKey(key1);
    const BookmarkItem* second = self->table->FindKey(key2);
    if (!first || !second) {
        return first ? -1 : (second ? 1 : 0);
    }
    if (first->kind != second->kind) {
        return first->kind < second->kind ? -1 : 1;
    }
    // wchar_t is an unsigned 16-bit unit here: wcscmp compares code units.
    return wcscmp(first->text, second->text);
}

void CPanelBook::SortChildren(HTREEITEM item)
{
    if (!tree.hWnd) {
        return;
    }
    const HTREEITEM firstChild = item == TVI_ROOT ? TreeView_GetRoot(tree.hWnd) : TreeView_GetChild(tree.hWnd, item);
    if (!firstChild) {
        return;
    }
    for (HTREEITEM child = firstChild; child; child = TreeView_GetNextSibling(tree.hWnd, child)) {
        SortChildren(child);
    }
    TVSORTCB sort = {};
    sort.hParent = item;
    sort.lpfnCompare = &CPanelBook::CompareItems;
    sort.lParam = reinterpret_cast<LPARAM>(this);
    ::SendMessageW(tree.hWnd, TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort));
}

void CPanelBook::ReleaseSelected(WORD command)
{
    const BookmarkItem* record = FindRecord(selectedItem);
    if (!record) {
        return;
    }
    const bool fileCommand = command == ID_BOOK_RELEASE_FILE;
    if ((fileCommand && record->kind != kBookFile) || (!fileCommand && record->kind != kBookFilter)) {
        return;
    }
    const HTREEITEM item = selectedItem;
    bool parentChosen = false;
    const HTREEITEM next = NextSelection(item, parentChosen);
    if (parentChosen && next) {
        SetHasChildren(tree.hWnd, next, 0);
    }
    if (!fileCommand) {
        RemoveChildren(TreeView_GetChild(tree.hWnd, item));
    }
    RemoveRecord(item);
    ::SendMessageW(tree.hWnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
    selectedItem = nullptr;
    SelectItem(next);
}

void CPanelBook::SelectItem(HTREEITEM item)
{
    selectedItem = item;
    if (item && tree.hWnd) {
        ::SendMessageW(tree.hWnd, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    }
    ShowRelativePath();
}

std::wstring CPanelBook::BoxText(HWND box) const
{
    wchar_t text[BookmarkItem::kTextSize + 1] = {};
    if (box) {
        ::GetWindowTextW(box, text, BookmarkItem::kTextSize + 1);
    }
    return text;
}

void CPanelBook::ShowRelativePath()
{
    if (!relativePath.hWnd) {
        return;
    }
    const BookmarkItem* record = FindRecord(selectedItem);
    if (!record) {
        ::SetWindowTextW(relativePath.hWnd, L"");
        return;
    }
    const std::wstring base = BoxText(basePath.hWnd);
    const std::wstring path = record->path;
    const bool inside = path.size() >= base.size() &&
                        ::CompareStringOrdinal(path.c_str(), static_cast<int>(base.size()), base.c_str(),
                                               static_cast<int>(base.size()), TRUE) == CSTR_EQUAL;
    ::SetWindowTextW(relativePath.hWnd, inside ? path.c_str() + base.size() : path.c_str());
}

void CPanelBook::OpenSelected()
{
    const BookmarkItem* record = FindRecord(selectedItem);
    if (!record || record->path[0] == L'\0' || !editWnd || !editWnd->ActivePane()) {
        return;
    }
    const std::wstring path = record->path;
    try {
        CView_File* file = editWnd->ActivePane()->GetFile();
        if (file->ActivateIfOpen(path.c_str())) {
            return;
        }
        // The document goes into the tab that was made for it, whichever frame is active.
        CSearchWindow* created = editWnd->NewFileTab();
        if (!created) {
            return;
        }
        host.EnvironmentSettings().AddFileHistory(path.c_str());
        CIniEnv().Write(host.EnvironmentSettings());
        if (created->ActivePane()) {
            created->ActivePane()->GetFile()->LoadFile(path.c_str(), -1);
        }
        created->UpdateBits(kOpenedFlags, UPDG_ALL);
    } catch (const wchar_t*) {
        // A pane without its file part opens nothing.
    }
}

// ---------------------------------------------------------------------------------------
// Commands and notifications

void CPanelBook::ShowMenu(HMENU menu, int x, int y, UINT align)
{
    if (!menu) {
        return;
    }
    openMenu = ::GetSubMenu(menu, 0);
    if (notReadWhole_) {
        for (const UINT command : kChangingCommands) {
            ::EnableMenuItem(openMenu, command, MF_BYCOMMAND | MF_GRAYED);
        }
    }
    ::TrackPopupMenu(openMenu, align, x, y, 0, hWnd, nullptr);
    openMenu = nullptr;
    ::DestroyMenu(menu);
}

void CPanelBook::AskAndAddFile()
{
    const BookmarkItem* record = FindRecord(selectedItem);
    if (!record || record->kind == kBookFile) {
        return;
    }
    wchar_t path[MAX_PATH] = {};
    wchar_t title[MAX_PATH] = {};
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = hParent;
    dialog.lpstrFilter = host.EnvironmentSettings().GetFileFilter();
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrFileTitle = title;
    dialog.nMaxFileTitle = MAX_PATH;
    dialog.lpstrTitle = L"ファイルを開く";
    dialog.lpstrDefExt = L"txt";
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    {
        // The box that says nothing was read still shows with the frames disabled.
        CModalHost::WindowsDisabled disabled(host.ModalHost());
        if (!CSystemCalls::Get().GetOpenFileNameW(&dialog)) {
            CSystemCalls::Get().MessageBoxW(hWnd, L"読み込みませんでした", L"情報", MB_OK);
            return;
        }
    }
    AddFile(selectedItem, ::PathFindFileNameW(path), path);
}

void CPanelBook::RunWizard()
{
    CModalHost::WindowsDisabled disabled(host.ModalHost());
    CBookWizard wizard;
    wizard.page = this;
    wizard.hInstance = hInstance;
    wizard.templateName = CBookWizard::kTemplateName;
    wizard.hOwner = hParent;
    ::DialogBoxParamW(wizard.hInstance, wizard.templateName, wizard.hOwner, &CDialog::StaticDlgProc,
                      reinterpret_cast<LPARAM>(&wizard));
}

void CPanelBook::OnCommand(WORD command)
{
    switch (command) {
    case kButtonId: {
        RECT place = {};
        ::GetWindowRect(button.hWnd, &place);
        ShowMenu(::LoadMenuW(hInstance, L"IDR_MENU_BOOK_COM"), place.right, place.bottom, TPM_RIGHTALIGN);
        break;
    }
    case ID_BOOK_SHOW_FILE:
        OpenSelected();
        if (editWnd && editWnd->FrameWindow()) {
            ::SetFocus(editWnd->FrameWindow());
        }
        break;
    case ID_BOOK_ADD_FILE:
        if (!RefuseChange()) {
            AskAndAddFile();
        }
        break;
    case ID_BOOK_RELEASE_FILE:
    case ID_BOOK_RELEASE_FILTER:
        if (!RefuseChange()) {
            ReleaseSelected(command);
        }
        break;
    case ID_BOOK_ADD_FILTER: {
        if (RefuseChange()) {
            break;
        }
        const BookmarkItem* record = FindRecord(selectedItem);
        if (record && record->kind != kBookFile) {
            AddFilter(selectedItem, kNewFilterName);
        }
        break;
    }
    case ID_BOOK_BASE_PATH_ENTERED:
        ShowRelativePath();
        break;
    case ID_BOOK_WIZARD:
        if (!RefuseChange()) {
            RunWizard();
        }
        break;
    default:
        break;
    }
}

HTREEITEM CPanelBook::SelectAtCursor(bool selectInTree)
{
    const DWORD position = ::GetMessagePos();
    TVHITTESTINFO hit = {};
    hit.pt = {GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    ::ScreenToClient(tree.hWnd, &hit.pt);
    const HTREEITEM item = reinterpret_cast<HTREEITEM>(
        ::SendMessageW(tree.hWnd, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    // A click beside every item changes nothing.
    if (!item) {
        return nullptr;
    }
    if (selectInTree) {
        SelectItem(item);
    } else {
        selectedItem = item;
        ShowRelativePath();
    }
    return item;
}

LRESULT CPanelBook::OnNotify(const NMHDR* header)
{
    if (!header || header->hwndFrom != tree.hWnd) {
        return 0;
    }
    switch (header->code) {
    case NM_CLICK:
        SelectAtCursor(false);
        return 0;
    case NM_RCLICK: {
        if (SelectAtCursor(true)) {
            const DWORD position = ::GetMessagePos();
            ShowMenu(::LoadMenuW(hInstance, MAKEINTRESOURCEW(IDR_MENU_BOOK)), GET_X_LPARAM(position),
                     GET_Y_LPARAM(position), 0);
        }
        return 1;
    }
    case NM_DBLCLK:
        if (SelectAtCursor(false)) {
            OpenSelected();
        }
        return 0;
    case TVN_BEGINLABELEDITW: {
        if (notReadWhole_) {
            // Only a filter could be renamed: the root and files are refused anyway.
            const auto* edit = reinterpret_cast<const NMTVDISPINFOW*>(header);
            const BookmarkItem* record = FindRecord(edit->item.hItem);
            if (record && record->kind == kBookFilter && record->id != 0) {
                RefuseChange();
            }
            return TRUE;
        }
        labelEdit = reinterpret_cast<HWND>(::SendMessageW(tree.hWnd, TVM_GETEDITCONTROL, 0, 0));
        if (labelEdit) {
            labelEditProc = reinterpret_cast<WNDPROC>(
                ::SetWindowLongPtrW(labelEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BookLabelEditProc)));
        }
        return FALSE;
    }
    case TVN_ENDLABELEDITW: {
        const auto* edit = reinterpret_cast<const NMTVDISPINFOW*>(header);
        labelEdit = nullptr;
        BookmarkItem* record = FindRecord(edit->item.hItem);
        if (!edit->item.pszText || !record || record->kind != kBookFilter || record->id == 0) {
            return FALSE;
        }
        TVITEMW data = {};
        data.mask = TVIF_TEXT | TVIF_HANDLE;
        data.hItem = edit->item.hItem;
        data.pszText = edit->item.pszText;
        ::SendMessageW(tree.hWnd, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&data));
        wmemset(record->text, L'\0', BookmarkItem::kTextSize);
        wcsncpy(record->text, edit->item.pszText, BookmarkItem::kTextSize - 1);
        SortChildren(TreeView_GetParent(tree.hWnd, edit->item.hItem));
        return TRUE;
    }
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------------------
// Window

void CPanelBook::OnSize(int width, int height)
{
    width_ = width;
    height_ = height;
    if (button.hWnd) {
        ::MoveWindow(button.hWnd, width - kButtonSize, 0, kButtonSize, kButtonSize, TRUE);
    }
    if (tree.hWnd) {
        ::MoveWindow(tree.hWnd, 0, kRowHeight, width, std::max(height - 3 * kRowHeight, 0), TRUE);
    }
    const int boxWidth = std::max(width - kBoxLeft, 0);
    if (basePath.hWnd) {
        ::MoveWindow(basePath.hWnd, kBoxLeft, height - 2 * kRowHeight, boxWidth, kRowHeight, TRUE);
    }
    if (relativePath.hWnd) {
        ::MoveWindow(relativePath.hWnd, kBoxLeft, height - kRowHeight, boxWidth, kRowHeight, TRUE);
    }
}

void CPanelBook::OnPaint()
{
    PAINTSTRUCT paint;
    const HDC dc = ::BeginPaint(hWnd, &paint);
    if (dc) {
        CPanel::EraseBackground(hWnd, dc, host.FormatSettings());
        const CSelectGuard font(dc, pageFont.Get());
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
        ::TextOutW(dc, 2, height_ - 38, L"パス指定", 4);
        ::TextOutW(dc, 2, height_ - 18, L"相対パス", 4);
    }
    ::EndPaint(hWnd, &paint);
}

LRESULT CPanelBook::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        if (LOWORD(lParam) != 0 || HIWORD(lParam) != 0) {
            OnSize(LOWORD(lParam), HIWORD(lParam));
        }
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_NOTIFY:
        return OnNotify(reinterpret_cast<const NMHDR*>(lParam));
    case WM_COMMAND:
        OnCommand(LOWORD(wParam));
        return 0;
    case WM_DESTROY:
        if (tree.hWnd) {
            Save();
        }
        // The tree and the button go with the page; the boxes forget their windows themselves.
        tree.hWnd = nullptr;
        button.hWnd = nullptr;
        return 0;
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK BookLabelEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND treeWindow = ::GetParent(window);
    auto* page = dynamic_cast<CPanelBook*>(CWnd::FromHandle(::GetParent(treeWindow)));
    const WNDPROC previous = page ? page->labelEditProc : nullptr;
    if (message == WM_COMMAND && CEditEx::RunCommand(window, LOWORD(wParam))) {
        return 0;
    }
    if (message == WM_NCDESTROY && previous) {
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    }
    return previous ? ::CallWindowProcW(previous, window, message, wParam, lParam)
                    : ::DefWindowProcW(window, message, wParam, lParam);
}
