#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "core/CAccelTable.h"
#include "core/CIniAccel.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
constexpr BYTE kShiftCtrl = FVIRTKEY | FSHIFT | FCONTROL;

TEST(AccelTableTest, ThreeHundredthBindingIsTakenWithAMessageAndTheNextIsRefused)
{
    RecordingSystemCalls calls;
    CAccelTable table;
    for (int i = 0; i < 299; ++i) {
        ASSERT_EQ(i, table.Add(static_cast<WORD>(10000 + i), static_cast<WORD>(i), FVIRTKEY));
    }
    EXPECT_TRUE(calls.boxes.empty());
    EXPECT_EQ(299, table.Add(20000, 'A', kCtrl));
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"情報：これ以上、アクセラレータキーを追加出来ません", calls.boxes[0].text);
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
    EXPECT_EQ(300, table.count);
    EXPECT_EQ(-1, table.Add(20001, 'B', kCtrl));
    EXPECT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(300, table.count);
    EXPECT_EQ(20000, table.entries[299].cmd);
}

TEST(AccelTableTest, ChangeTakesTheFirstBindingWithTheSameKeyAndFlags)
{
    CAccelTable table;
    EXPECT_EQ(-1, table.Change(10101, 'N', kCtrl));
    table.Add(10203, 'Z', kCtrl);
    table.Add(10204, 'Z', kShiftCtrl);
    table.Add(10205, 'Z', kShiftCtrl);
    EXPECT_EQ(1, table.Change(10999, 'Z', kShiftCtrl));
    EXPECT_EQ(10203, table.entries[0].cmd);
    EXPECT_EQ(10999, table.entries[1].cmd);
    EXPECT_EQ(10205, table.entries[2].cmd);
    // The flags are compared as a whole: Ctrl+Z without FVIRTKEY is another binding.
    EXPECT_EQ(-1, table.Change(10999, 'Z', FCONTROL));
    EXPECT_EQ(3, table.count);
}

TEST(AccelTableTest, RemovingTheFirstOfThreeMovesTheOthersDown)
{
    CAccelTable table;
    table.Add(10101, 'N', kCtrl);
    table.Add(10102, 'O', kCtrl);
    table.Add(10107, 'S', kCtrl);
    EXPECT_EQ(0, table.Remove('N', FVIRTKEY));
    EXPECT_EQ(3, table.count);
    EXPECT_EQ(1, table.Remove('N', kCtrl));
    EXPECT_EQ(2, table.count);
    EXPECT_EQ(10102, table.entries[0].cmd);
    EXPECT_EQ(10107, table.entries[1].cmd);
    EXPECT_EQ(0, table.entries[2].cmd);
    EXPECT_EQ(0, table.entries[2].key);
    EXPECT_EQ(0, table.entries[2].fVirt);
}

TEST(AccelTableTest, RemovingFromAFullTableZeroesTheLastRecord)
{
    RecordingSystemCalls calls;
    CAccelTable table;
    for (int i = 0; i < CAccelTable::kMaxEntries; ++i) {
        table.Add(static_cast<WORD>(10000 + i), static_cast<WORD>(i + 1), FVIRTKEY);
    }
    EXPECT_EQ(1, table.Remove(1, FVIRTKEY));
    EXPECT_EQ(299, table.count);
    EXPECT_EQ(10299, table.entries[298].cmd);
    EXPECT_EQ(0, table.entries[299].cmd);
}

struct KeyTextCase {
    BYTE flags;
    WORD key;
    const wchar_t* text;
};

TEST(AccelTableTest, KeyTextsNameModifiersAndKeys)
{
    const KeyTextCase cases[] = {
        {kCtrl, 'Y', L"\tCtrl+Y"},
        {kShiftCtrl, 'Z', L"\tShift+Ctrl+Z"},
        {FVIRTKEY | FALT, VK_OEM_2, L"\tAlt+/"},
        {FVIRTKEY | FSHIFT | FCONTROL | FALT, VK_F12, L"\tShift+Ctrl+Alt+F12"},
        {FVIRTKEY, VK_F13, L"\tF13"},
        {FVIRTKEY | FSHIFT, VK_CAPITAL, L"\tShift+"},
        {FVIRTKEY, '0', L"\t0"},
        {FVIRTKEY, '9', L"\t9"},
        {FVIRTKEY, 'A', L"\tA"},
        {FVIRTKEY, VK_F1, L"\tF1"},
        {FVIRTKEY, VK_BACK, L"\tBack"},
        {FVIRTKEY, VK_TAB, L"\tTab"},
        {FVIRTKEY, VK_RETURN, L"\tEnter"},
        {FVIRTKEY, VK_ESCAPE, L"\tEsc"},
        {FVIRTKEY, VK_SPACE, L"\tSpace"},
        {FVIRTKEY, VK_PRIOR, L"\tPgUp"},
        {FVIRTKEY, VK_NEXT, L"\tPgDn"},
        {FVIRTKEY, VK_END, L"\tEnd"},
        {FVIRTKEY, VK_HOME, L"\tHome"},
        {FVIRTKEY, VK_INSERT, L"\tInsert"},
        {FVIRTKEY, VK_DELETE, L"\tDel"},
        {FVIRTKEY, VK_OEM_4, L"\t["},
        {FVIRTKEY, VK_OEM_6, L"\t]"},
        {FVIRTKEY, VK_LEFT, L"\tLeft"},
        {FVIRTKEY | FCONTROL, VK_NUMPAD5, L"\tCtrl+Num 5"},
        {FVIRTKEY, VK_CAPITAL, L"\t"},
    };
    for (const KeyTextCase& c : cases) {
        CAccelTable table;
        table.Add(10001, c.key, c.flags);
        EXPECT_EQ(std::wstring(c.text), table.GetKeyText(10001)) << "key " << c.key;
    }
}

TEST(AccelTableTest, KeyTextIsTheFirstBindingOfTheCommandOrEmpty)
{
    CAccelTable table;
    table.AddDefaults();
    EXPECT_EQ(std::wstring(L"\tCtrl+Y"), table.GetKeyText(10204));
    EXPECT_EQ(std::wstring(L"\tShift+Ctrl+F5"), table.GetKeyText(10351));
    EXPECT_EQ(std::wstring(L"\tCtrl+]"), table.GetKeyText(10211));
    EXPECT_EQ(std::wstring(L""), table.GetKeyText(10108));
}

TEST(AccelTableTest, KeyNamesCoverTheKeyPagesKeysAndEveryDefaultBinding)
{
    std::vector<WORD> pageKeys;
    for (WORD key = '0'; key <= '9'; ++key) {
        pageKeys.push_back(key);
    }
    for (WORD key = 'A'; key <= 'Z'; ++key) {
        pageKeys.push_back(key);
    }
    for (WORD key = VK_F1; key <= VK_F12; ++key) {
        pageKeys.push_back(key);
    }
    for (WORD key : {VK_BACK, VK_TAB, VK_RETURN, VK_ESCAPE, VK_SPACE, VK_PRIOR, VK_NEXT, VK_END, VK_HOME, VK_INSERT,
                     VK_DELETE, VK_OEM_2, VK_OEM_4, VK_OEM_6}) {
        pageKeys.push_back(key);
    }
    ASSERT_EQ(62u, pageKeys.size());
    for (WORD key : pageKeys) {
        EXPECT_NE(nullptr, CAccelTable::KeyName(key)) << key;
    }
    CAccelTable table;
    table.AddDefaults();
    for (int i = 0; i < table.count; ++i) {
        EXPECT_NE(nullptr, CAccelTable::KeyName(table.entries[i].key)) << table.entries[i].key;
    }
    EXPECT_STREQ(L"Z", CAccelTable::KeyName('Z'));
    EXPECT_STREQ(L"F11", CAccelTable::KeyName(VK_F11));
    EXPECT_STREQ(L"Left", CAccelTable::KeyName(VK_LEFT));
    EXPECT_STREQ(L"Num /", CAccelTable::KeyName(VK_DIVIDE));
    EXPECT_EQ(nullptr, CAccelTable::KeyName(0));
}

TEST(AccelTableTest, DefaultsAreTheFiftyFiveBindingsInOrder)
{
    CAccelTable table;
    table.AddDefaults();
    ASSERT_EQ(55, table.count);
    EXPECT_EQ(10009, table.entries[0].cmd);
    EXPECT_EQ(VK_HOME, table.entries[0].key);
    EXPECT_EQ(FVIRTKEY, table.entries[0].fVirt);
    EXPECT_EQ(10204, table.entries[27].cmd);
    EXPECT_EQ('Z', table.entries[27].key);
    EXPECT_EQ(kShiftCtrl, table.entries[27].fVirt);
    EXPECT_EQ(10701, table.entries[51].cmd);
    EXPECT_EQ(VK_F7, table.entries[51].key);
    EXPECT_EQ(10509, table.entries[54].cmd);
    EXPECT_EQ(FVIRTKEY | FALT, table.entries[54].fVirt);
    EXPECT_EQ(0, table.entries[55].cmd);
}

class LoadAcceleratorsTest : public testing::Test {
protected:
    LoadAcceleratorsTest() { ini_.SetPath(folder_.Path(L"書式設定.ini").c_str()); }
    ~LoadAcceleratorsTest() override
    {
        if (handle_) {
            ::DestroyAcceleratorTable(handle_);
        }
    }
    std::wstring Stored(const wchar_t* key)
    {
        wchar_t value[64] = {};
        ::GetPrivateProfileStringW(L"アクセラレータ", key, L"<absent>", value, 64, ini_.GetPath());
        return value;
    }

    TempFolder folder_;
    CIniAccel ini_;
    HACCEL handle_ = nullptr;
};

TEST_F(LoadAcceleratorsTest, MissingSectionGetsTheDefaultsWrittenAndATableOfThreeHundred)
{
    CAccelTable table;
    EXPECT_EQ(1, ini_.LoadAccelerators(table, handle_));
    EXPECT_EQ(55, table.count);
    EXPECT_EQ(L"10009", Stored(L"Cmd：0"));
    EXPECT_EQ(L"36", Stored(L"Key：0"));
    EXPECT_EQ(L"1", Stored(L"Virt：0"));
    EXPECT_EQ(L"10509", Stored(L"Cmd：54"));
    EXPECT_EQ(L"0", Stored(L"Cmd：55"));
    ASSERT_NE(nullptr, handle_);
    EXPECT_EQ(CAccelTable::kMaxEntries, ::CopyAcceleratorTableW(handle_, nullptr, 0));
    std::vector<ACCEL> copied(CAccelTable::kMaxEntries);
    ::CopyAcceleratorTableW(handle_, copied.data(), CAccelTable::kMaxEntries);
    EXPECT_EQ(10204, copied[26].cmd);
    EXPECT_EQ('Y', copied[26].key);

    // Read again, the written section is taken as it stands.
    CAccelTable again;
    EXPECT_EQ(1, ini_.LoadAccelerators(again, handle_));
    EXPECT_EQ(55, again.count);
    ASSERT_NE(nullptr, handle_);
}

TEST_F(LoadAcceleratorsTest, ExistingBindingsAreKeptAndNoDefaultsAdded)
{
    CAccelTable own;
    own.Add(10101, VK_F2, FVIRTKEY);
    ini_.Write(own);
    CAccelTable table;
    EXPECT_EQ(1, ini_.LoadAccelerators(table, handle_));
    EXPECT_EQ(1, table.count);
    EXPECT_EQ(std::wstring(L"\tF2"), table.GetKeyText(10101));
    EXPECT_EQ(L"0", Stored(L"Cmd：1"));
    EXPECT_EQ(L"<absent>", Stored(L"Cmd：2"));
}

}  // namespace
