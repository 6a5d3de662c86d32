#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/CFmtSettings.h"
#include "core/CIniFmt.h"
#include "resources/resource.h"
#include "settings_ui/CDlgFmt6.h"
#include "tests/settings_ui/FormatPageRunner.h"
#include "tests/support/RecordingSystemCalls.h"

namespace {

using namespace fmtpage;

const std::wstring kSeparator = L"- - - - - - - - -";

// A record of the toolbar page and "書式設定.ini", which comes back after the test.
class ToolbarPageTest : public testing::Test {
protected:
    void SetSlots(const std::vector<int>& slots)
    {
        std::fill(std::begin(record->toolButtons), std::end(record->toolButtons), -1);
        std::copy(slots.begin(), slots.end(), record->toolButtons);
    }

    std::vector<int> Slots(const CFmtSettings& settings) const
    {
        return std::vector<int>(std::begin(settings.toolButtons), std::end(settings.toolButtons));
    }

    static std::vector<int> Padded(std::vector<int> slots)
    {
        slots.resize(CFmtSettings::kToolButtons, -1);
        return slots;
    }

    static std::vector<std::wstring> ShownRows(HWND page)
    {
        std::vector<std::wstring> rows;
        for (int i = 0; i < ListCount(page, IDC_TOOL_SHOWN); ++i) {
            rows.push_back(ListRowText(page, IDC_TOOL_SHOWN, i));
        }
        return rows;
    }

    // Runs the page over the record; work sees the page.
    void Run(const std::function<void(HWND)>& work, int button)
    {
        CDlgFmt6 page(::GetModuleHandleW(nullptr));
        ASSERT_TRUE(runner.Run(page, record.get(), work, button));
    }

    ScopedSettingsFile formatFile{CIniFmt().GetPath()};
    RecordingSystemCalls calls;
    FormatPageRunner runner;
    std::unique_ptr<CFmtSettings> record = std::make_unique<CFmtSettings>();
};

TEST_F(ToolbarPageTest, ListsEveryButtonAndTheShownOnesOnce)
{
    SetSlots({3, 3, 0});
    std::vector<std::wstring> shown;
    int all = 0;
    std::wstring firstAll, lastAll;
    int allSelected = -2;
    int shownSelected = -2;
    Run(
        [&](HWND page) {
            shown = ShownRows(page);
            all = ListCount(page, IDC_TOOL_ALL);
            firstAll = ListRowText(page, IDC_TOOL_ALL, 0);
            lastAll = ListRowText(page, IDC_TOOL_ALL, all - 1);
            allSelected = ListSelection(page, IDC_TOOL_ALL);
            shownSelected = ListSelection(page, IDC_TOOL_SHOWN);
        },
        IDCANCEL);
    EXPECT_EQ((std::vector<std::wstring>{L"上書き保存(&S)", kSeparator}), shown);
    EXPECT_EQ(19, all);
    EXPECT_EQ(kSeparator, firstAll);
    EXPECT_EQ(L"ブラウザで開く(&B)", lastAll);
    EXPECT_EQ(0, allSelected);
    EXPECT_EQ(0, shownSelected);
}

TEST_F(ToolbarPageTest, ASlotOutsideTheButtonsEndsTheList)
{
    SetSlots({1, 0, 19, 2});
    std::vector<std::wstring> shown;
    Run([&](HWND page) { shown = ShownRows(page); }, IDCANCEL);
    EXPECT_EQ((std::vector<std::wstring>{L"新規(&N)", kSeparator}), shown);
}

TEST_F(ToolbarPageTest, AButtonAddedTwiceIsStoredOnceOnOk)
{
    SetSlots({1});
    Run(
        [&](HWND page) {
            ChooseListRow(page, IDC_TOOL_ALL, 3);  // "上書き保存(&S)"
            ClickItem(page, IDC_TOOL_ADD);
            ClickItem(page, IDC_TOOL_ADD);
            ClickItem(page, IDC_TOOL_SEPARATOR);
        },
        IDOK);
    EXPECT_EQ(Padded({1, 3, 0}), Slots(*record));
    CFmtSettings written;
    CIniFmt().Read(written);
    EXPECT_EQ(Padded({1, 3, 0}), Slots(written));
}

TEST_F(ToolbarPageTest, AddingWithNothingShownChosenInsertsAtTheTop)
{
    SetSlots({1, 2});
    std::vector<std::wstring> shown;
    int selected = -2;
    Run(
        [&](HWND page) {
            ::SendDlgItemMessageW(page, IDC_TOOL_SHOWN, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
            ChooseListRow(page, IDC_TOOL_ALL, 9);  // "検索(&F)..."
            ClickItem(page, IDC_TOOL_ADD);
            shown = ShownRows(page);
            selected = ListSelection(page, IDC_TOOL_SHOWN);
        },
        IDOK);
    EXPECT_EQ((std::vector<std::wstring>{L"検索(&F)...", L"新規(&N)", L"開く(&O)..."}), shown);
    EXPECT_EQ(0, selected);
    EXPECT_EQ(Padded({9, 1, 2}), Slots(*record));
}

TEST_F(ToolbarPageTest, AFullListRefusesMoreOnItsLastRowAndDropsTheLastButtonOtherwise)
{
    std::vector<int> full;
    for (int button = 1; button <= 18; ++button) {
        full.push_back(button);
    }
    full.resize(CFmtSettings::kToolButtons, 0);  // separators after the 18 buttons
    SetSlots(full);
    int rowsAfterRefusal = 0;
    int rowsAfterInsert = 0;
    Run(
        [&](HWND page) {
            ChooseListRow(page, IDC_TOOL_SHOWN, 49);
            ClickItem(page, IDC_TOOL_ADD);
            ClickItem(page, IDC_TOOL_SEPARATOR);
            rowsAfterRefusal = ListCount(page, IDC_TOOL_SHOWN);
            ChooseListRow(page, IDC_TOOL_SHOWN, 0);
            ClickItem(page, IDC_TOOL_SEPARATOR);
            rowsAfterInsert = ListCount(page, IDC_TOOL_SHOWN);
        },
        IDOK);
    ASSERT_EQ(2u, calls.boxes.size());
    EXPECT_EQ(L"情報：これ以上、項目を増やせません", calls.boxes[0].text);
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
    EXPECT_EQ(50, rowsAfterRefusal);
    EXPECT_EQ(50, rowsAfterInsert);
    std::vector<int> expected = full;
    expected.insert(expected.begin() + 1, 0);
    expected.resize(CFmtSettings::kToolButtons);
    EXPECT_EQ(expected, Slots(*record));
}

TEST_F(ToolbarPageTest, RemoveAndMoveChangeTheOrder)
{
    struct Case {
        const char* name;
        int row;
        int button;
        std::vector<int> slots;
        int selected;
    };
    const Case cases[] = {
        {"remove first", 0, IDC_TOOL_REMOVE, {2, 3}, -1},
        {"remove middle", 1, IDC_TOOL_REMOVE, {1, 3}, 0},
        {"up", 2, IDC_TOOL_UP, {1, 3, 2}, 1},
        {"up at top", 0, IDC_TOOL_UP, {1, 2, 3}, 0},
        {"down", 0, IDC_TOOL_DOWN, {2, 1, 3}, 1},
        {"down at bottom", 2, IDC_TOOL_DOWN, {1, 2, 3}, 2},
    };
    for (const Case& c : cases) {
        SetSlots({1, 2, 3});
        int selected = -2;
        Run(
            [&](HWND page) {
                ChooseListRow(page, IDC_TOOL_SHOWN, c.row);
                ClickItem(page, c.button);
                selected = ListSelection(page, IDC_TOOL_SHOWN);
            },
            IDOK);
        EXPECT_EQ(Padded(c.slots), Slots(*record)) << c.name;
        EXPECT_EQ(c.selected, selected) << c.name;
    }
}

// Cancel drops the page's edits and leaves the record as the sheet found it, also where it
// differs from the file.
TEST_F(ToolbarPageTest, CancelPutsTheRecordBackAsTheSheetFoundIt)
{
    SetSlots({4, 5});
    CIniFmt().Write(*record);
    SetSlots({6});
    record->tabWidth = 8;
    Run(
        [&](HWND page) {
            ChooseListRow(page, IDC_TOOL_ALL, 7);
            ClickItem(page, IDC_TOOL_ADD);
        },
        IDCANCEL);
    EXPECT_EQ(Padded({6}), Slots(*record));
    EXPECT_EQ(8, record->tabWidth);
}

}  // namespace
