#include "shell/UpdateStep.h"

#include "shell/CUpdateTarget.h"

namespace {

bool Has(UpdateFlags flags, uint32_t bits)
{
    return (UpdateLow(flags) & bits) != 0;
}

}  // namespace

bool UpdateStepApplies(UpdateStep step, UpdateFlags flags, CUpdateTarget& target)
{
    switch (step) {
    case UpdateStep::Document:
        return Has(flags, UPD_DOCUMENT);
    case UpdateStep::FitWidth:
        return Has(flags, UPD_FITWIDTH) && target.FixedClientArea();
    case UpdateStep::ImeEnd:
        return Has(flags, UPD_IME_END) && target.ImeComposing();
    case UpdateStep::ImeCommit:
        return Has(flags, UPD_IME_COMMIT) && target.ImeComposing();
    case UpdateStep::ImeCancel:
        return Has(flags, UPD_IME_CANCEL) && target.ImeComposing();
    case UpdateStep::Reformat:
        return Has(flags, UPD_REFORMAT);
    case UpdateStep::TopLine:
        return Has(flags, UPD_TOPLINE);
    case UpdateStep::Menus:
        return Has(flags, UPD_MENUS);
    case UpdateStep::Styles:
        return Has(flags, UPD_STYLES);
    case UpdateStep::Layout:
        return Has(flags, UPD_LAYOUT);
    case UpdateStep::CheckTopLine:
        return Has(flags, UPD_CHECKTOPLINE);
    case UpdateStep::PaneTotals:
        return Has(flags, UPD_CARET | UPD_LINENUMBERS | UPD_CAPTION);
    case UpdateStep::Selection:
        return Has(flags, UPD_SELECTION) && !target.BoxMode();
    case UpdateStep::LineNumberWidth:
        return Has(flags, UPD_LINENUMBERS | UPD_CAPTION);
    case UpdateStep::Caption:
        return Has(flags, UPD_CAPTION);
    case UpdateStep::AllCaptions:
        return Has(flags, UPD_ALLCAPTIONS);
    case UpdateStep::MenuState:
        return Has(flags, UPD_MENUSTATE);
    case UpdateStep::EditStates:
        return Has(flags, UPD_LINENUMBERS | UPD_CAPTION);
    case UpdateStep::Focus:
        return Has(flags, UPD_FOCUS);
    case UpdateStep::StatusBar:
        return Has(flags, UPD_CARET | UPD_STATUSBAR);
    case UpdateStep::Caret:
        return Has(flags, UPD_CARET);
    case UpdateStep::Redraw:
        return Has(flags, UPD_REDRAW);
    case UpdateStep::RedrawActive:
        return Has(flags, UPD_REDRAWACTIVE) && !Has(flags, UPD_REDRAW);
    case UpdateStep::RedrawLines:
        return Has(flags, UPD_REDRAWLINES) && !Has(flags, UPD_REDRAW);
    }
    return false;
}

void RunUpdateSteps(UpdateFlags& flags, CUpdateTarget& target)
{
    for (int index = 0; index < kUpdateStepCount; ++index) {
        const auto step = static_cast<UpdateStep>(index);
        if (UpdateStepApplies(step, flags, target)) {
            target.RunUpdateStep(step, flags);
        }
    }
}
