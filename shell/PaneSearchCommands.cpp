#include "shell/PaneSearchCommands.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "core/CEditDoc.h"
#include "core/CEnvSettings.h"
#include "core/CSystemCalls.h"
#include "core/CommandIds.h"
#include "macro/CMacro.h"
#include "search/CDlgGrep.h"
#include "search/CDlgSearch.h"
#include "search/CDlgSortDate.h"
#include "search/CGrep.h"
#include "search/CSortDate.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "view/CEditView.h"
#include "view/CView.h"
#include "view/CView_Move.h"
#include "view/CView_Text.h"
#include "win/CDialog.h"

namespace {

constexpr const wchar_t* kUnexpectedCommand = L"エラー：予期しないコマンドメッセージです";
constexpr const wchar_t* kSecondModeless = L"エラー：既にモードレスダイアログが作成されています";
constexpr const wchar_t* kReadOnly = L"情報：書き換え禁止モードです";

HINSTANCE InstanceOf(HWND window)
{
    return reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(window, GWLP_HINSTANCE));
}

// Runs a modal dialog of the pane with every frame disabled, enabled again however it ends.
template <class Dialog>
INT_PTR RunModal(Dialog& dialog, HWND owner)
{
    CModalHost::WindowsDisabled disabled(GetApp());
    return dialog.Run(InstanceOf(owner), owner);
}

int ShowBox(HWND owner, const wchar_t* text)
{
    return CSystemCalls::Get().MessageBoxW(owner, text, GetApp().title, MB_OK);
}

CEditDoc& Doc(CEditView& pane)
{
    return *pane.view->doc;
}

CEditWnd* EditWnd(CEditView& pane)
{
    return pane.owner ? pane.owner->EditWindow() : nullptr;
}

HWND FrameWindow(CEditView& pane)
{
    CEditWnd* editWnd = EditWnd(pane);
    return editWnd && editWnd->frame ? editWnd->frame->hWnd : nullptr;
}

CDlgSearch* SearchDialog(CEditView& pane)
{
    CEditWnd* editWnd = EditWnd(pane);
    return editWnd && editWnd->frame ? editWnd->frame->searchDialog.get() : nullptr;
}

CMacro* Recorder()
{
    CMacro* macro = GetApp().macro;
    return macro && macro->IsRecording() ? macro : nullptr;
}

int Clamp(int value, int low, int high)
{
    return std::clamp(value, low, high);
}

uint32_t Flag(int value)
{
    return value != 0 ? 1 : 0;
}

void CopyCut(wchar_t* target, size_t size, const wchar_t* text)
{
    wmemset(target, L'\0', size);
    wcsncpy(target, text ? text : L"", size - 1);
}

// Opens the frame's modeless search dialog on the pane's edit window; a second one for the
// same frame is refused.
void OpenSearchDialog(CEditView& pane, CDlgSearch& dialog, uint32_t replaceMode)
{
    const HWND frame = FrameWindow(pane);
    dialog.editWnd = EditWnd(pane);
    dialog.replaceMode = replaceMode;
    dialog.templateName = CDlgSearch::kTemplateName;
    dialog.hOwner = frame;
    if (CDialog::HasModeless(frame, ModelessKind::Search)) {
        ShowBox(frame, kSecondModeless);
        return;
    }
    dialog.hInstance = InstanceOf(frame);
    const HWND window = ::CreateDialogParamW(dialog.hInstance, dialog.templateName, frame, &CDialog::StaticDlgProc,
                                             reinterpret_cast<LPARAM>(&dialog));
    if (window) {
        CDialog::AddModeless(window, frame, ModelessKind::Search);
    }
}

void SearchDialogCommand(CEditView& pane, uint32_t replaceMode, UpdateFlags& flags)
{
    pane.GetMove();
    CView_Text* text = pane.GetText();
    CDlgSearch* dialog = SearchDialog(pane);
    if (!dialog) {
        return;
    }
    const CSelection& selection = Doc(pane).selection;
    if (selection.selecting != 0 && selection.boxMode == 0) {
        const std::wstring selected = text->GetSelectedTextEscaped();
        CopyCut(dialog->searchText, CDlgSearch::kTextSize, selected.c_str());
    }
    OpenSearchDialog(pane, *dialog, replaceMode);
    flags |= UPD_SELECTION;
}

void EndBoxSelection(CEditView& pane, UpdateFlags& flags)
{
    CSelection& selection = Doc(pane).selection;
    if (selection.selecting != 0 && selection.boxMode != 0) {
        selection.boxMode = 0;
        flags |= UPD_SELECTION | UPD_FOCUS;
    }
}

void RecordSearch(const CDlgSearch& dialog, uint32_t command)
{
    CMacro* macro = Recorder();
    if (!macro) {
        return;
    }
    const uint32_t options[] = {dialog.wholeWord,         dialog.matchCase, dialog.escapeConversion,
                                dialog.regularExpression, dialog.upward,    dialog.scope};
    for (int i = 0; i < 6; ++i) {
        macro->rec.recordedNumbers[i] = static_cast<int>(options[i]);
    }
    macro->rec.recordedTexts[0] = BasicString<wchar_t>(dialog.searchText);
    macro->Record(command, 0, nullptr);
}

void FindCommand(CEditView& pane, bool up, UpdateFlags& flags)
{
    pane.GetMove();
    CDlgSearch* dialog = SearchDialog(pane);
    if (!dialog) {
        return;
    }
    EndBoxSelection(pane, flags);
    CSearchPane* search = pane.GetSearchPane();
    const int result = up ? dialog->FindUp(search, pane.hWnd, 0, 1) : dialog->FindDown(search, pane.hWnd, 0, 1);
    if (result != -1) {
        RecordSearch(*dialog, up ? kCmdFindPrevious : kCmdFindNext);
    }
}

void ReplaceCommand(CEditView& pane, bool up, UpdateFlags& flags)
{
    pane.GetMove();
    pane.GetText();
    CDlgSearch* dialog = SearchDialog(pane);
    if (!dialog) {
        return;
    }
    EndBoxSelection(pane, flags);
    CSearchPane* search = pane.GetSearchPane();
    const int result = up ? dialog->ReplaceUp(search, pane.hWnd) : dialog->ReplaceDown(search, pane.hWnd);
    CMacro* macro = Recorder();
    if (result != -1 && macro) {
        dialog->RecordMacroParams();
        macro->Record(up ? kCmdReplacePrevious : kCmdReplaceNext, 0, nullptr);
    }
}

// ---------------------------------------------------------------------------------------
// Grep and the file list by date

// Runs the grep of the request in the environment settings from the pane's edit window. After
// a run the report's tab marks the hits: its search highlight is on and its frame's search
// dialog holds the grep's pattern and switches. True when the report was written.
bool RunGrep(CEditView& pane, UpdateFlags& flags)
{
    CGrep grep(EditWnd(pane));
    grep.Configure(GetApp().env);
    if (grep.Run() != 1) {
        return false;
    }
    CSearchWindow* report = grep.reportWindow;
    report->SearchHighlight() = 1;
    if (CDlgSearch* search = report->SearchFrame() ? report->SearchFrame()->SearchDialog() : nullptr) {
        CopyCut(search->searchText, CDlgSearch::kTextSize, grep.searchText);
        search->wholeWord = grep.wholeWord;
        search->matchCase = grep.matchCase;
        search->regularExpression = grep.regularExpression;
        search->escapeConversion = 0;
    }
    report->UpdateBits(UPD_MENUSTATE, UPDG_HIGHLIGHT);
    flags |= MakeUpdateFlags(UPD_MENUSTATE, UPDG_HIGHLIGHT);
    return true;
}

void GrepCommand(CEditView& pane, UpdateFlags& flags)
{
    pane.GetMove();
    pane.GetText();
    CDlgGrep dialog(&GetApp().env, EditWnd(pane));
    if (RunModal(dialog, pane.hParent) == 1) {
        RunGrep(pane, flags);
    }
}

void RunSortDate(CEditView& pane)
{
    CSortDate lister(EditWnd(pane));
    lister.Configure(GetApp().env);
    lister.Run();
}

void SortDateCommand(CEditView& pane)
{
    pane.GetMove();
    pane.GetText();
    CDlgSortDate dialog(&GetApp().env, EditWnd(pane));
    if (RunModal(dialog, pane.hParent) == 1) {
        RunSortDate(pane);
    }
}

// The caret after the last display row's text of the last line.
void CaretToEnd(CEditView& pane, CView_Move& move)
{
    const CEditDoc& doc = Doc(pane);
    const CDocLine* last = doc.lines.head;
    int line = 0;
    while (last && last->next && last->next != doc.lines.tail) {
        last = last->next;
        ++line;
    }
    if (last) {
        move.SetCaretLine(last->VisibleLength(), line);
    }
}

void HandOver(CEditView& pane, uint32_t command, UpdateFlags& flags)
{
    const bool replace = command == kCmdContinueReplace;
    if (replace && GetApp().readOnlyMode != 0) {
        ::SetForegroundWindow(pane.hWnd);
        ShowBox(pane.hWnd, kReadOnly);
        flags |= UPD_FOCUS;
        return;
    }
    CView_Move* move = pane.GetMove();
    CDlgSearch* dialog = SearchDialog(pane);
    if (!dialog) {
        return;
    }
    dialog->editWnd = EditWnd(pane);
    if (dialog->hDlg) {
        ::SendMessageW(dialog->hDlg, WM_COMMAND, IDCANCEL, 0);
    }
    CopyCut(dialog->searchText, CDlgSearch::kTextSize, dialog->env->searchHistory[0]);
    if (GetApp().fmt.nextWindowSearchDialog != 0) {
        OpenSearchDialog(pane, *dialog, replace ? 1 : 0);
    } else {
        dialog->LoadOptions();
    }
    move->ToDocumentStart();
    if (dialog->upward != 0) {
        CaretToEnd(pane, *move);
    }
    move->UpdateCaretX();
    UpdateFlags scrolled = 0;
    move->EnsureCaretVisible(0, &scrolled);
    pane.owner->UpdateBits(UPD_CARET | UPD_REDRAW, 0);
    CSearchPane* search = pane.GetSearchPane();
    if (dialog->upward != 0) {
        dialog->FindUp(search, pane.hWnd, 1, 0);
    } else {
        dialog->FindDown(search, pane.hWnd, 1, 0);
    }
    if (dialog->hDlg) {
        ::SetForegroundWindow(dialog->hDlg);
    } else {
        flags |= UPD_FOCUS;
    }
    flags |= UPD_ALLCAPTIONS | UPD_SELECTION | UPD_CARET | UPD_REDRAW;
}

// ---------------------------------------------------------------------------------------
// The macro twins

const wchar_t* TextAt(const wchar_t* const* texts, int index)
{
    return texts && texts[index] ? texts[index] : L"";
}

void LoadRequest(CDlgSearch& dialog, const wchar_t* const* texts, const int32_t* numbers, bool withReplacement,
                 bool withScope)
{
    CopyCut(dialog.searchText, CDlgSearch::kTextSize, TextAt(texts, 0));
    if (withReplacement) {
        CopyCut(dialog.replaceText, CDlgSearch::kTextSize, TextAt(texts, 1));
    }
    dialog.wholeWord = Flag(numbers[0]);
    dialog.matchCase = Flag(numbers[1]);
    dialog.escapeConversion = Flag(numbers[2]);
    dialog.regularExpression = Flag(numbers[3]);
    dialog.upward = Flag(numbers[4]);
    if (withScope && numbers[5] >= 0 && numbers[5] <= 3) {
        dialog.scope = static_cast<uint32_t>(numbers[5]);
    }
}

void MacroFind(CEditView& pane, uint32_t command, const wchar_t* const* texts, const int32_t* numbers,
               UpdateFlags& flags)
{
    pane.GetMove();
    CDlgSearch* dialog = SearchDialog(pane);
    if (!dialog) {
        return;
    }
    LoadRequest(*dialog, texts, numbers, false, true);
    CSearchPane* search = pane.GetSearchPane();
    if (command == kCmdFindPrevious) {
        dialog->FindUp(search, dialog->hDlg, 0, 1);
    } else {
        dialog->FindDown(search, dialog->hDlg, 0, 1);
    }
    flags |= UPD_CARET | UPD_REDRAW;
}

void MacroReplace(CEditView& pane, uint32_t command, const wchar_t* const* texts, const int32_t* numbers,
                  UpdateFlags& flags)
{
    pane.GetMove();
    pane.GetText();
    CDlgSearch* dialog = SearchDialog(pane);
    if (!dialog) {
        return;
    }
    LoadRequest(*dialog, texts, numbers, true, command != kCmdReplaceAll);
    CSearchPane* search = pane.GetSearchPane();
    if (command == kCmdReplaceAll) {
        dialog->ReplaceAll(search, dialog->hDlg);
    } else if (command == kCmdReplacePrevious) {
        dialog->ReplaceUp(search, dialog->hDlg);
    } else {
        dialog->ReplaceDown(search, dialog->hDlg);
    }
    flags |= UPD_CAPTION | UPD_IME_END | UPD_CHECKTOPLINE | UPD_SELECTION | UPD_LINENUMBERS | UPD_CARET | UPD_REDRAW;
}

// The grep request of a macro statement, left in the environment settings for the grep run;
// "環境設定.ini" is not written on this road.
void MacroGrepRequest(CEditView& pane, const wchar_t* const* texts, const int32_t* numbers)
{
    pane.GetMove();
    pane.GetText();
    CEnvSettings& env = GetApp().env;
    env.AddGrepHistory(1, TextAt(texts, 0));
    env.AddGrepFolderHistory(1, TextAt(texts, 1));
    CopyCut(env.grepExtensions, CEnvSettings::kPathText, TextAt(texts, 2));
    env.grepEncoding = Clamp(numbers[0], -1, 6);
    env.grepWholeWord = Flag(numbers[1]);
    env.grepMatchCase = Flag(numbers[2]);
    env.grepRegularExpression = Flag(numbers[3]);
    env.grepSubfolders = Flag(numbers[4]);
    env.grepProgress = Flag(numbers[5]);
}

// The date-list request of a macro statement, left in the environment settings.
void MacroSortDateRequest(CEditView& pane, const wchar_t* const* texts, const int32_t* numbers)
{
    pane.GetMove();
    pane.GetText();
    CEnvSettings& env = GetApp().env;
    env.AddSortDateFolderHistory(1, TextAt(texts, 0));
    CopyCut(env.dateExtensions, CEnvSettings::kPathText, TextAt(texts, 1));
    env.dateCreated = Flag(numbers[0]);
    env.dateAccessed = Flag(numbers[1]);
    env.dateModified = Flag(numbers[2]);
    env.dateSortKey = Clamp(numbers[3], 0, 2);
    env.dateAscending = Flag(numbers[4]);
    env.dateSubfolders = Flag(numbers[5]);
    env.dateProgress = Flag(numbers[6]);
}

}  // namespace

void RunPaneSearchCommand(CEditView& pane, const CCommandCall& call, UpdateFlags& flags)
{
    switch (call.command) {
    case kCmdFind:
        SearchDialogCommand(pane, 0, flags);
        break;
    case kCmdReplace:
        SearchDialogCommand(pane, 1, flags);
        break;
    case kCmdFindNext:
    case kCmdFindPrevious:
        FindCommand(pane, call.command == kCmdFindPrevious, flags);
        break;
    case kCmdReplaceNext:
    case kCmdReplacePrevious:
        ReplaceCommand(pane, call.command == kCmdReplacePrevious, flags);
        break;
    case kCmdGrep:
        GrepCommand(pane, flags);
        break;
    case kCmdFileListByDate:
        SortDateCommand(pane);
        break;
    case kCmdContinueSearch:
    case kCmdContinueReplace:
        HandOver(pane, call.command, flags);
        break;
    default:
        ShowBox(pane.hWnd, kUnexpectedCommand);
        break;
    }
}

void RunPaneSearchCommandFromMacro(CEditView& pane, const CCommandCall& call, const wchar_t* const* texts,
                                   const int32_t* numbers, UpdateFlags& flags)
{
    switch (call.command) {
    case kCmdFindNext:
    case kCmdFindPrevious:
        MacroFind(pane, call.command, texts, numbers, flags);
        break;
    case kCmdReplaceNext:
    case kCmdReplacePrevious:
    case kCmdReplaceAll:
        MacroReplace(pane, call.command, texts, numbers, flags);
        break;
    case kCmdGrep:
        MacroGrepRequest(pane, texts, numbers);
        if (RunGrep(pane, flags)) {
            flags |= MakeUpdateFlags(UPD_CARET | UPD_REDRAW, 0);
        }
        break;
    case kCmdFileListByDate:
        MacroSortDateRequest(pane, texts, numbers);
        RunSortDate(pane);
        break;
    default:
        ShowBox(pane.hWnd, kUnexpectedCommand);
        break;
    }
}
