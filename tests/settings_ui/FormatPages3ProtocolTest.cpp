#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "core/CIniFmt.h"
#include "resources/resource.h"
#include "settings_ui/CDlgFmt12.h"
#include "settings_ui/CDlgFmt13.h"
#include "settings_ui/CDlgFmt14.h"
#include "settings_ui/CDlgFmt15.h"
#include "settings_ui/CDlgFmt16.h"
#include "settings_ui/CDlgFmt18.h"
#include "tests/settings_ui/FormatPageSheet.h"
#include "tests/support/TempFolder.h"

namespace {

// One control change of a page and what it must do to the record, nothing else.
struct PageChange {
    const char* name;
    std::function<std::unique_ptr<CPropertyPage>(HINSTANCE)> makePage;
    std::function<void(HWND page)> change;
    std::function<void(CFmtSettings& record)> effect;
};

template <class Page>
std::unique_ptr<CPropertyPage> Make(HINSTANCE instance)
{
    return std::make_unique<Page>(instance);
}

void Choose(HWND page, int id, int index)
{
    const HWND list = ::GetDlgItem(page, id);
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

const PageChange kChanges[] = {
    {"Highlight", Make<CDlgFmt12>,
     [](HWND page) { ::SendDlgItemMessageW(page, IDC_FMT_HIGHLIGHT_USE, BM_CLICK, 0, 0); },
     [](CFmtSettings& record) {
         record.useHighlight = 1;
         wcscpy(record.highlightPath, record.highlightFiles[0]);
     }},
    {"Completion", Make<CDlgFmt13>,
     [](HWND page) { ::SendDlgItemMessageW(page, IDC_FMT_COMPLETION_USE, BM_CLICK, 0, 0); },
     [](CFmtSettings& record) { record.completionOn = 1; }},
    {"CompletionPrefix", Make<CDlgFmt14>, [](HWND page) { ::SetDlgItemTextW(page, IDC_FMT_PREFIX_FUNCTION + 2, L"$"); },
     [](CFmtSettings& record) { wcscpy(record.completionPrefixes[3], L"$"); }},
    {"QuickHint", Make<CDlgFmt15>, [](HWND page) { ::SetDlgItemTextW(page, IDC_FMT_HINT_FONT_HEIGHT, L"99"); },
     [](CFmtSettings& record) { record.hintFontHeight = 16; }},
    {"Search", Make<CDlgFmt16>, [](HWND page) { Choose(page, IDC_FMT_SEARCH_ENCODING, 3); },
     [](CFmtSettings& record) { record.nextWindowSearchEncoding = 2; }},
    {"Renderer", Make<CDlgFmt18>, [](HWND page) { Choose(page, IDC_FMT_RENDERING_MODE, 2); },
     [](CFmtSettings& record) { record.renderingMode = 2; }},
};

class FormatPages3ProtocolTest : public FormatPageSheet, public testing::WithParamInterface<PageChange> {
protected:
    // The record as "書式設定.ini" would hold it, so two records compare key by key.
    std::string FileOf(const CFmtSettings& settings)
    {
        CIniFmt ini;
        ini.SetPath(folder_.Path(L"compare.ini").c_str());
        ::DeleteFileW(ini.GetPath());
        ini.Write(settings);
        return ReadFileBytes(ini.GetPath());
    }

    void SetUp() override
    {
        FormatPageSheet::SetUp();
        wcscpy(record.highlightPath, record.highlightFiles[0]);
    }

    TempFolder folder_;
};

TEST_P(FormatPages3ProtocolTest, AChangeStoresOnlyItsSettingAndOkWritesTheFile)
{
    CFmtSettings expected = record;
    GetParam().effect(expected);
    const auto page = GetParam().makePage(::GetModuleHandleW(nullptr));
    EXPECT_EQ(0, RunPage(*page, GetParam().change, IDOK));
    // Both files are written whole from nothing, so equal records give equal bytes.
    EXPECT_EQ(FileOf(expected), ReadFileBytes(CIniFmt().GetPath()));
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_P(FormatPages3ProtocolTest, CancelReadsTheFileBack)
{
    CIniFmt().Write(record);
    const std::string before = ReadFileBytes(CIniFmt().GetPath());
    CFmtSettings expected = record;
    GetParam().effect(expected);
    std::string during;
    const auto page = GetParam().makePage(::GetModuleHandleW(nullptr));
    RunPage(
        *page,
        [&](HWND dialog) {
            GetParam().change(dialog);
            during = FileOf(record);
        },
        IDCANCEL);
    EXPECT_EQ(FileOf(expected), during);
    EXPECT_EQ(before, FileOf(record));
}

INSTANTIATE_TEST_SUITE_P(Pages, FormatPages3ProtocolTest, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<PageChange>& info) { return info.param.name; });

}  // namespace
