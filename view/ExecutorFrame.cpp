#include "view/ExecutorFrame.h"

#include "core/CSelection.h"
#include "view/CExecutorSteps.h"

namespace {

constexpr uint32_t kCmdTypeChar = 10001;
constexpr uint32_t kCmdTypeText = 10002;
constexpr uint32_t kCmdEnter = 10003;
constexpr uint32_t kCmdTab = 10004;
constexpr uint32_t kCmdDelete = 10201;
constexpr uint32_t kCmdBackSpace = 10202;
constexpr uint32_t kCmdCopy = 10206;
constexpr uint32_t kCmdPaste = 10207;
constexpr uint32_t kCmdMenuTab = 10208;
constexpr uint32_t kCmdStamp = 10215;
constexpr uint32_t kCmdInsertString = 10216;

bool InRange(uint32_t command, uint32_t first, uint32_t last)
{
    return command >= first && command <= last;
}

// The commands that change text, which read-only mode refuses; copy, find next and
// previous and the search dialog in search mode stay.
bool RefusedWhenReadOnly(uint32_t command)
{
    if (InRange(command, 10001, 10004)) {
        return true;
    }
    if (InRange(command, 10201, 10226)) {
        return command != kCmdCopy;
    }
    return command == 10302 || InRange(command, 10305, 10307) || command == 10309 || command == 10310 ||
           command == 10363 || command == 10405;
}

// Commands before which any selection goes, box or stream.
bool ReplacesAnySelection(uint32_t command)
{
    return command == kCmdEnter || command == kCmdDelete || command == kCmdBackSpace ||
           InRange(command, 10210, 10213) || command == kCmdStamp || command == kCmdInsertString;
}

// Commands before which a stream selection goes; a box selection stays for box input.
bool ReplacesStreamSelection(uint32_t command)
{
    return command == kCmdTypeChar || command == kCmdTypeText || command == kCmdTab || command == kCmdPaste;
}

bool IsTyping(uint32_t command)
{
    return command == kCmdTypeChar || command == kCmdTypeText || command == kCmdTab;
}

void FillGap(CExecutorSteps& steps, UpdateFlags& flags)
{
    if (steps.FreeCursorTabs()) {
        steps.FillToCaretWithTabs(flags);
    } else {
        steps.FillToCaretWithSpaces(flags);
    }
}

void DeleteReplacedSelection(CExecutorSteps& steps, UpdateFlags& flags, int32_t& caretIndex, uint32_t command,
                             int& selectionDeleted)
{
    CSelection& selection = steps.Selection();
    if (!selection.selecting) {
        return;
    }
    const bool box = selection.boxMode != 0;
    if (ReplacesAnySelection(command)) {
        selectionDeleted = box ? steps.DeleteBoxSelection(flags, command) : steps.DeleteSelection(flags, command);
    } else if (ReplacesStreamSelection(command)) {
        if (box) {
            caretIndex = steps.CaretIndex();
            return;
        }
        selectionDeleted = steps.DeleteSelection(flags, command);
    } else {
        return;
    }
    flags |= steps.Selection().Cancel();
    caretIndex = steps.CaretIndex();
}

}  // namespace

void PreCommand(CExecutorSteps& steps, UpdateFlags& flags, int32_t& caretIndex, uint32_t& command,
                int& selectionDeleted)
{
    if (steps.ReadOnly() && RefusedWhenReadOnly(command)) {
        command = 0;
        return;
    }
    DeleteReplacedSelection(steps, flags, caretIndex, command, selectionDeleted);
    if (caretIndex != -1) {
        return;
    }
    const bool box = steps.Selection().boxMode != 0;
    if (command == kCmdMenuTab && !box) {
        command = kCmdTab;
        selectionDeleted = steps.DeleteSelection(flags, command);
        flags |= steps.Selection().Cancel();
        caretIndex = steps.CaretIndex();
        if (caretIndex != -1) {
            return;
        }
    }
    if (command == kCmdEnter || command == kCmdStamp || command == kCmdInsertString) {
        FillGap(steps, flags);
        caretIndex = steps.CaretIndex();
        return;
    }
    if (IsTyping(command) && !box) {
        FillGap(steps, flags);
        caretIndex = steps.CaretIndex();
    }
}

namespace {

constexpr uint32_t kCmdNewFile = 10101;
constexpr uint32_t kCmdSave = 10107;
constexpr uint32_t kCmdSaveAs = 10108;
constexpr uint32_t kCmdReload = 10130;

bool FileCommandRefused(CExecutorSteps& steps, uint32_t command)
{
    return steps.ReadOnly() &&
           (command == kCmdNewFile || command == kCmdSave || command == kCmdSaveAs || command == kCmdReload);
}

}  // namespace

UpdateFlags RunExecutor(CExecutorSteps& steps, ExecutorKind kind, uint32_t command, WPARAM wParam, LPARAM lParam,
                        int interactive)
{
    UpdateFlags flags = 0;
    const bool fromUser = kind != ExecutorKind::Edit || interactive != 0;
    if (kind == ExecutorKind::File && FileCommandRefused(steps, command)) {
        return flags;
    }
    if (fromUser && steps.OnCompletionKey(command, wParam, flags)) {
        return flags;
    }
    int selectionDeleted = 0;
    if (kind == ExecutorKind::File) {
        if (steps.FrameComposing()) {
            steps.UpdateNow(MakeUpdateFlags(UPD_IME_CANCEL, 0));
        }
    } else {
        int32_t caretIndex = steps.CaretIndex();
        PreCommand(steps, flags, caretIndex, command, selectionDeleted);
        if (command == 0) {
            return flags;
        }
    }
    steps.RunCommand(command, wParam, lParam, selectionDeleted, flags);
    if (kind == ExecutorKind::Edit && interactive && steps.MacroExists()) {
        steps.Record(command, wParam, lParam);
    }
    if (fromUser) {
        steps.OnQuickHint(command, wParam);
    }
    return flags;
}
