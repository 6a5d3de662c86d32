#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/CEditDoc.h"
#include "core/CGlobal.h"
#include "core/CommandIds.h"
#include "core/UpdateFlags.h"
#include "shell/AppMessages.h"
#include "shell/CApp.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"
#include "tests/view/EditPaneDouble.h"
#include "view/CStampDate.h"

namespace {

// ---- The command table

enum class Mode { Insert, Overwrite };

struct Selected {
    int c1, y1, c2, y2;  // c1 < 0: nothing selected
};
constexpr Selected kNone{-1, 0, 0, 0};

struct CommandCase {
    const char* name;
    std::wstring text;
    int caretIndex, caretLine;
    Selected selection;
    Mode mode;
    int autoIndent;
    uint32_t command;
    WPARAM character;
    const wchar_t* argument;
    std::wstring expected;
    int expectedIndex, expectedLine;
    uint32_t expectedLow;  // bits that must be among the flags
};

std::ostream& operator<<(std::ostream& out, const CommandCase& c)
{
    return out << c.name;
}

class CommandTableTest : public testing::TestWithParam<CommandCase> {};

TEST_P(CommandTableTest, RunsTheCommandAndUndoBringsTheTextBack)
{
    const CommandCase& c = GetParam();
    RecordingSystemCalls calls;
    EditPaneDouble pane(c.text);
    GetApp().insertMode = c.mode == Mode::Insert ? 1 : 0;
    GetApp().fmt.autoIndent = c.autoIndent;
    pane.CaretAt(c.caretIndex, c.caretLine);
    if (c.selection.c1 >= 0) {
        pane.SelectStream(c.selection.c1, c.selection.y1, c.selection.c2, c.selection.y2);
    }
    const UpdateFlags flags = c.argument ? pane.ExecText(c.command, c.argument) : pane.Exec(c.command, c.character);
    EXPECT_EQ(pane.t.Text(), c.expected);
    EXPECT_EQ(pane.caret.index, c.expectedIndex);
    EXPECT_EQ(pane.caret.line, c.expectedLine);
    // An edit within one line asks for its rows instead of the whole pane.
    const uint32_t low = UpdateLow(flags);
    const uint32_t lineEdit = (low & UPD_LINEEDIT) == UPD_LINEEDIT ? UPD_REDRAW : 0;
    EXPECT_EQ((low | lineEdit) & c.expectedLow, c.expectedLow);
    EXPECT_TRUE(calls.boxes.empty());
    if (pane.t.Text() != c.text) {
        // Every changing command is one undo step.
        pane.Exec(kCmdUndo);
        EXPECT_EQ(pane.t.Text(), c.text);
        pane.Exec(kCmdRedo);
        EXPECT_EQ(pane.t.Text(), c.expected);
    }
}

const CommandCase kCommandCases[] = {
    {"TypedCharacterIsInserted", L"abc", 1, 0, kNone, Mode::Insert, 0, kCmdTypeChar, L'x', nullptr, L"axbc", 2, 0,
     UPD_EDIT},
    {"TypedCharacterOverwrites", L"abc", 1, 0, kNone, Mode::Overwrite, 0, kCmdTypeChar, L'x', nullptr, L"axc", 2, 0,
     UPD_EDIT},
    {"TypedCharacterReplacesTheSelection",
     L"abcd",
     3,
     0,
     {1, 0, 3, 0},
     Mode::Insert,
     0,
     kCmdTypeChar,
     L'x',
     nullptr,
     L"axd",
     2,
     0,
     UPD_EDIT},
    {"TypedStringIsInserted", L"ab", 1, 0, kNone, Mode::Insert, 0, kCmdTypeText, 0, L"xy", L"axyb", 3, 0, UPD_EDIT},
    {"TypedStringOverwrites", L"abcd", 1, 0, kNone, Mode::Overwrite, 0, kCmdTypeText, 0, L"xy", L"axyd", 3, 0,
     UPD_EDIT},
    {"TypedStringWithLineBreaksIsABlock", L"ab", 1, 0, kNone, Mode::Insert, 0, kCmdTypeText, 0, L"x\r\ny", L"ax\r\nyb",
     1, 1, UPD_EDIT},
    {"EnterBreaksTheLine", L"ab\r\ncd", 1, 0, kNone, Mode::Insert, 0, kCmdEnter, 0, nullptr, L"a\r\nb\r\ncd", 0, 1,
     UPD_EDIT},
    {"EnterWithAutoIndentIndents", L"\tab\r\ncd", 2, 0, kNone, Mode::Insert, 1, kCmdEnter, 0, nullptr,
     L"\ta\r\n\tb\r\ncd", 1, 1, UPD_EDIT},
    {"EnterReplacesTheSelection",
     L"abcd",
     3,
     0,
     {1, 0, 3, 0},
     Mode::Insert,
     0,
     kCmdEnter,
     0,
     nullptr,
     L"a\r\nd",
     0,
     1,
     UPD_EDIT},
    {"TabIsInsertedInOverwriteModeToo", L"abc", 1, 0, kNone, Mode::Overwrite, 0, kCmdTab, 0, nullptr, L"a\tbc", 2, 0,
     UPD_EDIT},
    {"MenuTabWithoutSelectionInsertsATab", L"abc", 1, 0, kNone, Mode::Insert, 0, kCmdMenuTab, 0, nullptr, L"a\tbc", 2,
     0, UPD_EDIT},
    {"MenuTabIndentsTheSelectedLines",
     L"ab\r\ncd\r\nef",
     1,
     1,
     {0, 0, 1, 1},
     Mode::Insert,
     0,
     kCmdMenuTab,
     0,
     nullptr,
     L"\tab\r\n\tcd\r\nef",
     0,
     2,
     UPD_REDRAW},
    {"UnindentTakesTheTabsBack",
     L"\tab\r\n\tcd\r\nef",
     2,
     1,
     {0, 0, 2, 1},
     Mode::Insert,
     0,
     kCmdUnindent,
     0,
     nullptr,
     L"ab\r\ncd\r\nef",
     0,
     2,
     UPD_REDRAW},
    {"DeleteTakesTheCharacterAtTheCaret", L"abc", 1, 0, kNone, Mode::Insert, 0, kCmdDelete, 0, nullptr, L"ac", 1, 0,
     UPD_EDIT},
    {"DeleteAtTheLineEndJoinsTheLines", L"ab\r\ncd", 2, 0, kNone, Mode::Insert, 0, kCmdDelete, 0, nullptr, L"abcd", 2,
     0, UPD_EDIT},
    {"DeleteTakesOnlyTheSelection",
     L"abcd",
     3,
     0,
     {1, 0, 3, 0},
     Mode::Insert,
     0,
     kCmdDelete,
     0,
     nullptr,
     L"ad",
     1,
     0,
     UPD_EDIT},
    {"DeleteAtTheDocumentEndDoesNothing", L"ab", 2, 0, kNone, Mode::Insert, 0, kCmdDelete, 0, nullptr, L"ab", 2, 0, 0},
    {"BackSpaceTakesTheCharacterBefore", L"abc", 1, 0, kNone, Mode::Insert, 0, kCmdBackSpace, 0, nullptr, L"bc", 0, 0,
     UPD_EDIT},
    {"BackSpaceTakesOnlyTheSelection",
     L"abcd",
     3,
     0,
     {1, 0, 3, 0},
     Mode::Insert,
     0,
     kCmdBackSpace,
     0,
     nullptr,
     L"ad",
     1,
     0,
     UPD_EDIT},
    {"DeleteToLineStart", L"abcd\r\nx", 2, 0, kNone, Mode::Insert, 0, kCmdDeleteToLineStart, 0, nullptr, L"cd\r\nx", 0,
     0, UPD_EDIT},
    {"DeleteToLineEnd", L"abcd\r\nx", 2, 0, kNone, Mode::Insert, 0, kCmdDeleteToLineEnd, 0, nullptr, L"ab\r\nx", 2, 0,
     UPD_EDIT},
    {"InsertedStringGoesInAtTheCaret", L"ab", 1, 0, kNone, Mode::Insert, 0, kCmdInsertString, 0, L"xy", L"axyb", 3, 0,
     UPD_EDIT},
    {"InsertedStringOverwritesInOverwriteMode", L"abcd", 1, 0, kNone, Mode::Overwrite, 0, kCmdInsertString, 0, L"xy",
     L"axyd", 3, 0, UPD_EDIT},
    {"InsertedStringReplacesTheSelection",
     L"abcd",
     3,
     0,
     {1, 0, 3, 0},
     Mode::Insert,
     0,
     kCmdInsertString,
     0,
     L"xy",
     L"axyd",
     3,
     0,
     UPD_EDIT},
    {"HiraganaBecomeKatakana",
     L"xあいy",
     3,
     0,
     {1, 0, 3, 0},
     Mode::Insert,
     0,
     kCmdToKatakana,
     0,
     nullptr,
     L"xアイy",
     3,
     0,
     UPD_EDIT},
    {"LettersBecomeUpperCase",
     L"ab cd",
     5,
     0,
     {0, 0, 5, 0},
     Mode::Insert,
     0,
     kCmdToUpper,
     0,
     nullptr,
     L"AB CD",
     5,
     0,
     UPD_EDIT},
    {"DigitsBecomeKanjiNumerals",
     L"x123y",
     4,
     0,
     {1, 0, 4, 0},
     Mode::Insert,
     0,
     kCmdKanjiNumerals,
     0,
     nullptr,
     L"x百二十三y",
     4,
     0,
     UPD_EDIT},
    {"CursorCommandMovesTheCaret", L"abc", 2, 0, kNone, Mode::Insert, 0, kCmdLeft, 0, nullptr, L"abc", 1, 0, UPD_CARET},
    {"SelectAllSelectsToTheEnd", L"ab\r\ncd", 0, 0, kNone, Mode::Insert, 0, kCmdSelectAll, 0, nullptr, L"ab\r\ncd", 2,
     1, UPD_REDRAW},
    {"TableCodeBecomesATable", L"#(1)(1)\r\nx", 3, 0, kNone, Mode::Insert, 0, kCmdCreateTable, 0, nullptr,
     L"+-+\r\n| |\r\n+-+\r\nx", 3, 2, UPD_EDIT},
};

INSTANTIATE_TEST_SUITE_P(EditCommands, CommandTableTest, testing::ValuesIn(kCommandCases),
                         [](const testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

// ---- Gaps, modes and flags

TEST(EditExecutor, EnterBeyondTheLineEndFillsTheGapFirst)
{
    RecordingSystemCalls calls;
    EditPaneDouble pane(L"ab\r\ncd");
    pane.t.doc->format.freeCursor = 1;
    pane.CaretAt(2, 0);
    pane.Exec(kCmdRight);  // into virtual space
    pane.Exec(kCmdRight);
    ASSERT_EQ(pane.caret.index, -1);
    pane.Exec(kCmdEnter);
    EXPECT_EQ(pane.t.Text(), L"ab  \r\n\r\ncd");
    pane.Exec(kCmdUndo);
    EXPECT_EQ(pane.t.Text(), L"ab\r\ncd");
}

TEST(EditExecutor, DeleteBeyondTheLineEndDoesNothingAndBackSpaceMovesLeft)
{
    RecordingSystemCalls calls;
    EditPaneDouble pane(L"ab\r\ncd");
    pane.t.doc->format.freeCursor = 1;
    pane.CaretAt(2, 0);
    pane.Exec(kCmdRight);
    ASSERT_EQ(pane.caret.index, -1);
    pane.Exec(kCmdDelete);
    EXPECT_EQ(pane.t.Text(), L"ab\r\ncd");
    EXPECT_EQ(pane.caret.index, -1);
    pane.Exec(kCmdBackSpace);
    EXPECT_EQ(pane.t.Text(), L"ab\r\ncd");
    EXPECT_EQ(pane.caret.index, 2);
}

TEST(EditExecutor, AClosingBraceWithAutoIndentThreeUnindentsEvenInOverwriteMode)
{
    RecordingSystemCalls calls;
    EditPaneDouble pane(L"{\r\n\t");
    GetApp().fmt.autoIndent = 3;
    GetApp().insertMode = 0;
    pane.CaretAt(1, 1);
    pane.Exec(kCmdTypeChar, L'}');
    EXPECT_EQ(pane.t.Text(), L"{\r\n}");
}

TEST(EditExecutor, TypingIntoABoxGoesIntoEveryRow)
{
    RecordingSystemCalls calls;
    EditPaneDouble pane(L"abcd\r\nabcd");
    pane.CaretAt(2, 1);
    pane.Select(pane.Pos(2, 0), pane.Pos(2, 1), true);
    pane.Exec(kCmdTypeChar, L'x');
    EXPECT_EQ(pane.t.Text(), L"abxcd\r\nabxcd");
}

TEST(EditExecutor, BoxToggleForcesTheFreeCursorAndKeepsTheUsersChoice)
{
    RecordingSystemCalls calls;
    EditPaneDouble pane(L"abc\r\ndef");
    CDocFormat& format = pane.t.doc->format;
    format.freeCursor = 0;
    format.freeCursorSetting = 0;
    pane.CaretAt(1, 1);
    EXPECT_EQ(pane.Exec(kCmdBoxSelect), MakeUpdateFlags(0x8000a, 0));
    CSelection& s = pane.t.doc->selection;
    EXPECT_EQ(s.boxMode, 1u);
    EXPECT_EQ(s.selecting, 1u);
    EXPECT_EQ(s.start.column, 1);
    EXPECT_EQ(s.start.line, 1);
    EXPECT_EQ(s.end.line, 1);
    EXPECT_EQ(format.freeCursor, 1);
    EXPECT_EQ(format.freeCursorSetting, 0);

    // Off: only the mode changes; the update step puts the saved choice back on UPD_SELECTION.
    EXPECT_EQ(pane.Exec(kCmdBoxSelect), MakeUpdateFlags(0x8008a, 0));
    EXPECT_EQ(s.boxMode, 0u);
    EXPECT_EQ(s.selecting, 1u);
    EXPECT_EQ(format.freeCursorSetting, 0);
}

TEST(EditExecutor, FreeCursorToggleSetsTheOptionAndItsSavedCopy)
{
    RecordingSystemCalls calls;
    EditPaneDouble pane(L"abc");
    CDocFormat& format = pane.t.doc->format;
    format.freeCursor = 0;
    format.freeCursorSetting = 0;
    EXPECT_EQ(pane.Exec(kCmdFreeCursor), MakeUpdateFlags(0x205, UPDG_FREECURSOR));
    EXPECT_EQ(format.freeCursor, 1);
    EXPECT_EQ(format.freeCursorSetting, 1);
    pane.Exec(kCmdFreeCursor);
    EXPECT_EQ(format.freeCursor, 0);
    EXPECT_EQ(format.freeCursorSetting, 0);
}

TEST(EditExecutor, InsertAndReadOnlyTogglesFlipTheProgramModes)
{
    RecordingSystemCalls calls;
    EditPaneDouble pane(L"abc");
    GetApp().insertMode = 1;
    EXPECT_EQ(pane.Exec(kCmdInsertToggle), MakeUpdateFlags(0xa, 0));
    EXPECT_EQ(GetApp().insertMode, 0);
    GetApp().readOnlyMode = 0;
    EXPECT_EQ(pane.Exec(kCmdReadOnly), MakeUpdateFlags(0x1000018, 0));
    EXPECT_EQ(GetApp().readOnlyMode, 1);
    // The switch itself is never refused.
    pane.Exec(kCmdReadOnly);
    EXPECT_EQ(GetApp().readOnlyMode, 0);
}

TEST(EditExecutor, CancelSelectionReturnsTheCancelBits)
{
    RecordingSystemCalls calls;
    EditPaneDouble pane(L"abcd");
    EXPECT_EQ(pane.Exec(kCmdCancelSelection), 0u);
    pane.SelectStream(0, 0, 2, 0);
    EXPECT_EQ(pane.Exec(kCmdCancelSelection), MakeUpdateFlags(UPD_REDRAW, 0));
    EXPECT_EQ(pane.t.doc->selection.selecting, 0u);
}

TEST(EditExecutor, ClearingTheSearchHighlightReportsOnlyAChange)
{
    RecordingSystemCalls calls;
    EditPaneDouble pane(L"abc");
    pane.searchHighlight = 1;
    EXPECT_EQ(pane.Exec(kCmdClearHighlight), MakeUpdateFlags(0x201, UPDG_HIGHLIGHT));
    EXPECT_EQ(pane.searchHighlight, 0);
    EXPECT_EQ(pane.Exec(kCmdClearHighlight), 0u);
}

struct WrapCase {
    uint32_t command;
    int mode;
    int columns;  // 0: the columns stay as they were
};

TEST(EditExecutor, WrapCommandsSetTheModeAndWidth)
{
    RecordingSystemCalls calls;
    const int savedFixed = GetApp().fmt.fixedTextWidth;
    GetApp().fmt.fixedTextWidth = 72;
    const WrapCase cases[] = {{kCmdWrapMaximum, 2, 1000}, {kCmdWrapFixed, 1, 72}, {kCmdWrapWindowWidth, 0, 72}};
    EditPaneDouble pane(L"abc");
    for (const WrapCase& c : cases) {
        EXPECT_EQ(pane.Exec(c.command), MakeUpdateFlags(0x1100635, UPDG_WRAP)) << c.command;
        EXPECT_EQ(pane.t.doc->format.wrapMode, c.mode) << c.command;
        EXPECT_EQ(pane.t.doc->format.wrapColumns, c.columns) << c.command;
    }
    GetApp().fmt.fixedTextWidth = savedFixed;
}

TEST(EditExecutor, PrintPreviewIsRefusedWhileComposing)
{
    RecordingSystemCalls calls;
    EditPaneDouble pane(L"abc");
    pane.composing = true;
    EXPECT_EQ(pane.Exec(kCmdPrintPreview), MakeUpdateFlags(UPD_IME_CANCEL, 0));
    ASSERT_EQ(calls.boxes.size(), 1u);
    EXPECT_EQ(calls.boxes[0].text, L"注意：ＩＭＥ変換中は操作できません");
    EXPECT_EQ(calls.boxes[0].caption, L"タルベルエディタ");
}

TEST(EditExecutor, PrintPreviewWithoutAPreviewWindowSaysSo)
{
    RecordingSystemCalls calls;
    EditPaneDouble pane(L"abc");
    EXPECT_EQ(pane.Exec(kCmdPrintPreview), 0u);
    ASSERT_EQ(calls.boxes.size(), 1u);
    EXPECT_EQ(calls.boxes[0].text, L"印刷プレビューを作成出来ませんでした");
    EXPECT_EQ(calls.boxes[0].caption, L"");
}

// A jump that found and showed its file ends the composition; anything else gives the focus
// back to the pane.
TEST(EditExecutor, TagJumpFlagsFollowWhetherTheFileWasShown)
{
    const std::pair<int, UpdateFlags> cases[] = {{0, MakeUpdateFlags(UPD_FOCUS, 0)},
                                                 {1, MakeUpdateFlags(UPD_IME_CANCEL, 0)}};
    for (const auto& [result, flags] : cases) {
        RecordingSystemCalls calls;
        EditPaneDouble pane(L"abc");
        pane.tagJumpResult = result;
        EXPECT_EQ(pane.Exec(kCmdTagJump), flags) << result;
        EXPECT_EQ(pane.tagJumps, 1);
        EXPECT_EQ(pane.t.Text(), L"abc");
    }
}

TEST(EditExecutor, HelpOpensTheManual)
{
    RecordingSystemCalls calls;
    EditPaneDouble pane(L"abc");
    EXPECT_EQ(pane.Exec(kCmdHelp), 0u);
    ASSERT_EQ(calls.shellCalls.size(), 1u);
    EXPECT_EQ(calls.shellCalls[0].verb, L"open");
    EXPECT_EQ(calls.shellCalls[0].file.rfind(L"https://", 0), 0u);
    EXPECT_EQ(calls.shellCalls[0].show, SW_SHOWNORMAL);
}

// When the shell cannot open the manual (32 or less: no program for web addresses), a box
// says so with the address; when it can, nothing is shown.
TEST(EditExecutor, HelpThatCannotOpenTheManualSaysSo)
{
    for (const INT_PTR answer : {INT_PTR{31}, INT_PTR{2}, INT_PTR{32}, INT_PTR{33}, INT_PTR{42}}) {
        RecordingSystemCalls calls;
        calls.shellResult = answer;
        EditPaneDouble pane(L"abc");
        EXPECT_EQ(pane.Exec(kCmdHelp), 0u);
        ASSERT_EQ(calls.shellCalls.size(), 1u);
        if (answer > 32) {
            EXPECT_TRUE(calls.boxes.empty()) << answer;
            continue;
        }
        ASSERT_EQ(calls.boxes.size(), 1u) << answer;
        EXPECT_EQ(calls.boxes[0].text, L"エラー：ヘルプが開けませんでした\n" + calls.shellCalls[0].file);
        EXPECT_EQ(calls.boxes[0].caption, L"タルベルエディタ");
        EXPECT_EQ(calls.boxes[0].type, static_cast<UINT>(MB_OK));
    }
}

TEST(EditExecutor, BuildAutoDictionaryHandsTheDocumentToTheWordList)
{
    EditPaneDouble pane(L"abc");
    EXPECT_EQ(pane.Exec(10364), 0u);
    EXPECT_EQ(pane.autoDictionaryBuilds, 1);
    EXPECT_EQ(pane.t.Text(), L"abc");
}

// ---- Read-only mode

TEST(EditExecutor, ReadOnlyModeRefusesEveryChangeAndRecordsNothing)
{
    const uint32_t refused[] = {
        kCmdTypeChar,          kCmdTypeText,  kCmdEnter,        kCmdTab,        kCmdDelete,
        kCmdBackSpace,         kCmdUndo,      kCmdRedo,         kCmdMenuTab,    kCmdUnindent,
        kCmdDeleteToLineStart, kCmdDateStamp, kCmdInsertString, kCmdToKatakana, kCmdKanjiNumerals,
        kCmdCreateTable,       kCmdSignature};
    RecordingSystemCalls calls;
    TempFolder folder;
    EditPaneDouble pane(L"#(1)(1) abc");
    pane.settingsFolder = folder.Dir();
    RecordingMacro macro;
    macro.StartRecord();
    pane.macro = &macro;
    pane.t.Insert(0, 0, L"x");
    pane.CaretAt(3, 0);
    GetApp().readOnlyMode = 1;
    for (uint32_t command : refused) {
        pane.SelectStream(1, 0, 3, 0);
        const wchar_t text[] = L"new";
        EXPECT_EQ(pane.Exec(command, L'y', command == kCmdSignature ? 0 : reinterpret_cast<LPARAM>(text)), 0u)
            << command;
        EXPECT_EQ(pane.t.Text(), L"x#(1)(1) abc") << command;
    }
    EXPECT_TRUE(macro.calls.empty());
    EXPECT_TRUE(calls.boxes.empty());
    // The cursor commands still work, and are recorded.
    pane.t.doc->selection.Cancel();
    pane.Exec(kCmdLeft);
    EXPECT_EQ(pane.caret.index, 2);
    ASSERT_EQ(macro.calls.size(), 1u);
    EXPECT_EQ(macro.calls[0].command, kCmdLeft);
}

// ---- Recording

struct RecordCase {
    const char* name;
    uint32_t command;
    WPARAM wParam;
    const wchar_t* text;  // handed in lParam
    LPARAM number;        // handed in lParam when there is no text
    std::vector<RecordedCommand> expected;
};

std::ostream& operator<<(std::ostream& out, const RecordCase& c)
{
    return out << c.name;
}

class RecordingTest : public testing::TestWithParam<RecordCase> {};

TEST_P(RecordingTest, TheHookGetsTheCommandWithItsCharacterOrText)
{
    const RecordCase& c = GetParam();
    RecordingSystemCalls calls;
    TempFolder folder;
    EditPaneDouble pane(L"abc\r\ndef");
    pane.settingsFolder = folder.Dir();
    pane.CaretAt(1, 0);
    RecordingMacro macro;
    macro.StartRecord();
    pane.macro = &macro;
    pane.Exec(c.command, c.wParam, c.text ? reinterpret_cast<LPARAM>(c.text) : c.number);
    EXPECT_EQ(macro.calls, c.expected);
}

const RecordCase kRecordCases[] = {
    {"TypedCharacter", kCmdTypeChar, L'x', nullptr, 0, {{kCmdTypeChar, L'x', L"<null>", 0}}},
    {"TypedString", kCmdTypeText, 0, L"xy", 0, {{kCmdTypeText, 0, L"xy", 0}}},
    {"TabRecordsATabCharacter", kCmdTab, 0, nullptr, 0, {{kCmdTab, L'\t', L"<null>", 0}}},
    {"MenuTabRecordsItsCharacter", kCmdMenuTab, L'\t', nullptr, 0, {{kCmdMenuTab, L'\t', L"<null>", 0}}},
    {"InsertedString", kCmdInsertString, 0, L"stamp", 0, {{kCmdInsertString, 0, L"stamp", 0}}},
    {"SignatureIndexIsNumberZero", kCmdSignature, 0, nullptr, 7, {{kCmdSignature, 0, L"<null>", 7}}},
    {"MacroItemIsNotRecorded", kCmdMacroFile, 0, nullptr, 60, {}},
    {"PluginItemIsNotRecorded", kCmdPlugin, 0, nullptr, 0, {}},
    {"DeleteWithNothingToDeleteIsRecorded", kCmdDelete, 0, nullptr, 0, {{kCmdDelete, 0, L"<null>", 0}}},
    {"CursorCommand", kCmdLeft, 0, nullptr, 0, {{kCmdLeft, 0, L"<null>", 0}}},
    {"AnIdWithoutActionIsStillRecorded", 10214, 0, nullptr, 0, {{10214, 0, L"<null>", 0}}},
};

INSTANTIATE_TEST_SUITE_P(EditCommands, RecordingTest, testing::ValuesIn(kRecordCases),
                         [](const testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

TEST(EditExecutor, OnlyTheUsersCommandsAreRecorded)
{
    RecordingSystemCalls calls;
    EditPaneDouble pane(L"abc");
    RecordingMacro macro;
    macro.StartRecord();
    pane.macro = &macro;
    pane.Exec(kCmdTypeChar, L'x', 0, 0);
    EXPECT_EQ(pane.t.Text(), L"xabc");
    EXPECT_TRUE(macro.calls.empty());
}

TEST(EditExecutor, TheRecorderGathersTypedCharactersAndEmptiesTheNumbersAfterACommand)
{
    RecordingSystemCalls calls;
    EditPaneDouble pane(L"abc");
    CMacro macro{GetApp()};
    macro.StartRecord();
    pane.macro = &macro;
    pane.Exec(kCmdTypeChar, L'x');
    pane.Exec(kCmdTypeChar, L'y');
    EXPECT_EQ(macro.rec.lastCommand, kCmdTypeChar);
    EXPECT_EQ(std::wstring(macro.rec.pendingChars.c_str()), L"xy");
    pane.Exec(kCmdSignature, 0, 3);
    EXPECT_EQ(macro.rec.lastCommand, kCmdSignature);
    EXPECT_EQ(macro.rec.pendingChars.Length(), 0u);
    EXPECT_EQ(macro.rec.recordedNumbers[0], 0);
}

// ---- Signatures and macro items

class SignTest : public testing::Test {
protected:
    void SetUp() override
    {
        pane_.settingsFolder = folder_.Dir();
        WriteEntry(0, L"first");
        WriteEntry(49, L"a\\tb\\nc");
        WriteEntry(50, L"macro50.mac");
    }
    void WriteEntry(int index, const wchar_t* text)
    {
        const std::wstring key = L"内容：" + std::to_wstring(index);
        ::WritePrivateProfileStringW(L"署名", key.c_str(), text, folder_.Path(L"署名.ini").c_str());
    }

    RecordingSystemCalls calls_;
    TempFolder folder_;
    EditPaneDouble pane_{L"xy\r\nz"};
};

TEST_F(SignTest, ASignatureGoesInAsABlockWithItsEscapesExpanded)
{
    pane_.CaretAt(1, 0);
    EXPECT_EQ(UpdateLow(pane_.Exec(kCmdSignature, 0, 49)) & UPD_EDIT, UPD_EDIT);
    EXPECT_EQ(pane_.t.Text(), L"xa\tb\r\ncy\r\nz");
    EXPECT_EQ(pane_.caret.line, 1);
    EXPECT_EQ(pane_.caret.index, 1);
}

TEST_F(SignTest, ASignatureReplacesTheSelectionInOneUndoStep)
{
    pane_.SelectStream(0, 0, 2, 0);
    pane_.Exec(kCmdSignature, 0, 0);
    EXPECT_EQ(pane_.t.Text(), L"first\r\nz");
    EXPECT_EQ(pane_.t.doc->selection.selecting, 0u);
    pane_.Exec(kCmdUndo);
    EXPECT_EQ(pane_.t.Text(), L"xy\r\nz");
}

TEST_F(SignTest, IndexesOutsideTheSignaturesOrEmptyEntriesDoNothing)
{
    for (LPARAM index : {LPARAM{-1}, LPARAM{50}, LPARAM{99}, LPARAM{100}, LPARAM{3}}) {
        EXPECT_EQ(pane_.Exec(kCmdSignature, 0, index), 0u) << index;
        EXPECT_EQ(pane_.t.Text(), L"xy\r\nz") << index;
    }
}

TEST_F(SignTest, ASignatureNeedsTheClipboardPart)
{
    pane_.hasClip = false;
    EXPECT_EQ(pane_.Exec(kCmdSignature, 0, 0), 0u);
    EXPECT_EQ(pane_.t.Text(), L"xy\r\nz");
}

TEST_F(SignTest, AMacroItemMakesItsFileTheMacroSource)
{
    CMacro macro{GetApp()};
    pane_.macro = &macro;
    WriteEntry(60, L".\\macros\\m.mac");
    EXPECT_EQ(pane_.Exec(kCmdMacroFile, 0, 60), 0u);
    wchar_t folder[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetModuleDir(folder);
    EXPECT_EQ(std::wstring(macro.sourcePath), std::wstring(folder) + L"macros\\m.mac");
    // Entry 49 is read too, though it is a signature.
    EXPECT_EQ(pane_.Exec(kCmdMacroFile, 0, 49), 0u);
    EXPECT_EQ(std::wstring(macro.sourcePath), L"a\\tb\\nc");
}

TEST_F(SignTest, AMacroItemDoesNothingWhileRecordingOrOutsideTheTable)
{
    CMacro macro{GetApp()};
    pane_.macro = &macro;
    EXPECT_EQ(pane_.Exec(kCmdMacroFile, 0, 100), 0u);
    EXPECT_EQ(macro.sourcePath[0], L'\0');
    macro.StartRecord();
    pane_.Exec(kCmdMacroFile, 0, 50);
    EXPECT_EQ(macro.sourcePath[0], L'\0');
    pane_.macro = nullptr;
    EXPECT_EQ(pane_.Exec(kCmdMacroFile, 0, 50), 0u);
}

// ---- Date stamp

class FixedClock : public RecordingSystemCalls {
public:
    void GetLocalTime(SYSTEMTIME* time) override
    {
        *time = {};
        time->wYear = 2024;
        time->wMonth = 3;
        time->wDay = 7;
        time->wDayOfWeek = 4;
        time->wHour = 9;
        time->wMinute = 5;
    }
};

TEST(EditExecutor, DateStampInsertsTheStampAndWritesTheSettingsBack)
{
    FixedClock clock;
    TempFolder folder;
    EditPaneDouble pane(L"ab");
    pane.settingsFolder = folder.Dir();
    const std::wstring path = folder.Path(L"ユーザ設定.ini");
    CStampDate expected;
    expected.SetPath(path.c_str());
    expected.Read();
    std::wstring stamp;
    expected.Format(stamp);
    pane.CaretAt(1, 0);
    EXPECT_EQ(UpdateLow(pane.Exec(kCmdDateStamp)) & UPD_EDIT, UPD_EDIT);
    EXPECT_EQ(pane.t.Text(), L"a" + stamp + L"b");
    EXPECT_NE(::GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

// ---- Open in browser

// A browser chosen for web addresses in the registry of the test prefix, removed again.
class BrowserRegistry {
public:
    explicit BrowserRegistry(const wchar_t* command)
    {
        SetValue(HKEY_CURRENT_USER, kChoice, L"Progid", L"TarvelTestBrowser");
        SetValue(HKEY_CLASSES_ROOT, L"TarvelTestBrowser\\shell\\open\\command", nullptr, command);
    }
    ~BrowserRegistry()
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kChoice);
        ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L"TarvelTestBrowser");
    }

private:
    static constexpr const wchar_t* kChoice =
        L"SOFTWARE\\Microsoft\\Windows\\shell\\Associations\\UrlAssociations\\http\\UserChoice";
    static void SetValue(HKEY root, const wchar_t* key, const wchar_t* name, const wchar_t* value)
    {
        const DWORD bytes = static_cast<DWORD>((std::wcslen(value) + 1) * sizeof(wchar_t));
        ::RegSetKeyValueW(root, key, name, REG_SZ, value, bytes);
    }
};

TEST(EditExecutor, OpenInBrowserWithoutAPathWarns)
{
    RecordingSystemCalls calls;
    EditPaneDouble pane(L"abc");
    EXPECT_EQ(pane.Exec(kCmdOpenInBrowser), 0u);
    ASSERT_EQ(calls.boxes.size(), 1u);
    EXPECT_EQ(calls.boxes[0].text, L"警告：ファイル名が付けられていません");
    EXPECT_TRUE(calls.shellCalls.empty());
}

TEST(EditExecutor, OpenInBrowserPassesThePathInQuotes)
{
    RecordingSystemCalls calls;
    BrowserRegistry browser(L"\"C:\\Browsers\\web.exe\" --single \"%1\"");
    EditPaneDouble pane(L"abc");
    pane.t.doc->path = L"C:\\My Files\\a.html";
    EXPECT_EQ(pane.Exec(kCmdOpenInBrowser), 0u);
    ASSERT_EQ(calls.boxes.size(), 1u);
    EXPECT_EQ(calls.boxes[0].text, L"警告：ファイル名に半角空白が入っています\n正常に開けない可能性があります");
    ASSERT_EQ(calls.shellCalls.size(), 1u);
    EXPECT_EQ(calls.shellCalls[0].verb, L"open");
    EXPECT_EQ(calls.shellCalls[0].file, L"C:\\Browsers\\web.exe");
    EXPECT_EQ(calls.shellCalls[0].parameters, L"\"C:\\My Files\\a.html\"");
}

TEST(EditExecutor, OpenInBrowserTakesTheWholeCommandWithoutQuotes)
{
    RecordingSystemCalls calls;
    BrowserRegistry browser(L"C:\\web.exe");
    EditPaneDouble pane(L"abc");
    pane.t.doc->path = L"C:\\a.html";
    pane.Exec(kCmdOpenInBrowser);
    EXPECT_TRUE(calls.boxes.empty());
    ASSERT_EQ(calls.shellCalls.size(), 1u);
    EXPECT_EQ(calls.shellCalls[0].file, L"C:\\web.exe");
}

TEST(EditExecutor, OpenInBrowserWithoutABrowserEndsQuietly)
{
    RecordingSystemCalls calls;
    EditPaneDouble pane(L"abc");
    pane.t.doc->path = L"C:\\a.html";
    EXPECT_EQ(pane.Exec(kCmdOpenInBrowser), 0u);
    EXPECT_TRUE(calls.shellCalls.empty());
    EXPECT_TRUE(calls.boxes.empty());
}

// ---- Plug-in items

std::wstring BuiltLibrary(const wchar_t* name)
{
    wchar_t dir[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetModuleDir(dir);
    return std::wstring(dir) + name;
}

// A window standing in for the frame: it keeps the plug-in texts sent to it.
class PluginTextWindow {
public:
    PluginTextWindow()
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"EditExecutorTestFrame";
        ::RegisterClassW(&windowClass);
        window = ::CreateWindowExW(0, L"EditExecutorTestFrame", L"", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                   windowClass.hInstance, nullptr);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~PluginTextWindow() { ::DestroyWindow(window); }

    HWND window = nullptr;
    std::vector<std::wstring> texts;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<PluginTextWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self && message == WM_PLUGIN_TEXT) {
            self->texts.push_back(reinterpret_cast<const wchar_t*>(lParam));
            return 0;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
};

class PluginItemTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::wstring library = folder_.Path(L"three.dll");
        ASSERT_TRUE(::CopyFileW(BuiltLibrary(L"tarvel_test_plugin.dll").c_str(), library.c_str(), FALSE));
        // Three functions, the second of which the library does not export.
        WriteFileBytes(folder_.Path(L"three.txt"), "Three;Stamp.x;Nope.x;Type.x;\r\n");
        ASSERT_EQ(1, pane_.plugins.LoadFrom(folder_.Dir()));
        ASSERT_EQ(1u, pane_.plugins.entries.size());
        pane_.frameWindow = frame_.window;
        libraryPath_ = library;
    }

    RecordingSystemCalls calls_;
    TempFolder folder_;
    PluginTextWindow frame_;
    EditPaneDouble pane_{L"abc"};
    std::wstring libraryPath_;
};

TEST_F(PluginItemTest, AMissingExportStopsTheEntryAfterTheFunctionsBeforeIt)
{
    EXPECT_EQ(pane_.Exec(kCmdPlugin, 0, 0), MakeUpdateFlags(UPD_FOCUS, 0));
    ASSERT_EQ(frame_.texts.size(), 1u);
    EXPECT_EQ(frame_.texts[0], L"stamp 0");
    ASSERT_EQ(calls_.boxes.size(), 1u);
    EXPECT_EQ(::GetModuleHandleW(libraryPath_.c_str()), nullptr);
}

TEST_F(PluginItemTest, IndexesOutsideTheEntriesDoNothing)
{
    for (LPARAM index : {LPARAM{-1}, LPARAM{1}}) {
        EXPECT_EQ(pane_.Exec(kCmdPlugin, 0, index), 0u) << index;
    }
    EXPECT_TRUE(frame_.texts.empty());
    EXPECT_TRUE(calls_.boxes.empty());
}

// ---- Table creation

struct TableCase {
    const char* name;
    std::wstring text;
    int wrapColumns;
    std::wstring expected;  // empty: the text stays and message is shown
    const wchar_t* message;
};

std::ostream& operator<<(std::ostream& out, const TableCase& c)
{
    return out << c.name;
}

class CreateTableTest : public testing::TestWithParam<TableCase> {};

TEST_P(CreateTableTest, TheCodeLineBecomesTheTableOrTheTextStays)
{
    const TableCase& c = GetParam();
    RecordingSystemCalls calls;
    EditPaneDouble pane(c.text, c.wrapColumns);
    pane.CaretAt(2, 0);
    UpdateFlags flags = 0;
    pane.part.CreateTable(&flags);
    if (c.message) {
        EXPECT_EQ(pane.t.Text(), c.text);
        ASSERT_EQ(calls.boxes.size(), 1u);
        EXPECT_EQ(calls.boxes[0].text, c.message);
        EXPECT_EQ(flags, MakeUpdateFlags(UPD_IME_END, 0));
        return;
    }
    EXPECT_TRUE(calls.boxes.empty());
    EXPECT_EQ(pane.t.Text(), c.expected);
    EXPECT_EQ(UpdateLow(flags) & UPD_EDIT, UPD_EDIT);
    // One undo brings the code line back, caret where the table began.
    pane.Exec(kCmdUndo);
    EXPECT_EQ(pane.t.Text(), c.text);
    pane.Exec(kCmdRedo);
    EXPECT_EQ(pane.t.Text(), c.expected);
}

const wchar_t kNoCode[] = L"エラー：表作成コードがありません\n#(2, 3)(4) というように指定してください";
const wchar_t kSyntax[] = L"エラー：文法エラーです";
const wchar_t kListMissing[] = L"エラー：表作成コードがありません";
const wchar_t kTooWide[] = L"エラー：表の幅が横桁に収まりません";

const TableCase kTableCases[] = {
    {"TwoColumnsTwoRows", L"#(2, 3)(1, 2)\r\nnext", 80,
     L"+--+---+\r\n|  |   |\r\n+--+---+\r\n|  |   |\r\n|  |   |\r\n+--+---+\r\nnext", nullptr},
    {"IndentedByTheColumnOfTheHash", L"    #(1)(1) tail", 80, L"    +-+\r\n    | |\r\n    +-+", nullptr},
    {"WideCharactersCountTwoColumns", L"ああ#(1)(1)", 80, L"    +-+\r\n    | |\r\n    +-+", nullptr},
    {"OnlyTheCaretLineChanges", L"#(1)(1)\r\nx\r\ny", 80, L"+-+\r\n| |\r\n+-+\r\nx\r\ny", nullptr},
    {"WidthThatJustFits", L"#(77)(1)", 80,
     L"+" + std::wstring(77, L'-') + L"+\r\n|" + std::wstring(77, L' ') + L"|\r\n+" + std::wstring(77, L'-') + L"+",
     nullptr},
    {"WidthBeyondTheWrapColumns", L"#(78)(1)", 80, L"", kTooWide},
    {"EmptyLine", L"\r\nx", 80, L"", kNoCode},
    {"NoHash", L"(1)(1)", 80, L"", kNoCode},
    {"BlankBeforeComma", L"#(1 ,2)(1)", 80, L"", kSyntax},
    {"ZeroWidth", L"#(0)(1)", 80, L"", kSyntax},
    {"OnlyOneList", L"#(1, 2)", 80, L"", kListMissing},
    {"EndsInANumber", L"#(1)(1", 80, L"", kSyntax},
};

INSTANTIATE_TEST_SUITE_P(Codes, CreateTableTest, testing::ValuesIn(kTableCases),
                         [](const testing::TestParamInfo<TableCase>& info) { return info.param.name; });

TEST(EditExecutor, CreateTableCancelsTheSelectionFirst)
{
    RecordingSystemCalls calls;
    EditPaneDouble pane(L"#(1)(1)");
    pane.SelectStream(0, 0, 3, 0);
    const UpdateFlags flags = pane.Exec(kCmdCreateTable);
    EXPECT_EQ(pane.t.Text(), L"+-+\r\n| |\r\n+-+");
    EXPECT_EQ(pane.t.doc->selection.selecting, 0u);
    EXPECT_EQ(UpdateLow(flags) & (UPD_EDIT | UPD_REDRAW), UPD_EDIT | UPD_REDRAW);
}

}  // namespace
