#include "core/CSelection.h"

void CSelection::Reset()
{
    ClearSelection();
    lastTracked = CTextPos::Unset();
    anchor = CTextPos::Unset();
    secondAnchor = CTextPos::Unset();
}

void CSelection::ClearSelection()
{
    selecting = 0;
    boxMode = 0;
    marginSelection = 0;
    dragSelection = 0;
    first = CTextPos::Unset();
    second = CTextPos::Unset();
    start = CTextPos::Unset();
    end = CTextPos::Unset();
}
