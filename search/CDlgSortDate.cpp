#include "search/CDlgSortDate.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "core/CIniEnv.h"
#include "core/CommandIds.h"
#include "core/UpdateFlags.h"
#include "macro/CMacro.h"
#include "resources/resource.h"
#include "search/CSearchFrame.h"
#include "search/CSearchHost.h"
#include "search/CSearchWindow.h"
#include "search/DialogFields.h"

namespace {

constexpr int kSortButtons[] = {IDC_SORTDATE_BY_CREATED, IDC_SORTDATE_BY_ACCESSED, IDC_SORTDATE_BY_WRITTEN};

void SetCheck(HWND dialog, int id, uint32_t on)
{
    ::CheckDlgButton(dialog, id, on != 0 ? BST_CHECKED : BST_UNCHECKED);
}

}  // namespace

CDlgSortDate::CDlgSortDate(CEnvSettings* settings, CSearchWindow* window)
    : env(settings), editWnd(window), host(window ? &window->SearchHost() : nullptr)
{
    templateName = kTemplateName;
}

INT_PTR CDlgSortDate::Run(HINSTANCE instance, HWND owner)
{
    hInstance = instance;
    hOwner = owner;
    const INT_PTR result = ::DialogBoxParamW(instance, templateName, owner, &CDialog::StaticDlgProc,
                                             reinterpret_cast<LPARAM>(this));
    return result == 1 ? 1 : 0;
}

INT_PTR CDlgSortDate::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog(dialog);
        // The focus was given to the folder.
        return FALSE;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

void CDlgSortDate::OnInitDialog(HWND dialog)
{
    env->AddSortDateFolderHistory(0, L"");
    CopyCut(folder, kPathSize, env->dateFolderHistory[0]);
    CopyCut(extensions, kPathSize, env->dateExtensions);
    outCreated = Flag(env->dateCreated);
    outAccessed = Flag(env->dateAccessed);
    outWritten = Flag(env->dateModified);
    sortKey = env->dateSortKey;
    ascending = Flag(env->dateAscending);
    subfolders = Flag(env->dateSubfolders);
    showProgress = Flag(env->dateProgress);

    const HWND folderCombo = ::GetDlgItem(dialog, IDC_SORTDATE_FOLDER);
    const HWND extensionCombo = ::GetDlgItem(dialog, IDC_SORTDATE_EXTENSIONS);
    FillHistoryCombo(folderCombo, env->dateFolderHistory);
    FillExtensionCombo(extensionCombo, extensions);

    SetCheck(dialog, IDC_SORTDATE_OUT_CREATED, outCreated);
    SetCheck(dialog, IDC_SORTDATE_OUT_ACCESSED, outAccessed);
    SetCheck(dialog, IDC_SORTDATE_OUT_WRITTEN, outWritten);
    SetCheck(dialog, IDC_SORTDATE_SUBFOLDERS, subfolders);
    SetCheck(dialog, IDC_SORTDATE_PROGRESS, showProgress);
    if (sortKey >= 0 && sortKey < static_cast<int32_t>(std::size(kSortButtons))) {
        SetCheck(dialog, kSortButtons[sortKey], 1);
    }
    SetCheck(dialog, ascending != 0 ? IDC_SORTDATE_ASCENDING : IDC_SORTDATE_DESCENDING, 1);

    ::SetWindowTextW(folderCombo, folder);
    ::SetWindowTextW(extensionCombo, extensions);
    SetControlFont(folderCombo, font, 12, L"ＭＳ ゴシック");
    ::SendMessageW(extensionCombo, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
    ::SetFocus(folderCombo);
    if (editWnd && editWnd->SearchFrame()) {
        editWnd->SearchFrame()->FinishComposition();
    }
}

uint32_t CDlgSortDate::Check(int id) const
{
    return ::IsDlgButtonChecked(hDlg, id) == BST_CHECKED ? 1 : 0;
}

void CDlgSortDate::OnCommand(int id)
{
    switch (id) {
    case IDC_SORTDATE_FOLDER:
        ReadControlText(::GetDlgItem(hDlg, id), folder, kPathSize);
        break;
    case IDC_SORTDATE_BROWSE:
        OnBrowse();
        break;
    case IDC_SORTDATE_EXTENSIONS:
        ReadControlText(::GetDlgItem(hDlg, id), extensions, kPathSize);
        break;
    case IDC_SORTDATE_OUT_CREATED:
        outCreated = Check(id);
        break;
    case IDC_SORTDATE_OUT_ACCESSED:
        outAccessed = Check(id);
        break;
    case IDC_SORTDATE_OUT_WRITTEN:
        outWritten = Check(id);
        break;
    case IDC_SORTDATE_BY_CREATED:
    case IDC_SORTDATE_BY_ACCESSED:
    case IDC_SORTDATE_BY_WRITTEN:
        sortKey = id - IDC_SORTDATE_BY_CREATED;
        break;
    case IDC_SORTDATE_SUBFOLDERS:
        subfolders = Check(id);
        break;
    case IDC_SORTDATE_PROGRESS:
        showProgress = Check(id);
        break;
    case IDOK:
        OnOutput();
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
void CDlgSortDate::OnBrowse()
{
    std::wstring chosen;
    if (!BrowseForSearchFolder(hDlg, folder, chosen)) {
        return;
    }
    CopyCut(folder, kPathSize, chosen.c_str());
    ::SetWindowTextW(::GetDlgItem(hDlg, IDC_SORTDATE_FOLDER), folder);
}

void CDlgSortDate::OnOutput()
{
    // A selection from a combo's list reaches its edit text only after the selection's
    // notification, so the texts are read again when the request is taken.
    ReadControlText(::GetDlgItem(hDlg, IDC_SORTDATE_FOLDER), folder, kPathSize);
    ReadControlText(::GetDlgItem(hDlg, IDC_SORTDATE_EXTENSIONS), extensions, kPathSize);
    ascending = Check(IDC_SORTDATE_ASCENDING);
    RecordRequest();
    if (editWnd) {
        editWnd->UpdateBits(UPD_REDRAW | UPD_CARET, 0);
    }
    SaveRequest();
    font.Reset();
    ::EndDialog(hDlg, 1);
}

void CDlgSortDate::RecordRequest() const
{
    CMacro* macro = host ? host->MacroEngine() : nullptr;
    if (!macro || !macro->IsRecording()) {
        return;
    }
    const int numbers[] = {static_cast<int>(outCreated),  static_cast<int>(outAccessed),
                           static_cast<int>(outWritten),  sortKey,
                           static_cast<int>(ascending),   static_cast<int>(subfolders),
                           static_cast<int>(showProgress)};
    for (size_t i = 0; i < std::size(numbers); ++i) {
        macro->rec.recordedNumbers[i] = numbers[i];
    }
    macro->rec.recordedTexts[0] = BasicString<wchar_t>(folder);
    macro->rec.recordedTexts[1] = BasicString<wchar_t>(extensions);
    macro->Record(kCmdFileListByDate, 0, nullptr);
}

void CDlgSortDate::SaveRequest()
{
    const HWND folderCombo = ::GetDlgItem(hDlg, IDC_SORTDATE_FOLDER);
    env->AddSortDateFolderHistory(1, folder);
    FillHistoryCombo(folderCombo, env->dateFolderHistory);
    ::SetWindowTextW(folderCombo, env->dateFolderHistory[0]);
    CopyCut(env->dateExtensions, kPathSize, extensions);
    env->dateCreated = static_cast<int>(outCreated);
    env->dateAccessed = static_cast<int>(outAccessed);
    env->dateModified = static_cast<int>(outWritten);
    env->dateSortKey = std::clamp(sortKey, 0, 2);
    env->dateAscending = static_cast<int>(ascending);
    env->dateSubfolders = static_cast<int>(subfolders);
    env->dateProgress = static_cast<int>(showProgress);
    WriteSettings();
}

void CDlgSortDate::WriteSettings()
{
    CIniEnv().Write(*env);
}
