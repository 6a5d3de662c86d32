#include "win/CChooseColor.h"

#include <algorithm>

#include "core/CSystemCalls.h"

BOOL CChooseColor::DoModal()
{
    const BOOL result = CSystemCalls::Get().ChooseColorW(&block);
    chosen = block.rgbResult;
    if (block.lpCustColors) {
        std::copy(block.lpCustColors, block.lpCustColors + kCustomColours, custom);
    }
    return result;
}
