#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "resources/resource.h"
#include "settings_ui/CDlgFmt15.h"
#include "settings_ui/CDlgFmt16.h"
#include "tests/settings_ui/FormatPageSheet.h"

namespace {

class HintPageTest : public FormatPageSheet {
protected:
    CDlgFmt15 page{::GetModuleHandleW(nullptr)};
};

TEST_F(HintPageTest, WithHintsOffTheirControlsAreGreyedAtStart)
{
    record.hintsOn = 0;
    std::vector<bool> atStart, afterOn;
    RunPage(page, [&](HWND dialog) {
        for (int id = IDC_FMT_HINT_AUTO; id <= IDC_FMT_HINT_FONT_HEIGHT; ++id) {
            atStart.push_back(Enabled(dialog, id));
        }
        Click(dialog, IDC_FMT_HINT_USE);
        for (int id = IDC_FMT_HINT_AUTO; id <= IDC_FMT_HINT_FONT_HEIGHT; ++id) {
            afterOn.push_back(Enabled(dialog, id));
        }
    });
    EXPECT_EQ(std::vector<bool>(6, false), atStart);
    EXPECT_EQ(std::vector<bool>(6, true), afterOn);
    EXPECT_EQ(1, ReadFile().hintsOn);
}

struct HeightCase {
    const wchar_t* typed;
    int stored;
};

class HintHeightTest : public HintPageTest, public testing::WithParamInterface<HeightCase> {};

TEST_P(HintHeightTest, TheFontSizeIsClampedAndTheFieldKeepsWhatWasTyped)
{
    record.hintsOn = 1;
    record.hintFontHeight = 15;
    std::wstring shownAtStart, shown;
    RunPage(page, [&](HWND dialog) {
        shownAtStart = Text(dialog, IDC_FMT_HINT_FONT_HEIGHT);
        SetText(dialog, IDC_FMT_HINT_FONT_HEIGHT, GetParam().typed);
        shown = Text(dialog, IDC_FMT_HINT_FONT_HEIGHT);
    });
    EXPECT_EQ(L"15", shownAtStart);
    EXPECT_EQ(GetParam().typed, shown);
    EXPECT_EQ(GetParam().stored, record.hintFontHeight);
}

INSTANTIATE_TEST_SUITE_P(Cases, HintHeightTest,
                         testing::Values(HeightCase{L"20", 16}, HeightCase{L"5", 12}, HeightCase{L"13", 13},
                                         HeightCase{L"abc", 12}, HeightCase{L"16", 16}));

TEST_F(HintPageTest, DeletingSlotThreeEmptiesOnlyTheThirdDictionary)
{
    record.hintsOn = 1;
    for (int i = 0; i < 3; ++i) {
        wcscpy(record.hintDicts[i], (L"h" + std::to_wstring(i) + L".qhdic").c_str());
    }
    std::wstring third;
    RunPage(page, [&](HWND dialog) {
        Choose(dialog, IDC_FMT_HINT_DICT_SLOT, 2);
        third = Text(dialog, IDC_FMT_HINT_DICT_PATH);
        Click(dialog, IDC_FMT_HINT_DICT_CLEAR);
    });
    EXPECT_EQ(L"h2.qhdic", third);
    EXPECT_STREQ(L"h0.qhdic", record.hintDicts[0]);
    EXPECT_STREQ(L"h1.qhdic", record.hintDicts[1]);
    EXPECT_STREQ(L"", record.hintDicts[2]);
    EXPECT_STREQ(L"", ReadFile().hintDicts[2]);
}

TEST_F(HintPageTest, TheOpenDialogAsksForHintDictionaries)
{
    record.hintsOn = 1;
    std::wstring filter;
    std::wstring extension;
    calls.fileDialog = [&](OPENFILENAMEW& block) {
        for (const wchar_t* part = block.lpstrFilter; *part; part += wcslen(part) + 1) {
            filter += std::wstring(part) + L"|";
        }
        extension = block.lpstrDefExt;
        wcscpy(block.lpstrFile, L"C:\\hints\\api.qhdic");
        return TRUE;
    };
    RunPage(page, [&](HWND dialog) {
        Choose(dialog, IDC_FMT_HINT_DICT_SLOT, 1);
        Click(dialog, IDC_FMT_HINT_DICT_OPEN);
    });
    EXPECT_EQ(L"ＱＨ辞書ファイル(*.qhdic)|*.qhdic|All files(*.*)|*.*|", filter);
    EXPECT_EQ(L"qhdic", extension);
    EXPECT_STREQ(L"C:\\hints\\api.qhdic", record.hintDicts[1]);
    EXPECT_STREQ(L"", record.hintDicts[0]);
}

// ---- "検索" ----

class SearchPageTest : public FormatPageSheet {
protected:
    CDlgFmt16 page{::GetModuleHandleW(nullptr)};
};

struct EncodingCase {
    int stored;
    const wchar_t* shown;
};

class SearchEncodingTest : public SearchPageTest, public testing::WithParamInterface<EncodingCase> {};

TEST_P(SearchEncodingTest, TheListShowsTheStoredEncoding)
{
    record.nextWindowSearchEncoding = GetParam().stored;
    std::wstring shown;
    RunPage(
        page,
        [&](HWND dialog) {
            const auto items = Items(dialog, IDC_FMT_SEARCH_ENCODING);
            const int index = Selection(dialog, IDC_FMT_SEARCH_ENCODING);
            shown = index >= 0 ? items.at(static_cast<size_t>(index)) : L"<none>";
        },
        IDCANCEL);
    EXPECT_EQ(GetParam().shown, shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, SearchEncodingTest,
                         testing::Values(EncodingCase{-1, L"自動判別"}, EncodingCase{2, L"日本語 (EUC)"},
                                         EncodingCase{0, L"日本語 (Shift_JIS)"}, EncodingCase{6, L"Unicode (UTF7)"}));

TEST_F(SearchPageTest, ChoosingStoresTheEncodingAndTheCheckBoxTheDialogSwitch)
{
    record.nextWindowSearchDialog = 1;
    record.nextWindowSearchEncoding = -1;
    std::vector<int> stored;
    RunPage(page, [&](HWND dialog) {
        for (int index : {5, 0, 7}) {
            Choose(dialog, IDC_FMT_SEARCH_ENCODING, index);
            stored.push_back(record.nextWindowSearchEncoding);
        }
        Click(dialog, IDC_FMT_SEARCH_DIALOG);
    });
    EXPECT_EQ((std::vector<int>{4, -1, 6}), stored);
    EXPECT_EQ(0, record.nextWindowSearchDialog);
    const CFmtSettings written = ReadFile();
    EXPECT_EQ(6, written.nextWindowSearchEncoding);
    EXPECT_EQ(0, written.nextWindowSearchDialog);
}

}  // namespace
