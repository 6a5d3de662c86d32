#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CGlobal.h"
#include "core/CMyString.h"
#include "print/CDlgFold.h"
#include "print/CDlgMyPrint.h"
#include "print/CDlgPrintProp.h"
#include "resources/resource.h"
#include "shell/CApp.h"
#include "tests/support/DialogScript.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/UserActions.h"

namespace {

void Click(HWND dialog, int id)
{
    ::SendMessageW(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

std::wstring Text(HWND dialog, int id)
{
    wchar_t text[300] = {};
    ::GetDlgItemTextW(dialog, id, text, 300);
    return text;
}

bool Enabled(HWND dialog, int id)
{
    return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE;
}

CPrinterEntry Printer(const wchar_t* name, DWORD status)
{
    CPrinterEntry entry;
    std::wcscpy(entry.printerName, name);
    std::wcscpy(entry.driverName, L"テストドライバ");
    std::wcscpy(entry.portName, L"LPT9:");
    std::wcscpy(entry.location, L"二階");
    std::wcscpy(entry.comment, L"棚の上");
    entry.status = status;
    return entry;
}

// The print dialog over two printers that this machine does not have.
class FakePrintersDialog : public CDlgMyPrint {
public:
    using CDlgMyPrint::CDlgMyPrint;
    int FillPrinters() override
    {
        AddPrinter(Printer(L"テストプリンタ", 0x480));
        AddPrinter(Printer(L"予備プリンタ", 0));
        return 1;
    }
};

class PrintDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        settings.renderer = 1;
        doc = std::make_unique<CEditDoc>(settings, nullptr);
        CMyString text;
        text.Append(L"a\r\nb\r\nc");
        doc->SetText(text);
        doc->InitLineStates();
        CEnvSettings& env = GetApp().env;
        savedRestoreFormat_ = env.restorePrintFormat;
        savedRestoreProperties_ = env.restorePrinterProperties;
        env.restorePrintFormat = 0;
    }
    void TearDown() override
    {
        GetApp().env.restorePrintFormat = savedRestoreFormat_;
        GetApp().env.restorePrinterProperties = savedRestoreProperties_;
    }

    RecordingSystemCalls calls;
    CFmtSettings settings;
    std::unique_ptr<CEditDoc> doc;

private:
    int savedRestoreFormat_ = 0;
    int savedRestoreProperties_ = 0;
};

TEST(PrinterStatus, OnlyAnExactValueHasAText)
{
    EXPECT_STREQ(L"準備完了", CDlgMyPrint::StatusText(0));
    EXPECT_STREQ(L"オフライン", CDlgMyPrint::StatusText(0x80));
    EXPECT_STREQ(L"The printer is warming up.", CDlgMyPrint::StatusText(0x10000));
    EXPECT_EQ(nullptr, CDlgMyPrint::StatusText(0x480));
}

TEST_F(PrintDialogTest, WithoutPrintersTheDialogSaysSoAndEnds)
{
    // This machine has no printer configured.
    CDialogScript script(L"印刷", [](HWND d) { Press(d, IDCANCEL); });
    CDlgMyPrint dialog(GetApp(), nullptr);
    dialog.document = doc.get();
    EXPECT_EQ(-1, dialog.Run());
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"情報：使用可能なプリンタがありません", calls.boxes[0].text);
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
}

TEST_F(PrintDialogTest, OpensOnTheFirstPrinterWithItsDetailsAndTheWholeText)
{
    FakePrintersDialog dialog(GetApp(), nullptr);
    dialog.document = doc.get();
    doc->foldInfo.Init(3);
    doc->foldInfo.entries[1].foldState = 1;
    std::vector<std::wstring> shown;
    bool selectionEnabled = true;
    bool allChecked = false;
    bool collateEnabled = true;
    CDialogScript script(L"印刷", [&](HWND d) {
        for (int id : {IDC_PRINT_STATE, IDC_PRINT_TYPE, IDC_PRINT_PLACE, IDC_PRINT_COMMENT, IDC_PRINT_COPIES}) {
            shown.push_back(Text(d, id));
        }
        selectionEnabled = Enabled(d, IDC_PRINT_SELECTION);
        allChecked = ::IsDlgButtonChecked(d, IDC_PRINT_ALL) == BST_CHECKED;
        collateEnabled = Enabled(d, IDC_PRINT_COLLATE);
        // The second printer is ready.
        ::SendDlgItemMessageW(d, IDC_PRINT_PRINTERS, CB_SETCURSEL, 1, 0);
        Press(d, IDC_PRINT_PRINTERS);
        shown.push_back(Text(d, IDC_PRINT_STATE));
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(-1, dialog.Run());
    ASSERT_TRUE(script.stepped);
    // Offline and printing at once is no row of the table: the state stays empty.
    EXPECT_EQ((std::vector<std::wstring>{L"", L"テストドライバ", L"LPT9:", L"棚の上", L"1", L"準備完了"}), shown);
    EXPECT_FALSE(selectionEnabled);
    EXPECT_TRUE(allChecked);
    EXPECT_FALSE(collateEnabled);
    EXPECT_EQ(0u, doc->foldInfo.entries[1].foldState);
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(PrintDialogTest, ASelectionOpensOnSelectedPart)
{
    doc->selection.selecting = 1;
    FakePrintersDialog dialog(GetApp(), nullptr);
    dialog.document = doc.get();
    bool selectionChecked = false;
    CDialogScript script(L"印刷", [&](HWND d) {
        selectionChecked = ::IsDlgButtonChecked(d, IDC_PRINT_SELECTION) == BST_CHECKED;
        Press(d, IDCANCEL);
    });
    dialog.Run();
    EXPECT_TRUE(selectionChecked);
}

TEST_F(PrintDialogTest, PageNumbersOutsideTheRangeBecomeItsEnds)
{
    FakePrintersDialog dialog(GetApp(), nullptr);
    dialog.document = doc.get();
    std::vector<std::pair<int, int>> ranges;
    CDialogScript script(L"印刷", [&](HWND d) {
        Click(d, IDC_PRINT_PAGES);
        ::SetDlgItemTextW(d, IDC_PRINT_FROM, L"0");
        ::SetDlgItemTextW(d, IDC_PRINT_TO, L"");
        ranges.emplace_back(dialog.firstPage, dialog.lastPage);
        ::SetDlgItemTextW(d, IDC_PRINT_FROM, L"1000");
        ::SetDlgItemTextW(d, IDC_PRINT_TO, L"7");
        ranges.emplace_back(dialog.firstPage, dialog.lastPage);
        ::SetDlgItemTextW(d, IDC_PRINT_FROM, L"9");
        ranges.emplace_back(dialog.firstPage, dialog.lastPage);
        Press(d, IDOK);
        Click(d, IDC_PRINT_ALL);
        ranges.emplace_back(dialog.firstPage, dialog.lastPage);
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(-1, dialog.Run());
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 999}, {1, 7}, {9, 7}, {1, 999}}), ranges);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"エラー：ページ範囲が不正です", calls.boxes[0].text);
}

TEST_F(PrintDialogTest, CopiesEnableCollationWhosePictureFollowsIt)
{
    FakePrintersDialog dialog(GetApp(), nullptr);
    dialog.document = doc.get();
    bool enabledAtThree = false;
    bool enabledAtOne = true;
    HANDLE plain = nullptr;
    HANDLE collated = nullptr;
    CDialogScript script(L"印刷", [&](HWND d) {
        ::SetDlgItemTextW(d, IDC_PRINT_COPIES, L"3");
        enabledAtThree = Enabled(d, IDC_PRINT_COLLATE);
        plain = reinterpret_cast<HANDLE>(::SendDlgItemMessageW(d, IDC_PRINT_PICTURE, STM_GETIMAGE, IMAGE_BITMAP, 0));
        Click(d, IDC_PRINT_COLLATE);
        collated = reinterpret_cast<HANDLE>(::SendDlgItemMessageW(d, IDC_PRINT_PICTURE, STM_GETIMAGE, IMAGE_BITMAP, 0));
        ::SetDlgItemTextW(d, IDC_PRINT_COPIES, L"1");
        enabledAtOne = Enabled(d, IDC_PRINT_COLLATE);
        ::SetDlgItemTextW(d, IDC_PRINT_COPIES, L"3");
        Press(d, IDCANCEL);
    });
    dialog.Run();
    EXPECT_TRUE(enabledAtThree);
    EXPECT_FALSE(enabledAtOne);
    EXPECT_NE(nullptr, plain);
    EXPECT_NE(nullptr, collated);
    EXPECT_NE(plain, collated);
    EXPECT_EQ(3, dialog.copies);
    EXPECT_EQ(1, dialog.collate);
}

TEST_F(PrintDialogTest, PrintingOnAPrinterThatCannotBeOpenedEndsWithOneAndTheTextLaidOutAsBefore)
{
    FakePrintersDialog dialog(GetApp(), nullptr);
    dialog.document = doc.get();
    const int rows = doc->rowsTotal;
    CDialogScript script(L"印刷", [&](HWND d) { Press(d, IDOK); });
    EXPECT_EQ(1, dialog.Run());
    // No context for the printer: the job's fallbacks, then a print that does not start.
    ASSERT_GE(calls.boxes.size(), 2u);
    EXPECT_EQ(L"エラー：ゼロ除算です=m_dExpandPaper", calls.boxes[0].text);
    EXPECT_EQ(L"エラー：SetMapModeで失敗しました", calls.boxes[1].text);
    EXPECT_EQ(rows, doc->rowsTotal);
}

// ---- Print properties

// Starts the test without "印刷設定.ini" in the program folder, so that it sees the defaults
// whatever an earlier run left there, and puts the file back as it was afterwards.
class PrintSettingsFileGuard {
public:
    PrintSettingsFileGuard()
    {
        wchar_t folder[MAX_PATH] = {};
        CSingleton<CGlobal>::GetInstance().GetModuleDir(folder);
        path_ = std::wstring(folder) + L"印刷設定.ini";
        existed_ = ReadAll(path_, bytes_);
        ::DeleteFileW(path_.c_str());
    }
    ~PrintSettingsFileGuard()
    {
        if (existed_) {
            const HANDLE file = ::CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            if (file != INVALID_HANDLE_VALUE) {
                DWORD written = 0;
                ::WriteFile(file, bytes_.data(), static_cast<DWORD>(bytes_.size()), &written, nullptr);
                ::CloseHandle(file);
            }
        } else {
            ::DeleteFileW(path_.c_str());
        }
    }
    PrintSettingsFileGuard(const PrintSettingsFileGuard&) = delete;
    PrintSettingsFileGuard& operator=(const PrintSettingsFileGuard&) = delete;

    const std::wstring& Path() const { return path_; }
    std::string Bytes() const
    {
        std::string bytes;
        ReadAll(path_, bytes);
        return bytes;
    }

private:
    static bool ReadAll(const std::wstring& path, std::string& bytes)
    {
        const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                          nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            return false;
        }
        char buffer[4096];
        DWORD read = 0;
        bytes.clear();
        while (::ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) {
            bytes.append(buffer, read);
        }
        ::CloseHandle(file);
        return true;
    }

    std::wstring path_;
    std::string bytes_;
    bool existed_ = false;
};

TEST_F(PrintDialogTest, PrintPropertiesOkWritesTheThreeSettings)
{
    PrintSettingsFileGuard guard;
    ::WritePrivateProfileStringW(L"印刷設定", L"ヘッダ", L"%f", guard.Path().c_str());
    CDlgPrintProp properties(GetApp(), nullptr);
    std::wstring shownTemplate;
    CDialogScript script(L"印刷プロパティ", [&](HWND d) {
        shownTemplate = Text(d, IDC_PRINT_PROP_HEADER);
        ::SendDlgItemMessageW(d, IDC_PRINT_PROP_NUMBERS, CB_SETCURSEL, 1, 0);
        Press(d, IDC_PRINT_PROP_NUMBERS);
        Click(d, IDC_PRINT_PROP_HEADER_ON);
        ::SetDlgItemTextW(d, IDC_PRINT_PROP_HEADER, L"%p / %P");
        Press(d, IDOK);
    });
    EXPECT_EQ(1, properties.Run());
    EXPECT_EQ(L"%f", shownTemplate);
    wchar_t value[64] = {};
    ::GetPrivateProfileStringW(L"印刷設定", L"行番号印刷", L"", value, 64, guard.Path().c_str());
    EXPECT_STREQ(L"1", value);
    ::GetPrivateProfileStringW(L"印刷設定", L"ヘッダ印刷する", L"", value, 64, guard.Path().c_str());
    EXPECT_STREQ(L"0", value);
    ::GetPrivateProfileStringW(L"印刷設定", L"ヘッダ", L"", value, 64, guard.Path().c_str());
    EXPECT_STREQ(L"%p / %P", value);
}

TEST_F(PrintDialogTest, PrintPropertiesCancelLeavesTheFileAlone)
{
    PrintSettingsFileGuard guard;
    ::WritePrivateProfileStringW(L"印刷設定", L"ヘッダ", L"%f", guard.Path().c_str());
    const std::string before = guard.Bytes();
    CDlgPrintProp properties(GetApp(), nullptr);
    CDialogScript script(L"印刷プロパティ", [&](HWND d) {
        ::SetDlgItemTextW(d, IDC_PRINT_PROP_HEADER, L"changed");
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(-1, properties.Run());
    EXPECT_EQ(before, guard.Bytes());
}

TEST_F(PrintDialogTest, FoldingIsRefusedForASelectionAndWithoutHeadings)
{
    PrintSettingsFileGuard guard;
    CDlgPrintProp properties(GetApp(), nullptr);
    properties.foldInfo = &doc->foldInfo;
    CDialogScript script(L"印刷プロパティ", [&](HWND d) {
        properties.selection = 1;
        Press(d, IDC_PRINT_PROP_FOLD);
        properties.selection = 0;
        Press(d, IDC_PRINT_PROP_FOLD);
        Press(d, IDCANCEL);
    });
    properties.Run();
    ASSERT_EQ(2u, calls.boxes.size());
    EXPECT_EQ(L"情報：ページ範囲で「選択した部分」がチェックされている時は\n折りたたみ出来ません", calls.boxes[0].text);
    EXPECT_EQ(L"情報：アウトライン項目がありません", calls.boxes[1].text);
}

// ---- Folding

TEST_F(PrintDialogTest, TheFoldDialogFoldsTheCheckedHeadings)
{
    CMyString text;
    doc = std::make_unique<CEditDoc>(settings, nullptr);
    text.Append(L"# a\r\n1\r\n2\r\n# b\r\n3\r\nend");
    doc->SetText(text);
    doc->foldInfo.Init(6);
    doc->foldInfo.entries[0].heading = 1;
    doc->foldInfo.entries[3].heading = 1;
    CDlgFold fold(nullptr);
    fold.foldInfo = &doc->foldInfo;
    fold.headings = {L"# a", L"# b"};
    int items = 0;
    CDialogScript script(L"折りたたみ印刷", [&](HWND d) {
        const HWND tree = ::GetDlgItem(d, IDC_FOLD_TREE);
        items = static_cast<int>(::SendMessageW(tree, TVM_GETCOUNT, 0, 0));
        const LRESULT first = ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
        const LRESULT second = ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, first);
        // A click on the second item's text checks it.
        ::SendMessageW(d, WM_APP + 1, static_cast<WPARAM>(second), 0);
        Press(d, IDOK);
    });
    EXPECT_EQ(1, fold.Run());
    EXPECT_EQ(2, items);
    std::vector<unsigned> states;
    for (const CFoldEntry& entry : doc->foldInfo.entries) {
        states.push_back(entry.foldState);
    }
    EXPECT_EQ((std::vector<unsigned>{0, 0, 0, 2, 3, 0}), states);
}

TEST_F(PrintDialogTest, TheFoldDialogWithoutHeadingsEndsAtOnce)
{
    CDialogScript script(L"折りたたみ印刷", [](HWND d) { Press(d, IDCANCEL); });
    CDlgFold fold(nullptr);
    fold.foldInfo = &doc->foldInfo;
    EXPECT_EQ(-1, fold.Run());
}

}  // namespace
