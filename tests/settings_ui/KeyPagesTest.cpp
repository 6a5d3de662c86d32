#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/CAccelTable.h"
#include "core/CIniAccel.h"
#include "core/CIniSign.h"
#include "resources/resource.h"
#include "settings_ui/CDlgFmt17.h"
#include "settings_ui/CDlgFmt5.h"
#include "settings_ui/CDlgFmt8.h"
#include "tests/settings_ui/FormatPageRunner.h"
#include "tests/support/RecordingSystemCalls.h"

namespace {

using namespace fmtpage;

constexpr int kKeyRowS = 28;   // "S" in the key list
constexpr int kKeyRowQ = 26;   // "Q"
constexpr int kKeyRowF9 = 44;  // "VK_F9"
constexpr int kFileFamily = 0;
constexpr int kEditFamily = 1;
constexpr int kSaveItem = 6;  // "上書き保存(&S)", command 10107

// The bindings of "書式設定.ini" and the entries of "署名.ini" as a test changes them; the
// files come back after. The file starts with the default bindings.
class KeyPagesTest : public testing::Test {
protected:
    void SetUp() override
    {
        CAccelTable defaults;
        defaults.AddDefaults();
        CIniAccel().Write(defaults);
    }

    static CAccelTable FileBindings()
    {
        CAccelTable table;
        CIniAccel().Read(table);
        return table;
    }

    static int FindBinding(const CAccelTable& table, WORD key, BYTE flags)
    {
        for (int i = 0; i < table.count; ++i) {
            if (table.entries[i].key == key && table.entries[i].fVirt == flags) {
                return i;
            }
        }
        return -1;
    }

    static void ChooseKey(HWND page, int row, bool shift, bool ctrl, bool alt)
    {
        SetCheck(page, IDC_KEY_SHIFT, shift);
        SetCheck(page, IDC_KEY_CTRL, ctrl);
        SetCheck(page, IDC_KEY_ALT, alt);
        ChooseListRow(page, IDC_KEY_LIST, row);
    }

    ScopedSettingsFile formatFile{CIniAccel().GetPath()};
    ScopedSettingsFile signFile{CIniSign().GetPath()};
    RecordingSystemCalls calls;
    FormatPageRunner runner;
};

TEST_F(KeyPagesTest, KeyPageStartsOnTheFirstFamilyWithNoKeyChosen)
{
    CDlgFmt5 page(::GetModuleHandleW(nullptr));
    int family = -2;
    int item = -2;
    int key = -2;
    int keys = 0;
    std::wstring firstItem, caption = L"<unset>", keyText = L"<unset>", lastKey;
    ASSERT_TRUE(runner.Run(
        page, nullptr,
        [&](HWND window) {
            family = ComboSelection(window, IDC_KEY_FAMILY);
            item = ListSelection(window, IDC_KEY_ITEM);
            key = ListSelection(window, IDC_KEY_LIST);
            keys = ListCount(window, IDC_KEY_LIST);
            lastKey = ListRowText(window, IDC_KEY_LIST, keys - 1);
            firstItem = ListRowText(window, IDC_KEY_ITEM, 0);
            caption = ItemTextOf(window, IDC_KEY_ITEM_CAPTION);
            keyText = ItemTextOf(window, IDC_KEY_TEXT);
        },
        IDCANCEL));
    EXPECT_EQ(0, family);
    EXPECT_EQ(0, item);
    EXPECT_EQ(-1, key);
    EXPECT_EQ(62, keys);
    EXPECT_EQ(L"]", lastKey);
    EXPECT_EQ(L"新規(&N)", firstItem);
    EXPECT_EQ(L"", caption);
    EXPECT_EQ(L"", keyText);
    EXPECT_EQ(CAccelTable::kDefaultCount, CDlgFmt5::Table().count);
}

TEST_F(KeyPagesTest, ChoosingCtrlSShowsTheSaveCommand)
{
    CDlgFmt5 page(::GetModuleHandleW(nullptr));
    int family = -2;
    int item = -2;
    std::wstring caption, keyText;
    ASSERT_TRUE(runner.Run(
        page, nullptr,
        [&](HWND window) {
            // Start elsewhere, so the page must switch the family itself.
            ChooseComboRow(window, IDC_KEY_FAMILY, 3);
            ChooseKey(window, kKeyRowS, false, true, false);
            family = ComboSelection(window, IDC_KEY_FAMILY);
            item = ListSelection(window, IDC_KEY_ITEM);
            caption = ItemTextOf(window, IDC_KEY_ITEM_CAPTION);
            keyText = ItemTextOf(window, IDC_KEY_TEXT);
        },
        IDCANCEL));
    EXPECT_EQ(kFileFamily, family);
    EXPECT_EQ(kSaveItem, item);
    EXPECT_EQ(L"上書き保存(&S)", caption);
    EXPECT_EQ(L"Ctrl+S", keyText);
}

TEST_F(KeyPagesTest, AnUnboundKeyShowsNoCommand)
{
    CDlgFmt5 page(::GetModuleHandleW(nullptr));
    int item = -2;
    std::wstring caption = L"<unset>", keyText;
    ASSERT_TRUE(runner.Run(
        page, nullptr,
        [&](HWND window) {
            ChooseKey(window, kKeyRowQ, true, true, true);
            item = ListSelection(window, IDC_KEY_ITEM);
            caption = ItemTextOf(window, IDC_KEY_ITEM_CAPTION);
            keyText = ItemTextOf(window, IDC_KEY_TEXT);
        },
        IDCANCEL));
    EXPECT_EQ(-1, item);
    EXPECT_EQ(L"", caption);
    EXPECT_EQ(L"Shift+Ctrl+Alt+Q", keyText);
}

TEST_F(KeyPagesTest, RegisteringABoundKeyRebindsItAndOkWritesTheTable)
{
    CDlgFmt5 page(::GetModuleHandleW(nullptr));
    std::wstring caption;
    ASSERT_TRUE(runner.Run(
        page, nullptr,
        [&](HWND window) {
            ChooseKey(window, kKeyRowS, false, true, false);
            ChooseComboRow(window, IDC_KEY_FAMILY, kEditFamily);
            ChooseListRow(window, IDC_KEY_ITEM, 0);  // "元に戻す(&U)", 10203
            ClickItem(window, IDC_KEY_REGISTER);
            caption = ItemTextOf(window, IDC_KEY_ITEM_CAPTION);
        },
        IDOK));
    EXPECT_EQ(L"元に戻す(&U)", caption);
    const CAccelTable written = FileBindings();
    EXPECT_EQ(CAccelTable::kDefaultCount, written.count);
    const int index = FindBinding(written, 'S', FVIRTKEY | FCONTROL);
    ASSERT_GE(index, 0);
    EXPECT_EQ(10203, written.entries[index].cmd);
}

TEST_F(KeyPagesTest, RegisteringANewKeyAddsABinding)
{
    CDlgFmt5 page(::GetModuleHandleW(nullptr));
    ASSERT_TRUE(runner.Run(
        page, nullptr,
        [&](HWND window) {
            ChooseKey(window, kKeyRowQ, false, false, true);
            ChooseComboRow(window, IDC_KEY_FAMILY, kFileFamily);
            ChooseListRow(window, IDC_KEY_ITEM, 2);  // "別タブで新規(&C)", 10103
            ClickItem(window, IDC_KEY_REGISTER);
        },
        IDOK));
    const CAccelTable written = FileBindings();
    ASSERT_EQ(CAccelTable::kDefaultCount + 1, written.count);
    EXPECT_EQ(FVIRTKEY | FALT, written.entries[CAccelTable::kDefaultCount].fVirt);
    EXPECT_EQ('Q', written.entries[CAccelTable::kDefaultCount].key);
    EXPECT_EQ(10103, written.entries[CAccelTable::kDefaultCount].cmd);
}

TEST_F(KeyPagesTest, DeletingAKeyUnbindsItAndClearsTheChoice)
{
    CDlgFmt5 page(::GetModuleHandleW(nullptr));
    int key = -2;
    bool ctrl = true;
    std::wstring caption = L"<unset>", keyText = L"<unset>";
    ASSERT_TRUE(runner.Run(
        page, nullptr,
        [&](HWND window) {
            ChooseKey(window, kKeyRowS, false, true, false);
            ClickItem(window, IDC_KEY_DELETE);
            key = ListSelection(window, IDC_KEY_LIST);
            ctrl = ::IsDlgButtonChecked(window, IDC_KEY_CTRL) == BST_CHECKED;
            caption = ItemTextOf(window, IDC_KEY_ITEM_CAPTION);
            keyText = ItemTextOf(window, IDC_KEY_TEXT);
        },
        IDOK));
    EXPECT_EQ(-1, key);
    EXPECT_FALSE(ctrl);
    EXPECT_EQ(L"", caption);
    EXPECT_EQ(L"", keyText);
    const CAccelTable written = FileBindings();
    EXPECT_EQ(CAccelTable::kDefaultCount - 1, written.count);
    EXPECT_EQ(-1, FindBinding(written, 'S', FVIRTKEY | FCONTROL));
}

TEST_F(KeyPagesTest, TheOtherFamilyRefusesRegisterAndDelete)
{
    for (bool keyPage2 : {false, true}) {
        calls.boxes.clear();
        CDlgFmt5 page5(::GetModuleHandleW(nullptr));
        CDlgFmt17 page17(::GetModuleHandleW(nullptr));
        CPropertyPage& page = keyPage2 ? static_cast<CPropertyPage&>(page17) : page5;
        ASSERT_TRUE(runner.Run(
            page, nullptr,
            [&](HWND window) {
                // On "キー操作" a key chooses the family of its command, on "キー操作２" an
                // item shows the key of its command, so the last choice is what the page keeps.
                if (!keyPage2) {
                    ChooseKey(window, kKeyRowS, false, true, false);
                }
                ChooseComboRow(window, IDC_KEY_FAMILY, CDlgFmtKeyPage::kOtherFamily);
                ChooseListRow(window, IDC_KEY_ITEM, 0);
                if (keyPage2) {
                    ChooseKey(window, kKeyRowS, false, true, false);
                }
                ClickItem(window, IDC_KEY_REGISTER);
                ClickItem(window, IDC_KEY_DELETE);
            },
            IDOK));
        ASSERT_EQ(2u, calls.boxes.size()) << keyPage2;
        EXPECT_EQ(L"警告：他メニューには登録できません", calls.boxes[0].text);
        EXPECT_EQ(L"警告：他メニューは削除できません", calls.boxes[1].text);
        EXPECT_EQ(L"タルベルエディタ", calls.boxes[1].caption);
        const CAccelTable written = FileBindings();
        EXPECT_EQ(CAccelTable::kDefaultCount, written.count);
        EXPECT_EQ(10107, written.entries[FindBinding(written, 'S', FVIRTKEY | FCONTROL)].cmd);
    }
}

TEST_F(KeyPagesTest, ResetAllEmptiesTheTableAndTheNextLoadRestoresTheDefaults)
{
    CDlgFmt5 page(::GetModuleHandleW(nullptr));
    calls.QueueAnswer(IDYES);
    ASSERT_TRUE(runner.Run(
        page, nullptr,
        [&](HWND window) {
            ChooseKey(window, kKeyRowS, false, true, false);
            ClickItem(window, IDC_KEY_RESET);
        },
        IDOK));
    ASSERT_EQ(2u, calls.boxes.size());
    EXPECT_EQ(L"本当にキーを初期化しますか？", calls.boxes[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_YESNO), calls.boxes[0].type & 0xF);
    EXPECT_EQ(
        L"キー情報を全て消しました\nこの後、キーを何も追加しないで書式設定を「ＯＫ」で閉じれば\n標準のキーに戻ります",
        calls.boxes[1].text);
    EXPECT_EQ(0, FileBindings().count);
    CAccelTable loaded;
    HACCEL accelerators = nullptr;
    CIniAccel().LoadAccelerators(loaded, accelerators);
    ::DestroyAcceleratorTable(accelerators);
    EXPECT_EQ(CAccelTable::kDefaultCount, loaded.count);
}

TEST_F(KeyPagesTest, ResetAnsweredNoKeepsTheBindings)
{
    CDlgFmt5 page(::GetModuleHandleW(nullptr));
    calls.QueueAnswer(IDNO);
    ASSERT_TRUE(runner.Run(
        page, nullptr, [&](HWND window) { ClickItem(window, IDC_KEY_RESET); }, IDOK));
    EXPECT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(CAccelTable::kDefaultCount, FileBindings().count);
}

TEST_F(KeyPagesTest, CancelReadsTheTableBackAndWritesNothing)
{
    CDlgFmt5 page(::GetModuleHandleW(nullptr));
    int countBeforeCancel = 0;
    ASSERT_TRUE(runner.Run(
        page, nullptr,
        [&](HWND window) {
            ChooseKey(window, kKeyRowS, false, true, false);
            ClickItem(window, IDC_KEY_DELETE);
            countBeforeCancel = CDlgFmt5::Table().count;
        },
        IDCANCEL));
    EXPECT_EQ(CAccelTable::kDefaultCount - 1, countBeforeCancel);
    EXPECT_EQ(CAccelTable::kDefaultCount, CDlgFmt5::Table().count);
    EXPECT_EQ(CAccelTable::kDefaultCount, FileBindings().count);
}

TEST_F(KeyPagesTest, SecondKeyPageStartsOnTheFirstCommandAndItsKey)
{
    CDlgFmt17 page(::GetModuleHandleW(nullptr));
    int item = -2;
    int key = -2;
    bool ctrl = false;
    std::wstring caption, keyText;
    ASSERT_TRUE(runner.Run(
        page, nullptr,
        [&](HWND window) {
            item = ListSelection(window, IDC_KEY_ITEM);
            key = ListSelection(window, IDC_KEY_LIST);
            ctrl = ::IsDlgButtonChecked(window, IDC_KEY_CTRL) == BST_CHECKED;
            caption = ItemTextOf(window, IDC_KEY_ITEM_CAPTION);
            keyText = ItemTextOf(window, IDC_KEY_TEXT);
        },
        IDCANCEL));
    EXPECT_EQ(0, item);
    EXPECT_EQ(L"新規(&N)", caption);
    EXPECT_EQ(L"\tCtrl+N", keyText);
    EXPECT_TRUE(ctrl);
    EXPECT_EQ(23, key);  // "N"
}

TEST_F(KeyPagesTest, SecondKeyPageShowsTheBindingOfTheChosenItem)
{
    struct Case {
        int family;
        int item;
        std::wstring caption;
        std::wstring keyText;
        int key;
        bool shift;
    };
    const Case cases[] = {
        {kFileFamily, kSaveItem, L"上書き保存(&S)", L"\tCtrl+S", kKeyRowS, false},
        {kFileFamily, 2, L"別タブで新規(&C)", L"", -1, false},
        {kEditFamily, 20, L"ひらがなを全角カタカナ(&K)", L"", -1, false},
        {3, 0, L"ブラウザで開く(&B)", L"\tShift+Ctrl+F5", 40, true},
    };
    for (const Case& c : cases) {
        CDlgFmt17 page(::GetModuleHandleW(nullptr));
        std::wstring caption, keyText;
        int key = -2;
        bool shift = !c.shift;
        ASSERT_TRUE(runner.Run(
            page, nullptr,
            [&](HWND window) {
                ChooseKey(window, 0, !c.shift, true, true);
                ChooseComboRow(window, IDC_KEY_FAMILY, c.family);
                ChooseListRow(window, IDC_KEY_ITEM, c.item);
                caption = ItemTextOf(window, IDC_KEY_ITEM_CAPTION);
                keyText = ItemTextOf(window, IDC_KEY_TEXT);
                key = ListSelection(window, IDC_KEY_LIST);
                shift = ::IsDlgButtonChecked(window, IDC_KEY_SHIFT) == BST_CHECKED;
            },
            IDCANCEL));
        EXPECT_EQ(c.caption, caption);
        EXPECT_EQ(c.keyText, keyText) << c.caption;
        EXPECT_EQ(c.key, key) << c.caption;
        EXPECT_EQ(c.shift, shift) << c.caption;
    }
}

TEST_F(KeyPagesTest, SecondKeyPageBindsAKeyToTheChosenCommand)
{
    CDlgFmt17 page(::GetModuleHandleW(nullptr));
    std::wstring keyText;
    int key = -2;
    ASSERT_TRUE(runner.Run(
        page, nullptr,
        [&](HWND window) {
            ChooseListRow(window, IDC_KEY_ITEM, 2);  // "別タブで新規(&C)", 10103
            ChooseKey(window, kKeyRowF9, false, false, false);
            ClickItem(window, IDC_KEY_REGISTER);
            keyText = ItemTextOf(window, IDC_KEY_TEXT);
            key = ListSelection(window, IDC_KEY_LIST);
        },
        IDOK));
    EXPECT_EQ(L"\tF9", keyText);
    EXPECT_EQ(kKeyRowF9, key);
    const CAccelTable written = FileBindings();
    const int index = FindBinding(written, VK_F9, FVIRTKEY);
    ASSERT_GE(index, 0);
    EXPECT_EQ(10103, written.entries[index].cmd);
}

TEST_F(KeyPagesTest, SecondKeyPageDeletesTheChosenKey)
{
    CDlgFmt17 page(::GetModuleHandleW(nullptr));
    std::wstring keyText = L"<unset>";
    int key = -2;
    ASSERT_TRUE(runner.Run(
        page, nullptr,
        [&](HWND window) {
            ChooseListRow(window, IDC_KEY_ITEM, kSaveItem);
            ClickItem(window, IDC_KEY_DELETE);
            keyText = ItemTextOf(window, IDC_KEY_TEXT);
            key = ListSelection(window, IDC_KEY_LIST);
        },
        IDOK));
    EXPECT_EQ(L"", keyText);
    EXPECT_EQ(-1, key);
    EXPECT_EQ(-1, FindBinding(FileBindings(), 'S', FVIRTKEY | FCONTROL));
}

TEST_F(KeyPagesTest, AnUntitledMacroItemIsNotBound)
{
    CIniSign signs;
    ::WritePrivateProfileStringW(L"署名", L"タイトル：53", L"", signs.GetPath());
    for (bool keyPage2 : {false, true}) {
        CDlgFmt5 page5(::GetModuleHandleW(nullptr));
        CDlgFmt17 page17(::GetModuleHandleW(nullptr));
        CPropertyPage& page = keyPage2 ? static_cast<CPropertyPage&>(page17) : page5;
        int items = 0;
        ASSERT_TRUE(runner.Run(
            page, nullptr,
            [&](HWND window) {
                if (!keyPage2) {
                    ChooseKey(window, kKeyRowF9, false, false, false);
                }
                ChooseComboRow(window, IDC_KEY_FAMILY, CDlgFmtKeyPage::kMacroFamily);
                items = ListCount(window, IDC_KEY_ITEM);
                ChooseListRow(window, IDC_KEY_ITEM, 3);
                if (keyPage2) {
                    ChooseKey(window, kKeyRowF9, false, false, false);
                }
                ClickItem(window, IDC_KEY_REGISTER);
            },
            IDOK));
        EXPECT_EQ(50, items);
        EXPECT_EQ(CAccelTable::kDefaultCount, FileBindings().count) << keyPage2;
    }
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(KeyPagesTest, ATitledSignatureItemIsBoundToItsMenuCommand)
{
    CIniSign signs;
    ::WritePrivateProfileStringW(L"署名", L"タイトル：2", L"挨拶", signs.GetPath());
    CDlgFmt5 page(::GetModuleHandleW(nullptr));
    std::wstring caption, row;
    ASSERT_TRUE(runner.Run(
        page, nullptr,
        [&](HWND window) {
            ChooseKey(window, kKeyRowF9, false, true, false);
            ChooseComboRow(window, IDC_KEY_FAMILY, CDlgFmtKeyPage::kSignatureFamily);
            row = ListRowText(window, IDC_KEY_ITEM, 2);
            ChooseListRow(window, IDC_KEY_ITEM, 2);
            ClickItem(window, IDC_KEY_REGISTER);
            caption = ItemTextOf(window, IDC_KEY_ITEM_CAPTION);
        },
        IDOK));
    EXPECT_EQ(L"挨拶", row);
    EXPECT_EQ(L"挨拶", caption);
    const CAccelTable written = FileBindings();
    const int index = FindBinding(written, VK_F9, FVIRTKEY | FCONTROL);
    ASSERT_GE(index, 0);
    EXPECT_EQ(10603, written.entries[index].cmd);
}

TEST_F(KeyPagesTest, SecondKeyPageShowsASignatureTitleChangedOnTheSignaturePage)
{
    CIniSign signs;
    ::WritePrivateProfileStringW(L"署名", L"タイトル：0", L"旧題", signs.GetPath());
    CDlgFmt17 keys(::GetModuleHandleW(nullptr));
    CDlgFmt8 signatures(::GetModuleHandleW(nullptr));
    std::wstring before, after, caption;
    ASSERT_TRUE(runner.RunTabs({&keys, &signatures}, nullptr,
                               {{0,
                                 [&](HWND window) {
                                     ChooseComboRow(window, IDC_KEY_FAMILY, CDlgFmtKeyPage::kSignatureFamily);
                                     before = ListRowText(window, IDC_KEY_ITEM, 0);
                                 }},
                                {1,
                                 [&](HWND window) {
                                     ::SetDlgItemTextW(window, IDC_SIGN_TITLE, L"新題");
                                     ::SetDlgItemTextW(window, IDC_SIGN_CONTENT, L"本文");
                                     ClickItem(window, IDC_SIGN_REGISTER);
                                 }},
                                {0,
                                 [&](HWND window) {
                                     after = ListRowText(window, IDC_KEY_ITEM, 0);
                                     caption = ItemTextOf(window, IDC_KEY_ITEM_CAPTION);
                                 }}},
                               IDCANCEL));
    EXPECT_EQ(L"旧題", before);
    EXPECT_EQ(L"新題", after);
    EXPECT_EQ(L"新題", caption);
}

TEST(KeyPageFamilyTest, CommandsMapToTheirFamilyAndItem)
{
    struct Case {
        WORD command;
        bool found;
        int family;
        int item;
    };
    const Case cases[] = {
        {10107, true, 0, 6}, {10203, true, 1, 0},  {10601, true, 5, 0}, {10650, true, 5, 49},
        {10651, true, 6, 0}, {10700, true, 6, 49}, {10701, true, 7, 0}, {10509, true, 10, 8},
        {10451, true, 8, 0}, {10009, false, 0, 0}, {0, false, 0, 0},    {10751, false, 0, 0},
    };
    for (const Case& c : cases) {
        int family = -1;
        int item = -1;
        EXPECT_EQ(c.found, CDlgFmtKeyPage::FamilyOf(c.command, family, item)) << c.command;
        if (c.found) {
            EXPECT_EQ(c.family, family) << c.command;
            EXPECT_EQ(c.item, item) << c.command;
        }
    }
}

}  // namespace
