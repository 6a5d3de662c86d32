#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstring>
#include <cwchar>
#include <string>
#include <thread>

#include "core/CD2DContext.h"
#include "core/CMyString.h"
#include "core/CSelection.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/view/PaintFixture.h"
#include "tests/view/TextTestPane.h"
#include "view/CView_Clip.h"
#include "view/CView_Move_D2D.h"
#include "view/CView_Move_GDI.h"
#include "view/CView_Text_D2D.h"

namespace {

// A hidden top-level window: an edit window that owns the clipboard for its panes, or
// another program's window.
class TestWindow {
public:
    explicit TestWindow(HWND parent = nullptr)
    {
        hwnd = ::CreateWindowExW(0, L"STATIC", nullptr, parent ? WS_CHILD : WS_POPUP, 0, 0, 10, 10, parent, nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr);
    }
    ~TestWindow() { ::DestroyWindow(hwnd); }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND hwnd = nullptr;
};

// The text part with the pane's real moving part on the grid, and the clipboard part of a
// pane window inside the given edit window.
struct ClipPane : TextTestPane {
    ClipPane(const std::wstring& text, const TestWindow& editWindow, int wrapColumns = 80)
        : TextTestPane(text, wrapColumns), pane(editWindow.hwnd)
    {
        moving.view = &view;
        part.move = &moving;
        moving.SetCaretLine(0, 0);
        clip.view = &view;
        clip.move = &moving;
        clip.text = &part;
        clip.paneWindow = pane.hwnd;
    }
    void CaretAt(int index, int line)
    {
        moving.SetCaretLine(index, line);
        moving.UpdateCaretX();
    }
    // The caret in virtual space at a column of a line's last row, as the free cursor puts it.
    void CaretBeyond(int column, int line)
    {
        CaretAt(0, line);
        caret.index = -1;
        caret.column = column;
        caret.x = static_cast<float>(column * t.doc->format.cellWidth);
    }
    CSelection& Selection() { return t.doc->selection; }

    CView_Move_GDI moving{nullptr, nullptr};
    TestWindow pane;
    CView_Clip clip{nullptr, nullptr};
};

// The clipboard's text as any program reads it, bounded by its block; "<none>" without text.
std::wstring ClipboardText()
{
    std::wstring text = L"<none>";
    if (!::OpenClipboard(nullptr)) {
        return L"<not open>";
    }
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        const auto* units = static_cast<const wchar_t*>(::GlobalLock(data));
        if (units) {
            text.assign(units, wcsnlen(units, ::GlobalSize(data) / sizeof(wchar_t)));
        }
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return text;
}

// Puts text on the clipboard as another program does; without terminator the block holds
// exactly the text's units.
void PutClipboardText(HWND owner, const std::wstring& text, bool terminated = true)
{
    ASSERT_TRUE(::OpenClipboard(owner));
    ::EmptyClipboard();
    const size_t units = text.size() + (terminated ? 1 : 0);
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, units * sizeof(wchar_t));
    ASSERT_NE(memory, nullptr);
    auto* data = static_cast<wchar_t*>(::GlobalLock(memory));
    std::memcpy(data, text.c_str(), units * sizeof(wchar_t));
    ::GlobalUnlock(memory);
    EXPECT_NE(::SetClipboardData(CF_UNICODETEXT, memory), nullptr);
    ::CloseClipboard();
}

void EmptyTheClipboard(HWND owner)
{
    ASSERT_TRUE(::OpenClipboard(owner));
    ::EmptyClipboard();
    ::CloseClipboard();
}

// Holds the clipboard open from another thread while it lives, as a busy program would.
class ClipboardHeldElsewhere {
public:
    ClipboardHeldElsewhere()
        : holder_([this] {
              opened_ = ::OpenClipboard(nullptr) != FALSE;
              ready_ = true;
              while (!release_) {
                  ::Sleep(1);
              }
              if (opened_) {
                  ::CloseClipboard();
              }
          })
    {
        while (!ready_) {
            ::Sleep(1);
        }
    }
    ~ClipboardHeldElsewhere()
    {
        release_ = true;
        holder_.join();
    }
    bool Opened() const { return opened_; }

private:
    std::atomic<bool> opened_{false};
    std::atomic<bool> ready_{false};
    std::atomic<bool> release_{false};
    std::thread holder_;
};

class ClipboardTest : public ::testing::Test {
protected:
    RecordingSystemCalls calls;
    TestWindow editWindow;
    TestWindow otherProgram;
};

TEST_F(ClipboardTest, CopyPutsTheStreamSelectionOnTheClipboardAndCancelsIt)
{
    ClipPane pane(L"abc\r\ndef\nghi", editWindow);
    pane.Select(pane.Pos(1, 0), pane.Pos(2, 1));
    UpdateFlags flags = 0;
    pane.clip.CopyCommand(flags);
    EXPECT_EQ(ClipboardText(), L"bc\r\nde");
    EXPECT_EQ(pane.clip.lastCopyWasBox, 0u);
    EXPECT_EQ(pane.Selection().selecting, 0u);
    EXPECT_EQ(UpdateLow(flags) & (UPD_REDRAW | UPD_CARET), UPD_REDRAW | UPD_CARET);
    EXPECT_EQ(pane.t.Text(), L"abc\r\ndef\nghi");
    EXPECT_EQ(::GetClipboardOwner(), editWindow.hwnd);
    EXPECT_TRUE(calls.boxes.empty());
}

// Another program holds the clipboard for a moment, as a clipboard viewer does after each
// change: the copy asks again for a short while and gets it; a clipboard held on and on ends
// the copy with the box, the clipboard as it was.
TEST_F(ClipboardTest, CopyAsksAgainForAClipboardHeldForAMoment)
{
    struct Case {
        int heldOpens;
        const wchar_t* clipboard;
        size_t boxes;
    };
    for (const Case& c : {Case{3, L"bc", 0}, Case{1000, L"before", 1}}) {
        SCOPED_TRACE(c.heldOpens);
        PutClipboardText(otherProgram.hwnd, L"before");
        calls.boxes.clear();
        calls.clipboardOpens = 0;
        calls.clipboardHeldOpens = c.heldOpens;
        ClipPane pane(L"abc", editWindow);
        pane.Select(pane.Pos(1, 0), pane.Pos(3, 0));
        UpdateFlags flags = 0;
        pane.clip.CopyCommand(flags);
        calls.clipboardHeldOpens = 0;
        EXPECT_EQ(ClipboardText(), c.clipboard);
        ASSERT_EQ(calls.boxes.size(), c.boxes);
        if (c.boxes > 0) {
            EXPECT_EQ(calls.boxes[0].text, L"クリップボードが開けませんでした");
            EXPECT_GT(calls.clipboardOpens, 1);
            EXPECT_LT(calls.clipboardOpens, 100) << "the copy gives up after a short while";
        } else {
            EXPECT_EQ(calls.clipboardOpens, 4);
        }
    }
}

TEST_F(ClipboardTest, CopyWithoutSelectionLeavesClipboardAndBoxFlag)
{
    ClipPane pane(L"abcdef\nabcdef", editWindow);
    pane.Select(pane.Pos(1, 0), pane.Pos(3, 1), true);
    UpdateFlags flags = 0;
    pane.clip.CopyCommand(flags);
    ASSERT_EQ(pane.clip.lastCopyWasBox, 1u);
    PutClipboardText(otherProgram.hwnd, L"keep");

    flags = 0;
    EXPECT_FALSE(pane.clip.Copy(flags));
    EXPECT_EQ(ClipboardText(), L"keep");
    EXPECT_EQ(pane.clip.lastCopyWasBox, 1u);
    EXPECT_EQ(flags, 0u);
}

TEST_F(ClipboardTest, StreamPasteInsertsTheWholeTextAsOneUndoStep)
{
    ClipPane pane(L"ab\ncd", editWindow);
    PutClipboardText(otherProgram.hwnd, L"x\r\nyz");
    pane.CaretAt(1, 0);
    UpdateFlags flags = 0;
    pane.clip.Paste(pane.caret.index, flags);
    EXPECT_EQ(pane.t.Text(), L"ax\r\nyzb\ncd");
    EXPECT_EQ(pane.caret.line, 1);
    EXPECT_EQ(pane.caret.index, 2);
    EXPECT_EQ(UpdateLow(flags) & UPD_EDIT, UPD_EDIT);
    EXPECT_EQ(pane.t.Undo(), 1);
    EXPECT_EQ(pane.t.Text(), L"ab\ncd");
    EXPECT_EQ(pane.t.Undo(), 0);
}

TEST_F(ClipboardTest, CopyThenPasteOfAStreamSelectionInAnotherPane)
{
    ClipPane source(L"one two\r\nthree", editWindow);
    ClipPane target(L"[]", editWindow);
    source.Select(source.Pos(4, 0), source.Pos(3, 1));
    UpdateFlags flags = 0;
    source.clip.CopyCommand(flags);
    target.CaretAt(1, 0);
    target.clip.Paste(target.caret.index, flags);
    EXPECT_EQ(target.t.Text(), L"[two\r\nthr]");
}

TEST_F(ClipboardTest, BoxCopyIsPastedBackAsABoxInTheSamePane)
{
    ClipPane pane(L"abcdef\nab\nabcdef\nxyzxyzxyz", editWindow);
    pane.Select(pane.Pos(2, 0), pane.Pos(4, 2), true);
    UpdateFlags flags = 0;
    pane.clip.CopyCommand(flags);
    EXPECT_EQ(ClipboardText(), L"cd\r\n\r\ncd\r\n");
    EXPECT_EQ(pane.clip.lastCopyWasBox, 1u);
    EXPECT_EQ(pane.Selection().boxMode, 0u);

    pane.CaretAt(2, 1);
    flags = 0;
    pane.clip.Paste(pane.caret.index, flags);
    EXPECT_EQ(pane.t.Text(), L"abcdef\nabcd\nabcdef\nxycdzxyzxyz");
    EXPECT_EQ(UpdateLow(flags) & UPD_EDIT, UPD_EDIT);
    EXPECT_EQ(pane.t.Undo(), 1);
    EXPECT_EQ(pane.t.Text(), L"abcdef\nab\nabcdef\nxyzxyzxyz");
}

TEST_F(ClipboardTest, BoxPastePadsShortLinesUpToTheRectangle)
{
    ClipPane pane(L"abcdef\nabcdef\nabcdef\nx\n\nxyzxyz", editWindow);
    pane.Select(pane.Pos(1, 0), pane.Pos(2, 2), true);
    UpdateFlags flags = 0;
    pane.clip.CopyCommand(flags);
    ASSERT_EQ(ClipboardText(), L"b\r\nb\r\nb\r\n");
    pane.CaretAt(3, 2);
    pane.clip.Paste(pane.caret.index, flags);
    EXPECT_EQ(pane.t.Text(), L"abcdef\nabcdef\nabcbdef\nx  b\n   b\nxyzxyz");
    EXPECT_EQ(pane.t.Undo(), 1);
    EXPECT_EQ(pane.t.Text(), L"abcdef\nabcdef\nabcdef\nx\n\nxyzxyz");
}

TEST_F(ClipboardTest, BoxPastePastTheLastLineAppendsLineBreaksUndoneWithIt)
{
    ClipPane pane(L"ab\ncd\nef", editWindow);
    pane.Select(pane.Pos(0, 0), pane.Pos(1, 2), true);
    UpdateFlags flags = 0;
    pane.clip.CopyCommand(flags);
    ASSERT_EQ(ClipboardText(), L"a\r\nc\r\ne\r\n");
    pane.CaretAt(1, 2);
    pane.clip.Paste(pane.caret.index, flags);
    EXPECT_EQ(pane.t.Text(), L"ab\ncd\neaf\r\n c\r\n e");
    EXPECT_EQ(pane.t.doc->linesTotal, 5);
    EXPECT_EQ(pane.caret.line, 4);
    EXPECT_EQ(pane.caret.index, 2);
    EXPECT_EQ(pane.t.Undo(), 1);
    EXPECT_EQ(pane.t.Text(), L"ab\ncd\nef");
    EXPECT_EQ(pane.t.doc->linesTotal, 3);
    EXPECT_EQ(pane.t.Redo(), 1);
    EXPECT_EQ(pane.t.Text(), L"ab\ncd\neaf\r\n c\r\n e");
}

TEST_F(ClipboardTest, BoxPasteInAWrappedLineGoesIntoItsNextDisplayRow)
{
    ClipPane pane(L"12\n34\nabcdefghijklmno", editWindow, 10);
    pane.Select(pane.Pos(0, 0), pane.Pos(1, 1), true);
    UpdateFlags flags = 0;
    pane.clip.CopyCommand(flags);
    ASSERT_EQ(ClipboardText(), L"1\r\n3\r\n");
    ASSERT_EQ(pane.t.Line(2)->rowCount, 2);
    pane.CaretAt(2, 2);
    pane.clip.Paste(pane.caret.index, flags);
    EXPECT_EQ(pane.t.Text(), L"12\n34\nab1cdefghijk3lmno");
}

TEST_F(ClipboardTest, BoxCopyIsPastedAsAStreamInAnotherPane)
{
    ClipPane source(L"abcdef\nabcdef", editWindow);
    ClipPane target(L"xy", editWindow);
    source.Select(source.Pos(1, 0), source.Pos(3, 1), true);
    UpdateFlags flags = 0;
    source.clip.CopyCommand(flags);
    target.CaretAt(1, 0);
    target.clip.Paste(target.caret.index, flags);
    EXPECT_EQ(target.t.Text(), L"xbc\r\nbc\r\ny");
}

// A later copy replaces the box copy on the clipboard; that text is never pasted as a box,
// whether another program or another pane of the same edit window copied it.
TEST_F(ClipboardTest, LaterCopyAfterABoxCopyIsPastedAsAStream)
{
    struct Case {
        const char* name;
        bool samePaneWindow;
    };
    for (const Case& c : {Case{"another program", false}, Case{"another pane of the edit window", true}}) {
        SCOPED_TRACE(c.name);
        ClipPane pane(L"abcdef\nabcdef\nabcdef", editWindow);
        ClipPane other(L"p\r\nq", editWindow);
        pane.Select(pane.Pos(1, 0), pane.Pos(3, 1), true);
        UpdateFlags flags = 0;
        pane.clip.CopyCommand(flags);
        ASSERT_EQ(pane.clip.lastCopyWasBox, 1u);
        if (c.samePaneWindow) {
            other.Select(other.Pos(0, 0), other.Pos(1, 1));
            other.clip.CopyCommand(flags);
            ASSERT_EQ(::GetClipboardOwner(), editWindow.hwnd);
        } else {
            PutClipboardText(otherProgram.hwnd, L"p\r\nq");
        }
        pane.CaretAt(2, 0);
        pane.clip.Paste(pane.caret.index, flags);
        EXPECT_EQ(pane.t.Text(), L"abp\r\nqcdef\nabcdef\nabcdef");
    }
}

TEST_F(ClipboardTest, StreamCopyPastedInBoxModeIsTypedOnEveryLineOfTheBox)
{
    ClipPane pane(L"abcd\nabcd\nabcd", editWindow);
    PutClipboardText(otherProgram.hwnd, L"xy\r\nignored");
    pane.Select(pane.Pos(2, 0), pane.Pos(2, 2), true);
    pane.CaretAt(2, 2);
    UpdateFlags flags = 0;
    pane.clip.Paste(pane.caret.index, flags);
    EXPECT_EQ(pane.t.Text(), L"abxycd\nabxycd\nabxycd");
    EXPECT_EQ(pane.t.Undo(), 1);
    EXPECT_EQ(pane.t.Text(), L"abcd\nabcd\nabcd");
}

TEST_F(ClipboardTest, PasteBeyondTheLineEndFillsTheGapFirstAndUndoesBoth)
{
    struct Case {
        int tabs;
        const wchar_t* expected;
    };
    for (const Case& c : {Case{0, L"ab     xy\ncd"}, Case{1, L"ab\t   xy\ncd"}}) {
        SCOPED_TRACE(c.tabs);
        ClipPane pane(L"ab\ncd", editWindow);
        pane.t.doc->format.freeCursorTab = c.tabs;
        PutClipboardText(otherProgram.hwnd, L"xy");
        pane.CaretBeyond(7, 0);
        UpdateFlags flags = 0;
        pane.clip.Paste(-1, flags);
        EXPECT_EQ(pane.t.Text(), c.expected);
        EXPECT_EQ(pane.t.Undo(), 1);
        EXPECT_EQ(pane.t.Text(), L"ab\ncd");
    }
}

// A program may leave the terminator out of its block: the paste ends with the block (the
// clipboard may also cut the block's last unit to terminate it).
TEST_F(ClipboardTest, PasteReadsNoFurtherThanTheClipboardBlock)
{
    ClipPane pane(L"[]", editWindow);
    PutClipboardText(otherProgram.hwnd, L"abcd", false);
    const std::wstring onClipboard = ClipboardText();
    ASSERT_FALSE(onClipboard.empty());
    ASSERT_EQ(std::wstring(L"abcd").compare(0, onClipboard.size(), onClipboard), 0);
    pane.CaretAt(1, 0);
    UpdateFlags flags = 0;
    pane.clip.Paste(pane.caret.index, flags);
    EXPECT_EQ(pane.t.Text(), L"[" + onClipboard + L"]");
}

// A global block of the given units, with nothing after them inside the block.
class GlobalBlock {
public:
    GlobalBlock(const wchar_t* units, size_t count, size_t extraBytes = 0)
        : memory(::GlobalAlloc(GMEM_MOVEABLE, count * sizeof(wchar_t) + extraBytes))
    {
        auto* data = static_cast<unsigned char*>(::GlobalLock(memory));
        std::memcpy(data, units, count * sizeof(wchar_t));
        std::memset(data + count * sizeof(wchar_t), 0x41, extraBytes);
        ::GlobalUnlock(memory);
    }
    ~GlobalBlock() { ::GlobalFree(memory); }
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;

    HGLOBAL memory;
};

TEST(ClipboardBlock, TextEndsAtTheFirstNulOrTheBlockEnd)
{
    struct Case {
        const char* name;
        std::wstring units;
        size_t extraBytes;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"terminated", std::wstring(L"ab\0", 3), 0, L"ab"},   {"no terminator", L"abc", 0, L"abc"},
        {"NUL inside", std::wstring(L"ab\0cd", 5), 0, L"ab"}, {"odd byte count", L"abc", 1, L"abc"},
        {"only a NUL", std::wstring(L"\0", 1), 0, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalBlock block(c.units.data(), c.units.size(), c.extraBytes);
        ASSERT_EQ(::GlobalSize(block.memory), c.units.size() * sizeof(wchar_t) + c.extraBytes);
        std::wstring text = L"old";
        EXPECT_TRUE(CView_Clip::ReadBlockText(block.memory, text));
        EXPECT_EQ(text, c.expected);
    }
}

TEST_F(ClipboardTest, PasteWithoutTextInsertsNothingAndClosesTheClipboard)
{
    ClipPane pane(L"ab", editWindow);
    EmptyTheClipboard(otherProgram.hwnd);
    UpdateFlags flags = 0;
    pane.clip.Paste(pane.caret.index, flags);
    EXPECT_EQ(pane.t.Text(), L"ab");
    EXPECT_EQ(flags, MakeUpdateFlags(UPD_EDIT, 0));
    EXPECT_EQ(::GetOpenClipboardWindow(), nullptr);
    EXPECT_TRUE(pane.t.doc->undoList.records.empty());
}

TEST_F(ClipboardTest, CutDeletesTheSelectionOnceTheClipboardHoldsIt)
{
    struct Case {
        const char* name;
        bool box;
        const wchar_t* clipboard;
        const wchar_t* left;
    };
    const Case cases[] = {
        {"stream", false, L"bcd\nd", L"aef\ngh"},
        {"box", true, L"b\r\ne\r\n", L"acd\ndf\ngh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClipPane pane(L"abcd\ndef\ngh", editWindow);
        pane.Select(pane.Pos(1, 0), pane.Pos(c.box ? 2 : 1, 1), c.box);
        UpdateFlags flags = 0;
        pane.clip.Cut(flags);
        EXPECT_EQ(ClipboardText(), c.clipboard);
        EXPECT_EQ(pane.t.Text(), c.left);
        EXPECT_EQ(pane.Selection().selecting, 0u);
        EXPECT_EQ(UpdateLow(flags) & UPD_EDIT, UPD_EDIT);
        EXPECT_EQ(pane.t.Undo(), 1);
        EXPECT_EQ(pane.t.Text(), L"abcd\ndef\ngh");
        EXPECT_EQ(pane.t.Undo(), 0);
    }
}

TEST_F(ClipboardTest, CutKeepsTheTextWhenTheClipboardCannotBeOpened)
{
    PutClipboardText(otherProgram.hwnd, L"before");
    ClipPane pane(L"abcd\ndef", editWindow);
    pane.Select(pane.Pos(1, 0), pane.Pos(1, 1));
    {
        ClipboardHeldElsewhere held;
        ASSERT_TRUE(held.Opened());
        UpdateFlags flags = 0;
        pane.clip.Cut(flags);
    }
    EXPECT_EQ(pane.t.Text(), L"abcd\ndef");
    EXPECT_TRUE(pane.t.doc->undoList.records.empty());
    EXPECT_EQ(ClipboardText(), L"before");
    ASSERT_EQ(calls.boxes.size(), 1u);
    EXPECT_EQ(calls.boxes[0].text, L"クリップボードが開けませんでした");
    EXPECT_EQ(calls.boxes[0].caption, L"タルベルエディタ");
    EXPECT_EQ(calls.boxes[0].type, static_cast<UINT>(MB_OK));
}

TEST_F(ClipboardTest, PasteWhileTheClipboardIsHeldElsewhereInsertsNothing)
{
    PutClipboardText(otherProgram.hwnd, L"text");
    ClipPane pane(L"ab", editWindow);
    ClipboardHeldElsewhere held;
    ASSERT_TRUE(held.Opened());
    UpdateFlags flags = 0;
    pane.clip.Paste(pane.caret.index, flags);
    EXPECT_EQ(pane.t.Text(), L"ab");
    EXPECT_EQ(flags, MakeUpdateFlags(UPD_EDIT, 0));
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(ClipboardTest, MissingPartsRaiseTheirNames)
{
    ClipPane pane(L"ab", editWindow);
    UpdateFlags flags = 0;
    pane.clip.move = nullptr;
    try {
        pane.clip.Paste(0, flags);
        ADD_FAILURE() << "no throw";
    } catch (const wchar_t* name) {
        EXPECT_STREQ(name, L"Move");
    }
    pane.clip.text = nullptr;
    for (int command = 0; command < 3; ++command) {
        try {
            if (command == 0) {
                pane.clip.Cut(flags);
            } else if (command == 1) {
                pane.clip.CopyCommand(flags);
            } else {
                pane.clip.Paste(0, flags);
            }
            ADD_FAILURE() << "no throw for " << command;
        } catch (const wchar_t* name) {
            EXPECT_STREQ(name, L"Text");
        }
    }
}

TEST_F(ClipboardTest, PartMakesItsHiddenWindowInTheEditWindow)
{
    PaintFixture::RegisterPaneClass();
    HWND made = nullptr;
    {
        CView_Clip part(::GetModuleHandleW(nullptr), editWindow.hwnd);
        made = part.hWnd;
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(::GetParent(made), editWindow.hwnd);
        EXPECT_FALSE(::IsWindowVisible(made));
        EXPECT_EQ(part.lastCopyWasBox, 0u);
    }
    EXPECT_FALSE(::IsWindow(made));
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(ClipboardTest, PartWithoutItsWindowSaysSoAndStillWorks)
{
    // No class of that name is registered for this instance, so the window cannot be made.
    const HINSTANCE stranger = ::GetModuleHandleW(L"kernel32.dll");
    CView_Clip part(stranger, editWindow.hwnd);
    EXPECT_EQ(part.hWnd, nullptr);
    ASSERT_EQ(calls.boxes.size(), 1u);
    EXPECT_EQ(calls.boxes[0].text, L"エディットビュー（Clip）を作成出来ませんでした");
    EXPECT_EQ(calls.boxes[0].caption, L"タルベルエディタ");

    ClipPane pane(L"abc", editWindow);
    part.view = &pane.view;
    part.move = &pane.moving;
    part.text = &pane.part;
    part.paneWindow = pane.pane.hwnd;
    pane.Select(pane.Pos(0, 0), pane.Pos(2, 0));
    UpdateFlags flags = 0;
    part.CopyCommand(flags);
    EXPECT_EQ(ClipboardText(), L"ab");
}

// The Direct2D renderer's parts over a document measured with DirectWrite; one column is the
// advance of "a" in the monospaced face.
class ClipboardD2DTest : public ClipboardTest {
protected:
    void Load(const std::wstring& text)
    {
        ASSERT_EQ(1, context.Create());
        settings.renderer = 0;
        wcscpy(settings.fontName, L"Noto Sans Mono CJK JP");
        wcscpy(settings.logFont.lfFaceName, L"Noto Sans Mono CJK JP");
        settings.wrapColumns = 80;
        settings.tabWidth = 4;
        settings.useHighlight = 0;
        settings.kinsoku = 0;
        doc = std::make_unique<CEditDoc>(settings, &context);
        ASSERT_NE(nullptr, doc->TextMeasure());
        CMyString sample;
        sample.Append(L"aaaa");
        doc->SetText(sample);
        doc->InitLineStates();
        doc->format.charWidth = doc->RowWidth(doc->lines.head, 1) / 4;
        ASSERT_GT(doc->format.charWidth, 0.0f);
        CMyString real;
        real.Append(text.c_str());
        doc->SetText(real);
        doc->InitLineStates();

        view.doc = doc.get();
        view.caret = &caret;
        view.currentLine = &window.current;
        view.firstLine = doc->lines.head;
        window.current = doc->lines.head;
        moving.view = &view;
        part.view = &view;
        part.move = &moving;
        part.window = &window;
        clip.view = &view;
        clip.move = &moving;
        clip.text = &part;
        clip.paneWindow = pane.hwnd;
        moving.SetCaretLine(0, 0);
    }
    void TearDown() override { view.currentLine = nullptr; }

    CTextPos Pos(int column, int line) const
    {
        CTextPos pos{column, line, 0.0f, 0};
        doc->selection.RecalcPosDWrite(pos);
        return pos;
    }
    void SelectBox(const CTextPos& start, const CTextPos& end)
    {
        CSelection& s = doc->selection;
        s.selecting = 1;
        s.boxMode = 1;
        s.start = start;
        s.end = end;
    }
    void CaretAt(int index, int line)
    {
        moving.SetCaretLine(index, line);
        moving.UpdateCaretX();
    }
    std::wstring Text() const
    {
        std::wstring text;
        for (CDocLine* line = doc->lines.head; line && line->next; line = line->next) {
            text.append(line->text.c_str(), line->text.Length());
        }
        return text;
    }

    CD2DContext context;
    CFmtSettings settings;
    std::unique_ptr<CEditDoc> doc;
    FakeEditWnd window;
    CCaret caret{nullptr, 8};
    CView view;
    CView_Move_D2D moving{nullptr, nullptr};
    CView_Text_D2D part{nullptr, nullptr};
    TestWindow pane{editWindow.hwnd};
    CView_Clip clip{nullptr, nullptr};
};

TEST_F(ClipboardD2DTest, BoxCopyPastedBackAsABoxOverShortLines)
{
    Load(L"abcdef\nabcdef\nabcdef\nx\n\nxyzxyz");
    SelectBox(Pos(1, 0), Pos(2, 2));
    UpdateFlags flags = 0;
    clip.CopyCommand(flags);
    ASSERT_EQ(ClipboardText(), L"b\r\nb\r\nb\r\n");
    CaretAt(3, 2);
    clip.Paste(caret.index, flags);
    EXPECT_EQ(Text(), L"abcdef\nabcdef\nabcbdef\nx  b\n   b\nxyzxyz");
    EXPECT_EQ(doc->undoList.Undo(*doc, window), 1);
    EXPECT_EQ(Text(), L"abcdef\nabcdef\nabcdef\nx\n\nxyzxyz");
}

}  // namespace
