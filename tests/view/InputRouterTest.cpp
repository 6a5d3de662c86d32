#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/CommandIds.h"
#include "core/UpdateFlags.h"
#include "shell/CApp.h"
#include "tests/support/RecordingSystemCalls.h"
#include "view/CRouterTarget.h"
#include "view/InputRouter.h"

namespace {

constexpr UINT kPluginText = 20000;
constexpr LPARAM kRepeatBit = 1 << 30;

struct ExecutorCall {
    RouteExecutor executor;
    uint32_t command;
    WPARAM wParam;
    LPARAM lParam;
    int interactive;
    std::wstring text;  // the text lParam pointed to, for typed strings
};

// Records every executor call, bracket refresh and update; an executor answers with the
// flags queued for it, or throws what it is told to.
class RecordingTarget : public CRouterTarget {
public:
    UpdateFlags ExecEditCommand(uint32_t command, WPARAM wParam, LPARAM lParam, int interactive) override
    {
        return Record(RouteExecutor::Edit, command, wParam, lParam, interactive);
    }
    UpdateFlags ExecDialogCommand(uint32_t command, WPARAM wParam, LPARAM lParam) override
    {
        return Record(RouteExecutor::Dialog, command, wParam, lParam, 0);
    }
    UpdateFlags ExecFileCommand(uint32_t command, WPARAM wParam, LPARAM lParam) override
    {
        return Record(RouteExecutor::File, command, wParam, lParam, 0);
    }
    void UpdateBracketMatch() override { ++bracketRefreshes; }
    void Update(UpdateFlags& flags) override
    {
        updates.push_back(flags);
        if (updateThrowsPart) {
            throw L"Move";
        }
    }
    bool FrameComposing() override { return composing; }
    HWND RouterWindow() override { return nullptr; }
    CViewProgram& Program() override { return GetApp(); }

    std::vector<ExecutorCall> calls;
    std::vector<UpdateFlags> updates;
    int bracketRefreshes = 0;
    bool composing = false;
    bool updateThrowsPart = false;
    // Whether lParam of command 10002 points to a text (not for WM_COMMAND, whose lParam
    // goes on as it is).
    bool lParamIsText = true;
    UpdateFlags answer = MakeUpdateFlags(UPD_CARET, 0);
    // The call (0-based) that throws, and what it throws: a part name or a range error.
    int throwAtCall = -1;
    bool throwRangeError = false;

private:
    UpdateFlags Record(RouteExecutor executor, uint32_t command, WPARAM wParam, LPARAM lParam, int interactive)
    {
        std::wstring text;
        if (command == kCmdTypeText && lParam && lParamIsText) {
            text = reinterpret_cast<const wchar_t*>(lParam);
        }
        calls.push_back({executor, command, wParam, lParam, interactive, text});
        if (static_cast<int>(calls.size()) - 1 == throwAtCall) {
            if (throwRangeError) {
                throw std::out_of_range("bad index");
            }
            throw L"Text";
        }
        return answer;
    }
};

struct CommandCase {
    uint32_t id;
    RouteExecutor executor;
    uint32_t command;
    LPARAM lParam;  // what the executor gets when the message carries lParam 777
};

class CommandRouting : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandRouting, ReachesItsExecutorWithItsArguments)
{
    const CommandCase& c = GetParam();
    RecordingTarget target;
    target.lParamIsText = false;
    const WPARAM wParam = MAKEWPARAM(c.id, 1);  // the high word plays no part in routing
    EXPECT_EQ(RouteInput(target, nullptr, WM_COMMAND, wParam, 777), 1);
    ASSERT_EQ(target.updates.size(), 1u);
    if (c.executor == RouteExecutor::None) {
        EXPECT_TRUE(target.calls.empty());
        EXPECT_EQ(target.updates[0], 0u);
        return;
    }
    ASSERT_EQ(target.calls.size(), 1u);
    EXPECT_EQ(target.calls[0].executor, c.executor);
    EXPECT_EQ(target.calls[0].command, c.command);
    EXPECT_EQ(target.calls[0].wParam, wParam);
    EXPECT_EQ(target.calls[0].lParam, c.lParam);
    EXPECT_EQ(target.updates[0], target.answer);
    EXPECT_EQ(target.bracketRefreshes, 1);
    if (c.executor == RouteExecutor::Edit) {
        EXPECT_EQ(target.calls[0].interactive, 1);
    }
}

constexpr RouteExecutor kEdit = RouteExecutor::Edit;
constexpr RouteExecutor kDialog = RouteExecutor::Dialog;
constexpr RouteExecutor kFile = RouteExecutor::File;
constexpr RouteExecutor kNone = RouteExecutor::None;

INSTANTIATE_TEST_SUITE_P(
    Table, CommandRouting,
    ::testing::Values(
        CommandCase{kCmdTypeText, kEdit, kCmdTypeText, 777}, CommandCase{kCmdLineStart, kEdit, kCmdLineStart, 777},
        CommandCase{kCmdSelectAll, kEdit, kCmdSelectAll, 777},
        CommandCase{kCmdSelectLines, kDialog, kCmdSelectLines, 777},
        CommandCase{kCmdSelectWord, kEdit, kCmdSelectWord, 777}, CommandCase{kCmdReadOnly, kEdit, kCmdReadOnly, 777},
        CommandCase{kCmdNew, kFile, kCmdNew, 777}, CommandCase{kCmdSaveAs, kFile, kCmdSaveAs, 777},
        CommandCase{kCmdFirstRecentFile, kFile, kCmdFileHistory, 0},
        CommandCase{kCmdLastRecentFile, kFile, kCmdFileHistory, 19},
        CommandCase{kCmdReloadAutoDetect, kFile, kCmdReload, 777},
        CommandCase{kCmdLastReloadEncoding, kFile, kCmdReload, 777},
        CommandCase{kCmdPageSetup, kDialog, kCmdPageSetup, 777},
        CommandCase{kCmdPrintPreview, kEdit, kCmdPrintPreview, 777}, CommandCase{kCmdPrint, kDialog, kCmdPrint, 777},
        CommandCase{kCmdDelete, kEdit, kCmdDelete, 777},
        CommandCase{kCmdDeleteToRowEnd, kEdit, kCmdDeleteToRowEnd, 777},
        CommandCase{kCmdSpacesToTabs, kDialog, kCmdSpacesToTabs, 777},
        CommandCase{kCmdDateStamp, kEdit, kCmdDateStamp, 777}, CommandCase{kCmdToKatakana, kEdit, kCmdToKatakana, 777},
        CommandCase{kCmdCreateTable, kEdit, kCmdCreateTable, 777}, CommandCase{kCmdFind, kDialog, kCmdFind, 777},
        CommandCase{kCmdReplacePrevious, kDialog, kCmdReplacePrevious, 777},
        CommandCase{kCmdClearHighlight, kEdit, kCmdClearHighlight, 777}, CommandCase{kCmdGrep, kDialog, kCmdGrep, 777},
        CommandCase{kCmdGoLine, kDialog, kCmdGoLine, 777}, CommandCase{kCmdTagJump, kEdit, kCmdTagJump, 777},
        CommandCase{kCmdCloseSearchDialog, kEdit, kCmdCloseSearchDialog, 777},
        CommandCase{kCmdOpenInBrowser, kEdit, kCmdOpenInBrowser, 777}, CommandCase{kCmdFont, kDialog, kCmdFont, 777},
        CommandCase{kCmdWrapWindowWidth, kEdit, kCmdWrapWindowWidth, 777},
        CommandCase{kCmdWrapMaximum, kEdit, kCmdWrapMaximum, 777},
        CommandCase{kCmdStartCompletion, kEdit, kCmdStartCompletion, 777},
        CommandCase{kCmdStartHint, kEdit, kCmdStartHint, 777}, CommandCase{kCmdSignature, kEdit, kCmdSignature, 777},
        CommandCase{kCmdHelp, kEdit, kCmdHelp, 777}, CommandCase{kCmdFirstSignature, kEdit, kCmdSignature, 0},
        CommandCase{kCmdLastSignature, kEdit, kCmdSignature, 49},
        CommandCase{kCmdFirstMacroFile, kEdit, kCmdMacroFile, 50},
        CommandCase{kCmdLastMacroFile, kEdit, kCmdMacroFile, 99}, CommandCase{kCmdFirstPlugin, kEdit, kCmdPlugin, 0},
        CommandCase{kCmdLastPlugin, kEdit, kCmdPlugin, 49},
        CommandCase{kCmdContinueSearch, kDialog, kCmdContinueSearch, 777},
        CommandCase{kCmdContinueReplace, kDialog, kCmdContinueReplace, 777},
        // Ids that only keys and characters reach, and frame commands.
        CommandCase{kCmdTypeChar, kNone, 0, 0}, CommandCase{kCmdEnter, kNone, 0, 0}, CommandCase{kCmdDown, kNone, 0, 0},
        CommandCase{kCmdFileHistory, kNone, 0, 0}, CommandCase{kCmdReload, kNone, 0, 0},
        CommandCase{kCmdExit, kNone, 0, 0}, CommandCase{kCmdExitAll, kNone, 0, 0},
        CommandCase{kCmdInsertString, kNone, 0, 0}, CommandCase{kCmdReplaceAll, kNone, 0, 0},
        CommandCase{kCmdRendererD2D, kNone, 0, 0}, CommandCase{kCmdStatusBar, kNone, 0, 0},
        CommandCase{kCmdMacroRecord, kNone, 0, 0}, CommandCase{kCmdMacroLoad, kNone, 0, 0},
        CommandCase{kCmdMacroFile, kNone, 0, 0}, CommandCase{kCmdPlugin, kNone, 0, 0},
        CommandCase{kCmdFormatSettings, kNone, 0, 0}, CommandCase{kCmdKeyBindList, kNone, 0, 0},
        CommandCase{kCmdAbout, kNone, 0, 0}, CommandCase{10751, kNone, 0, 0}));

struct MessageCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    RouteExecutor executor;
    uint32_t command;
};

class MessageRouting : public ::testing::TestWithParam<MessageCase> {};

TEST_P(MessageRouting, ReachesItsExecutorOrNone)
{
    const MessageCase& c = GetParam();
    RecordingTarget target;
    const wchar_t text[] = L"挿入";
    const LPARAM lParam = reinterpret_cast<LPARAM>(text);
    EXPECT_EQ(RouteInput(target, nullptr, c.message, c.wParam, lParam), 1);
    ASSERT_EQ(target.updates.size(), 1u) << c.name;
    EXPECT_EQ(target.bracketRefreshes, 1) << c.name;
    if (c.executor == RouteExecutor::None) {
        EXPECT_TRUE(target.calls.empty()) << c.name;
        EXPECT_EQ(target.updates[0], 0u) << c.name;
        return;
    }
    ASSERT_EQ(target.calls.size(), 1u) << c.name;
    EXPECT_EQ(target.calls[0].executor, c.executor) << c.name;
    EXPECT_EQ(target.calls[0].command, c.command) << c.name;
    EXPECT_EQ(target.calls[0].wParam, c.wParam) << c.name;
    EXPECT_EQ(target.calls[0].lParam, lParam) << c.name;
    EXPECT_EQ(target.calls[0].interactive, 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, MessageRouting,
                         ::testing::Values(MessageCase{"left", WM_KEYDOWN, VK_LEFT, kEdit, kCmdLeft},
                                           MessageCase{"right", WM_KEYDOWN, VK_RIGHT, kEdit, kCmdRight},
                                           MessageCase{"up", WM_KEYDOWN, VK_UP, kEdit, kCmdUp},
                                           MessageCase{"down", WM_KEYDOWN, VK_DOWN, kEdit, kCmdDown},
                                           MessageCase{"home key", WM_KEYDOWN, VK_HOME, kNone, 0},
                                           MessageCase{"enter", WM_CHAR, 13, kEdit, kCmdEnter},
                                           MessageCase{"tab", WM_CHAR, 9, kEdit, kCmdTab},
                                           MessageCase{"letter", WM_CHAR, L'a', kEdit, kCmdTypeChar},
                                           MessageCase{"blank", WM_CHAR, L' ', kEdit, kCmdTypeChar},
                                           MessageCase{"kana", WM_CHAR, L'あ', kEdit, kCmdTypeChar},
                                           MessageCase{"backspace", WM_CHAR, 8, kNone, 0},
                                           MessageCase{"escape", WM_CHAR, 27, kNone, 0},
                                           MessageCase{"line feed", WM_CHAR, 10, kNone, 0},
                                           MessageCase{"ime result", WM_IME_COMPOSITION, 5, kEdit, kCmdTypeText},
                                           MessageCase{"plug-in write", kPluginText, 20001, kEdit, kCmdTypeText},
                                           MessageCase{"plug-in stamp", kPluginText, 20002, kEdit, kCmdInsertString},
                                           MessageCase{"plug-in other", kPluginText, 20003, kNone, 0}));

TEST(InputRouter, FocusAsksForTheFocusAndEndsACompositionOnlyWhileOneRuns)
{
    RecordingTarget target;
    RouteInput(target, nullptr, WM_SETFOCUS, 0, 0);
    target.composing = true;
    RouteInput(target, nullptr, WM_SETFOCUS, 0, 0);
    EXPECT_TRUE(target.calls.empty());
    ASSERT_EQ(target.updates.size(), 2u);
    EXPECT_EQ(target.updates[0], MakeUpdateFlags(UPD_FOCUS, 0));
    EXPECT_EQ(target.updates[1], MakeUpdateFlags(UPD_FOCUS | UPD_IME_END, 0));
}

TEST(InputRouter, UnexpectedMessageShowsItsBoxAndRunsNoUpdate)
{
    RecordingSystemCalls calls;
    RecordingTarget target;
    EXPECT_EQ(RouteInput(target, nullptr, WM_TIMER, 0, 0), 0);
    ASSERT_EQ(calls.boxes.size(), 1u);
    EXPECT_EQ(calls.boxes[0].text, L"ＰＧエラー：予期しないウィンドウメッセージです");
    EXPECT_EQ(calls.boxes[0].caption, L"タルベルエディタ");
    EXPECT_TRUE(target.updates.empty());
    EXPECT_EQ(target.bracketRefreshes, 0);
}

// Moves of the caret per key-down message while an arrow key is held.
std::vector<size_t> StepsWhileHeld(RecordingTarget& target, int messages)
{
    std::vector<size_t> steps;
    for (int i = 0; i < messages; ++i) {
        const size_t before = target.calls.size();
        RouteInput(target, nullptr, WM_KEYDOWN, VK_DOWN, i == 0 ? 1 : (kRepeatBit | 1));
        steps.push_back(target.calls.size() - before);
    }
    return steps;
}

TEST(InputRouter, TheTwelfthKeyDownOfAHeldKeyMovesTwoSteps)
{
    RecordingTarget target;
    const std::vector<size_t> steps = StepsWhileHeld(target, 14);
    const std::vector<size_t> expected = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(target.updates.size(), 14u);
    // A fresh press starts over at one step.
    EXPECT_EQ(StepsWhileHeld(target, 1), std::vector<size_t>{1});
}

TEST(InputRouter, TheRepeatCountGoesOnAcrossPanes)
{
    RecordingTarget first;
    RecordingTarget second;
    StepsWhileHeld(first, 11);
    RouteInput(second, nullptr, WM_KEYDOWN, VK_UP, kRepeatBit | 1);
    ASSERT_EQ(second.calls.size(), 2u);
    EXPECT_EQ(second.calls[1].command, kCmdUp);
}

TEST(InputRouter, TwoPassesOrTheirFlagsIntoOneUpdate)
{
    RecordingTarget target;
    StepsWhileHeld(target, 11);
    target.updates.clear();
    target.answer = MakeUpdateFlags(UPD_REDRAW | UPD_CARET, UPDG_FREECURSOR);
    RouteInput(target, nullptr, WM_KEYDOWN, VK_RIGHT, kRepeatBit | 1);
    ASSERT_EQ(target.updates.size(), 1u);
    EXPECT_EQ(target.updates[0], MakeUpdateFlags(UPD_REDRAW | UPD_CARET, UPDG_FREECURSOR));
}

TEST(InputRouter, AMissingPartEndsTheCommandQuietlyWithTheFlagsOfTheFirstPass)
{
    RecordingSystemCalls calls;
    RecordingTarget target;
    StepsWhileHeld(target, 11);
    const size_t done = target.calls.size();
    target.updates.clear();
    target.bracketRefreshes = 0;
    target.throwAtCall = static_cast<int>(done) + 1;  // the second pass
    target.answer = MakeUpdateFlags(UPD_CARET, 0);
    EXPECT_EQ(RouteInput(target, nullptr, WM_KEYDOWN, VK_LEFT, kRepeatBit | 1), 1);
    ASSERT_EQ(target.updates.size(), 1u);
    EXPECT_EQ(target.updates[0], MakeUpdateFlags(UPD_CARET, 0));
    EXPECT_EQ(target.bracketRefreshes, 0);
    EXPECT_TRUE(calls.boxes.empty());
}

TEST(InputRouter, AnyOtherFailureShowsItsBoxDropsTheCommandAndStillUpdates)
{
    RecordingSystemCalls calls;
    RecordingTarget target;
    target.throwAtCall = 0;
    target.throwRangeError = true;
    EXPECT_EQ(RouteInput(target, nullptr, WM_CHAR, L'x', 1), 1);
    ASSERT_EQ(calls.boxes.size(), 1u);
    EXPECT_EQ(calls.boxes[0].text.rfind(L"ＰＧエラー：", 0), 0u);
    EXPECT_NE(calls.boxes[0].text.find(L"bad index"), std::wstring::npos);
    ASSERT_EQ(target.updates.size(), 1u);
    EXPECT_EQ(target.updates[0], MakeUpdateFlags(UPD_REDRAW, 0));
}

TEST(InputRouter, APartMissingInTheUpdateStepStaysInsideTheRouter)
{
    RecordingTarget target;
    target.updateThrowsPart = true;
    EXPECT_EQ(RouteInput(target, nullptr, WM_CHAR, L'x', 1), 1);
    EXPECT_EQ(target.updates.size(), 1u);
}

TEST(InputRouter, ASurrogatePairTypedAsTwoCharactersIsInsertedAsOneText)
{
    RecordingTarget target;
    RouteInput(target, nullptr, WM_CHAR, 0xD842, 1);
    EXPECT_TRUE(target.calls.empty());
    RouteInput(target, nullptr, WM_CHAR, 0xDFB7, 1);
    ASSERT_EQ(target.calls.size(), 1u);
    EXPECT_EQ(target.calls[0].command, kCmdTypeText);
    EXPECT_EQ(target.calls[0].text, std::wstring(L"\xD842\xDFB7"));
    EXPECT_EQ(target.updates.size(), 2u);
}

TEST(InputRouter, ASurrogateHalfWithoutItsPartnerInsertsNothing)
{
    RecordingTarget target;
    RouteInput(target, nullptr, WM_CHAR, 0xDFB7, 1);  // a low half alone
    RouteInput(target, nullptr, WM_CHAR, 0xD842, 1);  // a high half, then a letter
    RouteInput(target, nullptr, WM_CHAR, L'a', 1);
    RouteInput(target, nullptr, WM_CHAR, 0xDFB7, 1);  // the letter dropped the waiting half
    ASSERT_EQ(target.calls.size(), 1u);
    EXPECT_EQ(target.calls[0].command, kCmdTypeChar);
    EXPECT_EQ(target.calls[0].wParam, static_cast<WPARAM>(L'a'));
    EXPECT_EQ(target.updates.size(), 4u);
}

}  // namespace
