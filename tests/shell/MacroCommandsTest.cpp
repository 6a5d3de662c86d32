#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "macro/CMacro.h"
#include "shell/CApp.h"
#include "shell/CDialog.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/RecordingSystemCalls.h"

namespace {

constexpr WPARAM kCmdMacroSave = 10403;

// Recorded calls that look at the screen when a box shows, while the code that showed it is
// still at work, and keep the owner of every box.
class WatchingCalls : public RecordingSystemCalls {
public:
    int MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) override
    {
        owners.push_back(owner);
        if (onBox) {
            onBox();
        }
        return RecordingSystemCalls::MessageBoxW(owner, text, caption, type);
    }

    std::function<void()> onBox;
    std::vector<HWND> owners;
};

// The frame's macro commands on a real frame whose active tab is the macro's target.
class MacroCommandsTest : public testing::Test {
protected:
    void SetUp() override
    {
        saved_ = GetApp().macro;
        GetApp().macro = &macro;
    }
    void TearDown() override
    {
        GetApp().macro = saved_;
        EXPECT_TRUE(CDialog::ModelessEntries().empty());
    }

    void MakeFrame(int x, int y)
    {
        frame = frames.Create(x, y, 640, 480);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
        edit = frame->ActiveEditWnd();
        ASSERT_NE(nullptr, edit);
        ASSERT_EQ(edit, macro.data.targetEditWnd);
    }
    void Command(WPARAM id) { ::SendMessageW(frame->hWnd, WM_COMMAND, id, 0); }
    std::wstring Text() const
    {
        std::wstring text;
        for (const CDocLine* line = edit->doc->lines.head; line && line->next; line = line->next) {
            text.append(line->text.c_str(), line->text.Length());
        }
        return text;
    }
    WatchingCalls calls;
    CMacro macro;
    ScopedFrames frames;
    CFrameWnd* frame = nullptr;
    CEditWnd* edit = nullptr;

private:
    CMacro* saved_ = nullptr;
};

TEST_F(MacroCommandsTest, ACancelledSaveSaysSoOwnedByTheEditWindow)
{
    MakeFrame(0, 0);
    Command(kCmdMacroSave);
    EXPECT_EQ(1, calls.fileDialogs);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"保存しませんでした", calls.boxes[0].text);
    EXPECT_EQ(L"情報", calls.boxes[0].caption);
    EXPECT_EQ(edit->hWnd, calls.owners[0]);
}

}  // namespace
