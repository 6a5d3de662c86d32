#include "search/CDlgGrep.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "core/CIniEnv.h"
#include "core/CSystemCalls.h"
#include "core/CommandIds.h"
#include "core/UpdateFlags.h"
#include "macro/CMacro.h"
#include "resources/resource.h"
#include "search/CSearchFrame.h"
#include "search/CSearchHost.h"
#include "search/CSearchWindow.h"
#include "search/DialogFields.h"

namespace {

constexpr const wchar_t* kTitle = L"タルベルエディタ";
constexpr const wchar_t* kEncodingItems[] = {L"自動判別",       L"日本語 (Shift_JIS)", L"日本語 (JIS)",
                                             L"日本語 (EUC)",   L"Unicode (UTF16)",    L"Unicode (UTF16Big)",
                                             L"Unicode (UTF8)", L"Unicode (UTF7)"};
constexpr int kCheckIds[] = {IDC_GREP_WHOLE_WORD, IDC_GREP_MATCH_CASE, IDC_GREP_REGEX, IDC_GREP_SUBFOLDERS,
                             IDC_GREP_PROGRESS};

}  // namespace

CDlgGrep::CDlgGrep(CEnvSettings* settings, CSearchWindow* window)
    : env(settings), editWnd(window), host(window ? &window->SearchHost() : nullptr)
{
    templateName = kTemplateName;
}

INT_PTR CDlgGrep::Run(HINSTANCE instance, HWND owner)
{
    hInstance = instance;
    hOwner = owner;
    const INT_PTR result = ::DialogBoxParamW(instance, templateName, owner, &CDialog::StaticDlgProc,
                                             reinterpret_cast<LPARAM>(this));
    return result == 1 ? 1 : 0;
}

INT_PTR CDlgGrep::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog(dialog);
        // The focus was given to the search text.
        return FALSE;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

void CDlgGrep::OnInitDialog(HWND dialog)
{
    env->AddGrepHistory(0, L"");
    env->AddGrepFolderHistory(0, L"");
    CopyCut(searchText, kTextSize, env->grepSearchHistory[0]);
    CopyCut(folder, kPathSize, env->grepFolderHistory[0]);
    CopyCut(extensions, kPathSize, env->grepExtensions);
    encoding = std::clamp(env->grepEncoding, -1, kEncodingCount - 1);
    wholeWord = Flag(env->grepWholeWord);
    matchCase = Flag(env->grepMatchCase);
    regularExpression = Flag(env->grepRegularExpression);
    subfolders = Flag(env->grepSubfolders);
    showProgress = Flag(env->grepProgress);

    const HWND textCombo = ::GetDlgItem(dialog, IDC_GREP_TEXT);
    const HWND folderCombo = ::GetDlgItem(dialog, IDC_GREP_FOLDER);
    const HWND extensionCombo = ::GetDlgItem(dialog, IDC_GREP_EXTENSIONS);
    const HWND encodingList = ::GetDlgItem(dialog, IDC_GREP_ENCODING);
    FillHistoryCombo(textCombo, env->grepSearchHistory);
    FillHistoryCombo(folderCombo, env->grepFolderHistory);
    FillExtensionCombo(extensionCombo, extensions);
    for (const wchar_t* item : kEncodingItems) {
        ::SendMessageW(encodingList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }

    ::SetWindowTextW(textCombo, searchText);
    ::SetWindowTextW(folderCombo, folder);
    ::SetWindowTextW(extensionCombo, extensions);
    ::SendMessageW(encodingList, CB_SETCURSEL, static_cast<WPARAM>(encoding + 1), 0);
    const uint32_t switches[] = {wholeWord, matchCase, regularExpression, subfolders, showProgress};
    for (size_t i = 0; i < std::size(kCheckIds); ++i) {
        ::CheckDlgButton(dialog, kCheckIds[i], switches[i] != 0 ? BST_CHECKED : BST_UNCHECKED);
    }

    SetControlFont(textCombo, font, 12, L"ＭＳ ゴシック");
    for (HWND combo : {textCombo, folderCombo, extensionCombo}) {
        ::SendMessageW(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
        ::SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, 0));
    }
    ::SetFocus(textCombo);
    if (editWnd && editWnd->SearchFrame()) {
        editWnd->SearchFrame()->FinishComposition();
    }
}

uint32_t CDlgGrep::Check(int id) const
{
    return ::IsDlgButtonChecked(hDlg, id) == BST_CHECKED ? 1 : 0;
}

void CDlgGrep::OnCommand(int id)
{
    switch (id) {
    case IDC_GREP_TEXT:
        ReadControlText(::GetDlgItem(hDlg, id), searchText, kTextSize);
        break;
    case IDC_GREP_FOLDER:
        ReadControlText(::GetDlgItem(hDlg, id), folder, kPathSize);
        break;
    case IDC_GREP_EXTENSIONS:
        ReadControlText(::GetDlgItem(hDlg, id), extensions, kPathSize);
        break;
    case IDC_GREP_WHOLE_WORD:
        wholeWord = Check(id);
        break;
    case IDC_GREP_MATCH_CASE:
        matchCase = Check(id);
        break;
    case IDC_GREP_REGEX:
        regularExpression = Check(id);
        break;
    case IDC_GREP_SUBFOLDERS:
        subfolders = Check(id);
        break;
    case IDC_GREP_PROGRESS:
        showProgress = Check(id);
        break;
    case IDC_GREP_ENCODING: {
        const LRESULT selected = ::SendMessageW(::GetDlgItem(hDlg, id), CB_GETCURSEL, 0, 0);
        if (selected >= 0 && selected <= kEncodingCount) {
            encoding = static_cast<EncodingIndex>(selected) - 1;
        }
        break;
    }
    case IDC_GREP_BROWSE:
        OnBrowse();
        break;
    case IDOK:
        OnSearch();
        break;
    case IDCANCEL:
        font.Reset();
        ::EndDialog(hDlg, 0);
        break;
    default:
        break;
    }
}

// The browser is owned by the dialog, so that the dialog cannot be answered while it is up.
void CDlgGrep::OnBrowse()
{
    std::wstring chosen;
    if (!BrowseForSearchFolder(hDlg, folder, chosen)) {
        return;
    }
    CopyCut(folder, kPathSize, chosen.c_str());
    ::SetWindowTextW(::GetDlgItem(hDlg, IDC_GREP_FOLDER), folder);
}

// A selection from a combo's list reaches its edit text only after the selection's
// notification, so the texts are read again when the request is taken.
void CDlgGrep::ReadTexts()
{
    ReadControlText(::GetDlgItem(hDlg, IDC_GREP_TEXT), searchText, kTextSize);
    ReadControlText(::GetDlgItem(hDlg, IDC_GREP_FOLDER), folder, kPathSize);
    ReadControlText(::GetDlgItem(hDlg, IDC_GREP_EXTENSIONS), extensions, kPathSize);
}

void CDlgGrep::OnSearch()
{
    ReadTexts();
    if (folder[0] == L'\0' || searchText[0] == L'\0') {
        CSystemCalls::Get().MessageBoxW(hDlg, L"エラー：ファイル名またはフォルダ名が入力されていません", kTitle, MB_OK);
        return;
    }
    RecordRequest();
    if (editWnd) {
        editWnd->UpdateBits(UPD_CARET | UPD_REDRAW, 0);
    }
    SaveRequest();
    font.Reset();
    ::EndDialog(hDlg, 1);
}

void CDlgGrep::RecordRequest() const
{
    CMacro* macro = host ? host->MacroEngine() : nullptr;
    if (!macro || !macro->IsRecording()) {
        return;
    }
    const int numbers[] = {encoding,
                           static_cast<int>(wholeWord),
                           static_cast<int>(matchCase),
                           static_cast<int>(regularExpression),
                           static_cast<int>(subfolders),
                           static_cast<int>(showProgress)};
    for (size_t i = 0; i < std::size(numbers); ++i) {
        macro->rec.recordedNumbers[i] = numbers[i];
    }
    macro->rec.recordedTexts[0] = BasicString<wchar_t>(searchText);
    macro->rec.recordedTexts[1] = BasicString<wchar_t>(folder);
    macro->rec.recordedTexts[2] = BasicString<wchar_t>(extensions);
    macro->Record(kCmdGrep, 0, nullptr);
}

void CDlgGrep::SaveRequest()
{
    const HWND textCombo = ::GetDlgItem(hDlg, IDC_GREP_TEXT);
    const HWND folderCombo = ::GetDlgItem(hDlg, IDC_GREP_FOLDER);
    env->AddGrepHistory(1, searchText);
    FillHistoryCombo(textCombo, env->grepSearchHistory);
    ::SetWindowTextW(textCombo, env->grepSearchHistory[0]);
    env->AddGrepFolderHistory(1, folder);
    FillHistoryCombo(folderCombo, env->grepFolderHistory);
    ::SetWindowTextW(folderCombo, env->grepFolderHistory[0]);

    CopyCut(env->grepExtensions, kPathSize, extensions);
    env->grepEncoding = std::clamp(encoding, -1, kEncodingCount - 1);
    env->grepWholeWord = static_cast<int>(wholeWord);
    env->grepMatchCase = static_cast<int>(matchCase);
    env->grepRegularExpression = static_cast<int>(regularExpression);
    env->grepSubfolders = static_cast<int>(subfolders);
    env->grepProgress = static_cast<int>(showProgress);
    WriteSettings();
}

void CDlgGrep::WriteSettings()
{
    CIniEnv().Write(*env);
}
