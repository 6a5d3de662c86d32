#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cwchar>
#include <string>
#include <vector>

#include "core/CEditDoc.h"
#include "core/CMyString.h"
#include "core/CommandIds.h"
#include "resources/resource.h"
#include "search/CPanel.h"
#include "search/CPanelBook.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameRecord.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/shell/BookmarkFiles.h"
#include "tests/support/EncodedText.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"
#include "view/CEditView.h"
#include "view/CView.h"

namespace {

std::wstring ItemText(HWND tree, HTREEITEM item)
{
    wchar_t text[300] = {};
    TVITEMW data = {};
    data.mask = TVIF_TEXT | TVIF_HANDLE;
    data.hItem = item;
    data.pszText = text;
    data.cchTextMax = 300;
    ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    return text;
}

// The tree as text: each item's text, its children in parentheses.
std::wstring TreeShape(HWND tree, HTREEITEM first)
{
    std::wstring shape;
    for (HTREEITEM item = first; item; item = TreeView_GetNextSibling(tree, item)) {
        if (!shape.empty()) {
            shape += L" ";
        }
        shape += ItemText(tree, item);
        if (const HTREEITEM child = TreeView_GetChild(tree, item)) {
            shape += L"(" + TreeShape(tree, child) + L")";
        }
    }
    return shape;
}

// Every item of the tree, depth first in tree order.
void CollectItems(HWND tree, HTREEITEM first, std::vector<HTREEITEM>& items)
{
    for (HTREEITEM item = first; item; item = TreeView_GetNextSibling(tree, item)) {
        items.push_back(item);
        CollectItems(tree, TreeView_GetChild(tree, item), items);
    }
}

// Frames whose first frame shows the bookmark page over the program folder's bookmark file.
class BookmarkPageTest : public testing::Test {
protected:
    BookmarkPageTest() : savedTabMode_(GetApp().fmt.tabMode) {}
    ~BookmarkPageTest() override { GetApp().fmt.tabMode = savedTabMode_; }

    // Opens the first frame with the page over the file as it is now.
    void Open()
    {
        GetApp().fmt.tabMode = 1;
        GetApp().fmt.bookmarkOn = 1;
        frame = frames.Create(0, 0, 700, 500);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
        ASSERT_NE(nullptr, frame->panel);
        ASSERT_NE(nullptr, frame->panel->bookmark);
        frame->panel->tabStrip.SetCurSelNotify(frame->panel->pageCount - 1);
    }
    // Switches the page off, which writes the file.
    void Close() { ::SendMessageW(frame->hWnd, WM_COMMAND, kCmdBookmarkPage, 0); }
    // Switches the page on again in the open frame, which reads the file again.
    void Reopen()
    {
        ::SendMessageW(frame->hWnd, WM_COMMAND, kCmdBookmarkPage, 0);
        ASSERT_NE(nullptr, frame->panel);
        ASSERT_NE(nullptr, frame->panel->bookmark);
        frame->panel->tabStrip.SetCurSelNotify(frame->panel->pageCount - 1);
    }

    CPanelBook& Page() { return *frame->panel->bookmark; }
    HWND Tree() { return Page().tree.hWnd; }
    std::wstring Shape() { return TreeShape(Tree(), TreeView_GetRoot(Tree())); }
    // The occurrence-th item (depth first) with the text; null when none.
    HTREEITEM Item(const std::wstring& text, int occurrence = 0)
    {
        std::vector<HTREEITEM> items;
        CollectItems(Tree(), TreeView_GetRoot(Tree()), items);
        for (HTREEITEM item : items) {
            if (ItemText(Tree(), item) == text && occurrence-- == 0) {
                return item;
            }
        }
        return nullptr;
    }
    // The item whose record is the filter with the id; null when none.
    HTREEITEM FilterItem(int id)
    {
        std::vector<HTREEITEM> items;
        CollectItems(Tree(), TreeView_GetRoot(Tree()), items);
        for (HTREEITEM item : items) {
            const BookmarkItem* record = Page().FindRecord(item);
            if (record && record->kind == kBookFilter && record->id == id) {
                return item;
            }
        }
        return nullptr;
    }
    void Command(WORD command) { ::SendMessageW(Page().hWnd, WM_COMMAND, command, 0); }
    void Select(const std::wstring& text, int occurrence = 0)
    {
        const HTREEITEM item = Item(text, occurrence);
        ASSERT_NE(nullptr, item) << "no item " << text.size();
        Page().SelectItem(item);
    }

    RecordingSystemCalls calls;
    BookmarkFileGuard file;
    ScopedFrames frames;
    CFrameWnd* frame = nullptr;

private:
    int savedTabMode_;
};

TEST_F(BookmarkPageTest, AFirstStartShowsTheRootAndWritesTheFirstRunFile)
{
    Open();
    EXPECT_EQ(L"ブックマーク", Shape());
    EXPECT_EQ(1, Page().table->count);
    EXPECT_TRUE(::IsWindowVisible(Page().hWnd));
    EXPECT_TRUE(::IsWindowVisible(Tree()));
    Close();
    EXPECT_EQ(nullptr, frame->panel);
    const std::string expected = ProfileBytes(L"[ファイルパス]\r\n"
                                              L"絶対パス>\r\n"
                                              L"[フィルタＩＤ]\r\n"
                                              L"0>ブックマーク\r\n");
    EXPECT_EQ(expected, ReadFileBytes(BookmarkFileGuard::Path()));
    EXPECT_TRUE(calls.boxes.empty());
}

struct RoundTrip {
    const char* name;
    const wchar_t* stored;
    const wchar_t* shape;  // the tree after loading
    const wchar_t* saved;  // the file after the page closes
};

class BookmarkRoundTripTest : public BookmarkPageTest, public testing::WithParamInterface<RoundTrip> {};

TEST_P(BookmarkRoundTripTest, LoadsAndSaves)
{
    const RoundTrip& c = GetParam();
    WriteProfileFile(BookmarkFileGuard::Path(), c.stored);
    Open();
    EXPECT_EQ(c.shape, Shape());
    Close();
    EXPECT_EQ(c.saved, ReadProfileFile(BookmarkFileGuard::Path()));
}

const wchar_t kExample[] = L"[ファイルパス]\r\n絶対パス>C:\\work\\\r\n"
                           L"[フィルタＩＤ]\r\n0>ブックマーク\r\n1>資料\r\n"
                           L"[ファイルＩＤ]\r\n0>C:\\work\\doc\\a.txt\r\n1>C:\\work\\b.txt\r\n"
                           L"[リンクテキスト]\r\n1>0,\r\n0>1,\r\n"
                           L"[リンクフィルタ]\r\n0>1,\r\n";

const RoundTrip kRoundTrips[] = {
    {"TheSavedExampleComesBackAsItWas", kExample, L"ブックマーク(資料(a.txt) b.txt)", kExample},
    // Filter 1 is named twice under the root: the first link goes, so filter 1 follows 2.
    {"ALinkNamedTwiceIsKeptOnce",
     L"[フィルタＩＤ]\r\n0>ブックマーク\r\n1>一\r\n2>二\r\n[リンクフィルタ]\r\n0>1,2,1,\r\n", L"ブックマーク(二 一)",
     L"[ファイルパス]\r\n絶対パス>\r\n[フィルタＩＤ]\r\n0>ブックマーク\r\n1>一\r\n2>二\r\n[リンクフィルタ]\r\n0>2,1,\r\n"},
    {"ALinkThatClosesACycleGoes",
     L"[フィルタＩＤ]\r\n0>ブックマーク\r\n1>一\r\n2>二\r\n[リンクフィルタ]\r\n0>1,\r\n1>2,\r\n2>1,0,\r\n",
     L"ブックマーク(一(二))",
     L"[ファイルパス]\r\n絶対パス>\r\n[フィルタＩＤ]\r\n0>ブックマーク\r\n1>一\r\n2>二\r\n"
     L"[リンクフィルタ]\r\n1>2,\r\n0>1,\r\n"},
    {"AFileUnderTwoFiltersIsShownUnderBoth",
     L"[フィルタＩＤ]\r\n0>ブックマーク\r\n1>一\r\n2>二\r\n[ファイルＩＤ]\r\n4>D:\\x\\共有.txt\r\n"
     L"[リンクフィルタ]\r\n0>1,2,\r\n[リンクテキスト]\r\n1>4,\r\n2>4,\r\n",
     L"ブックマーク(一(共有.txt) 二(共有.txt))",
     L"[ファイルパス]\r\n絶対パス>\r\n[フィルタＩＤ]\r\n0>ブックマーク\r\n1>一\r\n2>二\r\n[ファイルＩＤ]\r\n"
     L"4>D:\\x\\共有.txt\r\n[リンクテキスト]\r\n1>4,\r\n2>4,\r\n[リンクフィルタ]\r\n0>1,2,\r\n"},
    // A listed id without a record ends that list; ids are kept as they were.
    {"ALinkToAMissingRecordEndsItsList",
     L"[フィルタＩＤ]\r\n0>ブックマーク\r\n[ファイルＩＤ]\r\n7>C:\\a.txt\r\n9>C:\\b.txt\r\n"
     L"[リンクテキスト]\r\n0>7,8,9,\r\n",
     L"ブックマーク(a.txt)",
     L"[ファイルパス]\r\n絶対パス>\r\n[フィルタＩＤ]\r\n0>ブックマーク\r\n[ファイルＩＤ]\r\n7>C:\\a.txt\r\n"
     L"9>C:\\b.txt\r\n[リンクテキスト]\r\n0>7,\r\n"},
    {"WithoutARootFilterTheRootIsMade", L"[フィルタＩＤ]\r\n3>三\r\n[リンクフィルタ]\r\n0>3,\r\n", L"ブックマーク(三)",
     L"[ファイルパス]\r\n絶対パス>\r\n[フィルタＩＤ]\r\n3>三\r\n0>ブックマーク\r\n[リンクフィルタ]\r\n0>3,\r\n"},
    // A damaged file: text before the first section, a line without ">", a value holding
    // ">", a key that is no number (it reads as id 0, and its value replaces the root's
    // name when saved) and links to ids that have no record.
    {"ABrokenFileIsReadWithoutACrash",
     L"garbage\r\n[フィルタＩＤ]\r\nno separator\r\n0>根\r\nx>名前>付き\r\n[リンクフィルタ]\r\n0>x,,5,\r\n"
     L"[リンクテキスト]\r\n0>-1,2147483647,\r\n",
     L"ブックマーク", L"[ファイルパス]\r\n絶対パス>\r\n[フィルタＩＤ]\r\n0>名前>付き\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Files, BookmarkRoundTripTest, testing::ValuesIn(kRoundTrips),
                         [](const testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

// The first line of the box that tells that the file was not read whole.
const wchar_t kNotReadLine[] = L"ブックマークファイルが読み込めませんでした\n";
const wchar_t kTooManyLine[] = L"ブックマークファイルの項目が500件を超えているため、全ては読み込めませんでした\n";
const wchar_t kNotChangedLine[] = L"ブックマークファイルが読み込めなかったため、ブックマークは変更できません\n";

bool StartsWith(const std::wstring& text, const std::wstring& start)
{
    return text.compare(0, start.size(), start) == 0;
}

// A bookmark file saved in another encoding than the format's: the editor's own detection
// reads it whole, and the page writes it back in the format with everything it held.
struct OtherEncoding {
    const char* name;
    std::string bytes;
};

class BookmarkOtherEncodingTest : public BookmarkPageTest, public testing::WithParamInterface<OtherEncoding> {};

TEST_P(BookmarkOtherEncodingTest, IsReadWholeAndWrittenBackInTheFormat)
{
    WriteFileBytes(BookmarkFileGuard::Path(), GetParam().bytes);
    Open();
    EXPECT_EQ(L"ブックマーク(資料(a.txt) b.txt)", Shape());
    EXPECT_TRUE(calls.boxes.empty());
    Close();
    EXPECT_EQ(kExample, ReadProfileFile(BookmarkFileGuard::Path()));
}

INSTANTIATE_TEST_SUITE_P(Files, BookmarkOtherEncodingTest,
                         testing::Values(OtherEncoding{"ShiftJis", Encoded(932, kExample)},
                                         OtherEncoding{"Utf8", Encoded(CP_UTF8, kExample)},
                                         OtherEncoding{"Utf8WithItsMark", "\xEF\xBB\xBF" + Encoded(CP_UTF8, kExample)}),
                         [](const testing::TestParamInfo<OtherEncoding>& info) {
                             return std::string(info.param.name);
                         });

// Files that no encoding reads whole as a bookmark file: the page shows the root, says once
// that the file could not be read, and the file stays as it was.
struct UnreadFile {
    const char* name;
    std::string bytes;
};

class BookmarkUnreadFileTest : public BookmarkPageTest, public testing::WithParamInterface<UnreadFile> {};

TEST_P(BookmarkUnreadFileTest, IsToldOnceAndKeptAsItIs)
{
    const std::string bytes = GetParam().bytes;
    WriteFileBytes(BookmarkFileGuard::Path(), bytes);
    Open();
    EXPECT_EQ(L"ブックマーク", Shape());
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_TRUE(StartsWith(calls.boxes[0].text, kNotReadLine + BookmarkFileGuard::Path() + L"\n"))
        << testing::PrintToString(calls.boxes[0].text);
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
    Close();
    EXPECT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(bytes, ReadFileBytes(BookmarkFileGuard::Path()));
}

INSTANTIATE_TEST_SUITE_P(
    Files, BookmarkUnreadFileTest,
    testing::Values(
        // No byte-order mark, an odd length, NULs and lone surrogates.
        UnreadFile{"RawBytes", std::string("[\0f\0]\0\r\0\n\0\0\xD8\x00\xDC>\0x", 20)},
        // Shift_JIS with a lead byte that no character follows.
        UnreadFile{"ABrokenShiftJisFile", Encoded(932, L"[フィルタＩＤ]\r\n0>ブックマーク\r\n1>") + "\x81\r\n"},
        // Text that reads whole but is no bookmark file.
        UnreadFile{"AnotherText", Encoded(932, L"これはブックマークではありません\r\n")},
        // The format's mark with an odd last byte.
        UnreadFile{"AMarkedFileWithAnOddByte", ProfileBytes(L"[フィルタＩＤ]\r\n0>ブックマーク\r\n") + "x"}),
    [](const testing::TestParamInfo<UnreadFile>& info) { return std::string(info.param.name); });

TEST_F(BookmarkPageTest, AFileThatCannotBeReadIsNotWrittenOver)
{
    WriteProfileFile(BookmarkFileGuard::Path(), kExample);
    const HANDLE held = ::CreateFileW(BookmarkFileGuard::Path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                                      nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    Open();
    ::CloseHandle(held);
    EXPECT_EQ(L"ブックマーク", Shape());
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_TRUE(StartsWith(calls.boxes[0].text, kNotReadLine + BookmarkFileGuard::Path()));
    Close();
    EXPECT_EQ(kExample, ReadProfileFile(BookmarkFileGuard::Path()));
}

TEST_F(BookmarkPageTest, AFolderInPlaceOfTheFileIsToldAndLeftAlone)
{
    // The folder goes at the end whatever the test finds, so that the next tests can write the
    // file.
    struct FolderInPlace {
        FolderInPlace() { created = ::CreateDirectoryW(BookmarkFileGuard::Path().c_str(), nullptr) != 0; }
        ~FolderInPlace() { ::RemoveDirectoryW(BookmarkFileGuard::Path().c_str()); }
        bool created;
    } folder;
    ASSERT_TRUE(folder.created);
    Open();
    EXPECT_EQ(L"ブックマーク", Shape());
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_TRUE(StartsWith(calls.boxes[0].text, kNotReadLine));
    Close();
    EXPECT_EQ(1u, calls.boxes.size());
    const DWORD attributes = ::GetFileAttributesW(BookmarkFileGuard::Path().c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
}

// More records than the table holds: 300 filters and 300 files.
std::wstring TooManyRecords()
{
    std::wstring text = L"[ファイルパス]\r\n絶対パス>C:\\work\\\r\n[フィルタＩＤ]\r\n0>ブックマーク\r\n";
    std::wstring filters;
    std::wstring files;
    for (int id = 1; id < 300; ++id) {
        text += std::to_wstring(id) + L">f" + std::to_wstring(id) + L"\r\n";
        filters += std::to_wstring(id) + L",";
    }
    text += L"[ファイルＩＤ]\r\n";
    for (int id = 0; id < 300; ++id) {
        text += std::to_wstring(id) + L">C:\\work\\" + std::to_wstring(id) + L".txt\r\n";
        files += std::to_wstring(id) + L",";
    }
    return text + L"[リンクフィルタ]\r\n0>" + filters + L"\r\n[リンクテキスト]\r\n1>" + files + L"\r\n";
}

TEST_F(BookmarkPageTest, AFileWithMoreRecordsThanTheTableIsToldOnceAndKept)
{
    const std::string bytes = ProfileBytes(TooManyRecords());
    WriteFileBytes(BookmarkFileGuard::Path(), bytes);
    Open();
    // What fits is shown, without the table-full box.
    EXPECT_EQ(BookmarkTable::kCapacity, Page().table->count);
    EXPECT_NE(nullptr, FilterItem(299));
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_TRUE(StartsWith(calls.boxes[0].text, kTooManyLine + BookmarkFileGuard::Path() + L"\n"))
        << testing::PrintToString(calls.boxes[0].text);
    Close();
    EXPECT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(bytes, ReadFileBytes(BookmarkFileGuard::Path()));
}

TEST_F(BookmarkPageTest, WhileTheFileIsKeptNoChangeIsTaken)
{
    const std::string bytes = ProfileBytes(TooManyRecords());
    WriteFileBytes(BookmarkFileGuard::Path(), bytes);
    Open();
    ASSERT_EQ(1u, calls.boxes.size());
    const std::wstring shape = Shape();
    // A wizard that opened all the same is closed, so that the test goes on and fails.
    CModalDriver driver({[] {
        const HWND wizard = FindThreadWindow(L"#32770");
        if (wizard) {
            ::PostMessageW(wizard, WM_COMMAND, IDCANCEL, 0);
        }
        return wizard != nullptr;
    }});
    calls.fileDialog = [](OPENFILENAMEW& dialog) {
        wcscpy(dialog.lpstrFile, L"C:\\added.txt");
        return TRUE;
    };
    for (const WORD command : {ID_BOOK_ADD_FILTER, ID_BOOK_ADD_FILE, ID_BOOK_WIZARD}) {
        Select(L"ブックマーク");
        Command(command);
    }
    Page().SelectItem(FilterItem(1));
    Command(ID_BOOK_RELEASE_FILTER);
    Select(L"0.txt");
    Command(ID_BOOK_RELEASE_FILE);
    NMTVDISPINFOW edit = {};
    edit.hdr.hwndFrom = Tree();
    edit.hdr.idFrom = CPanelBook::kTreeId;
    edit.hdr.code = TVN_BEGINLABELEDITW;
    edit.item.hItem = FilterItem(2);
    EXPECT_EQ(TRUE, ::SendMessageW(Page().hWnd, WM_NOTIFY, CPanelBook::kTreeId, reinterpret_cast<LPARAM>(&edit)));
    TakeQuitMessage();
    EXPECT_EQ(0, calls.fileDialogs);
    EXPECT_EQ(shape, Shape());
    ASSERT_EQ(7u, calls.boxes.size());
    for (size_t i = 1; i < calls.boxes.size(); ++i) {
        EXPECT_TRUE(StartsWith(calls.boxes[i].text, kNotChangedLine + BookmarkFileGuard::Path())) << i;
    }
    // The base path, written with the tree, takes no typing either.
    EXPECT_NE(0, ::GetWindowLongPtrW(Page().basePath.hWnd, GWL_STYLE) & ES_READONLY);
    Close();
    EXPECT_EQ(bytes, ReadFileBytes(BookmarkFileGuard::Path()));
}

TEST_F(BookmarkPageTest, AFullTableThatWasSavedIsReadWholeAgain)
{
    Open();
    for (int i = 0; i < 300; ++i) {
        ASSERT_NE(nullptr, Page().AddFilter(Page().RootItem(), L"f", true));
    }
    for (int i = 0; i < 199; ++i) {
        ASSERT_NE(nullptr, Page().AddFile(Page().RootItem(), L"a.txt", L"C:\\a.txt", true));
    }
    EXPECT_EQ(BookmarkTable::kCapacity, Page().table->count);
    Close();
    const std::wstring saved = ReadProfileFile(BookmarkFileGuard::Path());
    Reopen();
    EXPECT_TRUE(calls.boxes.empty());
    EXPECT_EQ(BookmarkTable::kCapacity, Page().table->count);
    EXPECT_EQ(0, ::GetWindowLongPtrW(Page().basePath.hWnd, GWL_STYLE) & ES_READONLY);
    Close();
    EXPECT_EQ(saved, ReadProfileFile(BookmarkFileGuard::Path()));
}

TEST_F(BookmarkPageTest, ReleasingOneOfTwoItemsOfAFileKeepsItsRecord)
{
    WriteProfileFile(BookmarkFileGuard::Path(), kRoundTrips[3].stored);
    Open();
    Select(L"共有.txt", 0);
    Command(ID_BOOK_RELEASE_FILE);
    EXPECT_EQ(L"ブックマーク(一 二(共有.txt))", Shape());
    // The page finds the record of the item that is left.
    Select(L"共有.txt", 0);
    ASSERT_NE(nullptr, Page().FindRecord(Page().selectedItem));
    EXPECT_STREQ(L"D:\\x\\共有.txt", Page().FindRecord(Page().selectedItem)->path);
    ::SetWindowTextW(Page().basePath.hWnd, L"d:\\X\\");
    Command(ID_BOOK_BASE_PATH_ENTERED);
    wchar_t relative[100] = {};
    ::GetWindowTextW(Page().relativePath.hWnd, relative, 100);
    EXPECT_STREQ(L"共有.txt", relative);
    Close();
    EXPECT_EQ(L"[ファイルパス]\r\n絶対パス>d:\\X\\\r\n[フィルタＩＤ]\r\n0>ブックマーク\r\n1>一\r\n2>二\r\n"
              L"[ファイルＩＤ]\r\n4>D:\\x\\共有.txt\r\n[リンクフィルタ]\r\n0>1,2,\r\n[リンクテキスト]\r\n2>4,\r\n",
              ReadProfileFile(BookmarkFileGuard::Path()));
}

TEST_F(BookmarkPageTest, ReleasingTheLastItemOfAFileRemovesItsRecord)
{
    WriteProfileFile(BookmarkFileGuard::Path(), kRoundTrips[3].stored);
    Open();
    Select(L"二");
    Command(ID_BOOK_RELEASE_FILTER);
    EXPECT_EQ(L"ブックマーク(一(共有.txt))", Shape());
    // The file is still shown under the other filter: its record stays.
    EXPECT_EQ(3, Page().table->count);
    Select(L"共有.txt");
    Command(ID_BOOK_RELEASE_FILE);
    // The parent became the selection and shows no children any more.
    EXPECT_EQ(Item(L"一"), Page().selectedItem);
    EXPECT_EQ(L"ブックマーク(一)", Shape());
    EXPECT_EQ(2, Page().table->count);
    Close();
    EXPECT_EQ(
        L"[ファイルパス]\r\n絶対パス>\r\n[フィルタＩＤ]\r\n0>ブックマーク\r\n1>一\r\n[リンクフィルタ]\r\n0>1,\r\n",
        ReadProfileFile(BookmarkFileGuard::Path()));
}

TEST_F(BookmarkPageTest, NewNodesSortFiltersFirstAndTakeTheSmallestFreeIds)
{
    TempFolder folder;
    WriteFileBytes(folder.Path(L"b.txt"), "b");
    WriteFileBytes(folder.Path(L"A.txt"), "a");
    Open();
    Select(L"ブックマーク");
    for (int i = 0; i < 3; ++i) {
        Command(ID_BOOK_ADD_FILTER);
    }
    std::vector<std::wstring> chosen = {folder.Path(L"b.txt"), folder.Path(L"A.txt")};
    calls.fileDialog = [&](OPENFILENAMEW& dialog) {
        EXPECT_STREQ(L"ファイルを開く", dialog.lpstrTitle);
        EXPECT_STREQ(L"txt", dialog.lpstrDefExt);
        EXPECT_EQ(static_cast<DWORD>(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY), dialog.Flags);
        EXPECT_FALSE(::IsWindowEnabled(frame->hWnd));
        wcscpy(dialog.lpstrFile, chosen.front().c_str());
        chosen.erase(chosen.begin());
        return TRUE;
    };
    Select(L"ブックマーク");
    Command(ID_BOOK_ADD_FILE);
    Select(L"ブックマーク");
    Command(ID_BOOK_ADD_FILE);
    EXPECT_TRUE(::IsWindowEnabled(frame->hWnd));
    EXPECT_EQ(L"ブックマーク(新しいフィルタ 新しいフィルタ 新しいフィルタ A.txt b.txt)", Shape());
    // Filters 1, 2 and 3; releasing 2 frees its id for the next filter. Files count apart.
    for (int id = 1; id <= 3; ++id) {
        EXPECT_NE(nullptr, FilterItem(id)) << id;
    }
    Page().SelectItem(FilterItem(2));
    Command(ID_BOOK_RELEASE_FILTER);
    EXPECT_EQ(nullptr, FilterItem(2));
    EXPECT_EQ(2, Page().FreeFilterId());
    Select(L"ブックマーク");
    Command(ID_BOOK_ADD_FILTER);
    EXPECT_NE(nullptr, FilterItem(2));
    EXPECT_EQ(0, Page().FindRecord(Item(L"b.txt"))->id);
    EXPECT_EQ(1, Page().FindRecord(Item(L"A.txt"))->id);
    // Nothing is added under a file, and a cancelled dialog says so.
    Select(L"A.txt");
    Command(ID_BOOK_ADD_FILTER);
    EXPECT_EQ(nullptr, TreeView_GetChild(Tree(), Item(L"A.txt")));
    calls.fileDialog = nullptr;
    Select(L"ブックマーク");
    Command(ID_BOOK_ADD_FILE);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"読み込みませんでした", calls.boxes[0].text);
    EXPECT_EQ(L"情報", calls.boxes[0].caption);
}

TEST_F(BookmarkPageTest, OnlyFiltersCanBeRenamed)
{
    WriteProfileFile(BookmarkFileGuard::Path(), kExample);
    Open();
    struct Rename {
        const wchar_t* item;
        const wchar_t* to;
        LRESULT accepted;
    };
    for (const Rename& rename :
         {Rename{L"資料", L"あ資料", TRUE}, Rename{L"ブックマーク", L"根", FALSE}, Rename{L"b.txt", L"c.txt", FALSE}}) {
        const HTREEITEM item = Item(rename.item);
        ASSERT_NE(nullptr, item);
        NMTVDISPINFOW edit = {};
        edit.hdr.hwndFrom = Tree();
        edit.hdr.idFrom = CPanelBook::kTreeId;
        edit.hdr.code = TVN_ENDLABELEDITW;
        edit.item.hItem = item;
        edit.item.pszText = const_cast<wchar_t*>(rename.to);
        EXPECT_EQ(rename.accepted,
                  ::SendMessageW(Page().hWnd, WM_NOTIFY, CPanelBook::kTreeId, reinterpret_cast<LPARAM>(&edit)));
    }
    EXPECT_EQ(L"ブックマーク(あ資料(a.txt) b.txt)", Shape());
    EXPECT_STREQ(L"あ資料", Page().FindRecord(Item(L"あ資料"))->text);
    EXPECT_STREQ(L"b.txt", Page().FindRecord(Item(L"b.txt"))->text);
}

TEST_F(BookmarkPageTest, TheRelativePathFollowsTheBasePath)
{
    WriteProfileFile(BookmarkFileGuard::Path(), L"[フィルタＩＤ]\r\n0>ブックマーク\r\n[ファイルＩＤ]\r\n"
                                                L"0>c:\\work\\src\\a.txt\r\n1>D:\\other\\b.txt\r\n"
                                                L"[リンクテキスト]\r\n0>0,1,\r\n");
    Open();
    ::SetWindowTextW(Page().basePath.hWnd, L"C:\\Work\\");
    struct Case {
        const wchar_t* item;
        const wchar_t* shown;
    };
    for (const Case& c : {Case{L"a.txt", L"src\\a.txt"}, Case{L"b.txt", L"D:\\other\\b.txt"}}) {
        Select(c.item);
        wchar_t relative[100] = {};
        ::GetWindowTextW(Page().relativePath.hWnd, relative, 100);
        EXPECT_STREQ(c.shown, relative);
    }
    // Enter in the base-path box shows the path again.
    ::SendMessageW(Page().basePath.hWnd, WM_CHAR, VK_RETURN, 0);
    wchar_t relative[100] = {};
    ::GetWindowTextW(Page().relativePath.hWnd, relative, 100);
    EXPECT_STREQ(L"D:\\other\\b.txt", relative);
}

TEST_F(BookmarkPageTest, AFullTableRefusesTheNextNodeOnce)
{
    Open();
    Select(L"ブックマーク");
    for (int i = 0; i < 499; ++i) {
        ASSERT_NE(nullptr, Page().AddFilter(Page().RootItem(), L"f", true));
    }
    EXPECT_TRUE(calls.boxes.empty());
    EXPECT_EQ(nullptr, Page().AddFilter(Page().RootItem(), L"g"));
    EXPECT_EQ(nullptr, Page().AddFile(Page().RootItem(), L"h.txt", L"C:\\h.txt"));
    ASSERT_EQ(2u, calls.boxes.size());
    EXPECT_EQ(L"ブックマークにこれ以上のデータは追加出来ません", calls.boxes[0].text);
    EXPECT_EQ(BookmarkTable::kCapacity, Page().table->count);
    Close();
    const std::wstring saved = ReadProfileFile(BookmarkFileGuard::Path());
    EXPECT_NE(std::wstring::npos, saved.find(L"\r\n499>f\r\n"));
    EXPECT_NE(std::wstring::npos, saved.find(L"[リンクフィルタ]\r\n0>"));
}

class BookmarkOpenTest : public BookmarkPageTest {
protected:
    void SetUp() override
    {
        const std::wstring text = L"ブックマークから開いた\r\n二行目";
        WriteFileBytes(folder.Path(L"開く.txt"), "\xEF\xBB\xBF" + Encoded(CP_UTF8, text));
        WriteProfileFile(BookmarkFileGuard::Path(), L"[フィルタＩＤ]\r\n0>ブックマーク\r\n[ファイルＩＤ]\r\n0>" +
                                                        folder.Path(L"開く.txt") + L"\r\n[リンクテキスト]\r\n0>0,\r\n");
    }
    static std::wstring Text(const CEditWnd* editWnd)
    {
        std::wstring text;
        editWnd->doc->TextToCodeAll(text);
        return text;
    }
    static void SetText(CEditWnd* editWnd, const wchar_t* text)
    {
        CMyString source;
        source.Append(text);
        editWnd->doc->SetText(source);
        editWnd->doc->InitLineStates();
        editWnd->currentLine = editWnd->doc->lines.head;
        editWnd->panes[0]->view->firstLine = editWnd->doc->lines.head;
    }

    TempFolder folder;
};

TEST_F(BookmarkOpenTest, TheFileGoesIntoTheNewTabOfThePagesFrame)
{
    Open();
    SetText(frame->EditWnd(0), L"mine");
    // A second frame is the last frame of the application: its tab is not the target.
    CFrameWnd* second = frames.Create(0, 0, 400, 300);
    ASSERT_NE(nullptr, second);
    ASSERT_EQ(1, second->NewTab());
    SetText(second->EditWnd(0), L"theirs");
    Select(L"開く.txt");
    Command(ID_BOOK_SHOW_FILE);
    ASSERT_EQ(2, frame->TabCount());
    EXPECT_EQ(1u, frame->activeTab);
    EXPECT_EQ(L"ブックマークから開いた\r\n二行目", Text(frame->EditWnd(1)));
    EXPECT_EQ(folder.Path(L"開く.txt"), frame->EditWnd(1)->doc->path);
    EXPECT_FALSE(frame->EditWnd(1)->doc->undoList.IsModified());
    EXPECT_EQ(L"mine", Text(frame->EditWnd(0)));
    EXPECT_EQ(L"theirs", Text(second->EditWnd(0)));
    EXPECT_EQ(1, second->TabCount());
    EXPECT_STREQ(folder.Path(L"開く.txt").c_str(), GetApp().env.fileHistory[0]);
    EXPECT_TRUE(::IsWindowVisible(frame->EditWnd(1)->hWnd));
    EXPECT_TRUE(calls.boxes.empty());

    // A second open brings the tab forward and opens nothing new.
    frame->tabStrip.SetCurSelNotify(0);
    Select(L"開く.txt");
    Command(ID_BOOK_SHOW_FILE);
    EXPECT_EQ(2, frame->TabCount());
    EXPECT_EQ(1u, frame->activeTab);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"警告：指定されたファイルは現在開かれています", calls.boxes[0].text);
}

TEST_F(BookmarkOpenTest, WithoutTabModeTheFileOpensInANewFrame)
{
    Open();
    GetApp().fmt.tabMode = 0;
    const size_t framesBefore = GetApp().frames.size();
    Select(L"開く.txt");
    Command(ID_BOOK_SHOW_FILE);
    ASSERT_EQ(framesBefore + 1, GetApp().frames.size());
    CFrameWnd* opened = GetApp().frames.back();
    EXPECT_EQ(L"ブックマークから開いた\r\n二行目", Text(opened->EditWnd(0)));
    EXPECT_TRUE(::IsWindowVisible(opened->hWnd));
    EXPECT_EQ(1, frame->TabCount());
    // The frame was made outside the test's own list: it goes here.
    GetApp().frames.pop_back();
    ::DestroyWindow(opened->hWnd);
    delete opened;
    DiscardQuitMessage();
}

}  // namespace
