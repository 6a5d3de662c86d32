#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>

#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "core/CMyString.h"
#include "core/UpdateFlags.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/RecordingSystemCalls.h"
#include "view/CCaret.h"
#include "view/CEditView.h"
#include "view/CView.h"

namespace {

std::wstring PartText(const CFrameWnd& frame, int part)
{
    wchar_t text[128] = {};
    ::SendMessageW(frame.statusBar.hWnd, SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
    return text;
}

// A frame with a status bar whose active pane looks at a caret record of the test.
class FrameStatusBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame = frames.Create(0, 0, 700, 400);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
        if (!frame->statusBar.hWnd) {
            frame->CreateStatusBar();
        }
        ASSERT_NE(nullptr, frame->statusBar.hWnd);
        editWnd = frame->ActiveEditWnd();
        ASSERT_NE(nullptr, editWnd->activePane);
        view = editWnd->activePane->view.get();
        // The edit window's own caret record where it has one, else one of the test's.
        savedCaret_ = view->caret;
        if (!view->caret) {
            ownCaret_ = std::make_unique<CCaret>(editWnd, 8);
            view->caret = ownCaret_.get();
        }
        caret = view->caret;
        CMyString text;
        text.Append(L"ab\r\n\xD83D\xDE00x");
        editWnd->doc->SetText(text);
        editWnd->doc->InitLineStates();
    }

    void TearDown() override
    {
        view->caret = savedCaret_;
        editWnd->currentLine = nullptr;
    }

    // Puts the caret at index of line (0 or 1) and runs the update step with flags.
    void PlaceAndUpdate(int line, int index, uint32_t flags)
    {
        CDocLine* current = editWnd->doc->lines.head;
        for (int i = 0; i < line; ++i) {
            current = current->next;
        }
        editWnd->currentLine = current;
        caret->line = line;
        caret->row = line;
        caret->rowInLine = 0;
        caret->index = index;
        caret->column = index < 0 ? 5 : index;
        editWnd->UpdateBits(flags, 0);
    }

    RecordingSystemCalls calls;
    ScopedFrames frames;
    CFrameWnd* frame = nullptr;
    CEditWnd* editWnd = nullptr;
    CView* view = nullptr;
    CCaret* caret = nullptr;

private:
    CCaret* savedCaret_ = nullptr;
    std::unique_ptr<CCaret> ownCaret_;
};

TEST_F(FrameStatusBarTest, TheCaretStepShowsWhereTheCaretStands)
{
    PlaceAndUpdate(1, 0, UPD_CARET);
    EXPECT_EQ(L"    2行(    2行)    1桁", PartText(*frame, 0));
    EXPECT_EQ(L"0x01F600", PartText(*frame, 4));
    EXPECT_EQ(L"Shift_JIS", PartText(*frame, 1));
    EXPECT_EQ(L"挿入", PartText(*frame, 2));
    EXPECT_EQ(L"", PartText(*frame, 3));
}

TEST_F(FrameStatusBarTest, TheStatusBarStepAloneRefreshesItToo)
{
    struct Case {
        int line;
        int index;
        const wchar_t* code;
    };
    const Case cases[] = {
        {0, 0, L"0x0061"}, {0, 2, L"0x0D/0x0A"}, {0, -1, L"範囲外"},
        {1, 2, L"0x0078"}, {1, 3, L"0x0000"},  // the end of the text
    };
    for (const Case& row : cases) {
        PlaceAndUpdate(row.line, row.index, UPD_STATUSBAR);
        EXPECT_EQ(row.code, PartText(*frame, 4)) << row.line << ", " << row.index;
    }
}

TEST_F(FrameStatusBarTest, ModesAndBoxSelectionAreShown)
{
    CApp& app = GetApp();
    app.insertMode = 0;
    editWnd->doc->selection.boxMode = 1;
    PlaceAndUpdate(0, 0, UPD_STATUSBAR);
    EXPECT_EQ(L"上書", PartText(*frame, 2));
    EXPECT_EQ(L"矩形選択", PartText(*frame, 3));
    app.readOnlyMode = 1;
    PlaceAndUpdate(0, 0, UPD_STATUSBAR);
    EXPECT_EQ(L"書禁", PartText(*frame, 2));
    app.readOnlyMode = 0;
    app.insertMode = 1;
    editWnd->doc->selection.boxMode = 0;
}

TEST_F(FrameStatusBarTest, OtherStepsLeaveTheStatusBarAlone)
{
    PlaceAndUpdate(0, 0, UPD_STATUSBAR);
    PlaceAndUpdate(1, 3, UPD_MENUSTATE);
    EXPECT_EQ(L"0x0061", PartText(*frame, 4));
}

}  // namespace
