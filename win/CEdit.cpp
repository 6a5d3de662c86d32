#include "win/CEdit.h"

int CEdit::SetFont()
{
    return SetControlFont(hWnd, font, 15, L"Meiryo UI");
}
