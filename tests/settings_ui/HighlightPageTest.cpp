#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "resources/resource.h"
#include "settings_ui/CDlgFmt12.h"
#include "tests/settings_ui/FormatPageSheet.h"

namespace {

class HighlightPageTest : public FormatPageSheet {
protected:
    void SetList(const std::vector<std::wstring>& entries)
    {
        for (int i = 0; i < CFmtSettings::kHighlightFiles; ++i) {
            const std::wstring entry = i < static_cast<int>(entries.size()) ? entries[i] : L"";
            wcscpy(record.highlightFiles[i], entry.c_str());
        }
    }
    std::vector<std::wstring> List() const
    {
        std::vector<std::wstring> entries;
        for (const auto& entry : record.highlightFiles) {
            if (entry[0] != L'\0') {
                entries.push_back(entry);
            }
        }
        return entries;
    }
    static std::vector<std::wstring> Numbered(int count)
    {
        std::vector<std::wstring> names;
        for (int i = 0; i < count; ++i) {
            names.push_back(L".\\surface\\f" + std::to_wstring(i) + L".hlt");
        }
        return names;
    }

    CDlgFmt12 page{::GetModuleHandleW(nullptr)};
};

TEST_F(HighlightPageTest, OpeningListsThePathInUseAndSelectsIt)
{
    SetList({L"a.hlt", L"b.hlt"});
    wcscpy(record.highlightPath, L"C:\\defs\\mine.hlt");
    record.useHighlight = 1;
    std::vector<std::wstring> items;
    std::wstring selected, path, name;
    bool checked = false;
    RunPage(
        page,
        [&](HWND dialog) {
            items = Items(dialog, IDC_FMT_HIGHLIGHT_LIST);
            const int index = Selection(dialog, IDC_FMT_HIGHLIGHT_LIST);
            selected = index >= 0 ? items[static_cast<size_t>(index)] : L"<none>";
            path = Text(dialog, IDC_FMT_HIGHLIGHT_PATH);
            name = Text(dialog, IDC_FMT_HIGHLIGHT_NAME);
            checked = ::IsDlgButtonChecked(dialog, IDC_FMT_HIGHLIGHT_USE) == BST_CHECKED;
        },
        IDCANCEL);
    EXPECT_EQ(3u, items.size());
    EXPECT_EQ(L"C:\\defs\\mine.hlt", selected);
    EXPECT_EQ(L"C:\\defs\\mine.hlt", path);
    EXPECT_EQ(L"mine.hlt", name);
    EXPECT_TRUE(checked);
}

TEST_F(HighlightPageTest, OpeningWithAListedPathKeepsAFullListWhole)
{
    SetList(Numbered(20));
    wcscpy(record.highlightPath, Numbered(20)[5].c_str());
    int selection = -1;
    std::vector<std::wstring> listed;
    RunPage(
        page,
        [&](HWND dialog) {
            selection = Selection(dialog, IDC_FMT_HIGHLIGHT_LIST);
            listed = List();
        },
        IDCANCEL);
    EXPECT_EQ(5, selection);
    EXPECT_EQ(Numbered(20), listed);
}

TEST_F(HighlightPageTest, ChoosingAnEntryChangesTheDefinitionButNotThePathField)
{
    SetList({L"a.hlt", L"b.hlt", L"c.hlt"});
    wcscpy(record.highlightPath, L"a.hlt");
    std::wstring inUse, path;
    RunPage(page, [&](HWND dialog) {
        Choose(dialog, IDC_FMT_HIGHLIGHT_LIST, 2);
        inUse = record.highlightPath;
        path = Text(dialog, IDC_FMT_HIGHLIGHT_PATH);
    });
    EXPECT_EQ(L"c.hlt", inUse);
    EXPECT_EQ(L"a.hlt", path);
    EXPECT_STREQ(L"c.hlt", ReadFile().highlightPath);
}

TEST_F(HighlightPageTest, AddingATypedPathListsSelectsAndUsesIt)
{
    SetList({L"a.hlt", L"b.hlt"});
    wcscpy(record.highlightPath, L"a.hlt");
    std::vector<std::wstring> items;
    std::wstring selected, name;
    RunPage(page, [&](HWND dialog) {
        SetText(dialog, IDC_FMT_HIGHLIGHT_PATH, L"D:\\x\\new.hlt");
        name = Text(dialog, IDC_FMT_HIGHLIGHT_NAME);
        Click(dialog, IDC_FMT_HIGHLIGHT_ADD);
        items = Items(dialog, IDC_FMT_HIGHLIGHT_LIST);
        selected = items.at(static_cast<size_t>(Selection(dialog, IDC_FMT_HIGHLIGHT_LIST)));
    });
    EXPECT_EQ(L"new.hlt", name);
    EXPECT_EQ(3u, items.size());
    EXPECT_EQ(items, List());
    EXPECT_EQ(L"D:\\x\\new.hlt", selected);
    EXPECT_STREQ(L"D:\\x\\new.hlt", record.highlightPath);
    const CFmtSettings written = ReadFile();
    EXPECT_STREQ(L"D:\\x\\new.hlt", written.highlightPath);
}

TEST_F(HighlightPageTest, AddingAListedOrEmptyPathDoesNothing)
{
    SetList({L"a.hlt", L"b.hlt"});
    wcscpy(record.highlightPath, L"a.hlt");
    std::vector<int> selections;
    RunPage(page, [&](HWND dialog) {
        SetText(dialog, IDC_FMT_HIGHLIGHT_PATH, L"b.hlt");
        Click(dialog, IDC_FMT_HIGHLIGHT_ADD);
        selections.push_back(Selection(dialog, IDC_FMT_HIGHLIGHT_LIST));
        SetText(dialog, IDC_FMT_HIGHLIGHT_PATH, L"");
        Click(dialog, IDC_FMT_HIGHLIGHT_ADD);
        selections.push_back(Selection(dialog, IDC_FMT_HIGHLIGHT_LIST));
    });
    EXPECT_EQ((std::vector<int>{0, 0}), selections);
    EXPECT_EQ((std::vector<std::wstring>{L"a.hlt", L"b.hlt"}), List());
    EXPECT_STREQ(L"a.hlt", record.highlightPath);
}

TEST_F(HighlightPageTest, AddingToAFullListKeepsTwentyEntriesWithTheNewOne)
{
    SetList(Numbered(20));
    wcscpy(record.highlightPath, Numbered(20)[0].c_str());
    std::wstring selected;
    size_t count = 0;
    RunPage(page, [&](HWND dialog) {
        SetText(dialog, IDC_FMT_HIGHLIGHT_PATH, L"new.hlt");
        Click(dialog, IDC_FMT_HIGHLIGHT_ADD);
        const auto items = Items(dialog, IDC_FMT_HIGHLIGHT_LIST);
        count = items.size();
        selected = items.at(static_cast<size_t>(Selection(dialog, IDC_FMT_HIGHLIGHT_LIST)));
    });
    EXPECT_EQ(20u, count);
    EXPECT_EQ(L"new.hlt", selected);
    EXPECT_EQ(20u, List().size());
    EXPECT_STREQ(L"new.hlt", record.highlightPath);
}

struct RemoveCase {
    const char* name;
    std::vector<std::wstring> before;
    int selected;
    std::vector<std::wstring> after;
    int selectedAfter;
    const wchar_t* inUse;
};

class HighlightRemoveTest : public HighlightPageTest, public testing::WithParamInterface<RemoveCase> {};

TEST_P(HighlightRemoveTest, RemovesTheSelectedEntry)
{
    const RemoveCase& test = GetParam();
    SetList(test.before);
    record.highlightPath[0] = L'\0';
    std::vector<std::wstring> items;
    int selection = -2;
    RunPage(page, [&](HWND dialog) {
        Choose(dialog, IDC_FMT_HIGHLIGHT_LIST, test.selected);
        Click(dialog, IDC_FMT_HIGHLIGHT_REMOVE);
        items = Items(dialog, IDC_FMT_HIGHLIGHT_LIST);
        selection = Selection(dialog, IDC_FMT_HIGHLIGHT_LIST);
    });
    EXPECT_EQ(test.after, items);
    EXPECT_EQ(test.after, List());
    EXPECT_EQ(test.selectedAfter, selection);
    EXPECT_STREQ(test.inUse, record.highlightPath);
}

INSTANTIATE_TEST_SUITE_P(Cases, HighlightRemoveTest,
                         testing::Values(RemoveCase{"Middle", {L"a", L"b", L"c"}, 1, {L"a", L"c"}, 1, L"c"},
                                         RemoveCase{"Last", {L"a", L"b", L"c"}, 2, {L"a", L"b"}, 1, L"b"},
                                         RemoveCase{"Only", {L"a"}, 0, {}, -1, L""}),
                         [](const testing::TestParamInfo<RemoveCase>& info) { return info.param.name; });

TEST_F(HighlightPageTest, RemovingFromAnEmptyListDoesNothing)
{
    SetList({});
    record.highlightPath[0] = L'\0';
    wcscpy(record.highlightPath, L"");
    RunPage(page, [&](HWND dialog) { Click(dialog, IDC_FMT_HIGHLIGHT_REMOVE); });
    EXPECT_TRUE(List().empty());
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(HighlightPageTest, TheCheckBoxSwitchesAndUsesTheSelectedEntry)
{
    SetList({L"a.hlt", L"b.hlt"});
    wcscpy(record.highlightPath, L"a.hlt");
    record.useHighlight = 0;
    std::wstring inUseAfterOn;
    int afterOn = -1;
    RunPage(page, [&](HWND dialog) {
        Choose(dialog, IDC_FMT_HIGHLIGHT_LIST, 1);
        wcscpy(record.highlightPath, L"elsewhere.hlt");
        Click(dialog, IDC_FMT_HIGHLIGHT_USE);
        afterOn = record.useHighlight;
        inUseAfterOn = record.highlightPath;
        Click(dialog, IDC_FMT_HIGHLIGHT_USE);
    });
    EXPECT_EQ(1, afterOn);
    EXPECT_EQ(L"b.hlt", inUseAfterOn);
    EXPECT_EQ(0, record.useHighlight);
}

TEST_F(HighlightPageTest, TheOpenDialogFillsThePathField)
{
    SetList({L"a.hlt"});
    wcscpy(record.highlightPath, L"a.hlt");
    OPENFILENAMEW seen = {};
    std::wstring filter, title;
    calls.fileDialog = [&](OPENFILENAMEW& block) {
        seen = block;
        title = block.lpstrTitle;
        for (const wchar_t* part = block.lpstrFilter; *part; part += wcslen(part) + 1) {
            filter += std::wstring(part) + L"|";
        }
        wcscpy(block.lpstrFile, L"E:\\defs\\chosen.hlt");
        return TRUE;
    };
    HWND sheet = nullptr;
    std::wstring path, name;
    RunPage(page, [&](HWND dialog) {
        sheet = ::GetParent(dialog);
        Click(dialog, IDC_FMT_HIGHLIGHT_CHOOSE);
        path = Text(dialog, IDC_FMT_HIGHLIGHT_PATH);
        name = Text(dialog, IDC_FMT_HIGHLIGHT_NAME);
        Click(dialog, IDC_FMT_HIGHLIGHT_ADD);
    });
    EXPECT_EQ(L"E:\\defs\\chosen.hlt", path);
    EXPECT_EQ(L"chosen.hlt", name);
    EXPECT_EQ(sheet, seen.hwndOwner);
    EXPECT_EQ(L"ファイルを開く", title);
    EXPECT_EQ(L"強調定義体(*.hlt)|*.hlt|All files(*.*)|*.*|", filter);
    EXPECT_STREQ(L"hlt", seen.lpstrDefExt);
    EXPECT_EQ(static_cast<DWORD>(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY), seen.Flags);
    EXPECT_STREQ(L"E:\\defs\\chosen.hlt", record.highlightPath);
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(HighlightPageTest, ACancelledOpenDialogKeepsThePathField)
{
    SetList({L"a.hlt"});
    wcscpy(record.highlightPath, L"a.hlt");
    std::wstring path;
    RunPage(page, [&](HWND dialog) {
        Click(dialog, IDC_FMT_HIGHLIGHT_CHOOSE);
        path = Text(dialog, IDC_FMT_HIGHLIGHT_PATH);
    });
    EXPECT_EQ(L"a.hlt", path);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"読み込みませんでした", calls.boxes[0].text);
    EXPECT_EQ(L"情報", calls.boxes[0].caption);
}

}  // namespace
