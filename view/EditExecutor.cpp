#include "view/EditExecutor.h"

#include "view/CEditView.h"
#include "view/CView_Clip.h"

namespace {

constexpr uint32_t kCmdCut = 10205;
constexpr uint32_t kCmdCopy = 10206;
constexpr uint32_t kCmdPaste = 10207;

// Cut, copy and paste; false for every other command.
bool RunClipboardCommand(CEditView& pane, const CCommandCall& call, UpdateFlags& flags)
{
    switch (call.command) {
    case kCmdCut:
        pane.GetClip()->Cut(flags);
        return true;
    case kCmdCopy:
        pane.GetClip()->CopyCommand(flags);
        return true;
    case kCmdPaste:
        pane.GetClip()->Paste(call.caretIndex, flags);
        return true;
    default:
        return false;
    }
}

}  // namespace

void RunEditCommand(CEditView& pane, const CCommandCall& call, UpdateFlags& flags)
{
    if (RunClipboardCommand(pane, call, flags)) {
        return;
    }
}

void RecordEditCommand(CEditView&, const CCommandCall&)
{
}
