#include "view/DialogExecutor.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "core/CEditDoc.h"
#include "core/CEnvSettings.h"
#include "core/CIniPrn.h"
#include "core/CPrnSettings.h"
#include "core/CSystemCalls.h"
#include "core/CommandIds.h"
#include "macro/CMacro.h"
#include "print/CDlgMyPrint.h"
#include "search/CDlgGrep.h"
#include "search/CDlgSearch.h"
#include "search/CDlgSortDate.h"
#include "search/CGrep.h"
#include "search/CSortDate.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "view/CCaret.h"
#include "view/CDlgGoLine.h"
#include "view/CDlgSelSpecify.h"
#include "view/CDlgTabSpecify.h"
#include "view/CEditView.h"
#include "view/CView.h"
#include "view/CView_Draw.h"
#include "view/CView_Move.h"
#include "view/CView_Text.h"
#include "win/CDialog.h"

namespace {

constexpr int kMaxMargin = 5000;
constexpr int kMinFontHeight = 10;
constexpr int kMaxFontHeight = 96;

constexpr const wchar_t* kUnexpectedCommand = L"エラー：予期しないコマンドメッセージです";
constexpr const wchar_t* kComposing = L"注意：ＩＭＥ変換中は操作できません";
constexpr const wchar_t* kSecondModeless = L"エラー：既にモードレスダイアログが作成されています";
constexpr const wchar_t* kReadOnly = L"情報：書き換え禁止モードです";

// Every frame is disabled while a modal dialog of a pane runs, and enabled again however the
// dialog ends.
class FramesDisabled {
public:
    FramesDisabled() { GetApp().EnableAllFrames(FALSE); }
    ~FramesDisabled() { GetApp().EnableAllFrames(TRUE); }
    FramesDisabled(const FramesDisabled&) = delete;
    FramesDisabled& operator=(const FramesDisabled&) = delete;
};

HINSTANCE InstanceOf(HWND window)
{
    return reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(window, GWLP_HINSTANCE));
}

int ShowBox(HWND owner, const wchar_t* text)
{
    return CSystemCalls::Get().MessageBoxW(owner, text, GetApp().title, MB_OK);
}

CEditDoc& Doc(CEditView& pane)
{
    return *pane.view->doc;
}

CCaret& Caret(CEditView& pane)
{
    return *pane.view->caret;
}

HWND FrameWindow(CEditView& pane)
{
    return pane.owner && pane.owner->frame ? pane.owner->frame->hWnd : nullptr;
}

CDlgSearch* SearchDialog(CEditView& pane)
{
    return pane.owner && pane.owner->frame ? pane.owner->frame->searchDialog.get() : nullptr;
}

bool Composing(CEditView& pane)
{
    return pane.owner && pane.owner->frame && pane.owner->frame->imeComposing != 0;
}

CMacro* Recorder()
{
    CMacro* macro = GetApp().macro;
    return macro && macro->IsRecording() ? macro : nullptr;
}

// While recording: the dialog's answers become the recorded command's numbers.
void RecordWithNumbers(uint32_t command, std::initializer_list<int> numbers)
{
    CMacro* macro = Recorder();
    if (!macro) {
        return;
    }
    int i = 0;
    for (int number : numbers) {
        macro->rec.recordedNumbers[i++] = number;
    }
    macro->Record(command, 0, nullptr);
}

int Clamp(int value, int low, int high)
{
    return std::clamp(value, low, high);
}

uint32_t Flag(int value)
{
    return value != 0 ? 1 : 0;
}

// A 1-based line of a macro statement as a 0-based one; the numbers come from the user's
// macro, so they may be anything.
int32_t ZeroBased(int32_t number)
{
    return number > 0 ? number - 1 : 0;
}

void CopyCut(wchar_t* target, size_t size, const wchar_t* text)
{
    wmemset(target, L'\0', size);
    wcsncpy(target, text ? text : L"", size - 1);
}

// The caret's screen row after a jump: its global row below the pane's first visible row.
void PlaceScreenRow(CEditView& pane)
{
    Caret(pane).screenRow = Caret(pane).row - pane.view->firstRow;
}

// ---------------------------------------------------------------------------------------
// Line selection, go to line, tabs

void SelectLines(CEditView& pane, UpdateFlags& flags)
{
    CView_Move* move = pane.GetMove();
    Doc(pane).selection.Cancel();
    CDlgSelSpecify dialog(move);
    bool chosen = false;
    {
        FramesDisabled disabled;
        chosen = dialog.Run(InstanceOf(pane.hWnd), pane.hWnd);
    }
    flags |= UPD_FOCUS;
    if (!chosen) {
        return;
    }
    flags |= UPD_IME_END | UPD_CARET | UPD_REDRAW;
    RecordWithNumbers(kCmdSelectLines, {dialog.mode, dialog.startLine + 1, dialog.endLine + 1});
}

void GoToLine(CEditView& pane, UpdateFlags& flags)
{
    CView_Move* move = pane.GetMove();
    flags |= Doc(pane).selection.Cancel();
    CDlgGoLine dialog(&Doc(pane));
    bool chosen = false;
    {
        FramesDisabled disabled;
        chosen = dialog.Run(InstanceOf(pane.hWnd), pane.hWnd);
    }
    flags |= UPD_FOCUS;
    if (!chosen) {
        return;
    }
    move->GoToLine(dialog.mode, dialog.number);
    PlaceScreenRow(pane);
    flags |= UPD_IME_END | UPD_CARET | UPD_REDRAW;
    RecordWithNumbers(kCmdGoLine, {dialog.number, dialog.mode});
}

void SpacesToTabs(CEditView& pane, UpdateFlags& flags)
{
    pane.GetMove();
    CView_Text* text = pane.GetText();
    CDlgTabSpecify dialog(Doc(pane).format.tabWidth);
    const HWND owner = pane.hParent;
    bool chosen = false;
    {
        FramesDisabled disabled;
        chosen = dialog.Run(InstanceOf(owner), owner);
    }
    if (!chosen || dialog.tabCount == 0) {
        return;
    }
    text->SpacesToTabs(&flags, dialog.tabCount);
    RecordWithNumbers(kCmdSpacesToTabs, {dialog.tabCount});
}

// ---------------------------------------------------------------------------------------
// Page setup and print

bool RefusedWhileComposing(CEditView& pane, UpdateFlags& flags)
{
    if (!Composing(pane)) {
        return false;
    }
    ShowBox(pane.hWnd, kComposing);
    flags |= UPD_IME_CANCEL;
    return true;
}

void PageSetup(CEditView& pane, UpdateFlags& flags)
{
    flags |= UPD_FOCUS;
    CIniPrn file;
    int32_t margins[4] = {};
    if (EditPageMargins(file, pane.hParent, margins)) {
        RecordWithNumbers(kCmdPageSetup, {margins[0], margins[1], margins[2], margins[3]});
    }
}

// The print dialog prints by itself.
void ShowPrintDialog(CEditView& pane)
{
    CDlgMyPrint dialog(GetApp(), pane.hWnd);
    dialog.document = &Doc(pane);
    FramesDisabled disabled;
    dialog.Run();
}

// ---------------------------------------------------------------------------------------
// The search dialog and the find and replace commands

// Opens the frame's modeless search dialog on the pane's edit window; a second one for the
// same frame is refused.
void OpenSearchDialog(CEditView& pane, CDlgSearch& dialog, uint32_t replaceMode)
{
    const HWND frame = FrameWindow(pane);
    dialog.editWnd = pane.owner;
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
    const uint32_t options[] = {dialog.wholeWord, dialog.matchCase, dialog.escapeConversion,
                                dialog.regularExpression, dialog.upward, dialog.scope};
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
    CGrep grep(pane.owner);
    grep.Configure(GetApp().env);
    if (grep.Run() != 1) {
        return false;
    }
    CEditWnd* report = grep.reportWindow;
    report->searchHighlight = 1;
    if (CDlgSearch* search = report->frame ? report->frame->searchDialog.get() : nullptr) {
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
    CDlgGrep dialog(&GetApp().env, pane.owner);
    const HWND owner = pane.hParent;
    INT_PTR accepted = 0;
    {
        FramesDisabled disabled;
        accepted = dialog.Run(InstanceOf(owner), owner);
    }
    if (accepted == 1) {
        RunGrep(pane, flags);
    }
}

void RunSortDate(CEditView& pane)
{
    CSortDate lister(pane.owner);
    lister.Configure(GetApp().env);
    lister.Run();
}

void SortDateCommand(CEditView& pane)
{
    pane.GetMove();
    pane.GetText();
    CDlgSortDate dialog(&GetApp().env, pane.owner);
    const HWND owner = pane.hParent;
    INT_PTR accepted = 0;
    {
        FramesDisabled disabled;
        accepted = dialog.Run(InstanceOf(owner), owner);
    }
    if (accepted == 1) {
        RunSortDate(pane);
    }
}

// ---------------------------------------------------------------------------------------
// Font

void ApplyFontHeight(CDocFormat& format, LONG chosenHeight)
{
    // The absolute value in 64 bits: the system may hand back any LONG.
    const long long magnitude = std::llabs(static_cast<long long>(chosenHeight));
    const int height = static_cast<int>(std::clamp<long long>(magnitude, kMinFontHeight, kMaxFontHeight));
    format.fontHeight = height;
    format.logFont.lfHeight = height;
    format.cellWidth = static_cast<int>(height * 0.5 + 0.9);
    format.charWidth = static_cast<float>(height) * 0.5f;
}

void FontCommand(CEditView& pane, UpdateFlags& flags)
{
    pane.GetDraw();
    if (Composing(pane)) {
        pane.owner->UpdateBits(UPD_IME_CANCEL, 0);
    }
    CDocFormat& format = Doc(pane).format;
    LOGFONTW font = format.logFont;
    CHOOSEFONTW block = {};
    block.lStructSize = sizeof block;
    block.hwndOwner = pane.hWnd;
    block.lpLogFont = &font;
    block.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    BOOL chosen = FALSE;
    {
        FramesDisabled disabled;
        chosen = CSystemCalls::Get().ChooseFontW(&block);
    }
    if (!chosen) {
        flags |= UPD_FOCUS;
        return;
    }
    format.logFont = font;
    ApplyFontHeight(format, font.lfHeight);
    for (CEditView* each : pane.owner->panes) {
        if (each) {
            each->RefreshSettings();
        }
    }
    flags |= UPD_REFORMAT | UPD_LAYOUT | UPD_TOPLINE | UPD_FOCUS | UPD_REDRAW;
}

// ---------------------------------------------------------------------------------------
// The hand-over of a search from another text

// The view back to the start of the text, the caret at index 0 of line 0.
void ViewToStart(CEditView& pane)
{
    CView& view = *pane.view;
    CDocLine* first = Doc(pane).lines.head;
    *view.currentLine = first;
    view.firstLine = first;
    view.firstRowInLine = 0;
    view.scrollColumn = 0;
    view.firstRow = 0;
    view.firstLineNumber = 0;
    CCaret& caret = Caret(pane);
    caret.index = 0;
    caret.rowInLine = 0;
    caret.rowOffset = 0;
    caret.line = 0;
    caret.column = 0;
    caret.row = 0;
    caret.screenColumn = 0;
    caret.screenRow = 0;
    caret.columnDeficit = 0;
    caret.x = 0.0f;
    caret.screenX = 0.0f;
    caret.pixelDeficit = 0.0f;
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
    dialog->editWnd = pane.owner;
    if (dialog->hDlg) {
        ::SendMessageW(dialog->hDlg, WM_COMMAND, IDCANCEL, 0);
    }
    CopyCut(dialog->searchText, CDlgSearch::kTextSize, dialog->env->searchHistory[0]);
    if (GetApp().fmt.nextWindowSearchDialog != 0) {
        OpenSearchDialog(pane, *dialog, replace ? 1 : 0);
    } else {
        dialog->LoadOptions();
    }
    ViewToStart(pane);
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
// The macro twin's values

// What a statement that supplies no numbers reads.
constexpr int32_t kNoNumbers[8] = {};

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

void MacroSelectLines(CEditView& pane, const int32_t* numbers, UpdateFlags& flags)
{
    CView_Move* move = pane.GetMove();
    Doc(pane).selection.Cancel();
    CDlgSelSpecify dialog(move);
    dialog.mode = numbers[0] != 0 ? 1 : 0;
    dialog.startLine = ZeroBased(numbers[1]);
    dialog.endLine = std::max(dialog.startLine, ZeroBased(numbers[2]));
    dialog.SelectLines();
    flags |= UPD_IME_END | UPD_CARET | UPD_REDRAW;
}

void MacroGoToLine(CEditView& pane, const int32_t* numbers, UpdateFlags& flags)
{
    CView_Move* move = pane.GetMove();
    flags |= Doc(pane).selection.Cancel();
    move->GoToLine(numbers[1], numbers[0]);
    PlaceScreenRow(pane);
    flags |= UPD_IME_END | UPD_CARET | UPD_REDRAW;
}

void MacroSpacesToTabs(CEditView& pane, const int32_t* numbers, UpdateFlags& flags)
{
    pane.GetMove();
    CView_Text* text = pane.GetText();
    if (numbers[0] >= 1 && numbers[0] <= 8) {
        text->SpacesToTabs(&flags, numbers[0]);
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

void RunDialogCommand(CEditView& pane, const CCommandCall& call, UpdateFlags& flags)
{
    switch (call.command) {
    case kCmdSelectLines:
        SelectLines(pane, flags);
        break;
    case kCmdPageSetup:
        if (!RefusedWhileComposing(pane, flags)) {
            PageSetup(pane, flags);
        }
        break;
    case kCmdPrint:
        if (!RefusedWhileComposing(pane, flags)) {
            ShowPrintDialog(pane);
            flags |= UPD_FOCUS;
        }
        break;
    case kCmdSpacesToTabs:
        SpacesToTabs(pane, flags);
        break;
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
    case kCmdGoLine:
        GoToLine(pane, flags);
        break;
    case kCmdFont:
        FontCommand(pane, flags);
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

void RunDialogCommandFromMacro(CEditView& pane, const CCommandCall& call, const wchar_t* const* texts,
                               const int32_t* numbers, UpdateFlags& flags)
{
    if (!numbers) {
        numbers = kNoNumbers;
    }
    switch (call.command) {
    case kCmdSelectLines:
        MacroSelectLines(pane, numbers, flags);
        break;
    case kCmdPageSetup:
    {
        CIniPrn file;
        WritePageMargins(file, numbers);
        break;
    }
    case kCmdPrint:
        if (!RefusedWhileComposing(pane, flags)) {
            ShowPrintDialog(pane);
        }
        break;
    case kCmdSpacesToTabs:
        MacroSpacesToTabs(pane, numbers, flags);
        break;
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
    case kCmdGoLine:
        MacroGoToLine(pane, numbers, flags);
        break;
    default:
        ShowBox(pane.hWnd, kUnexpectedCommand);
        break;
    }
}

bool EditPageMargins(CIniPrn& file, HWND owner, int32_t margins[4])
{
    CPrnSettings settings;
    file.Read(settings);
    PAGESETUPDLGW block = {};
    block.lStructSize = sizeof block;
    block.hwndOwner = owner;
    block.Flags = PSD_MARGINS;
    block.rtMargin = {Clamp(settings.marginLeft, 0, kMaxMargin), Clamp(settings.marginTop, 0, kMaxMargin),
                      Clamp(settings.marginRight, 0, kMaxMargin), Clamp(settings.marginBottom, 0, kMaxMargin)};
    BOOL chosen = FALSE;
    {
        FramesDisabled disabled;
        chosen = CSystemCalls::Get().PageSetupDlgW(&block);
    }
    // The dialog may hand back printer settings the caller must free; they are of no use here.
    if (block.hDevMode) {
        ::GlobalFree(block.hDevMode);
    }
    if (block.hDevNames) {
        ::GlobalFree(block.hDevNames);
    }
    if (!chosen) {
        return false;
    }
    const int32_t chosenMargins[4] = {block.rtMargin.left, block.rtMargin.top, block.rtMargin.right,
                                      block.rtMargin.bottom};
    WritePageMargins(file, chosenMargins);
    margins[0] = Clamp(chosenMargins[0], 0, kMaxMargin);
    margins[1] = Clamp(chosenMargins[1], 0, kMaxMargin);
    margins[2] = Clamp(chosenMargins[2], 0, kMaxMargin);
    margins[3] = Clamp(chosenMargins[3], 0, kMaxMargin);
    return true;
}

void WritePageMargins(CIniPrn& file, const int32_t* numbers)
{
    // The file's other keys belong to the print dialogs; only the margins are written.
    CPrnSettings settings;
    settings.marginLeft = Clamp(numbers[0], 0, kMaxMargin);
    settings.marginTop = Clamp(numbers[1], 0, kMaxMargin);
    settings.marginRight = Clamp(numbers[2], 0, kMaxMargin);
    settings.marginBottom = Clamp(numbers[3], 0, kMaxMargin);
    file.Write(settings);
}
