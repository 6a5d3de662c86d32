#include "core/CFmtSettings.h"

#include <cwchar>

const COLORREF CFmtSettings::kDefaultColors[kDisplayColors] = {
    0x000000, 0xFF901E, 0xFFFFFF, 0xFFFFFF, 0x808000, 0x808000, 0x808080, 0x808080, 0x0000FF, 0xF0F0F0,
    0xFA8C1F, 0xFFFFFF, 0xFFFFFF, 0x000000, 0x00FFFF, 0x0000FF, 0xFFFFFF, 0x000000, 0xFF00FF, 0x00FFFF,
    0xFFFFFF, 0x008000, 0x800000, 0xFF0000, 0xFFFFFF, 0xFF9933, 0x000000, 0xFFFFFF,
};

const COLORREF CFmtSettings::kDefaultHighlightColors[kHighlightColors] = {
    0x000000, 0x008000, 0xFFFF00, 0x008000, 0x004000, 0x008000, 0x008000, 0x0000FF, 0x0000FF, 0x0000FF,
    0xFF901E, 0x00A5FF, 0x0000FF, 0xB469FF, 0xFF0000, 0xFF00FF, 0x808000, 0xFF0000, 0xFF0000,
};

const wchar_t CFmtSettings::kDefaultOutlinePattern[] =
    L"^(?:[A-Za-z0-9_&*:<>]+ +)*(([A-Za-z0-9_<>=]+::)?~?[A-Za-z0-9_]+)\\(.*\\)";

const wchar_t* const CFmtSettings::kDefaultHighlightFiles[4] = {
    L".\\surface\\強調CPP.hlt",
    L".\\surface\\強調HTML.hlt",
    L".\\surface\\強調JAVA.hlt",
    L".\\surface\\強調VB_NET.hlt",
};

namespace {

template <size_t N>
void CopyText(wchar_t (&field)[N], const wchar_t* text)
{
    wcsncpy(field, text, N - 1);
    field[N - 1] = L'\0';
}

}  // namespace

CFmtSettings::CFmtSettings() : logFont{}
{
    for (int i = 0; i < 4; ++i) {
        CopyText(highlightFiles[i], kDefaultHighlightFiles[i]);
    }
    CopyText(outlinePattern, kDefaultOutlinePattern);
    for (int& button : toolButtons) {
        button = -1;
    }
    for (int i = 0; i < kDisplayColors; ++i) {
        colors[i] = kDefaultColors[i];
    }
    for (int i = 0; i < kHighlightColors; ++i) {
        highlightColors[i] = kDefaultHighlightColors[i];
    }
    // The font description the application sets up before the file is read.
    logFont.lfWeight = FW_NORMAL;
    logFont.lfCharSet = SHIFTJIS_CHARSET;
    logFont.lfPitchAndFamily = FIXED_PITCH;
    CopyText(logFont.lfFaceName, fontName);
    DeriveFontFields();
    DeriveWrapFields();
}

int CFmtSettings::CellWidthFor(int height)
{
    return static_cast<int>(height * 0.5 + 0.9);
}

int CFmtSettings::WrapColumnsFor(int mode, int fixedWidth)
{
    return mode == 1 ? fixedWidth : 1000;
}

void CFmtSettings::DeriveFontFields()
{
    cellWidth = CellWidthFor(fontHeight);
    charWidth = fontHeight * 0.5f;
    logFont.lfHeight = fontHeight;
}

void CFmtSettings::DeriveWrapFields()
{
    wrapMode = wrapSetting;
    wrapColumns = WrapColumnsFor(wrapMode, fixedTextWidth);
}

void CFmtSettings::AddHighlightFile(int push, const wchar_t* path)
{
    if (push) {
        for (int i = kHighlightFiles - 1; i > 0; --i) {
            CopyText(highlightFiles[i], highlightFiles[i - 1]);
        }
        CopyText(highlightFiles[0], path ? path : L"");
    }
    int kept = 0;
    for (int i = 0; i < kHighlightFiles; ++i) {
        if (highlightFiles[i][0] == L'\0') {
            continue;
        }
        bool repeat = false;
        for (int j = 0; j < kept && !repeat; ++j) {
            repeat = wcscmp(highlightFiles[j], highlightFiles[i]) == 0;
        }
        if (!repeat) {
            if (kept != i) {
                CopyText(highlightFiles[kept], highlightFiles[i]);
            }
            ++kept;
        }
    }
    for (int i = kept; i < kHighlightFiles; ++i) {
        highlightFiles[i][0] = L'\0';
    }
}
