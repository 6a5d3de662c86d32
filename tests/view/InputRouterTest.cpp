#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/UpdateFlags.h"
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
        if (command == 10002 && lParam && lParamIsText) {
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
    ::testing::Values(CommandCase{10002, kEdit, 10002, 777}, CommandCase{10009, kEdit, 10009, 777},
                      CommandCase{10022, kEdit, 10022, 777}, CommandCase{10023, kDialog, 10023, 777},
                      CommandCase{10024, kEdit, 10024, 777}, CommandCase{10030, kEdit, 10030, 777},
                      CommandCase{10101, kFile, 10101, 777}, CommandCase{10108, kFile, 10108, 777},
                      CommandCase{10110, kFile, 10109, 0}, CommandCase{10129, kFile, 10109, 19},
                      CommandCase{10131, kFile, 10130, 777}, CommandCase{10138, kFile, 10130, 777},
                      CommandCase{10139, kDialog, 10139, 777}, CommandCase{10140, kEdit, 10140, 777},
                      CommandCase{10141, kDialog, 10141, 777}, CommandCase{10201, kEdit, 10201, 777},
                      CommandCase{10213, kEdit, 10213, 777}, CommandCase{10214, kDialog, 10214, 777},
                      CommandCase{10215, kEdit, 10215, 777}, CommandCase{10217, kEdit, 10217, 777},
                      CommandCase{10226, kEdit, 10226, 777}, CommandCase{10301, kDialog, 10301, 777},
                      CommandCase{10306, kDialog, 10306, 777}, CommandCase{10308, kEdit, 10308, 777},
                      CommandCase{10309, kDialog, 10309, 777}, CommandCase{10311, kDialog, 10311, 777},
                      CommandCase{10312, kEdit, 10312, 777}, CommandCase{10313, kEdit, 10313, 777},
                      CommandCase{10351, kEdit, 10351, 777}, CommandCase{10352, kDialog, 10352, 777},
                      CommandCase{10353, kEdit, 10353, 777}, CommandCase{10355, kEdit, 10355, 777},
                      CommandCase{10363, kEdit, 10363, 777}, CommandCase{10365, kEdit, 10365, 777},
                      CommandCase{10405, kEdit, 10405, 777}, CommandCase{10508, kEdit, 10508, 777},
                      CommandCase{10601, kEdit, 10405, 0}, CommandCase{10650, kEdit, 10405, 49},
                      CommandCase{10651, kEdit, 10406, 50}, CommandCase{10700, kEdit, 10406, 99},
                      CommandCase{10701, kEdit, 10407, 0}, CommandCase{10750, kEdit, 10407, 49},
                      CommandCase{11301, kDialog, 11301, 777}, CommandCase{11302, kDialog, 11302, 777},
                      // Ids that only keys and characters reach, and frame commands.
                      CommandCase{10001, kNone, 0, 0}, CommandCase{10003, kNone, 0, 0},
                      CommandCase{10008, kNone, 0, 0}, CommandCase{10109, kNone, 0, 0},
                      CommandCase{10130, kNone, 0, 0}, CommandCase{10142, kNone, 0, 0},
                      CommandCase{10143, kNone, 0, 0}, CommandCase{10216, kNone, 0, 0},
                      CommandCase{10307, kNone, 0, 0}, CommandCase{10356, kNone, 0, 0},
                      CommandCase{10362, kNone, 0, 0}, CommandCase{10401, kNone, 0, 0},
                      CommandCase{10404, kNone, 0, 0}, CommandCase{10406, kNone, 0, 0},
                      CommandCase{10407, kNone, 0, 0}, CommandCase{10501, kNone, 0, 0},
                      CommandCase{10507, kNone, 0, 0}, CommandCase{10509, kNone, 0, 0},
                      CommandCase{10751, kNone, 0, 0}));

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

INSTANTIATE_TEST_SUITE_P(
    Table, MessageRouting,
    ::testing::Values(MessageCase{"left", WM_KEYDOWN, VK_LEFT, kEdit, 10005},
                      MessageCase{"right", WM_KEYDOWN, VK_RIGHT, kEdit, 10006},
                      MessageCase{"up", WM_KEYDOWN, VK_UP, kEdit, 10007},
                      MessageCase{"down", WM_KEYDOWN, VK_DOWN, kEdit, 10008},
                      MessageCase{"home key", WM_KEYDOWN, VK_HOME, kNone, 0},
                      MessageCase{"enter", WM_CHAR, 13, kEdit, 10003},
                      MessageCase{"tab", WM_CHAR, 9, kEdit, 10004},
                      MessageCase{"letter", WM_CHAR, L'a', kEdit, 10001},
                      MessageCase{"blank", WM_CHAR, L' ', kEdit, 10001},
                      MessageCase{"kana", WM_CHAR, L'あ', kEdit, 10001},
                      MessageCase{"backspace", WM_CHAR, 8, kNone, 0},
                      MessageCase{"escape", WM_CHAR, 27, kNone, 0},
                      MessageCase{"line feed", WM_CHAR, 10, kNone, 0},
                      MessageCase{"ime result", WM_IME_COMPOSITION, 5, kEdit, 10002},
                      MessageCase{"plug-in write", kPluginText, 20001, kEdit, 10002},
                      MessageCase{"plug-in stamp", kPluginText, 20002, kEdit, 10216},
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
    EXPECT_EQ(second.calls[1].command, 10007u);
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
    EXPECT_EQ(target.calls[0].command, 10002u);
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
    EXPECT_EQ(target.calls[0].command, 10001u);
    EXPECT_EQ(target.calls[0].wParam, static_cast<WPARAM>(L'a'));
    EXPECT_EQ(target.updates.size(), 4u);
}

}  // namespace
