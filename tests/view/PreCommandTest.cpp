#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CSelection.h"
#include "core/CommandIds.h"
#include "core/UpdateFlags.h"
#include "view/CExecutorSteps.h"
#include "view/ExecutorFrame.h"

namespace {

// Records the steps of the executors and the text-part calls of the pre-command step. The
// deletions and fills act on the caret index as the text part would: a deletion puts the
// caret at the selection's start, a fill brings a caret beyond the line end onto the text.
class RecordingSteps : public CExecutorSteps {
public:
    RecordingSteps() : selection(nullptr) {}

    bool ReadOnly() override { return readOnly; }
    bool FrameComposing() override { return composing; }
    void UpdateNow(UpdateFlags flags) override { log.push_back("update " + std::to_string(UpdateLow(flags))); }
    bool OnCompletionKey(uint32_t command, WPARAM, UpdateFlags& flags) override
    {
        log.push_back("completion " + std::to_string(command));
        if (completionTakes) {
            flags |= MakeUpdateFlags(UPD_REDRAW, 0);
        }
        return completionTakes;
    }
    void RunCommand(uint32_t command, WPARAM, LPARAM, int selectionDeleted, UpdateFlags& flags) override
    {
        log.push_back("command " + std::to_string(command) + " deleted " + std::to_string(selectionDeleted));
        flags |= MakeUpdateFlags(UPD_CARET, 0);
    }
    bool MacroExists() override { return macro; }
    void Record(uint32_t command, WPARAM, LPARAM) override { log.push_back("record " + std::to_string(command)); }
    void OnQuickHint(uint32_t command, WPARAM) override { log.push_back("hint " + std::to_string(command)); }

    CSelection& Selection() override { return selection; }
    int32_t CaretIndex() override { return caretIndex; }
    bool FreeCursorTabs() override { return tabs; }
    int DeleteSelection(UpdateFlags& flags, uint32_t command) override
    {
        log.push_back("delete selection " + std::to_string(command));
        if (!selection.selecting || selection.boxMode) {
            return 0;
        }
        caretIndex = selection.first.column;
        flags |= MakeUpdateFlags(UPD_EDIT, 0);
        return 1;
    }
    int DeleteBoxSelection(UpdateFlags& flags, uint32_t command) override
    {
        log.push_back("delete box " + std::to_string(command));
        caretIndex = selection.first.column;
        flags |= MakeUpdateFlags(UPD_EDIT, 0);
        return 1;
    }
    void FillToCaretWithSpaces(UpdateFlags& flags) override
    {
        log.push_back("fill spaces");
        caretIndex = gapEnd;
        flags |= MakeUpdateFlags(UPD_EDIT, 0);
    }
    void FillToCaretWithTabs(UpdateFlags& flags) override
    {
        log.push_back("fill tabs");
        caretIndex = gapEnd;
        flags |= MakeUpdateFlags(UPD_EDIT, 0);
    }

    // A stream (or box) selection from column 2 to 5 of line 0.
    void Select(bool box)
    {
        selection.selecting = 1;
        selection.boxMode = box ? 1 : 0;
        selection.first = CTextPos{2, 0, 16.0f, 0};
        selection.second = CTextPos{5, 0, 40.0f, 0};
        selection.start = selection.first;
        selection.end = selection.second;
        caretIndex = 5;
    }

    CSelection selection;
    bool readOnly = false;
    bool composing = false;
    bool completionTakes = false;
    bool macro = true;
    bool tabs = false;
    int32_t caretIndex = 3;
    int32_t gapEnd = 7;  // the caret index after a fill
    std::vector<std::string> log;
};

// Runs only the pre-command step; the command id it leaves.
uint32_t RunPreCommand(RecordingSteps& steps, uint32_t command, UpdateFlags& flags, int& deleted)
{
    int32_t caretIndex = steps.CaretIndex();
    deleted = 0;
    PreCommand(steps, flags, caretIndex, command, deleted);
    EXPECT_EQ(caretIndex, steps.caretIndex) << "the step reads the caret again after each change";
    return command;
}

class ReadOnlyRefusal : public ::testing::TestWithParam<uint32_t> {};

TEST_P(ReadOnlyRefusal, TheCommandBecomesNothingAndNothingRuns)
{
    RecordingSteps steps;
    steps.readOnly = true;
    steps.Select(false);
    const UpdateFlags flags = RunExecutor(steps, ExecutorKind::Edit, GetParam(), 0, 0, 1);
    EXPECT_EQ(flags, 0u);
    EXPECT_EQ(steps.log, std::vector<std::string>{"completion " + std::to_string(GetParam())});
    EXPECT_EQ(steps.selection.selecting, 1u);
}

INSTANTIATE_TEST_SUITE_P(ChangingCommands, ReadOnlyRefusal,
                         ::testing::Values(kCmdTypeChar, kCmdTypeText, kCmdEnter, kCmdTab, kCmdDelete, kCmdBackSpace,
                                           kCmdUndo, kCmdRedo, kCmdCut, kCmdPaste, kCmdMenuTab, kCmdSpacesToTabs,
                                           kCmdInsertString, kCmdCreateTable, kCmdReplace, kCmdReplaceNext,
                                           kCmdReplacePrevious, kCmdReplaceAll, kCmdGrep, kCmdFileListByDate,
                                           kCmdStartCompletion, kCmdSignature));

class ReadOnlyAllowed : public ::testing::TestWithParam<uint32_t> {};

TEST_P(ReadOnlyAllowed, TheCommandStillRuns)
{
    RecordingSteps steps;
    steps.readOnly = true;
    UpdateFlags flags = 0;
    int deleted = 0;
    EXPECT_EQ(RunPreCommand(steps, GetParam(), flags, deleted), GetParam());
}

INSTANTIATE_TEST_SUITE_P(ReadingCommands, ReadOnlyAllowed,
                         ::testing::Values(kCmdLeft, kCmdDown, kCmdExtendPageDown, kCmdCopy, kCmdFind, kCmdFindNext,
                                           kCmdFindPrevious, kCmdClearHighlight, kCmdGoLine, kCmdBuildAutoDictionary,
                                           kCmdMacroFile));

struct SelectionCase {
    uint32_t command;
    bool box;
    const char* deletion;  // the text-part call, or "" when the selection stays
};

class ReplacedSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(ReplacedSelection, IsDeletedBeforeTheCommandOrStays)
{
    const SelectionCase& c = GetParam();
    RecordingSteps steps;
    steps.Select(c.box);
    UpdateFlags flags = 0;
    int deleted = 0;
    EXPECT_EQ(RunPreCommand(steps, c.command, flags, deleted), c.command);
    if (*c.deletion) {
        EXPECT_EQ(steps.log, std::vector<std::string>{std::string(c.deletion) + " " + std::to_string(c.command)});
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ(steps.selection.selecting, 0u);
        EXPECT_EQ(steps.caretIndex, 2);
        const uint32_t cancelled = c.box ? (UPD_SELECTION | UPD_FOCUS | UPD_REDRAW) : UPD_REDRAW;
        EXPECT_EQ(flags, MakeUpdateFlags(UPD_EDIT | cancelled, 0));
    } else {
        EXPECT_TRUE(steps.log.empty());
        EXPECT_EQ(deleted, 0);
        EXPECT_EQ(steps.selection.selecting, 1u);
        EXPECT_EQ(flags, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ReplacedSelection,
    ::testing::Values(
        SelectionCase{kCmdEnter, false, "delete selection"}, SelectionCase{kCmdEnter, true, "delete box"},
        SelectionCase{kCmdDelete, false, "delete selection"}, SelectionCase{kCmdDelete, true, "delete box"},
        SelectionCase{kCmdBackSpace, true, "delete box"},
        SelectionCase{kCmdDeleteToLineStart, false, "delete selection"},
        SelectionCase{kCmdDeleteToRowEnd, true, "delete box"}, SelectionCase{kCmdDateStamp, false, "delete selection"},
        SelectionCase{kCmdInsertString, true, "delete box"}, SelectionCase{kCmdTypeChar, false, "delete selection"},
        SelectionCase{kCmdTypeText, false, "delete selection"}, SelectionCase{kCmdTab, false, "delete selection"},
        SelectionCase{kCmdPaste, false, "delete selection"}, SelectionCase{kCmdTypeChar, true, ""},
        SelectionCase{kCmdTypeText, true, ""}, SelectionCase{kCmdTab, true, ""}, SelectionCase{kCmdPaste, true, ""},
        SelectionCase{kCmdCopy, false, ""}, SelectionCase{kCmdLeft, false, ""},
        SelectionCase{kCmdUnindent, false, ""}));

struct GapCase {
    uint32_t command;
    bool box;
    bool tabs;
    std::vector<std::string> log;
    uint32_t commandAfter;
};

class GapFill : public ::testing::TestWithParam<GapCase> {};

TEST_P(GapFill, FillsTheGapBeforeACaretBeyondTheLineEnd)
{
    const GapCase& c = GetParam();
    RecordingSteps steps;
    steps.caretIndex = -1;
    steps.tabs = c.tabs;
    steps.selection.boxMode = c.box ? 1 : 0;
    UpdateFlags flags = 0;
    int deleted = 0;
    EXPECT_EQ(RunPreCommand(steps, c.command, flags, deleted), c.commandAfter);
    EXPECT_EQ(steps.log, c.log);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, GapFill,
    ::testing::Values(GapCase{kCmdEnter, false, false, {"fill spaces"}, kCmdEnter},
                      GapCase{kCmdEnter, true, false, {"fill spaces"}, kCmdEnter},
                      GapCase{kCmdEnter, false, true, {"fill tabs"}, kCmdEnter},
                      GapCase{kCmdDateStamp, true, true, {"fill tabs"}, kCmdDateStamp},
                      GapCase{kCmdInsertString, false, false, {"fill spaces"}, kCmdInsertString},
                      GapCase{kCmdTypeChar, false, false, {"fill spaces"}, kCmdTypeChar},
                      GapCase{kCmdTypeText, false, true, {"fill tabs"}, kCmdTypeText},
                      GapCase{kCmdTab, false, false, {"fill spaces"}, kCmdTab},
                      GapCase{kCmdTypeChar, true, false, {}, kCmdTypeChar}, GapCase{kCmdTab, true, false, {}, kCmdTab},
                      GapCase{kCmdMenuTab, false, false, {"delete selection 10004", "fill spaces"}, kCmdTab},
                      GapCase{kCmdMenuTab, true, false, {}, kCmdMenuTab},
                      GapCase{kCmdDelete, false, false, {}, kCmdDelete},
                      GapCase{kCmdPaste, false, false, {}, kCmdPaste}));

TEST(PreCommand, NoGapIsFilledForACaretOnTheText)
{
    RecordingSteps steps;
    UpdateFlags flags = 0;
    int deleted = 0;
    RunPreCommand(steps, kCmdTypeChar, flags, deleted);
    EXPECT_TRUE(steps.log.empty());
}

TEST(PreCommand, MenuTabDeletesAStreamSelectionAndStopsWhenTheCaretLandsOnText)
{
    RecordingSteps steps;
    steps.Select(false);
    steps.caretIndex = -1;
    steps.selection.first.column = 4;
    UpdateFlags flags = 0;
    int deleted = 0;
    // The selection is not one that 10208 replaces in the second step, so the third
    // deletes it: the caret lands on the text and no gap is filled.
    EXPECT_EQ(RunPreCommand(steps, kCmdMenuTab, flags, deleted), kCmdTab);
    EXPECT_EQ(steps.log, std::vector<std::string>{"delete selection 10004"});
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(steps.selection.selecting, 0u);
}

TEST(ExecutorFrame, TheEditExecutorRunsItsStepsInOrder)
{
    RecordingSteps steps;
    const UpdateFlags flags = RunExecutor(steps, ExecutorKind::Edit, kCmdTypeChar, L'a', 0, 1);
    const std::vector<std::string> expected = {"completion 10001", "command 10001 deleted 0", "record 10001",
                                               "hint 10001"};
    EXPECT_EQ(steps.log, expected);
    EXPECT_EQ(flags, MakeUpdateFlags(UPD_CARET, 0));
}

TEST(ExecutorFrame, CommandsNotFromTheUserPassNoHookAndAreNotRecorded)
{
    RecordingSteps steps;
    RunExecutor(steps, ExecutorKind::Edit, kCmdEnter, 13, 0, 0);
    EXPECT_EQ(steps.log, std::vector<std::string>{"command 10003 deleted 0"});
}

TEST(ExecutorFrame, WithoutAMacroEngineNothingIsRecorded)
{
    RecordingSteps steps;
    steps.macro = false;
    RunExecutor(steps, ExecutorKind::Edit, kCmdTypeChar, L'a', 0, 1);
    const std::vector<std::string> expected = {"completion 10001", "command 10001 deleted 0", "hint 10001"};
    EXPECT_EQ(steps.log, expected);
}

TEST(ExecutorFrame, ACommandTheCompletionTakesEndsThere)
{
    RecordingSteps steps;
    steps.completionTakes = true;
    const UpdateFlags flags = RunExecutor(steps, ExecutorKind::Dialog, kCmdFind, 0, 0, 0);
    EXPECT_EQ(steps.log, std::vector<std::string>{"completion 10301"});
    EXPECT_EQ(flags, MakeUpdateFlags(UPD_REDRAW, 0));
}

TEST(ExecutorFrame, TheSelectionDeletedFlagReachesTheCommand)
{
    RecordingSteps steps;
    steps.Select(false);
    RunExecutor(steps, ExecutorKind::Dialog, kCmdDelete, 0, 0, 0);
    ASSERT_GE(steps.log.size(), 3u);
    EXPECT_EQ(steps.log[2], "command 10201 deleted 1");
}

TEST(ExecutorFrame, FileCommandsSkipThePreCommandStepAndCancelAComposition)
{
    RecordingSteps steps;
    steps.Select(false);
    steps.composing = true;
    RunExecutor(steps, ExecutorKind::File, kCmdSave, 0, 0, 0);
    const std::vector<std::string> expected = {"completion 10107", "update " + std::to_string(UPD_IME_CANCEL),
                                               "command 10107 deleted 0", "hint 10107"};
    EXPECT_EQ(steps.log, expected);
    EXPECT_EQ(steps.selection.selecting, 1u);
}

TEST(ExecutorFrame, ReadOnlyRefusesTheFileCommandsThatWrite)
{
    for (uint32_t command : {kCmdNew, kCmdSave, kCmdSaveAs, kCmdReload}) {
        RecordingSteps steps;
        steps.readOnly = true;
        EXPECT_EQ(RunExecutor(steps, ExecutorKind::File, command, 0, 0, 0), 0u);
        EXPECT_TRUE(steps.log.empty()) << command;
    }
    RecordingSteps steps;
    steps.readOnly = true;
    RunExecutor(steps, ExecutorKind::File, kCmdOpen, 0, 0, 0);
    EXPECT_EQ(steps.log.size(), 3u);
}

TEST(ExecutorFrame, AMissingPartPassesThroughAndSkipsTheLaterSteps)
{
    class MissingText : public RecordingSteps {
    public:
        void RunCommand(uint32_t, WPARAM, LPARAM, int, UpdateFlags&) override { throw L"Text"; }
    };
    MissingText steps;
    try {
        RunExecutor(steps, ExecutorKind::Edit, kCmdTypeChar, L'a', 0, 1);
        FAIL() << "the part name must reach the router";
    } catch (const wchar_t* name) {
        EXPECT_STREQ(name, L"Text");
    }
    EXPECT_EQ(steps.log, std::vector<std::string>{"completion 10001"});
}

struct CancelCase {
    const char* name;
    uint32_t selecting, box, margin, drag;
    uint32_t flags;
};

class SelectionCancel : public ::testing::TestWithParam<CancelCase> {};

TEST_P(SelectionCancel, ReturnsTheRefreshOfWhatEnded)
{
    const CancelCase& c = GetParam();
    CSelection selection(nullptr);
    selection.selecting = c.selecting;
    selection.boxMode = c.box;
    selection.marginSelection = c.margin;
    selection.dragSelection = c.drag;
    selection.first = CTextPos{1, 2, 3.0f, 4};
    selection.anchor = CTextPos{5, 6, 7.0f, 8};
    EXPECT_EQ(selection.Cancel(), MakeUpdateFlags(c.flags, 0)) << c.name;
    if (c.selecting) {
        EXPECT_TRUE(selection.first.IsUnset());
        EXPECT_EQ(selection.selecting + selection.boxMode + selection.marginSelection + selection.dragSelection, 0u);
    } else {
        EXPECT_EQ(selection.first.column, 1);
    }
    EXPECT_EQ(selection.anchor.column, 5) << "the anchors stay";
}

INSTANTIATE_TEST_SUITE_P(States, SelectionCancel,
                         ::testing::Values(CancelCase{"nothing selected", 0, 1, 1, 0, 0},
                                           CancelCase{"stream", 1, 0, 0, 0, UPD_REDRAW},
                                           CancelCase{"box", 1, 1, 0, 0, UPD_SELECTION | UPD_FOCUS | UPD_REDRAW},
                                           CancelCase{"margin", 1, 0, 1, 0, UPD_REDRAW | UPD_FOCUS},
                                           CancelCase{"drag", 1, 0, 0, 1, UPD_REDRAW | UPD_FOCUS},
                                           CancelCase{"box drag", 1, 1, 0, 1, UPD_SELECTION | UPD_FOCUS | UPD_REDRAW}));

}  // namespace
