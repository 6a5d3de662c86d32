#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/CEditDoc.h"
#include "resources/resource.h"
#include "tests/support/DialogScript.h"
#include "tests/support/UserActions.h"
#include "tests/view/MoveTestDoc.h"
#include "view/CDlgGoLine.h"
#include "view/CDlgSelSpecify.h"
#include "view/CDlgTabSpecify.h"

namespace {

void Click(HWND dialog, int id)
{
    ::SendMessageW(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

std::wstring FieldText(HWND dialog, int id)
{
    wchar_t text[64] = {};
    ::GetDlgItemTextW(dialog, id, text, 64);
    return text;
}

HINSTANCE Module()
{
    return ::GetModuleHandleW(nullptr);
}

std::wstring Lines(int count, const std::wstring& body)
{
    std::wstring text;
    for (int i = 0; i < count; ++i) {
        if (i) {
            text += L"\r\n";
        }
        text += body;
    }
    return text;
}

TEST(LineDialogTest, GoLineOkWithTheShownLineTotal)
{
    MoveTestDoc t;
    t.Load(Lines(7, L"abc"));
    CDlgGoLine dialog(t.doc.get());
    std::wstring shown;
    CDialogScript script(L"行へ移動", [&](HWND d) {
        shown = FieldText(d, IDC_GOLINE_NUMBER);
        Press(d, IDOK);
    });
    EXPECT_TRUE(dialog.Run(Module(), nullptr));
    EXPECT_TRUE(script.stepped);
    EXPECT_FALSE(script.bailedOut);
    EXPECT_EQ(shown, L"7");
    EXPECT_EQ(dialog.number, 7);
    EXPECT_EQ(dialog.mode, 1);
}

// Keys go to the window with the focus, as the keyboard sends them.
void TypeIntoFocus(const std::wstring& text)
{
    for (wchar_t c : text) {
        ::SendMessageW(::GetFocus(), WM_CHAR, c, 1);
    }
}

TEST(LineDialogTest, TypingANumberIntoAFreshDialogReplacesTheShownOne)
{
    MoveTestDoc t;
    t.Load(Lines(30, L"abc"));
    {
        CDlgGoLine dialog(t.doc.get());
        bool focused = false;
        CDialogScript script(L"行へ移動", [&](HWND d) {
            focused = ::GetFocus() == ::GetDlgItem(d, IDC_GOLINE_NUMBER);
            TypeIntoFocus(L"12");
            Press(d, IDOK);
        });
        EXPECT_TRUE(dialog.Run(Module(), nullptr));
        EXPECT_TRUE(focused);
        EXPECT_EQ(12, dialog.number);
    }
    {
        CDlgSelSpecify dialog(t.move.get());
        bool focused = false;
        std::wstring first;
        CDialogScript script(L"指定行選択", [&](HWND d) {
            focused = ::GetFocus() == ::GetDlgItem(d, IDC_SEL_START);
            TypeIntoFocus(L"4");
            first = FieldText(d, IDC_SEL_START);
            Press(d, IDCANCEL);
        });
        EXPECT_FALSE(dialog.Run(Module(), nullptr));
        EXPECT_TRUE(focused);
        EXPECT_EQ(L"4", first);
    }
}

TEST(LineDialogTest, GoLineZeroInDisplayRowsGoesToTheFirstRow)
{
    MoveTestDoc t;
    t.Load(L"abcdefghijkl\r\nx");
    CDlgGoLine dialog(t.doc.get());
    std::wstring rows;
    CDialogScript script(L"行へ移動", [&](HWND d) {
        Click(d, IDC_GOLINE_PHYSICAL);
        rows = FieldText(d, IDC_GOLINE_NUMBER);
        ::SetDlgItemTextW(d, IDC_GOLINE_NUMBER, L"0");
        Press(d, IDOK);
    });
    ASSERT_TRUE(dialog.Run(Module(), nullptr));
    EXPECT_EQ(rows, L"3");
    EXPECT_EQ(dialog.mode, 0);
    EXPECT_EQ(dialog.number, 1);
    t.Place(1, 1);
    t.move->GoToLine(dialog.mode, dialog.number);
    EXPECT_EQ(t.caret.row, 0);
    EXPECT_EQ(t.caret.line, 0);
}

TEST(LineDialogTest, GoLineClampsAHugeNumberAndTextToTheDocument)
{
    const struct {
        const wchar_t* text;
        int number;
    } cases[] = {{L"2147483647", 7}, {L"99999999999", 7}, {L"abc", 1}, {L"", 1}, {L"-5", 1}, {L"3", 3}};
    for (const auto& c : cases) {
        MoveTestDoc t;
        t.Load(Lines(7, L"abc"));
        CDlgGoLine dialog(t.doc.get());
        CDialogScript script(L"行へ移動", [&](HWND d) {
            ::SetDlgItemTextW(d, IDC_GOLINE_NUMBER, c.text);
            Press(d, IDOK);
        });
        ASSERT_TRUE(dialog.Run(Module(), nullptr));
        EXPECT_EQ(dialog.number, c.number) << c.text;
    }
}

TEST(LineDialogTest, GoLineCancelDoesNotGoOn)
{
    MoveTestDoc t;
    t.Load(Lines(7, L"abc"));
    CDlgGoLine dialog(t.doc.get());
    CDialogScript script(L"行へ移動", [&](HWND d) { Press(d, IDCANCEL); });
    EXPECT_FALSE(dialog.Run(Module(), nullptr));
    EXPECT_TRUE(script.stepped);
}

struct SelectCase {
    const char* name;
    const wchar_t* first;
    const wchar_t* last;
    bool rows;
    int startIndex;
    int startLine;
    int endIndex;
    int endLine;
};

TEST(LineDialogTest, SelectLinesThroughTheDialog)
{
    const SelectCase cases[] = {
        {"5 to 3 selects lines 3 to 5", L"5", L"3", false, 0, 2, 0, 5},
        {"2 to 999 runs to the document end", L"2", L"999", false, 0, 1, 3, 9},
        {"0 reads as the first line", L"0", L"1", false, 0, 0, 0, 1},
        {"text reads as the first line", L"x", L"2", false, 0, 0, 0, 2},
        {"display rows 2 to 3", L"2", L"3", true, 0, 1, 0, 3},
    };
    for (const SelectCase& c : cases) {
        SCOPED_TRACE(c.name);
        MoveTestDoc t;
        t.Load(Lines(10, L"abc"));
        t.Place(1, 6);
        CDlgSelSpecify dialog(t.move.get());
        CDialogScript script(L"指定行選択", [&](HWND d) {
            if (c.rows) {
                Click(d, IDC_SEL_PHYSICAL);
            }
            ::SetDlgItemTextW(d, IDC_SEL_START, c.first);
            ::SetDlgItemTextW(d, IDC_SEL_END, c.last);
            Press(d, IDOK);
        });
        ASSERT_TRUE(dialog.Run(Module(), nullptr));
        const CSelection& selection = t.doc->selection;
        EXPECT_EQ(selection.selecting, 1u);
        EXPECT_EQ(selection.start.column, c.startIndex);
        EXPECT_EQ(selection.start.line, c.startLine);
        EXPECT_EQ(selection.end.column, c.endIndex);
        EXPECT_EQ(selection.end.line, c.endLine);
        EXPECT_EQ(t.caret.line, c.endLine);
        EXPECT_EQ(t.caret.index, c.endIndex);
    }
}

TEST(LineDialogTest, SelectLinesShowsTheTotals)
{
    MoveTestDoc t;
    t.Load(L"abcdefghijkl\r\nx");
    CDlgSelSpecify dialog(t.move.get());
    std::wstring logical[2];
    std::wstring physical[2];
    CDialogScript script(L"指定行選択", [&](HWND d) {
        logical[0] = FieldText(d, IDC_SEL_START);
        logical[1] = FieldText(d, IDC_SEL_END);
        Click(d, IDC_SEL_PHYSICAL);
        physical[0] = FieldText(d, IDC_SEL_START);
        physical[1] = FieldText(d, IDC_SEL_END);
        Press(d, IDCANCEL);
    });
    EXPECT_FALSE(dialog.Run(Module(), nullptr));
    EXPECT_EQ(logical[0], L"1");
    EXPECT_EQ(logical[1], L"2");
    EXPECT_EQ(physical[0], L"1");
    EXPECT_EQ(physical[1], L"3");
    EXPECT_EQ(t.doc->selection.selecting, 0u);
}

// Macro playback selects without the dialog.
TEST(LineDialogTest, SelectLinesOfWrappedRows)
{
    const struct {
        int mode;
        int first;
        int last;
        int startIndex;
        int startLine;
        int endIndex;
        int endLine;
    } cases[] = {
        {0, 1, 1, 10, 0, 0, 1},  // the second row of the wrapped line alone
        {0, 0, 0, 0, 0, 10, 0},  // its first row: to the start of the second
        {1, 0, 0, 0, 0, 0, 1},   // the whole line
        {0, 2, 50, 0, 1, 2, 2},  // from the row after it to the end
        {1, 7, 3, 0, 2, 2, 2},   // numbers past the end: the last line only
    };
    for (const auto& c : cases) {
        MoveTestDoc t;
        t.Load(L"abcdefghijkl\r\nx\r\nyz");
        t.Place(1, 2);
        CDlgSelSpecify dialog(t.move.get());
        dialog.mode = c.mode;
        dialog.startLine = c.first;
        dialog.endLine = std::max(c.first, c.last);
        dialog.SelectLines();
        const CSelection& selection = t.doc->selection;
        EXPECT_EQ(selection.start.column, c.startIndex) << c.mode << c.first;
        EXPECT_EQ(selection.start.line, c.startLine) << c.mode << c.first;
        EXPECT_EQ(selection.end.column, c.endIndex) << c.mode << c.first;
        EXPECT_EQ(selection.end.line, c.endLine) << c.mode << c.first;
    }
}

TEST(LineDialogTest, TabCountShowsTheDocumentSizeAsDefault)
{
    CDlgTabSpecify dialog(4);
    std::wstring item;
    LRESULT selected = -2;
    LRESULT count = 0;
    CDialogScript script(L"タブ数の指定", [&](HWND d) {
        const HWND combo = ::GetDlgItem(d, IDC_TAB_COUNT);
        count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
        selected = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
        wchar_t text[32] = {};
        ::SendMessageW(combo, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(text));
        item = text;
        Press(d, IDOK);
    });
    EXPECT_TRUE(dialog.Run(Module(), nullptr));
    EXPECT_EQ(count, 8);
    EXPECT_EQ(selected, 3);
    EXPECT_EQ(item, L"４（既定）");
    EXPECT_EQ(dialog.tabCount, 4);
}

TEST(LineDialogTest, TabCountFollowsTheChoice)
{
    CDlgTabSpecify dialog(4);
    CDialogScript script(L"タブ数の指定", [&](HWND d) {
        const HWND combo = ::GetDlgItem(d, IDC_TAB_COUNT);
        ::SendMessageW(combo, CB_SETCURSEL, 1, 0);
        ::SendMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_TAB_COUNT, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
        Press(d, IDOK);
    });
    EXPECT_TRUE(dialog.Run(Module(), nullptr));
    EXPECT_EQ(dialog.tabCount, 2);
}

TEST(LineDialogTest, TabCountCancelOrNothingChosenDoesNotGoOn)
{
    {
        CDlgTabSpecify dialog(4);
        CDialogScript script(L"タブ数の指定", [&](HWND d) { Press(d, IDCANCEL); });
        EXPECT_FALSE(dialog.Run(Module(), nullptr));
    }
    {
        CDlgTabSpecify dialog(12);
        EXPECT_EQ(dialog.tabCount, 0);
        CDialogScript script(L"タブ数の指定", [&](HWND d) { Press(d, IDOK); });
        EXPECT_FALSE(dialog.Run(Module(), nullptr));
    }
}

}  // namespace
