#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "resources/resource.h"
#include "settings_ui/CDlgFmt13.h"
#include "settings_ui/CDlgFmt14.h"
#include "tests/settings_ui/FormatPageSheet.h"
#include "tests/support/TempFolder.h"

namespace {

class CompletionPageTest : public FormatPageSheet {
protected:
    CDlgFmt13 page{::GetModuleHandleW(nullptr)};
    TempFolder folder;
};

TEST_F(CompletionPageTest, WithCompletionOffTheOtherControlsAreGreyedUntilItIsSwitchedOn)
{
    record.completionOn = 0;
    std::vector<bool> atStart, afterOn;
    RunPage(page, [&](HWND dialog) {
        for (int id = IDC_FMT_COMPLETION_AUTO; id <= IDC_FMT_COMPLETION_WORD_CHARS; ++id) {
            atStart.push_back(Enabled(dialog, id));
        }
        Click(dialog, IDC_FMT_COMPLETION_USE);
        for (int id = IDC_FMT_COMPLETION_AUTO; id <= IDC_FMT_COMPLETION_WORD_CHARS; ++id) {
            afterOn.push_back(Enabled(dialog, id));
        }
    });
    EXPECT_EQ(std::vector<bool>(10, false), atStart);
    EXPECT_EQ(std::vector<bool>(10, true), afterOn);
    EXPECT_EQ(1, record.completionOn);
}

TEST_F(CompletionPageTest, TheSlotListChoosesWhichPathTheFieldEdits)
{
    record.completionOn = 1;
    wcscpy(record.completionDicts[0], L"one.dic");
    wcscpy(record.completionDicts[1], L"two.dic");
    wcscpy(record.autoDictFiles[2], L"three.txt");
    std::wstring first, second, autoThird;
    RunPage(
        page,
        [&](HWND dialog) {
            first = Text(dialog, IDC_FMT_COMPLETION_DICT_PATH);
            Choose(dialog, IDC_FMT_COMPLETION_DICT_SLOT, 1);
            second = Text(dialog, IDC_FMT_COMPLETION_DICT_PATH);
            Choose(dialog, IDC_FMT_COMPLETION_AUTO_SLOT, 2);
            autoThird = Text(dialog, IDC_FMT_COMPLETION_AUTO_PATH);
        },
        IDCANCEL);
    EXPECT_EQ(L"one.dic", first);
    EXPECT_EQ(L"two.dic", second);
    EXPECT_EQ(L"three.txt", autoThird);
}

TEST_F(CompletionPageTest, EditingAndDeletingTouchOnlyTheChosenSlot)
{
    record.completionOn = 1;
    for (int i = 0; i < 3; ++i) {
        wcscpy(record.completionDicts[i], (L"d" + std::to_wstring(i)).c_str());
        wcscpy(record.autoDictFiles[i], (L"a" + std::to_wstring(i)).c_str());
    }
    calls.QueueAnswer(IDOK);  // the dictionaries do not exist: OK reports it
    RunPage(page, [&](HWND dialog) {
        Choose(dialog, IDC_FMT_COMPLETION_DICT_SLOT, 1);
        SetText(dialog, IDC_FMT_COMPLETION_DICT_PATH, L"changed.dic");
        Choose(dialog, IDC_FMT_COMPLETION_AUTO_SLOT, 2);
        Click(dialog, IDC_FMT_COMPLETION_AUTO_CLEAR);
    });
    EXPECT_STREQ(L"d0", record.completionDicts[0]);
    EXPECT_STREQ(L"changed.dic", record.completionDicts[1]);
    EXPECT_STREQ(L"d2", record.completionDicts[2]);
    EXPECT_STREQ(L"a0", record.autoDictFiles[0]);
    EXPECT_STREQ(L"a1", record.autoDictFiles[1]);
    EXPECT_STREQ(L"", record.autoDictFiles[2]);
    const CFmtSettings written = ReadFile();
    EXPECT_STREQ(L"changed.dic", written.completionDicts[1]);
    EXPECT_STREQ(L"", written.autoDictFiles[2]);
}

TEST_F(CompletionPageTest, ExtraWordCharactersKeepTheirFirstNine)
{
    RunPage(page, [&](HWND dialog) { SetText(dialog, IDC_FMT_COMPLETION_WORD_CHARS, L"-$@#%&!?~+"); });
    EXPECT_STREQ(L"-$@#%&!?~", record.completionWordChars);
    EXPECT_STREQ(L"-$@#%&!?~", ReadFile().completionWordChars);
}

TEST_F(CompletionPageTest, TheOpenDialogsFillTheirFields)
{
    record.completionOn = 1;
    std::vector<std::wstring> filters;
    std::vector<std::wstring> extensions;
    std::vector<HWND> owners;
    calls.fileDialog = [&](OPENFILENAMEW& block) {
        std::wstring filter;
        for (const wchar_t* part = block.lpstrFilter; *part; part += wcslen(part) + 1) {
            filter += std::wstring(part) + L"|";
        }
        filters.push_back(filter);
        extensions.push_back(block.lpstrDefExt ? block.lpstrDefExt : L"<none>");
        owners.push_back(block.hwndOwner);
        wcscpy(block.lpstrFile, filters.size() == 1 ? L"C:\\w.dic" : L"C:\\auto.txt");
        return TRUE;
    };
    HWND shown = nullptr;
    calls.QueueAnswer(IDOK);
    RunPage(page, [&](HWND dialog) {
        shown = dialog;
        Click(dialog, IDC_FMT_COMPLETION_DICT_OPEN);
        Click(dialog, IDC_FMT_COMPLETION_AUTO_OPEN);
    });
    EXPECT_EQ((std::vector<std::wstring>{L"辞書ファイル(*.dic)|*.dic|All files(*.*)|*.*|", L"All files(*.*)|*.*|"}),
              filters);
    EXPECT_EQ((std::vector<std::wstring>{L"dic", L"<none>"}), extensions);
    EXPECT_EQ((std::vector<HWND>{shown, shown}), owners);
    EXPECT_STREQ(L"C:\\w.dic", record.completionDicts[0]);
    EXPECT_STREQ(L"C:\\auto.txt", record.autoDictFiles[0]);
}

TEST_F(CompletionPageTest, ACancelledOpenDialogSaysSo)
{
    record.completionOn = 1;
    wcscpy(record.completionDicts[0], L"kept.dic");
    std::wstring path;
    RunPage(
        page,
        [&](HWND dialog) {
            Click(dialog, IDC_FMT_COMPLETION_DICT_OPEN);
            path = Text(dialog, IDC_FMT_COMPLETION_DICT_PATH);
        },
        IDCANCEL);
    EXPECT_EQ(L"kept.dic", path);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"読み込みませんでした", calls.boxes[0].text);
    EXPECT_EQ(L"情報", calls.boxes[0].caption);
}

TEST_F(CompletionPageTest, OkReportsTheFirstBadDictionaryOnceAfterWritingTheFile)
{
    record.completionOn = 1;
    WriteFileBytes(folder.Path(L"good.dic"), "1 alpha\r\n2 beta\r\n");
    WriteFileBytes(folder.Path(L"bad.dic"), "1 alpha\r\nbeta 2\r\n");
    wcscpy(record.completionDicts[0], folder.Path(L"good.dic").c_str());
    wcscpy(record.completionDicts[1], folder.Path(L"bad.dic").c_str());
    wcscpy(record.completionDicts[2], folder.Path(L"missing.dic").c_str());
    RunPage(page, [](HWND) {});
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"エラー：単語補完の辞書ファイルが不正です", calls.boxes[0].text);
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
    EXPECT_EQ(folder.Path(L"bad.dic"), ReadFile().completionDicts[1]);
}

TEST_F(CompletionPageTest, OkChecksNoDictionaryWhenEveryOneReadsOrCompletionIsOff)
{
    WriteFileBytes(folder.Path(L"good.dic"), "1 alpha\r\n2 beta\r\n");
    record.completionOn = 1;
    wcscpy(record.completionDicts[1], folder.Path(L"good.dic").c_str());
    RunPage(page, [](HWND) {});
    EXPECT_TRUE(calls.boxes.empty());
    record.completionOn = 0;
    wcscpy(record.completionDicts[0], folder.Path(L"missing.dic").c_str());
    CDlgFmt13 again(::GetModuleHandleW(nullptr));
    RunPage(again, [](HWND) {});
    EXPECT_TRUE(calls.boxes.empty());
}

struct DictionaryCase {
    const char* name;
    const char* bytes;  // null: no file
    int expected;
};

class DictionaryFileTest : public testing::TestWithParam<DictionaryCase> {};

TEST_P(DictionaryFileTest, ReadsLikeCompletion)
{
    TempFolder folder;
    const std::wstring path = folder.Path(L"words.dic");
    if (GetParam().bytes) {
        WriteFileBytes(path, GetParam().bytes);
    }
    EXPECT_EQ(GetParam().expected, CheckDictionaryFile(path.c_str()));
}

INSTANTIATE_TEST_SUITE_P(Cases, DictionaryFileTest,
                         testing::Values(DictionaryCase{"Records", "1 alpha\r\n2 beta\r\n7 gamma", 1},
                                         DictionaryCase{"Empty", "", 1}, DictionaryCase{"BlanksOnly", " \r\n\t\r\n", 1},
                                         DictionaryCase{"KindWithoutWord", "1 alpha\r\n3", 1},
                                         DictionaryCase{"JapaneseWords", "1 \x8a\xbf\x8e\x9a\r\n2 \x82\xa0\r\n", 1},
                                         DictionaryCase{"KindNoNumber", "1 alpha\r\nx beta\r\n", 0},
                                         DictionaryCase{"Missing", nullptr, 0}),
                         [](const testing::TestParamInfo<DictionaryCase>& info) { return info.param.name; });

// ---- "単語補完＋" ----

class CompletionPrefixPageTest : public FormatPageSheet {
protected:
    CDlgFmt14 page{::GetModuleHandleW(nullptr)};
};

TEST_F(CompletionPrefixPageTest, EachFieldEditsItsKindsPrefix)
{
    wcscpy(record.completionPrefixes[0], L"zero");
    wcscpy(record.completionPrefixes[8], L"eight");
    std::vector<std::wstring> shown;
    RunPage(page, [&](HWND dialog) {
        for (int id = IDC_FMT_PREFIX_FUNCTION; id <= IDC_FMT_PREFIX_AUTO; ++id) {
            shown.push_back(Text(dialog, id));
            SetText(dialog, id, (L"p" + std::to_wstring(id - IDC_FMT_PREFIX_FUNCTION + 1)).c_str());
        }
    });
    EXPECT_EQ((std::vector<std::wstring>{L"", L"", L"", L"::", L"", L"", L""}), shown);
    for (int slot = 1; slot <= 7; ++slot) {
        EXPECT_EQ(L"p" + std::to_wstring(slot), record.completionPrefixes[slot]) << slot;
        EXPECT_EQ(L"p" + std::to_wstring(slot), ReadFile().completionPrefixes[slot]) << slot;
    }
    EXPECT_STREQ(L"zero", record.completionPrefixes[0]);
    EXPECT_STREQ(L"eight", record.completionPrefixes[8]);
}

TEST_F(CompletionPrefixPageTest, APrefixKeepsItsFirstElevenCharacters)
{
    RunPage(page, [&](HWND dialog) { SetText(dialog, IDC_FMT_PREFIX_AUTO, L"abcdefghijklmn"); });
    EXPECT_STREQ(L"abcdefghijk", record.completionPrefixes[7]);
}

}  // namespace
