#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <memory>
#include <string>

#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CIniFmt.h"
#include "core/CommandIds.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"

namespace {

// The format settings of the application and "書式設定.ini" of the program folder as a test
// changes them; both come back after.
class ColorLayoutTest : public testing::Test {
protected:
    void SetUp() override
    {
        saved_ = std::make_unique<CFmtSettings>(GetApp().fmt);
        savedUnify_ = GetApp().extensionInitOnFormat;
        path_ = CIniFmt().GetPath();
        backup_ = path_ + L".colortest";
        existed_ = ::CopyFileW(path_.c_str(), backup_.c_str(), FALSE) != 0;
        frame = frames.Create(0, 0, 500, 400);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
        ASSERT_EQ(1, frame->NewTab());
    }

    void TearDown() override
    {
        if (existed_) {
            ::MoveFileExW(backup_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING);
        } else {
            ::DeleteFileW(path_.c_str());
        }
        GetApp().fmt = *saved_;
        GetApp().extensionInitOnFormat = savedUnify_;
    }

    // A colour layout that sets screen colour 3 and print colour 0 and lacks every other key.
    std::wstring WriteLayout()
    {
        const std::wstring layout = folder.Path(L"dark.color");
        ::WritePrivateProfileStringW(L"標準", L"色(3)", L"1193046", layout.c_str());  // 0x123456
        ::WritePrivateProfileStringW(L"標準", L"印刷色(0)", L"255", layout.c_str());
        return layout;
    }

    void ChooseFile(const std::wstring& layout)
    {
        calls.fileDialog = [layout](OPENFILENAMEW& block) {
            wcscpy_s(block.lpstrFile, block.nMaxFile, layout.c_str());
            return TRUE;
        };
    }

    int StoredColor(const wchar_t* key) const
    {
        return static_cast<int>(::GetPrivateProfileIntW(L"標準", key, -1, path_.c_str()));
    }

    RecordingSystemCalls calls;
    ScopedFrames frames;
    TempFolder folder;
    CFrameWnd* frame = nullptr;

private:
    std::unique_ptr<CFmtSettings> saved_;
    int savedUnify_ = 0;
    std::wstring path_;
    std::wstring backup_;
    bool existed_ = false;
};

TEST_F(ColorLayoutTest, TheLayoutsColoursReplaceTheSettingsAndAreWritten)
{
    GetApp().extensionInitOnFormat = 0;
    GetApp().fmt.colors[4] = RGB(1, 2, 3);
    ChooseFile(WriteLayout());
    ::SendMessageW(frame->hWnd, WM_COMMAND, kCmdColorLayout, 0);
    ASSERT_EQ(1, calls.fileDialogs);
    EXPECT_TRUE(calls.boxes.empty());
    const CFmtSettings& settings = GetApp().fmt;
    EXPECT_EQ(static_cast<COLORREF>(0x123456), settings.colors[3]);
    EXPECT_EQ(static_cast<COLORREF>(255), settings.highlightColors[0]);
    // A key the layout lacks takes the slot's built-in colour, not the one before.
    EXPECT_EQ(CFmtSettings::kDefaultColors[4], settings.colors[4]);
    EXPECT_EQ(0x123456, StoredColor(L"色(3)"));
    EXPECT_EQ(255, StoredColor(L"印刷色(0)"));
    EXPECT_EQ(static_cast<int>(CFmtSettings::kDefaultColors[4]), StoredColor(L"色(4)"));
    // Without unifying, only the active tab shows the new colours at once.
    EXPECT_EQ(static_cast<COLORREF>(0x123456), frame->Document(0)->format.colors[3]);
    EXPECT_NE(static_cast<COLORREF>(0x123456), frame->Document(1)->format.colors[3]);
}

TEST_F(ColorLayoutTest, UnifyingGivesEveryTabTheColoursAndSelectionsAreDropped)
{
    GetApp().extensionInitOnFormat = 1;
    frame->Document(1)->selection.selecting = 1;
    ChooseFile(WriteLayout());
    ::SendMessageW(frame->hWnd, WM_COMMAND, kCmdColorLayout, 0);
    EXPECT_EQ(static_cast<COLORREF>(0x123456), frame->Document(0)->format.colors[3]);
    EXPECT_EQ(static_cast<COLORREF>(0x123456), frame->Document(1)->format.colors[3]);
    EXPECT_EQ(0u, frame->Document(1)->selection.selecting);
}

TEST_F(ColorLayoutTest, ACancelledChoiceKeepsTheColoursButStillDropsSelections)
{
    const COLORREF before = GetApp().fmt.colors[3];
    frame->Document(0)->selection.selecting = 1;
    ::SendMessageW(frame->hWnd, WM_COMMAND, kCmdColorLayout, 0);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"読み込みませんでした", calls.boxes[0].text);
    EXPECT_EQ(L"情報", calls.boxes[0].caption);
    EXPECT_EQ(before, GetApp().fmt.colors[3]);
    EXPECT_EQ(0u, frame->Document(0)->selection.selecting);
    EXPECT_EQ(static_cast<int>(before), StoredColor(L"色(3)"));
}

}  // namespace
