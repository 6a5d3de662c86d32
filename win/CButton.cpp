#include "win/CButton.h"

int CButton::SetFont()
{
    return SetControlFont(hWnd, font, 13, L"ＭＳ ゴシック");
}
