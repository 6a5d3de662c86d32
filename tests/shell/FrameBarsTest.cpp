#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CMyString.h"
#include "shell/CToolBarEx.h"
#include "shell/FrameLayout.h"
#include "shell/StatusBarTexts.h"
#include "shell/ToolbarLayout.h"
#include "tests/support/RecordingSystemCalls.h"

namespace {

// ---- Status bar ----

class StatusBarTextsTest : public testing::Test {
protected:
    void Load(const std::wstring& text)
    {
        CMyString source;
        source.Append(BasicString<wchar_t>(text.data(), text.data() + text.size()));
        doc_.SetText(source);
    }
    // The caret at index in logical line 0.
    StatusBarCaret CaretAt(int index) const
    {
        StatusBarCaret caret;
        caret.indexInLine = index;
        caret.column = index;
        caret.currentLine = doc_.lines.head;
        return caret;
    }

    RecordingSystemCalls calls_;
    CFmtSettings settings_;
    CEditDoc doc_{settings_, nullptr};
};

TEST_F(StatusBarTextsTest, AUtf8FileWithAByteOrderMark)
{
    Load(L"\xFEFF"
         L"abc");
    doc_.encodingIndex = 5;
    const StatusBarTexts texts = MakeStatusBarTexts(doc_, CaretAt(1), 0, 1);
    EXPECT_EQ(L"    1行(    1行)    2桁", texts.parts[0]);
    EXPECT_EQ(L"UTF8 (BOM有)", texts.parts[1]);
    EXPECT_EQ(L"挿入", texts.parts[2]);
    EXPECT_EQ(L"", texts.parts[3]);
    EXPECT_EQ(L"0x0062", texts.parts[4]);
}

TEST_F(StatusBarTextsTest, CharacterCodesAtTheCaret)
{
    Load(L"a\U0001F600\r\nnext");
    struct Case {
        int index;
        const wchar_t* code;
    };
    const Case cases[] = {
        {0, L"0x0061"},
        {1, L"0x01F600"},
        {3, L"0x0D/0x0A"},
        {-1, L"範囲外"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.code, MakeStatusBarTexts(doc_, CaretAt(c.index), 0, 1).parts[4]) << c.index;
    }
    // At the end of the text there is no character: the unit 0.
    StatusBarCaret end;
    end.line = 1;
    end.globalRow = 1;
    end.column = 4;
    end.indexInLine = 4;
    end.currentLine = doc_.lines.head->next;
    const StatusBarTexts texts = MakeStatusBarTexts(doc_, end, 0, 1);
    EXPECT_EQ(L"0x0000", texts.parts[4]);
    EXPECT_EQ(L"    2行(    2行)    5桁", texts.parts[0]);
    EXPECT_EQ(L"Shift_JIS", texts.parts[1]);
}

TEST_F(StatusBarTextsTest, VirtualSpaceOfTheFreeCursorIsOutOfRange)
{
    Load(L"ab");
    StatusBarCaret caret = CaretAt(-1);
    caret.column = 9;
    const StatusBarTexts texts = MakeStatusBarTexts(doc_, caret, 0, 1);
    EXPECT_EQ(L"範囲外", texts.parts[4]);
    EXPECT_EQ(L"    1行(    1行)   10桁", texts.parts[0]);
}

TEST_F(StatusBarTextsTest, ModesAndBoxSelection)
{
    Load(L"ab");
    EXPECT_EQ(L"書禁", MakeStatusBarTexts(doc_, CaretAt(0), 1, 1).parts[2]);
    EXPECT_EQ(L"書禁", MakeStatusBarTexts(doc_, CaretAt(0), 1, 0).parts[2]);
    EXPECT_EQ(L"上書", MakeStatusBarTexts(doc_, CaretAt(0), 0, 0).parts[2]);
    doc_.selection.boxMode = 1;
    EXPECT_EQ(L"矩形選択", MakeStatusBarTexts(doc_, CaretAt(0), 0, 1).parts[3]);
}

TEST(EncodingDisplayNameTest, NamesOfTheSevenEncodings)
{
    const wchar_t* const names[] = {L"Shift_JIS", L"JIS", L"EUC", L"UTF16", L"UTF16 Big", L"UTF8", L"UTF7"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_STREQ(names[i], EncodingDisplayName(i));
    }
    EXPECT_STREQ(L"", EncodingDisplayName(7));
    EXPECT_STREQ(L"", EncodingDisplayName(-1));
}

// ---- Toolbar ----

std::vector<int> Commands(const CToolBarEx& toolbar)
{
    std::vector<int> commands;
    for (const TBBUTTON& button : toolbar.buttons) {
        commands.push_back(button.idCommand);
    }
    return commands;
}

TEST(ToolbarLayoutTest, RepeatedButtonsAreSkippedAndTheListEndsAtTheFirstNonButton)
{
    int places[kToolbarPlaces];
    std::fill(std::begin(places), std::end(places), -1);
    const int shown[] = {1, 1, 0, 0, 2, -1, 3};
    std::copy(std::begin(shown), std::end(shown), places);
    EXPECT_FALSE(InstallDefaultToolbarLayout(places));
    CToolBarEx toolbar;
    AddToolbarButtons(places, toolbar);
    EXPECT_EQ((std::vector<int>{10101, 0, 0, 10102}), Commands(toolbar));
    EXPECT_EQ(BTNS_SEP, toolbar.buttons[1].fsStyle);
}

TEST(ToolbarLayoutTest, AnInvalidFirstPlaceGetsTheDefaultLayout)
{
    for (int first : {-1, 19}) {
        int places[kToolbarPlaces];
        std::fill(std::begin(places), std::end(places), 7);
        places[0] = first;
        EXPECT_TRUE(InstallDefaultToolbarLayout(places));
        EXPECT_EQ(0, places[0]);
        EXPECT_EQ(11, places[24]);
        EXPECT_EQ(7, places[25]);
        CToolBarEx toolbar;
        AddToolbarButtons(places, toolbar);
        // The places after the defaults repeat button 7, which is shown once already.
        ASSERT_EQ(25u, toolbar.buttons.size());
        EXPECT_EQ(10101, toolbar.buttons[1].idCommand);
        EXPECT_EQ(10201, toolbar.buttons[8].idCommand);
        EXPECT_EQ(10401, toolbar.buttons[20].idCommand);
        EXPECT_EQ(BTNS_CHECK, toolbar.buttons[20].fsStyle);
        EXPECT_EQ(10509, toolbar.buttons[24].idCommand);
    }
}

// ---- Layout ----

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(FrameLayoutTest, BarsTabStripAndPanelShareTheClientArea)
{
    struct Case {
        const char* name;
        FrameLayoutInput input;
        RECT tabStrip;
        RECT panel;
        RECT editArea;
    };
    const Case cases[] = {
        {"nothing but the edit windows", {800, 600, 0, 0, false, false, 0}, {}, {}, {0, 0, 800, 600}},
        {"toolbar and status bar", {800, 600, 30, 0, false, false, 20}, {}, {}, {0, 30, 800, 550}},
        {"tab mode", {800, 600, 30, 0, false, true, 20}, {0, 30, 800, 27}, {}, {0, 57, 800, 523}},
        {"panel on the right",
         {800, 600, 30, 250, false, true, 20},
         {0, 30, 545, 27},
         {550, 30, 250, 550},
         {0, 57, 545, 523}},
        {"panel on the left", {800, 600, 0, 250, true, false, 0}, {}, {0, 0, 250, 600}, {255, 0, 545, 600}},
    };
    for (const Case& c : cases) {
        const FrameLayout layout = ComputeFrameLayout(c.input);
        EXPECT_TRUE(SameRect(c.tabStrip, layout.tabStrip)) << c.name;
        EXPECT_TRUE(SameRect(c.panel, layout.panel)) << c.name;
        EXPECT_TRUE(SameRect(c.editArea, layout.editArea)) << c.name;
    }
}

}  // namespace
