#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/CIniPrn.h"
#include "core/CPrnSettings.h"
#include "search/CDlgSearch.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"
#include "view/CEditView.h"
#include "view/DialogExecutor.h"
#include "win/CDialog.h"

namespace {

const std::wstring kTitle = L"タルベルエディタ";
const std::wstring kUnexpected = L"エラー：予期しないコマンドメッセージです";
const std::wstring kComposing = L"注意：ＩＭＥ変換中は操作できません";

class DialogExecutorTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame = frames.Create(0, 0, 600, 400);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
        pane = frame->EditWnd(0)->activePane;
        ASSERT_NE(nullptr, pane);
    }
    void TearDown() override
    {
        if (frame && frame->searchDialog && frame->searchDialog->hDlg) {
            ::SendMessageW(frame->searchDialog->hDlg, WM_COMMAND, IDCANCEL, 0);
        }
        if (frame) {
            frame->imeComposing = 0;
        }
        GetApp().readOnlyMode = 0;
    }

    RecordingSystemCalls calls;
    ScopedFrames frames;
    CFrameWnd* frame = nullptr;
    CEditView* pane = nullptr;
};

TEST_F(DialogExecutorTest, AnIdWithoutARowShowsTheUnexpectedCommandMessage)
{
    const UpdateFlags flags = pane->ExecDialogCommand(10307, 0, 0);
    EXPECT_EQ(0u, flags);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(kUnexpected, calls.boxes[0].text);
    EXPECT_EQ(kTitle, calls.boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_OK), calls.boxes[0].type);
}

TEST_F(DialogExecutorTest, TheMacroTwinRefusesTheCommandsThatOnlyTheUserGives)
{
    const wchar_t* texts[] = {L"abc", L"", L""};
    const int32_t numbers[10] = {};
    for (uint32_t id : {10301u, 10302u, 10352u, 11301u, 11302u}) {
        calls.boxes.clear();
        EXPECT_EQ(0u, pane->ExecDialogCommandFromMacro(id, texts, numbers)) << id;
        ASSERT_EQ(1u, calls.boxes.size()) << id;
        EXPECT_EQ(kUnexpected, calls.boxes[0].text) << id;
    }
    EXPECT_EQ(nullptr, frame->searchDialog->hDlg);
    EXPECT_FALSE(CDialog::HasModeless(frame->hWnd, ModelessKind::Search));
    EXPECT_EQ(0, calls.fontChoosers);
}

TEST_F(DialogExecutorTest, PageSetupAndPrintAreRefusedDuringAComposition)
{
    frame->imeComposing = 1;
    for (uint32_t id : {10139u, 10141u}) {
        calls.boxes.clear();
        const UpdateFlags flags = pane->ExecDialogCommand(id, 0, 0);
        EXPECT_EQ(MakeUpdateFlags(UPD_IME_CANCEL, 0), flags) << id;
        ASSERT_EQ(1u, calls.boxes.size()) << id;
        EXPECT_EQ(kComposing, calls.boxes[0].text) << id;
    }
    calls.boxes.clear();
    const int32_t numbers[10] = {};
    EXPECT_EQ(MakeUpdateFlags(UPD_IME_CANCEL, 0), pane->ExecDialogCommandFromMacro(10141, nullptr, numbers));
    EXPECT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(0, calls.pageSetups);
}

class PageMarginsTest : public testing::Test {
protected:
    PageMarginsTest() { file.SetPath(path.c_str()); }

    void Store(int left, int top, int right, int bottom)
    {
        const int margins[] = {left, top, right, bottom};
        const wchar_t* keys[] = {L"印刷余白左", L"印刷余白上", L"印刷余白右", L"印刷余白下"};
        for (int i = 0; i < 4; ++i) {
            ::WritePrivateProfileStringW(L"印刷設定", keys[i], std::to_wstring(margins[i]).c_str(), path.c_str());
        }
    }
    std::vector<int> Stored()
    {
        CPrnSettings settings;
        file.Read(settings);
        return {settings.marginLeft, settings.marginTop, settings.marginRight, settings.marginBottom};
    }

    RecordingSystemCalls calls;
    TempFolder folder;
    std::wstring path = folder.Path(L"印刷設定.ini");
    CIniPrn file;
};

TEST_F(PageMarginsTest, TheDialogShowsClampedMarginsAndTheChosenOnesAreWrittenClamped)
{
    Store(-5, 6000, 100, 200);
    RECT shown = {};
    DWORD flags = 0;
    calls.pageSetup = [&](PAGESETUPDLGW& block) {
        shown = block.rtMargin;
        flags = block.Flags;
        EXPECT_EQ(sizeof(PAGESETUPDLGW), block.lStructSize);
        block.rtMargin = {7000, -1, 300, 400};
        return TRUE;
    };
    int32_t margins[4] = {};
    ASSERT_TRUE(EditPageMargins(GetApp(), file, nullptr, margins));
    EXPECT_EQ(0, shown.left);
    EXPECT_EQ(5000, shown.top);
    EXPECT_EQ(100, shown.right);
    EXPECT_EQ(200, shown.bottom);
    EXPECT_EQ(static_cast<DWORD>(PSD_MARGINS), flags);
    EXPECT_EQ((std::vector<int>{5000, 0, 300, 400}), Stored());
    EXPECT_EQ((std::vector<int>{5000, 0, 300, 400}), std::vector<int>(margins, margins + 4));
}

TEST_F(PageMarginsTest, CancelChangesNothing)
{
    Store(10, 20, 30, 40);
    calls.pageSetup = [](PAGESETUPDLGW& block) {
        block.rtMargin = {1, 2, 3, 4};
        return FALSE;
    };
    int32_t margins[4] = {};
    EXPECT_FALSE(EditPageMargins(GetApp(), file, nullptr, margins));
    EXPECT_EQ(1, calls.pageSetups);
    EXPECT_EQ((std::vector<int>{10, 20, 30, 40}), Stored());
}

TEST_F(PageMarginsTest, AMacroStatementsMarginsAreClamped)
{
    const int32_t numbers[] = {7000, 10, -20, 30};
    WritePageMargins(file, numbers);
    EXPECT_EQ((std::vector<int>{5000, 10, 0, 30}), Stored());
}

}  // namespace
