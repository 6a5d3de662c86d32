#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <vector>

#include "core/CEnvSettings.h"
#include "macro/CMacro.h"
#include "resources/resource.h"
#include "search/CDlgSearch.h"
#include "shell/CApp.h"
#include "tests/support/RecordingSystemCalls.h"

namespace {

// A macro engine that keeps the commands handed to its recording hook.
class HookedMacro : public CMacro {
public:
    HookedMacro() : CMacro(GetApp()) {}
    void Record(uint32_t command, wchar_t, const wchar_t*) override { recorded.push_back(command); }
    std::vector<uint32_t> recorded;
};

struct ButtonCase {
    const char* name;
    int button;
    bool upward;
    uint32_t recorded;
};

class DlgSearchRecordTest : public testing::TestWithParam<ButtonCase> {
protected:
    void SetUp() override
    {
        saved_ = GetApp().macro;
        GetApp().macro = &macro;
        macro.recording = 1;
    }
    void TearDown() override
    {
        if (dialog.hDlg) {
            ::SendMessageW(dialog.hDlg, WM_COMMAND, IDCANCEL, 0);
        }
        GetApp().macro = saved_;
    }

    RecordingSystemCalls calls;
    CEnvSettings env;
    CDlgSearch dialog{&env, &GetApp()};
    HookedMacro macro;

private:
    CMacro* saved_ = nullptr;
};

TEST_P(DlgSearchRecordTest, EachButtonRecordsItsCommandWithTheRequest)
{
    const ButtonCase& c = GetParam();
    dialog.replaceMode = 1;
    dialog.hInstance = ::GetModuleHandleW(nullptr);
    wcscpy(dialog.searchText, L"needle");
    HWND window = ::CreateDialogParamW(dialog.hInstance, dialog.templateName, nullptr, &CDialog::StaticDlgProc,
                                       reinterpret_cast<LPARAM>(&dialog));
    ASSERT_NE(nullptr, window);
    ::CheckDlgButton(window, IDC_SEARCH_UPWARD, c.upward ? BST_CHECKED : BST_UNCHECKED);
    ::SendMessageW(window, WM_COMMAND, IDC_SEARCH_UPWARD, 0);
    ::SendMessageW(window, WM_COMMAND, static_cast<WPARAM>(c.button), 0);
    EXPECT_EQ((std::vector<uint32_t>{c.recorded}), macro.recorded);
    EXPECT_EQ(c.upward ? 1 : 0, macro.rec.recordedNumbers[4]);
    EXPECT_STREQ(L"needle", macro.rec.recordedTexts[0].c_str());
}

const ButtonCase kButtonCases[] = {
    {"FindDown", IDC_SEARCH_FIND, false, 10303},          {"FindUp", IDC_SEARCH_FIND, true, 10304},
    {"ReplaceDown", IDC_SEARCH_REPLACE, false, 10305},    {"ReplaceUp", IDC_SEARCH_REPLACE, true, 10306},
    {"ReplaceAll", IDC_SEARCH_REPLACE_ALL, false, 10307},
};

INSTANTIATE_TEST_SUITE_P(Buttons, DlgSearchRecordTest, testing::ValuesIn(kButtonCases),
                         [](const testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });

}  // namespace
