#include "shell/UpdateStep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/CUpdateTarget.h"

namespace {

using S = UpdateStep;

// Records the steps run; a step can add flags or end the composition, as the real steps do.
class RecordingTarget : public CUpdateTarget {
public:
    bool ImeComposing() override { return composing; }
    bool BoxMode() override { return boxMode; }
    bool FixedClientArea() override { return fixedClientArea; }
    void RunUpdateStep(UpdateStep step, UpdateFlags& flags) override
    {
        steps.push_back(step);
        if (step == addAt) {
            flags |= added;
        }
        if (step == S::ImeCommit || step == S::ImeCancel) {
            composing = false;
        }
    }

    bool composing = false;
    bool boxMode = false;
    bool fixedClientArea = false;
    UpdateStep addAt = S::RedrawActive;
    UpdateFlags added = 0;
    std::vector<UpdateStep> steps;
};

struct StepCase {
    const char* name;
    UpdateFlags flags;
    bool composing;
    bool boxMode;
    bool fixedClientArea;
    UpdateStep addAt;
    UpdateFlags added;
    std::vector<UpdateStep> expected;
};

constexpr S kNone = S::RedrawActive;

// clang-format off
const StepCase kCases[] = {
    {"NothingRequested", 0, false, false, false, kNone, 0, {}},
    {"BitsWithoutMeaningDoNothing", MakeUpdateFlags(0x4000 | 0x10000000, UPDG_ALL), false, false, false, kNone, 0, {}},
    {"TypedCharacter", UPD_EDIT, false, false, false, kNone, 0,
     {S::CheckTopLine, S::PaneTotals, S::LineNumberWidth, S::Caption, S::EditStates, S::StatusBar, S::Caret,
      S::Redraw}},
    {"TypedCharacterDuringComposition", UPD_EDIT, true, false, false, kNone, 0,
     {S::ImeEnd, S::CheckTopLine, S::PaneTotals, S::LineNumberWidth, S::Caption, S::EditStates, S::StatusBar,
      S::Caret, S::Redraw}},
    {"Save", MakeUpdateFlags(0x1820213, UPDG_ALL), false, false, false, kNone, 0,
     {S::Menus, S::PaneTotals, S::LineNumberWidth, S::Caption, S::AllCaptions, S::MenuState, S::EditStates,
      S::Focus, S::Redraw}},
    {"Open", MakeUpdateFlags(0x1860257, UPDG_ALL), false, false, false, kNone, 0,
     {S::Document, S::Menus, S::Layout, S::PaneTotals, S::LineNumberWidth, S::Caption, S::AllCaptions, S::MenuState,
      S::EditStates, S::Focus, S::StatusBar, S::Caret, S::Redraw}},
    {"DocumentOfSplitWindowAddsLayout", UPD_DOCUMENT, false, false, false, S::Document, UPD_LAYOUT,
     {S::Document, S::Layout}},
    {"TabChange", MakeUpdateFlags(0x1800218, UPDG_ALL), false, false, false, kNone, 0,
     {S::PaneTotals, S::LineNumberWidth, S::Caption, S::AllCaptions, S::MenuState, S::EditStates, S::StatusBar}},
    {"RendererSwitch", UPD_REFORMAT | UPD_TOPLINE, false, false, false, kNone, 0, {S::Reformat, S::TopLine}},
    {"SelectionAfterBoxModeAddsRedrawAndCaret", UPD_SELECTION, false, false, false, S::Selection,
     UPD_REDRAW | UPD_CARET, {S::Selection, S::StatusBar, S::Caret, S::Redraw}},
    {"SelectionInBoxModeSkipped", UPD_SELECTION, false, true, false, kNone, 0, {}},
    {"RedrawActiveAlone", UPD_REDRAWACTIVE, false, false, false, kNone, 0, {S::RedrawActive}},
    {"TypedCharacterWithinItsLine", UPD_LINEEDIT, false, false, false, kNone, 0,
     {S::CheckTopLine, S::PaneTotals, S::LineNumberWidth, S::Caption, S::EditStates, S::StatusBar, S::Caret,
      S::RedrawLines}},
    {"LineEditThatScrolledRepaintsTheActivePaneAndTheOthersRows", UPD_LINEEDIT | UPD_REDRAWACTIVE, false, false,
     false, kNone, 0,
     {S::CheckTopLine, S::PaneTotals, S::LineNumberWidth, S::Caption, S::EditStates, S::StatusBar, S::Caret,
      S::RedrawActive, S::RedrawLines}},
    {"RedrawOutranksTheRows", UPD_REDRAWLINES | UPD_REDRAW, false, false, false, kNone, 0, {S::Redraw}},
    {"RedrawWithRedrawActiveRepaintsOnce", UPD_REDRAW | UPD_REDRAWACTIVE, false, false, false, kNone, 0,
     {S::Redraw}},
    {"ImeStepsWithoutCompositionSkipped", UPD_IME_END | UPD_IME_COMMIT | UPD_IME_CANCEL, false, false, false, kNone,
     0, {}},
    {"CommitEndsCompositionBeforeCancel", UPD_IME_COMMIT | UPD_IME_CANCEL, true, false, false, kNone, 0,
     {S::ImeCommit}},
    {"CommittedTextAddsItsFlags", UPD_IME_COMMIT, true, false, false, S::ImeCommit, UPD_EDIT,
     {S::ImeCommit, S::CheckTopLine, S::PaneTotals, S::LineNumberWidth, S::Caption, S::EditStates, S::StatusBar,
      S::Caret, S::Redraw}},
    {"FitWidthNeedsTheSetting", UPD_FITWIDTH, false, false, false, kNone, 0, {}},
    {"FitWidthWithTheSetting", UPD_FITWIDTH, false, false, true, kNone, 0, {S::FitWidth}},
    {"MenusStylesLayout", UPD_LAYOUT | UPD_STYLES | UPD_MENUS, false, false, false, kNone, 0,
     {S::Menus, S::Styles, S::Layout}},
    {"StatusBarAlone", UPD_STATUSBAR, false, false, false, kNone, 0, {S::StatusBar}},
    {"EveryRequest", MakeUpdateFlags(0xFFFFFFFF, UPDG_ALL), true, false, true, kNone, 0,
     {S::Document, S::FitWidth, S::ImeEnd, S::ImeCommit, S::Reformat, S::TopLine, S::Menus, S::Styles, S::Layout,
      S::CheckTopLine, S::PaneTotals, S::Selection, S::LineNumberWidth, S::Caption, S::AllCaptions, S::MenuState,
      S::EditStates, S::Focus, S::StatusBar, S::Caret, S::Redraw}},
};
// clang-format on

class UpdateStepOrder : public testing::TestWithParam<StepCase> {};

TEST_P(UpdateStepOrder, RunsTheRequestedStepsInTheirOrder)
{
    const StepCase& c = GetParam();
    RecordingTarget target;
    target.composing = c.composing;
    target.boxMode = c.boxMode;
    target.fixedClientArea = c.fixedClientArea;
    target.addAt = c.addAt;
    target.added = c.added;
    UpdateFlags flags = c.flags;

    RunUpdateSteps(flags, target);

    EXPECT_EQ(target.steps, c.expected);
    EXPECT_EQ(flags, c.flags | c.added);
}

INSTANTIATE_TEST_SUITE_P(Table, UpdateStepOrder, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST(UpdateFlags, WordsSplitAndJoin)
{
    const UpdateFlags flags = MakeUpdateFlags(0x1820213, UPDG_ALL);
    EXPECT_EQ(UpdateLow(flags), 0x1820213u);
    EXPECT_EQ(UpdateHigh(flags), 0xFFFFFFFFu);
    EXPECT_EQ(UPD_EDIT, 0x1100415u);
}

TEST(UpdateStepOrder, StepThatThrowsEndsTheRun)
{
    class ThrowingTarget : public RecordingTarget {
    public:
        void RunUpdateStep(UpdateStep step, UpdateFlags& flags) override
        {
            RecordingTarget::RunUpdateStep(step, flags);
            if (step == S::TopLine) {
                throw L"Move";
            }
        }
    } target;
    UpdateFlags flags = UPD_TOPLINE | UPD_REDRAW;
    EXPECT_THROW(RunUpdateSteps(flags, target), const wchar_t*);
    EXPECT_EQ(target.steps, std::vector<UpdateStep>{S::TopLine});
}

}  // namespace
