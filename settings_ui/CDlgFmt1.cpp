#include "settings_ui/CDlgFmt1.h"

#include <algorithm>
#include <cwchar>

#include "core/CFmtSettings.h"
#include "core/CSystemCalls.h"
#include "resources/resource.h"
#include "settings_ui/FmtPageControls.h"

CFmtSettings* CDlgFmt1::record_ = nullptr;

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

CDlgFmt1::CDlgFmt1(HINSTANCE instance) : CDlgFmtPage(instance, L"IDD_FORMAT1", L"基本面") {}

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

void CDlgFmt1::OnInit()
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
    if (!record_) {
        return;
    }
    const CFmtSettings& record = *record_;
    ::SetDlgItemTextW(hDlg, IDC_FMT1_FONT_NAME, record.fontName);
    ShowNumber(hDlg, IDC_FMT1_FONT_SIZE, record.fontHeight);
    ::SendMessageW(lineNumbers, CB_SETCURSEL, static_cast<WPARAM>(record.lineNumberMode), 0);
    ::SetDlgItemTextW(hDlg, IDC_FMT1_LINE_NUMBERS_NOTE, LineNumberDescription(record.lineNumberMode));
    ShowNumber(hDlg, IDC_FMT1_LINE_SPACING, record.lineSpacing);
    ::SendMessageW(tabStop, CB_SETCURSEL, static_cast<WPARAM>(record.tabWidth - 1), 0);
    ::CheckRadioButton(hDlg, IDC_FMT1_WRAP_WINDOW, IDC_FMT1_WRAP_NONE, IDC_FMT1_WRAP_WINDOW + record.wrapSetting);
    ShowNumber(hDlg, IDC_FMT1_TEXT_WIDTH, record.fixedTextWidth);
    // A ruler height that the file allows but neither button stands for checks neither.
    ShowCheck(hDlg, IDC_FMT1_RULER_OFF, record.rulerHeight == 0);
    ShowCheck(hDlg, IDC_FMT1_RULER_ON, record.rulerHeight == kRulerShown);
    ShowNumber(hDlg, IDC_FMT1_RULER_GAP, record.rulerGap);
    ShowChecks(hDlg, kChecks, record);
    ShowNumber(hDlg, IDC_FMT1_WHEEL_STEP, record.wheelStep);
    ::SetFocus(::GetDlgItem(hDlg, IDC_FMT1_FONT_NAME));
}

void CDlgFmt1::OnFontName()
{
    wchar_t name[CFmtSettings::kTextSize] = {};
    ::GetDlgItemTextW(hDlg, IDC_FMT1_FONT_NAME, name, CFmtSettings::kTextSize);
    if (wcscmp(name, record_->fontName) == 0) {
        return;
    }
    CopyText(record_->fontName, name);
    CopyText(record_->logFont.lfFaceName, name);
}

void CDlgFmt1::OnFontSize()
{
    if (StoreNumber(IDC_FMT1_FONT_SIZE, kMinFontHeight, kMaxFontHeight, record_->fontHeight)) {
        record_->DeriveFontFields();
    }
}

void CDlgFmt1::ChooseFont()
{
    LOGFONTW font = record_->logFont;
    CHOOSEFONTW block = {};
    block.lStructSize = sizeof(block);
    block.hwndOwner = hDlg;
    block.lpLogFont = &font;
    block.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    if (!CSystemCalls::Get().ChooseFontW(&block)) {
        return;
    }
    record_->logFont = font;
    // A font dialog gives character heights as negative numbers.
    const long long height = font.lfHeight < 0 ? -static_cast<long long>(font.lfHeight) : font.lfHeight;
    record_->fontHeight = static_cast<int>(std::clamp<long long>(height, kMinFontHeight, kMaxFontHeight));
    record_->DeriveFontFields();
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
    if (selection == record_->lineNumberMode) {
        return;
    }
    record_->lineNumberMode = selection;
    if (selection == 0) {
        record_->lineNumberDigits = 0;
        record_->lineNumbersShown = 0;
    } else {
        record_->lineNumberDigits = std::clamp(record_->lineNumberDigits, kMinLineNumberDigits, kMaxLineNumberDigits);
        record_->lineNumbersShown = 1;
    }
}

void CDlgFmt1::OnTabStop()
{
    const int selection = static_cast<int>(::SendDlgItemMessageW(hDlg, IDC_FMT1_TAB_STOP, CB_GETCURSEL, 0, 0));
    const int width = std::clamp(selection + 1, 1, 8);
    if (width != record_->tabWidth) {
        record_->tabWidth = width;
    }
}

void CDlgFmt1::OnWrap(int id)
{
    const int mode = WrapModeOf(id);
    if (::IsDlgButtonChecked(hDlg, id) != BST_CHECKED || mode == record_->wrapSetting) {
        return;
    }
    record_->wrapSetting = mode;
    record_->wrapMode = mode;
    if (mode == 1) {
        record_->wrapColumns = std::clamp(record_->fixedTextWidth, kMinTextWidth, kMaxTextWidth);
    } else if (mode == 2) {
        record_->wrapColumns = kNoWrapColumns;
    }
}

void CDlgFmt1::OnTextWidth()
{
    if (StoreNumber(IDC_FMT1_TEXT_WIDTH, kMinTextWidth, kMaxTextWidth, record_->fixedTextWidth) &&
        record_->wrapMode == 1) {
        record_->wrapColumns = record_->fixedTextWidth;
    }
}

void CDlgFmt1::OnRuler(int id)
{
    if (::IsDlgButtonChecked(hDlg, id) != BST_CHECKED) {
        return;
    }
    const int height = id == IDC_FMT1_RULER_ON ? kRulerShown : 0;
    if (height != record_->rulerHeight) {
        record_->rulerHeight = height;
    }
}

void CDlgFmt1::OnCommand(int id)
{
    if (const FmtCheckBinding* check = FindCheck(kChecks, id)) {
        StoreCheck(id, record_->*check->field);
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
        StoreNumber(id, 0, 20, record_->lineSpacing);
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
        StoreNumber(id, 0, 20, record_->rulerGap);
        break;
    case IDC_FMT1_WHEEL_STEP:
        StoreNumber(id, 1, 10, record_->wheelStep);
        break;
    default:
        break;
    }
}

INT_PTR CDlgFmt1::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        record_ = SheetRecord(dialog);
        OnInit();
        // The focus was put on the font name.
        return FALSE;
    case WM_COMMAND:
        if (record_ && LOWORD(wParam) >= IDC_FMT1_FONT_NAME && LOWORD(wParam) <= IDC_FMT1_WHEEL_STEP) {
            OnCommand(LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY:
        return OnSheetNote(lParam, record_) ? TRUE : FALSE;
    default:
        return FALSE;
    }
}
