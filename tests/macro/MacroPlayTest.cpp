#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "macro/CMacro.h"
#include "tests/macro/MacroSourceFixture.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"
#include "win/CDialog.h"

namespace {

const wchar_t kNothingToPlay[] = L"line:0 ERROR マクロが記録もしくは読込されていません\n";

// Recorded calls that run a step of the test when the next box shows, while the code that
// showed it is still at work.
class HookedCalls : public RecordingSystemCalls {
public:
    int MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) override
    {
        std::function<void()> hook = std::move(onNextBox);
        onNextBox = nullptr;
        if (hook) {
            hook();
        }
        return RecordingSystemCalls::MessageBoxW(owner, text, caption, type);
    }

    std::function<void()> onNextBox;
};

class MacroPlayTest : public MacroSourceFixture {
protected:
    void TearDown() override
    {
        EXPECT_TRUE(CDialog::ModelessEntries().empty());
        EXPECT_EQ(nullptr, macro.data.stopDialog.hDlg);
        EXPECT_EQ(0, macro.data.stopDialog.stopRequested);
    }
    void Load(const std::wstring& path) { wcscpy_s(macro.sourcePath, path.c_str()); }
};

TEST_F(MacroPlayTest, PlayingWithNothingRecordedOrLoadedShowsTheErrorAndItsEnd)
{
    EXPECT_EQ(0, macro.Run());
    ASSERT_EQ(2u, calls.boxes.size());
    EXPECT_EQ(kNothingToPlay, calls.boxes[0].text);
    EXPECT_EQ(L"マクロエラー", calls.boxes[0].caption);
    EXPECT_EQ(L"エラー終了", calls.boxes[1].text);
    EXPECT_EQ(L"マクロエラー", calls.boxes[1].caption);
    EXPECT_EQ(static_cast<UINT>(MB_OK), calls.boxes[1].type);
}

TEST_F(MacroPlayTest, APlayWhileTheOwnersStopDialogIsUpIsRefused)
{
    HookedCalls hooked;
    bool stopDialogUp = false;
    hooked.onNextBox = [&] {
        stopDialogUp = macro.data.stopDialog.hDlg && ::IsWindowVisible(macro.data.stopDialog.hDlg) &&
                       CDialog::HasModeless(nullptr, ModelessKind::MacroStop);
        EXPECT_EQ(0, macro.Run());
    };
    macro.Run();
    EXPECT_TRUE(stopDialogUp);
    ASSERT_EQ(3u, hooked.boxes.size());
    EXPECT_EQ(L"エラー：既にモードレスダイアログが作成されています", hooked.boxes[0].text);
    EXPECT_EQ(L"タルベルエディタ", hooked.boxes[0].caption);
    EXPECT_EQ(kNothingToPlay, hooked.boxes[1].text);
    EXPECT_EQ(L"エラー終了", hooked.boxes[2].text);
}

TEST_F(MacroPlayTest, AFailedCompilationLeavesTheFileClosedSoItsEditPlaysNextTime)
{
    const std::wstring path = WriteSource({L"x = 1", L"y = \"open"});
    Load(path);
    macro.Run();
    ASSERT_EQ(2u, calls.boxes.size());
    EXPECT_EQ(L"line:2 ERROR 文字列リテラルが閉じていない。\n", calls.boxes[0].text);
    EXPECT_EQ(L"エラー終了", calls.boxes[1].text);
    EXPECT_EQ(path, macro.sourcePath);
    // Only a file that nobody holds open can be deleted.
    ASSERT_NE(0, ::DeleteFileW(path.c_str()));

    WriteSource({L"x = 1", L"y = \"closed\""});
    calls.boxes.clear();
    macro.Run();
    EXPECT_TRUE(calls.boxes.empty());
    EXPECT_EQ(3u, macro.data.statements.size());
}

TEST_F(MacroPlayTest, ARecordingReplacesTheLoadedFile)
{
    Load(WriteSource({L"y = \"open"}));
    macro.StartRecord();
    macro.StopRecord();
    EXPECT_STREQ(L"", macro.sourcePath);
    macro.Run();
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(MacroPlayTest, ARunTimeErrorEndsThePlayAndTheDataFilesItOpened)
{
    const std::wstring data = folder.Path(L"data.txt");
    // A backslash in a string constant escapes the character after it.
    std::wstring quoted;
    for (const wchar_t c : data) {
        quoted += c == L'\\' ? L"\\\\" : std::wstring(1, c);
    }
    Load(WriteSource({L"mem_open_out 0 (\"" + quoted + L"\")", L"x = 1 / 0"}));
    macro.Run();
    ASSERT_EQ(2u, calls.boxes.size());
    EXPECT_EQ(0u, calls.boxes[0].text.find(L"line:2 ERROR "));
    EXPECT_EQ(L"エラー終了", calls.boxes[1].text);
    EXPECT_EQ(0, macro.data.dataFileModes[0]);
    EXPECT_FALSE(macro.data.dataFiles[0].IsOpen());
    EXPECT_NE(0, ::DeleteFileW(data.c_str()));
}

TEST_F(MacroPlayTest, AFileIsCompiledAfreshAtEveryPlay)
{
    const std::wstring path = WriteSource({L"x = 1"});
    Load(path);
    macro.Run();
    EXPECT_EQ(2u, macro.data.statements.size());
    WriteSource({L"x = 1", L"", L"y = 2"});
    macro.Run();
    EXPECT_EQ(4u, macro.data.statements.size());
    EXPECT_TRUE(calls.boxes.empty());
}

}  // namespace
