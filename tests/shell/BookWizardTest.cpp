#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "core/CommandIds.h"
#include "resources/resource.h"
#include "search/CBookWizard.h"
#include "search/CPanel.h"
#include "search/CPanelBook.h"
#include "shell/CApp.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/shell/BookmarkFiles.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"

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

std::wstring TreeShape(HWND tree, HTREEITEM first)
{
    std::wstring shape;
    for (HTREEITEM item = first; item; item = TreeView_GetNextSibling(tree, item)) {
        shape += (shape.empty() ? L"" : L" ") + ItemText(tree, item);
        if (const HTREEITEM child = TreeView_GetChild(tree, item)) {
            shape += L"(" + TreeShape(tree, child) + L")";
        }
    }
    return shape;
}

bool OnScreen(HWND window)
{
    RECT place = {};
    ::GetWindowRect(window, &place);
    RECT screen = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    RECT overlap = {};
    return ::IsWindowVisible(window) && ::IntersectRect(&overlap, &place, &screen);
}

std::wstring Text(HWND window)
{
    wchar_t text[400] = {};
    ::GetWindowTextW(window, text, 400);
    return text;
}

void Click(HWND dialog, int id)
{
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// The wizard run from the bookmark page of the first frame; the steps act on its dialog.
class BookWizardTest : public testing::Test {
protected:
    BookWizardTest() : savedTabMode_(GetApp().fmt.tabMode) {}
    ~BookWizardTest() override { GetApp().fmt.tabMode = savedTabMode_; }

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

    CPanelBook& Page() { return *frame->panel->bookmark; }
    std::wstring Shape() { return TreeShape(Page().tree.hWnd, TreeView_GetRoot(Page().tree.hWnd)); }

    // Runs the wizard: each action gets the dialog; the last one ends it (or the run ends by
    // itself after an extraction).
    void Run(const std::vector<std::function<void(HWND)>>& actions)
    {
        HWND dialog = nullptr;
        std::vector<std::function<bool()>> steps = {[&] {
            dialog = FindThreadWindow(L"#32770");
            if (dialog) {
                visible = OnScreen(dialog);
                caption = Text(dialog);
                framesDisabled = !::IsWindowEnabled(frame->hWnd);
            }
            return dialog != nullptr;
        }};
        for (const auto& action : actions) {
            steps.push_back([&dialog, action] {
                action(dialog);
                return true;
            });
        }
        CModalDriver driver(steps);
        ::SendMessageW(Page().hWnd, WM_COMMAND, ID_BOOK_WIZARD, 0);
        EXPECT_TRUE(driver.Done());
        EXPECT_FALSE(driver.bailedOut);
        TakeQuitMessage();
        EXPECT_TRUE(::IsWindowEnabled(frame->hWnd));
    }

    static std::function<void(HWND)> Type(int id, std::wstring text)
    {
        return [id, text](HWND dialog) { ::SetDlgItemTextW(dialog, id, text.c_str()); };
    }
    static std::function<void(HWND)> Press(int id)
    {
        return [id](HWND dialog) { Click(dialog, id); };
    }
    static std::function<void(HWND)> AddExtension(std::wstring text)
    {
        return [text](HWND dialog) {
            ::SetDlgItemTextW(dialog, IDC_WIZARD_EXTENSION, text.c_str());
            Click(dialog, IDC_WIZARD_ADD);
        };
    }

    std::vector<std::wstring> BoxTexts() const
    {
        std::vector<std::wstring> texts;
        for (const RecordedBox& box : calls.boxes) {
            texts.push_back(box.text);
        }
        return texts;
    }

    RecordingSystemCalls calls;
    BookmarkFileGuard file;
    ScopedFrames frames;
    TempFolder folder;
    CFrameWnd* frame = nullptr;
    bool visible = false;
    bool framesDisabled = false;
    std::wstring caption;

private:
    int savedTabMode_;
};

const wchar_t kOldSet[] = L"[ファイルパス]\r\n絶対パス>\r\n[フィルタＩＤ]\r\n0>ブックマーク\r\n1>古い\r\n"
                          L"[リンクフィルタ]\r\n0>1,\r\n";

TEST_F(BookWizardTest, ExtractsTheFoldersAndTheFilesOfTheChosenExtensions)
{
    for (const wchar_t* name : {L"sub", L"sub\\deeper", L"UP", L"empty"}) {
        ASSERT_TRUE(::CreateDirectoryW(folder.Path(name).c_str(), nullptr));
    }
    for (const wchar_t* name : {L"readme.txt", L"a.tar.txt", L"noext", L"sub\\b.txt", L"sub\\deeper\\c.txt",
                                L"UP\\README.TXT", L"sub\\x.cpp"}) {
        WriteFileBytes(folder.Path(name), "x");
    }
    Open();
    bool nameEnabled = true;
    bool numberEnabled = true;
    std::wstring proposedFolder;
    // The folder typed without its final separator.
    const std::wstring typed = folder.Dir().substr(0, folder.Dir().size() - 1);
    Run({[&](HWND dialog) {
             nameEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_WIZARD_NAME));
             numberEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_WIZARD_NUMBER));
             proposedFolder = Text(::GetDlgItem(dialog, IDC_WIZARD_FOLDER));
         },
         AddExtension(L"cpp"), AddExtension(L"txt"), Type(IDC_WIZARD_FOLDER, typed), Press(IDOK)});
    EXPECT_TRUE(visible);
    EXPECT_TRUE(framesDisabled);
    EXPECT_EQ(L"ブックマークウィザード", caption);
    // Without a current bookmark file there is nothing to keep.
    EXPECT_FALSE(nameEnabled);
    EXPECT_FALSE(numberEnabled);
    wchar_t current[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, current);
    EXPECT_EQ(std::wstring(current) + L"\\", proposedFolder);

    EXPECT_EQ(L"ブックマーク(UP empty sub(deeper(c.txt) b.txt x.cpp) readme.txt)", Shape());
    EXPECT_EQ((std::vector<std::wstring>{L"9個のファイルとフォルダを抽出しました"}), BoxTexts());
    EXPECT_EQ(typed, Text(Page().basePath.hWnd));
    // The new tree is in the file at once.
    const std::wstring saved = ReadProfileFile(BookmarkFileGuard::Path());
    EXPECT_EQ(0u, saved.find(L"[ファイルパス]\r\n絶対パス>" + typed + L"\r\n[フィルタＩＤ]\r\n0>ブックマーク\r\n"));
    EXPECT_NE(std::wstring::npos, saved.find(folder.Path(L"sub\\deeper\\c.txt")));
}

TEST_F(BookWizardTest, AnEmptyFolderGivesTheRootAlone)
{
    Open();
    Run({Type(IDC_WIZARD_FOLDER, folder.Dir()), Press(IDOK)});
    EXPECT_EQ(L"ブックマーク", Shape());
    EXPECT_EQ((std::vector<std::wstring>{L"1個のファイルとフォルダを抽出しました"}), BoxTexts());
}

TEST_F(BookWizardTest, AFolderOfSixHundredFilesStopsAtAFullTable)
{
    for (int i = 0; i < 600; ++i) {
        WriteFileBytes(folder.Path(L"f" + std::to_wstring(i) + L".txt"), "x");
    }
    Open();
    Run({Type(IDC_WIZARD_FOLDER, folder.Dir()), Press(IDOK)});
    EXPECT_EQ((std::vector<std::wstring>{L"ブックマークにこれ以上のデータは追加出来ません",
                                         L"500個のファイルとフォルダを抽出しました"}),
              BoxTexts());
    EXPECT_EQ(500, Page().table->count);
    // What was added is saved; the root and 499 files.
    const std::wstring saved = ReadProfileFile(BookmarkFileGuard::Path());
    EXPECT_NE(std::wstring::npos, saved.find(L"\r\n498>"));
    EXPECT_EQ(std::wstring::npos, saved.find(L"\r\n499>"));
}

TEST_F(BookWizardTest, TheOldSetIsKeptUnderTheNextFreeNumber)
{
    WriteProfileFile(BookmarkFileGuard::Path(), kOldSet);
    for (int number : {0, 1}) {
        WriteProfileFile(BookmarkFileGuard::Beside(L"ブックマーク(" + std::to_wstring(number) + L").ini"), L"x");
    }
    WriteFileBytes(folder.Path(L"new.txt"), "n");
    Open();
    EXPECT_EQ(L"ブックマーク(古い)", Shape());
    std::wstring proposed;
    Run({Press(IDC_WIZARD_NUMBER), [&](HWND dialog) { proposed = Text(::GetDlgItem(dialog, IDC_WIZARD_NAME)); },
         Type(IDC_WIZARD_FOLDER, folder.Dir()), Press(IDOK)});
    EXPECT_EQ(L".\\ブックマーク(2).ini", proposed);
    EXPECT_EQ((std::vector<std::wstring>{L"既にブックマークが存在します。\n名前を変更して保存することをお奨めします。",
                                         L"2個のファイルとフォルダを抽出しました"}),
              BoxTexts());
    EXPECT_EQ(kOldSet, ReadProfileFile(BookmarkFileGuard::Beside(L"ブックマーク(2).ini")));
    EXPECT_EQ(L"ブックマーク(new.txt)", Shape());
    EXPECT_NE(std::wstring::npos, ReadProfileFile(BookmarkFileGuard::Path()).find(L"new.txt"));
}

TEST_F(BookWizardTest, AFailedCopyKeepsTheOldSet)
{
    WriteProfileFile(BookmarkFileGuard::Path(), kOldSet);
    Open();
    Run({Type(IDC_WIZARD_NAME, folder.Path(L"no such folder\\old.ini")), Type(IDC_WIZARD_FOLDER, folder.Dir()),
         Press(IDOK), Press(IDCANCEL)});
    EXPECT_EQ((std::vector<std::wstring>{L"既にブックマークが存在します。\n名前を変更して保存することをお奨めします。",
                                         L"エラー：現在のブックマークを保存できませんでした"}),
              BoxTexts());
    EXPECT_EQ(kOldSet, ReadProfileFile(BookmarkFileGuard::Path()));
    EXPECT_EQ(L"ブックマーク(古い)", Shape());
}

TEST_F(BookWizardTest, TheCurrentFileAndAFolderAreRefusedAsTheTarget)
{
    WriteProfileFile(BookmarkFileGuard::Path(), kOldSet);
    Open();
    Run({Type(IDC_WIZARD_FOLDER, folder.Dir()), Type(IDC_WIZARD_NAME, L".\\ブックマーク.ini"), Press(IDOK),
         Type(IDC_WIZARD_NAME, BookmarkFileGuard::Path()), Press(IDOK), Type(IDC_WIZARD_NAME, folder.Dir()),
         Press(IDOK), Press(IDCANCEL)});
    const std::wstring refused = L"エラー：その名前では現在のブックマークを保存できません";
    EXPECT_EQ((std::vector<std::wstring>{L"既にブックマークが存在します。\n名前を変更して保存することをお奨めします。",
                                         refused, refused, refused}),
              BoxTexts());
    EXPECT_EQ(kOldSet, ReadProfileFile(BookmarkFileGuard::Path()));
    EXPECT_EQ(L"ブックマーク(古い)", Shape());
}

TEST_F(BookWizardTest, AnEmptyNameKeepsNothingOfTheOldSet)
{
    WriteProfileFile(BookmarkFileGuard::Path(), kOldSet);
    Open();
    Run({Type(IDC_WIZARD_FOLDER, folder.Dir()), Press(IDOK)});
    EXPECT_EQ(L"<missing>", ReadProfileFile(BookmarkFileGuard::Beside(L"ブックマーク(0).ini")));
    EXPECT_EQ(std::wstring::npos, ReadProfileFile(BookmarkFileGuard::Path()).find(L"古い"));
    EXPECT_EQ(L"ブックマーク", Shape());
}

TEST_F(BookWizardTest, AWrongFolderKeepsTheDialogOpen)
{
    Open();
    Run({Type(IDC_WIZARD_FOLDER, L""), Press(IDOK), Type(IDC_WIZARD_FOLDER, folder.Path(L"missing\\")), Press(IDOK),
         Press(IDCANCEL)});
    EXPECT_EQ((std::vector<std::wstring>{L"抽出するフォルダを指定してください", L"抽出するフォルダが不正です"}),
              BoxTexts());
    EXPECT_EQ(L"<missing>", ReadProfileFile(BookmarkFileGuard::Path()));
}

TEST_F(BookWizardTest, TheExtensionListTakesEachTextOnceAsWritten)
{
    Open();
    std::vector<std::wstring> listed;
    std::wstring shownAfterDelete;
    auto list = [&](HWND dialog) {
        listed.clear();
        const HWND combo = ::GetDlgItem(dialog, IDC_WIZARD_EXTENSIONS);
        for (int i = 0; i < static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0)); ++i) {
            wchar_t text[100] = {};
            ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            listed.emplace_back(text);
        }
    };
    std::vector<std::wstring> afterAdding;
    std::wstring extensionBox = L"?";
    Run({AddExtension(L"txt"), AddExtension(L"txt"), AddExtension(L"TXT"), AddExtension(L""), AddExtension(L"c"),
         [&](HWND dialog) {
             list(dialog);
             afterAdding = listed;
             extensionBox = Text(::GetDlgItem(dialog, IDC_WIZARD_EXTENSION));
             ::SendMessageW(::GetDlgItem(dialog, IDC_WIZARD_EXTENSIONS), CB_SETCURSEL, 1, 0);
         },
         Press(IDC_WIZARD_DELETE),
         [&](HWND dialog) {
             list(dialog);
             shownAfterDelete = Text(::GetDlgItem(dialog, IDC_WIZARD_EXTENSIONS));
         },
         Press(IDCANCEL)});
    // The list keeps itself sorted; "TXT" and "txt" are two extensions.
    ASSERT_EQ(3u, afterAdding.size());
    EXPECT_EQ(L"", extensionBox);
    EXPECT_EQ(2u, listed.size());
    EXPECT_EQ(afterAdding[0], shownAfterDelete);
}

TEST_F(BookWizardTest, TheFolderButtonTakesTheChosenFolder)
{
    Open();
    std::wstring shown;
    std::wstring title;
    calls.browseFolder = [&](BROWSEINFOW& browse, wchar_t* path) {
        title = browse.lpszTitle;
        wcsncpy(path, folder.Dir().c_str(), MAX_PATH - 1);
        return TRUE;
    };
    Run({Press(IDC_WIZARD_BROWSE), [&](HWND dialog) { shown = Text(::GetDlgItem(dialog, IDC_WIZARD_FOLDER)); },
         Press(IDCANCEL)});
    EXPECT_EQ(1, calls.folderBrowsers);
    EXPECT_EQ(L"フォルダを指定してください", title);
    EXPECT_EQ(folder.Dir(), shown);
    EXPECT_EQ(L"ブックマーク", Shape());
}

struct ExtensionCase {
    const char* name;
    std::vector<std::wstring> extensions;
    const wchar_t* file;
    bool taken;
};

class WizardExtensionTest : public testing::TestWithParam<ExtensionCase> {};

TEST_P(WizardExtensionTest, TakesOnlyTheListedExtensions)
{
    const ExtensionCase& c = GetParam();
    CBookWizard wizard;
    for (const std::wstring& extension : c.extensions) {
        wizard.AddExtension(extension.c_str());
    }
    EXPECT_EQ(c.taken, wizard.TakesFile(c.file));
}

const ExtensionCase kExtensionCases[] = {
    {"ListedExtension", {L"txt"}, L"readme.txt", true},
    {"CaseCounts", {L"txt"}, L"README.TXT", false},
    {"TheTextAfterTheFirstDot", {L"txt"}, L"a.tar.txt", false},
    {"AllOfTheTextAfterTheFirstDot", {L"tar.txt"}, L"a.tar.txt", true},
    {"ANameWithoutADotHasNone", {L"txt"}, L"Makefile", false},
    {"AnEmptyListTakesEveryFile", {}, L"Makefile", true},
    {"AnyOfSeveral", {L"c", L"h"}, L"x.h", true},
};

INSTANTIATE_TEST_SUITE_P(Table, WizardExtensionTest, testing::ValuesIn(kExtensionCases),
                         [](const testing::TestParamInfo<ExtensionCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
