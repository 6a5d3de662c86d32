#include "print/CDlgPrintProp.h"

#include <windows.h>

#include <cwchar>

#include "core/CFoldInfo.h"
#include "core/CIniPrn.h"
#include "core/CSystemCalls.h"
#include "print/CDlgFold.h"
#include "resources/resource.h"

namespace {

constexpr int kTemplateChars = 260;
const wchar_t* const kNumberModes[3] = {L"書式設定に合わせる", L"印刷する", L"印刷しない"};

}  // namespace

CDlgPrintProp::CDlgPrintProp(CPrintHost& host, HWND owner) : host_(host)
{
    hOwner = owner;
    hInstance = CDialog::OwnerInstance(owner);
    templateName = L"IDD_PRINT_PROP";
}

CDlgPrintProp::~CDlgPrintProp()
{
    if (font) {
        ::DeleteObject(font);
    }
}

INT_PTR CDlgPrintProp::Run()
{
    return ::DialogBoxParamW(hInstance, templateName, hOwner, CDialog::StaticDlgProc, reinterpret_cast<LPARAM>(this));
}

void CDlgPrintProp::ShowMessage(const wchar_t* text) const
{
    CSystemCalls::Get().MessageBoxW(hDlg, text, host_.BoxCaption(), MB_OK);
}

void CDlgPrintProp::OnInitDialog()
{
    CIniPrn file;
    file.Read(settings);
    const HWND numbers = ::GetDlgItem(hDlg, IDC_PRINT_PROP_NUMBERS);
    for (const wchar_t* mode : kNumberModes) {
        ::SendMessageW(numbers, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(mode));
    }
    ::SendMessageW(numbers, CB_SETCURSEL, static_cast<WPARAM>(settings.lineNumbers), 0);
    ::CheckDlgButton(hDlg, IDC_PRINT_PROP_HEADER_ON, settings.headerOn ? BST_CHECKED : BST_UNCHECKED);
    // The template is set before the edit reports changes into the record.
    const std::wstring headerTemplate = settings.header;
    ::SetDlgItemTextW(hDlg, IDC_PRINT_PROP_HEADER, headerTemplate.c_str());
    LOGFONTW logFont = {};
    logFont.lfHeight = 12;
    logFont.lfCharSet = SHIFTJIS_CHARSET;
    logFont.lfPitchAndFamily = FIXED_PITCH;
    std::wcscpy(logFont.lfFaceName, L"ＭＳ ゴシック");
    font = ::CreateFontIndirectW(&logFont);
    for (int id : {IDC_PRINT_PROP_HEADER, IDC_PRINT_PROP_HELP}) {
        ::SendDlgItemMessageW(hDlg, id, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    ::SetFocus(numbers);
}

void CDlgPrintProp::Write() const
{
    CIniPrn file;
    wchar_t number[16] = {};
    std::swprintf(number, 16, L"%d", settings.lineNumbers);
    ::WritePrivateProfileStringW(L"印刷設定", L"行番号印刷", number, file.GetPath());
    std::swprintf(number, 16, L"%d", settings.headerOn);
    ::WritePrivateProfileStringW(L"印刷設定", L"ヘッダ印刷する", number, file.GetPath());
    ::WritePrivateProfileStringW(L"印刷設定", L"ヘッダ", settings.header, file.GetPath());
}

void CDlgPrintProp::Fold()
{
    if (selection) {
        ShowMessage(L"情報：ページ範囲で「選択した部分」がチェックされている時は\n折りたたみ出来ません");
        return;
    }
    headings.clear();
    if (foldInfo) {
        foldInfo->MarkHeadings(headings);
    }
    if (headings.empty()) {
        ShowMessage(L"情報：アウトライン項目がありません");
        return;
    }
    CDlgFold fold(hOwner);
    fold.foldInfo = foldInfo;
    fold.headings = headings;
    ::EnableWindow(hDlg, FALSE);
    fold.Run();
    ::EnableWindow(hDlg, TRUE);
}

void CDlgPrintProp::OnCommand(int id)
{
    switch (id) {
    case IDC_PRINT_PROP_NUMBERS: {
        const LRESULT mode = ::SendDlgItemMessageW(hDlg, IDC_PRINT_PROP_NUMBERS, CB_GETCURSEL, 0, 0);
        settings.lineNumbers = mode >= 0 && mode <= 2 ? static_cast<int>(mode) : 0;
        break;
    }
    case IDC_PRINT_PROP_HEADER_ON:
        settings.headerOn = ::IsDlgButtonChecked(hDlg, IDC_PRINT_PROP_HEADER_ON) == BST_CHECKED ? 1 : 0;
        break;
    case IDC_PRINT_PROP_HEADER: {
        wchar_t text[kTemplateChars] = {};
        ::GetDlgItemTextW(hDlg, IDC_PRINT_PROP_HEADER, text, kTemplateChars);
        text[kTemplateChars - 2] = L'\0';
        std::wcsncpy(settings.header, text, MAX_PATH - 1);
        break;
    }
    case IDC_PRINT_PROP_FOLD:
        Fold();
        break;
    case IDOK:
        Write();
        ::EndDialog(hDlg, 1);
        break;
    case IDCANCEL:
        ::EndDialog(hDlg, -1);
        break;
    default:
        break;
    }
}

INT_PTR CDlgPrintProp::DlgProc(HWND, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog();
        return TRUE;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}
