#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/CEditDoc.h"
#include "core/CMyString.h"
#include "core/CSelection.h"
#include "core/CTextPos.h"
#include "core/CommandIds.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/RecordingSystemCalls.h"
#include "view/CEditView.h"
#include "view/CView_Clip.h"
#include "view/CView_Move.h"

namespace {

std::wstring ClipboardText()
{
    std::wstring text = L"<none>";
    if (!::OpenClipboard(nullptr)) {
        return L"<not open>";
    }
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text.assign(units, wcsnlen(units, ::GlobalSize(data) / sizeof(wchar_t)));
        }
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return text;
}

// One frame with two tabs shown in the GDI renderer; the clipboard commands run through the
// panes' edit executor as the frame's menu sends them.
class ClipboardTabsTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame = frames.Create(0, 0, 640, 480);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
        ASSERT_EQ(1, frame->NewTab());
        first = frame->EditWnd(0);
        second = frame->EditWnd(1);
        ASSERT_NE(nullptr, first);
        ASSERT_NE(nullptr, second);
        ASSERT_NE(first, second);
    }
    void TearDown() override { GetApp().readOnlyMode = 0; }

    static void Load(CEditWnd& edit, const std::wstring& text)
    {
        CEditDoc& doc = *edit.doc;
        CMyString source;
        source.Append(BasicString<wchar_t>(text.data(), text.data() + text.size()));
        doc.SetText(source);
        doc.InitLineStates();
        edit.UpdateBits(UPD_DOCUMENT, 0);
        edit.SwitchRenderer(kCmdRendererGdi);
        edit.UpdateBits(UPD_REFORMAT | UPD_TOPLINE | UPD_REDRAW | UPD_CARET, 0);
    }
    static std::wstring Text(const CEditWnd& edit)
    {
        std::wstring text;
        edit.doc->TextToCodeAll(text);
        return text;
    }
    static CEditView& Pane(CEditWnd& edit) { return *edit.panes[0]; }
    static void Select(CEditWnd& edit, int column1, int line1, int column2, int line2, bool box)
    {
        CSelection& s = edit.doc->selection;
        CTextPos start{column1, line1, 0.0f, 0};
        CTextPos end{column2, line2, 0.0f, 0};
        s.RecalcPosGdi(start);
        s.RecalcPosGdi(end);
        s.selecting = 1;
        s.boxMode = box ? 1 : 0;
        s.start = start;
        s.end = end;
    }
    static void CaretAt(CEditWnd& edit, int index, int line)
    {
        CView_Move* move = Pane(edit).GetMove();
        move->SetCaretLine(index, line);
        move->UpdateCaretX();
    }
    static int Undo(CEditWnd& edit) { return edit.doc->undoList.Undo(*edit.doc, edit.LinkObject()); }
    static UpdateFlags Run(CEditWnd& edit, uint32_t command) { return Pane(edit).ExecEditCommand(command, 0, 0, 0); }

    RecordingSystemCalls calls;
    ScopedFrames frames;
    CFrameWnd* frame = nullptr;
    CEditWnd* first = nullptr;
    CEditWnd* second = nullptr;
};

TEST_F(ClipboardTabsTest, StreamCopyInOneTabIsPastedInAnother)
{
    Load(*first, L"alpha beta\r\ngamma");
    Load(*second, L"[]");
    Select(*first, 6, 0, 3, 1, false);
    Run(*first, kCmdCopy);
    EXPECT_EQ(ClipboardText(), L"beta\r\ngam");
    EXPECT_EQ(first->doc->selection.selecting, 0u);
    EXPECT_EQ(::GetClipboardOwner(), first->hWnd);

    CaretAt(*second, 1, 0);
    const UpdateFlags flags = Run(*second, kCmdPaste);
    EXPECT_EQ(Text(*second), L"[beta\r\ngam]");
    EXPECT_EQ(UpdateLow(flags) & UPD_EDIT, UPD_EDIT);
    EXPECT_EQ(Text(*first), L"alpha beta\r\ngamma");
}

TEST_F(ClipboardTabsTest, BoxCopyIsABoxOnlyInItsOwnTab)
{
    Load(*first, L"abcdef\r\nabcdef\r\nxyz\r\nxyz");
    Load(*second, L"12\r\n34");
    Select(*first, 1, 0, 3, 1, true);
    Run(*first, kCmdCopy);
    ASSERT_EQ(ClipboardText(), L"bc\r\nbc\r\n");

    CaretAt(*second, 1, 0);
    Run(*second, kCmdPaste);
    EXPECT_EQ(Text(*second), L"1bc\r\nbc\r\n2\r\n34");

    CaretAt(*first, 1, 2);
    Run(*first, kCmdPaste);
    EXPECT_EQ(Text(*first), L"abcdef\r\nabcdef\r\nxbcyz\r\nxbcyz");
}

TEST_F(ClipboardTabsTest, CutMovesTextBetweenTabsAndUndoesInEach)
{
    Load(*first, L"one two three");
    Load(*second, L"");
    Select(*first, 3, 0, 7, 0, false);
    Run(*first, kCmdCut);
    EXPECT_EQ(Text(*first), L"one three");
    EXPECT_EQ(ClipboardText(), L" two");
    CaretAt(*second, 0, 0);
    Run(*second, kCmdPaste);
    EXPECT_EQ(Text(*second), L" two");

    EXPECT_EQ(Undo(*second), 1);
    EXPECT_EQ(Text(*second), L"");
    EXPECT_EQ(Undo(*first), 1);
    EXPECT_EQ(Text(*first), L"one two three");
}

TEST_F(ClipboardTabsTest, BoxCopyInOneFrameIsAStreamInAnother)
{
    CFrameWnd* otherFrame = frames.Create(40, 40, 640, 480);
    ASSERT_NE(nullptr, otherFrame);
    ASSERT_EQ(1, otherFrame->NewTab());
    CEditWnd* elsewhere = otherFrame->EditWnd(0);
    ASSERT_NE(nullptr, elsewhere);
    Load(*first, L"abcdef\r\nabcdef");
    Load(*elsewhere, L"<>");
    Select(*first, 2, 0, 4, 1, true);
    Run(*first, kCmdCopy);
    ASSERT_EQ(ClipboardText(), L"cd\r\ncd\r\n");
    CaretAt(*elsewhere, 1, 0);
    Run(*elsewhere, kCmdPaste);
    EXPECT_EQ(Text(*elsewhere), L"<cd\r\ncd\r\n>");
}

TEST_F(ClipboardTabsTest, ReadOnlyModeRefusesCutAndPasteButCopies)
{
    Load(*first, L"abc");
    GetApp().readOnlyMode = 1;
    Select(*first, 0, 0, 2, 0, false);
    Run(*first, kCmdCut);
    EXPECT_EQ(Text(*first), L"abc");
    EXPECT_EQ(first->doc->selection.selecting, 1u);
    Run(*first, kCmdCopy);
    EXPECT_EQ(ClipboardText(), L"ab");
    CaretAt(*first, 3, 0);
    Run(*first, kCmdPaste);
    EXPECT_EQ(Text(*first), L"abc");
}

}  // namespace
