#include "shell/ToolbarLayout.h"

#include <algorithm>

#include "shell/CToolBarEx.h"

namespace {

constexpr int kDefaultPlaces[kDefaultToolbarPlaces] = {0, 1,  2, 3,  0,  4,  5, 6,  12, 0, 7,  8, 0,
                                                       9, 10, 0, 13, 14, 15, 0, 16, 17, 0, 18, 11};

bool IsButton(int index)
{
    return index >= 0 && index < CToolBarEx::kDefaultButtonCount;
}

}  // namespace

bool InstallDefaultToolbarLayout(int (&places)[kToolbarPlaces])
{
    if (IsButton(places[0])) {
        return false;
    }
    std::copy(std::begin(kDefaultPlaces), std::end(kDefaultPlaces), std::begin(places));
    return true;
}

void AddToolbarButtons(const int (&places)[kToolbarPlaces], CToolBarEx& toolbar)
{
    bool shown[CToolBarEx::kDefaultButtonCount] = {};
    for (int index : places) {
        if (!IsButton(index)) {
            break;
        }
        if (index != 0 && shown[index]) {
            continue;
        }
        shown[index] = true;
        toolbar.AddButton(index);
    }
}
