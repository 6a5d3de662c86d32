#include "view/ExecutorFrame.h"

#include "core/CSelection.h"
#include "core/CommandIds.h"
#include "view/CExecutorSteps.h"

namespace {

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
    if (steps.ReadOnly() && IsRefusedWhenReadOnly(command)) {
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
    if (FillsGapBeforeCaret(command)) {
        FillGap(steps, flags);
        caretIndex = steps.CaretIndex();
        return;
    }
    if (IsTypingCommand(command) && !box) {
        FillGap(steps, flags);
        caretIndex = steps.CaretIndex();
    }
}

UpdateFlags RunExecutor(CExecutorSteps& steps, ExecutorKind kind, uint32_t command, WPARAM wParam, LPARAM lParam,
                        int interactive)
{
    UpdateFlags flags = 0;
    const bool fromUser = kind != ExecutorKind::Edit || interactive != 0;
    if (kind == ExecutorKind::File && steps.ReadOnly() && IsFileCommandRefusedWhenReadOnly(command)) {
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
