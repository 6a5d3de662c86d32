#include "settings_ui/CDlgFmt1.h"

#include <algorithm>
#include <cwchar>

#include "core/CFmtSettings.h"
#include "core/CSystemCalls.h"
#include "resources/resource.h"
#include "settings_ui/FmtPageControls.h"

namespace {

constexpr int kMinFontHeight = 10;
constexpr int kMaxFontHeight = 96;
constexpr int kMinTextWidth = 10;
constexpr int kMaxTextWidth = 1000;
constexpr int kNoWrapColumns = 1000;
constexpr int kRulerShown = 13;
constexpr int kMinLineNumberDigits = 4;
constexpr int kMaxLineNumberDigits = 10;

const FmtCheckBinding kChecks[] = {
    {IDC_FMT1_SHOW_EOL, &CFmtSettings::showEol},
    {IDC_FMT1_SHOW_TAB, &CFmtSettings::showTab},
    {IDC_FMT1_SHOW_WIDE_SPACE, &CFmtSettings::showWideSpace},
    {IDC_FMT1_UNDERLINE, &CFmtSettings::underlineLine},
};

const wchar_t* const kLineNumberItems[] = {L"表示しない", L"論理行", L"物理行"};

// The wrap setting that a wrap button stands for.
int WrapModeOf(int id)
{
    return id - IDC_FMT1_WRAP_WINDOW;
}

template <size_t N>
void CopyText(wchar_t (&field)[N], const wchar_t* text)
{
    wcsncpy(field, text, N - 1);
    field[N - 1] = L'\0';
}

}  // namespace

CDlgFmt1::CDlgFmt1(HINSTANCE instance)
    : CDlgFmtPage(instance, L"IDD_FORMAT1", L"基本面", IDC_FMT1_FONT_NAME, IDC_FMT1_WHEEL_STEP)
{
}

const wchar_t* CDlgFmt1::LineNumberDescription(int mode)
{
    switch (mode) {
    case 1:
        return L"エディタ式です\n改行までを１行とします";
    case 2:
        return L"ワープロ式です\n折り返しまでを１行とします";
    default:
        return L"行番号を表示しません";
    }
}

void CDlgFmt1::OnInitPage()
{
    const HWND lineNumbers = ::GetDlgItem(hDlg, IDC_FMT1_LINE_NUMBERS);
    for (const wchar_t* item : kLineNumberItems) {
        ::SendMessageW(lineNumbers, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    const HWND tabStop = ::GetDlgItem(hDlg, IDC_FMT1_TAB_STOP);
    for (int width = 1; width <= 8; ++width) {
        const wchar_t item[2] = {static_cast<wchar_t>(L'0' + width), L'\0'};
        ::SendMessageW(tabStop, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    if (!record) {
        return;
    }
    const CFmtSettings& settings = *record;
    ::SetDlgItemTextW(hDlg, IDC_FMT1_FONT_NAME, settings.fontName);
    ShowNumber(hDlg, IDC_FMT1_FONT_SIZE, settings.fontHeight);
    ::SendMessageW(lineNumbers, CB_SETCURSEL, static_cast<WPARAM>(settings.lineNumberMode), 0);
    ::SetDlgItemTextW(hDlg, IDC_FMT1_LINE_NUMBERS_NOTE, LineNumberDescription(settings.lineNumberMode));
    ShowNumber(hDlg, IDC_FMT1_LINE_SPACING, settings.lineSpacing);
    ::SendMessageW(tabStop, CB_SETCURSEL, static_cast<WPARAM>(settings.tabWidth - 1), 0);
    ::CheckRadioButton(hDlg, IDC_FMT1_WRAP_WINDOW, IDC_FMT1_WRAP_NONE, IDC_FMT1_WRAP_WINDOW + settings.wrapSetting);
    ShowNumber(hDlg, IDC_FMT1_TEXT_WIDTH, settings.fixedTextWidth);
    // A ruler height that the file allows but neither button stands for checks neither.
    ShowCheck(hDlg, IDC_FMT1_RULER_OFF, settings.rulerHeight == 0);
    ShowCheck(hDlg, IDC_FMT1_RULER_ON, settings.rulerHeight == kRulerShown);
    ShowNumber(hDlg, IDC_FMT1_RULER_GAP, settings.rulerGap);
    ShowChecks(hDlg, kChecks, settings);
    ShowNumber(hDlg, IDC_FMT1_WHEEL_STEP, settings.wheelStep);
    ::SetFocus(::GetDlgItem(hDlg, IDC_FMT1_FONT_NAME));
}

void CDlgFmt1::OnFontName()
{
    wchar_t name[CFmtSettings::kTextSize] = {};
    ::GetDlgItemTextW(hDlg, IDC_FMT1_FONT_NAME, name, CFmtSettings::kTextSize);
    if (wcscmp(name, record->fontName) == 0) {
        return;
    }
    CopyText(record->fontName, name);
    CopyText(record->logFont.lfFaceName, name);
}

void CDlgFmt1::OnFontSize()
{
    if (StoreNumber(IDC_FMT1_FONT_SIZE, kMinFontHeight, kMaxFontHeight, record->fontHeight)) {
        record->DeriveFontFields();
    }
}

void CDlgFmt1::ChooseFont()
{
    LOGFONTW font = record->logFont;
    CHOOSEFONTW block = {};
    block.lStructSize = sizeof(block);
    block.hwndOwner = hDlg;
    block.lpLogFont = &font;
    block.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    if (!CSystemCalls::Get().ChooseFontW(&block)) {
        return;
    }
    record->logFont = font;
    // A font dialog gives character heights as negative numbers.
    const long long height = font.lfHeight < 0 ? -static_cast<long long>(font.lfHeight) : font.lfHeight;
    record->fontHeight = static_cast<int>(std::clamp<long long>(height, kMinFontHeight, kMaxFontHeight));
    record->DeriveFontFields();
    // The two edit boxes report their change, which stores the name and clamps the size again.
    ::SetDlgItemTextW(hDlg, IDC_FMT1_FONT_NAME, font.lfFaceName);
    wchar_t text[24] = {};
    swprintf(text, 24, L"%lld", height);
    ::SetDlgItemTextW(hDlg, IDC_FMT1_FONT_SIZE, text);
}

void CDlgFmt1::OnLineNumbers()
{
    const int selection = static_cast<int>(::SendDlgItemMessageW(hDlg, IDC_FMT1_LINE_NUMBERS, CB_GETCURSEL, 0, 0));
    if (selection < 0 || selection > 2) {
        return;
    }
    ::SetDlgItemTextW(hDlg, IDC_FMT1_LINE_NUMBERS_NOTE, LineNumberDescription(selection));
    if (selection == record->lineNumberMode) {
        return;
    }
    record->lineNumberMode = selection;
    if (selection == 0) {
        record->lineNumberDigits = 0;
        record->lineNumbersShown = 0;
    } else {
        record->lineNumberDigits = std::clamp(record->lineNumberDigits, kMinLineNumberDigits, kMaxLineNumberDigits);
        record->lineNumbersShown = 1;
    }
}

void CDlgFmt1::OnTabStop()
{
    const int selection = static_cast<int>(::SendDlgItemMessageW(hDlg, IDC_FMT1_TAB_STOP, CB_GETCURSEL, 0, 0));
    const int width = std::clamp(selection + 1, 1, 8);
    if (width != record->tabWidth) {
        record->tabWidth = width;
    }
}

void CDlgFmt1::OnWrap(int id)
{
    const int mode = WrapModeOf(id);
    if (::IsDlgButtonChecked(hDlg, id) != BST_CHECKED || mode == record->wrapSetting) {
        return;
    }
    record->wrapSetting = mode;
    record->wrapMode = mode;
    if (mode == 1) {
        record->wrapColumns = std::clamp(record->fixedTextWidth, kMinTextWidth, kMaxTextWidth);
    } else if (mode == 2) {
        record->wrapColumns = kNoWrapColumns;
    }
}

void CDlgFmt1::OnTextWidth()
{
    if (StoreNumber(IDC_FMT1_TEXT_WIDTH, kMinTextWidth, kMaxTextWidth, record->fixedTextWidth) &&
        record->wrapMode == 1) {
        record->wrapColumns = record->fixedTextWidth;
    }
}

void CDlgFmt1::OnRuler(int id)
{
    if (::IsDlgButtonChecked(hDlg, id) != BST_CHECKED) {
        return;
    }
    const int height = id == IDC_FMT1_RULER_ON ? kRulerShown : 0;
    if (height != record->rulerHeight) {
        record->rulerHeight = height;
    }
}

void CDlgFmt1::OnCommand(int id)
{
    if (const FmtCheckBinding* check = FindCheck(kChecks, id)) {
        StoreCheck(id, record->*check->field);
        return;
    }
    switch (id) {
    case IDC_FMT1_FONT_NAME:
        OnFontName();
        break;
    case IDC_FMT1_FONT_SIZE:
        OnFontSize();
        break;
    case IDC_FMT1_CHOOSE_FONT:
        ChooseFont();
        break;
    case IDC_FMT1_LINE_NUMBERS:
        OnLineNumbers();
        break;
    case IDC_FMT1_LINE_SPACING:
        StoreNumber(id, 0, 20, record->lineSpacing);
        break;
    case IDC_FMT1_TAB_STOP:
        OnTabStop();
        break;
    case IDC_FMT1_WRAP_WINDOW:
    case IDC_FMT1_WRAP_FIXED:
    case IDC_FMT1_WRAP_NONE:
        OnWrap(id);
        break;
    case IDC_FMT1_TEXT_WIDTH:
        OnTextWidth();
        break;
    case IDC_FMT1_RULER_OFF:
    case IDC_FMT1_RULER_ON:
        OnRuler(id);
        break;
    case IDC_FMT1_RULER_GAP:
        StoreNumber(id, 0, 20, record->rulerGap);
        break;
    case IDC_FMT1_WHEEL_STEP:
        StoreNumber(id, 1, 10, record->wheelStep);
        break;
    default:
        break;
    }
}
