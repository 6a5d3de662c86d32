#include "view/EditExecutor.h"

#include <windows.h>

#include <cwchar>
#include <iterator>
#include <string>

#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CGlobal.h"
#include "core/CRegistryError.h"
#include "core/CSelection.h"
#include "core/CSystemCalls.h"
#include "core/CommandIds.h"
#include "core/Encoding.h"
#include "core/ResourceString.h"
#include "resources/resource.h"
#include "view/CCaret.h"
#include "view/CCharConv.h"
#include "view/CComplement.h"
#include "view/CEditCommandPane.h"
#include "view/CEditTarget.h"
#include "view/CEditView.h"
#include "view/CMacroRecorder.h"
#include "view/CStampDate.h"
#include "view/CView.h"
#include "view/CViewHost.h"
#include "view/CViewProgram.h"
#include "view/CView_Clip.h"
#include "view/CView_Move.h"
#include "view/CView_Text.h"
#include "view/CWordList.h"

namespace {

constexpr int kAutoIndentCloseBrace = 3;
constexpr int kMaximumWrapColumns = 1000;
constexpr int kSignatures = 50;
constexpr int kSignEntries = 100;
constexpr DWORD kSignatureChars = 3000;

constexpr UpdateFlags kBoxOnFlags = MakeUpdateFlags(UPD_REDRAWACTIVE | UPD_STATUSBAR | UPD_FOCUS, 0);
constexpr UpdateFlags kBoxOffFlags = kBoxOnFlags | MakeUpdateFlags(UPD_SELECTION, 0);
constexpr UpdateFlags kScrollFlags = MakeUpdateFlags(UPD_REDRAW | UPD_CARET, 0);
constexpr UpdateFlags kInsertToggleFlags = MakeUpdateFlags(UPD_FOCUS | UPD_STATUSBAR, 0);
constexpr UpdateFlags kFreeCursorFlags = MakeUpdateFlags(UPD_REDRAW | UPD_CARET | UPD_MENUSTATE, UPDG_FREECURSOR);
constexpr UpdateFlags kReadOnlyFlags = MakeUpdateFlags(UPD_CAPTION | UPD_LINENUMBERS | UPD_STATUSBAR, 0);
constexpr UpdateFlags kHighlightFlags = MakeUpdateFlags(UPD_REDRAW | UPD_MENUSTATE, UPDG_HIGHLIGHT);
constexpr UpdateFlags kWrapFlags = MakeUpdateFlags(UPD_REDRAW | UPD_CARET | UPD_LINENUMBERS | UPD_TOPLINE |
                                                       UPD_MENUSTATE | UPD_CHECKTOPLINE | UPD_IME_END | UPD_CAPTION,
                                                   UPDG_WRAP);

const wchar_t kManualAddress[] = L"https://tarvel.jp/manual/index.html";
const wchar_t kUserChoiceKey[] =
    L"SOFTWARE\\Microsoft\\Windows\\shell\\Associations\\UrlAssociations\\http\\UserChoice";

CEditDoc& Document(CEditCommandPane& pane)
{
    return *pane.Context().doc;
}

CSelection& Selection(CEditCommandPane& pane)
{
    return Document(pane).selection;
}

bool BoxMode(CEditCommandPane& pane)
{
    return Selection(pane).boxMode != 0;
}

int32_t CaretIndex(CEditCommandPane& pane)
{
    return pane.Context().caret->index;
}

const wchar_t* TextOf(LPARAM lParam)
{
    const auto* text = reinterpret_cast<const wchar_t*>(lParam);
    return text ? text : L"";
}

// Typed text goes in as it is typed: into every row of a box, over the text in overwrite
// mode, else inserted.
void TypeText(CEditCommandPane& pane, const wchar_t* text, bool insertMode, bool single, UpdateFlags& flags)
{
    CView_Text& part = pane.Text();
    if (BoxMode(pane)) {
        part.BoxInsert(text, &flags);
    } else if (insertMode) {
        part.InsertText(text, &flags);
    } else {
        part.OverwriteText(single ? 1 : 0, text, &flags);
    }
}

void TypeChar(CEditCommandPane& pane, const CCommandCall& call, UpdateFlags& flags)
{
    const wchar_t text[2] = {static_cast<wchar_t>(call.wParam), L'\0'};
    CView_Text& part = pane.Text();
    if (!BoxMode(pane) && text[0] == L'}' && pane.Program().FormatSettings().autoIndent == kAutoIndentCloseBrace) {
        part.CloseBraceUnindent(text[0], &flags);
        return;
    }
    TypeText(pane, text, call.insertMode, true, flags);
}

void Enter(CEditCommandPane& pane, const CCommandCall& call, UpdateFlags& flags)
{
    CView_Text& part = pane.Text();
    if (call.caretIndex == -1) {
        return;
    }
    const int mode = pane.Program().FormatSettings().autoIndent;
    if (mode == 0) {
        part.InsertNewline(&flags);
    } else if (mode >= 1 && mode <= kAutoIndentCloseBrace) {
        part.InsertNewlineAutoIndent(mode, &flags);
    }
}

// A tab is inserted, never typed over.
void Tab(CEditCommandPane& pane, UpdateFlags& flags)
{
    CView_Text& part = pane.Text();
    if (BoxMode(pane)) {
        part.BoxInsert(L"\t", &flags);
    } else {
        part.InsertText(L"\t", &flags);
    }
}

void ToggleBox(CEditCommandPane& pane, UpdateFlags& flags)
{
    pane.Move();
    CEditDoc& doc = Document(pane);
    CSelection& selection = doc.selection;
    selection.boxMode = selection.boxMode ? 0 : 1;
    if (!selection.boxMode) {
        flags |= kBoxOffFlags;
        return;
    }
    // The caret may stand beyond line ends while the box grows; the update step puts the
    // user's option back when the box ends.
    doc.format.freeCursorSetting = doc.format.freeCursor;
    doc.format.freeCursor = 1;
    const CCaret& caret = *pane.Context().caret;
    selection.end = CTextPos{caret.index, caret.line, caret.x, caret.row};
    if (!selection.selecting) {
        selection.selecting = 1;
        selection.start = selection.end;
    }
    flags |= kBoxOnFlags;
}

void ToggleFreeCursor(CEditCommandPane& pane, UpdateFlags& flags)
{
    CView_Move& move = pane.Move();
    CDocFormat& format = Document(pane).format;
    format.freeCursor = format.freeCursor ? 0 : 1;
    format.freeCursorSetting = format.freeCursor;
    move.FixCaretAtLineEnd();
    move.UpdateCaretX();
    flags |= kFreeCursorFlags;
}

void ToggleReadOnly(CEditCommandPane& pane, UpdateFlags& flags)
{
    pane.Program().ToggleReadOnlyMode();
    flags |= kReadOnlyFlags;
}

void PrintPreview(CEditCommandPane& pane, UpdateFlags& flags)
{
    if (pane.FrameComposing()) {
        CSystemCalls::Get().MessageBoxW(pane.PaneWindow(), L"注意：ＩＭＥ変換中は操作できません",
                                        pane.Program().BoxCaption(), MB_OK);
        flags |= MakeUpdateFlags(UPD_IME_CANCEL, 0);
        return;
    }
    // The preview belongs to the frame; a pane without a frame window has none to show.
    if (!pane.OpenPrintPreview()) {
        CSystemCalls::Get().MessageBoxW(pane.FrameWindow(), L"印刷プレビューを作成出来ませんでした", L"", MB_OK);
    }
}

void Delete(CEditCommandPane& pane, const CCommandCall& call, UpdateFlags& flags)
{
    CView_Text& part = pane.Text();
    if (call.caretIndex == -1 || call.selectionDeleted) {
        return;
    }
    part.DeleteChar(&flags);
}

void BackSpace(CEditCommandPane& pane, const CCommandCall& call, UpdateFlags& flags)
{
    CView_Text& part = pane.Text();
    if (call.selectionDeleted) {
        return;
    }
    if (call.caretIndex == -1) {
        pane.Move().DoCursorCommand(static_cast<int>(kCmdLeft), &flags);
        return;
    }
    part.BackSpace(&flags);
}

void UndoOrRedo(CEditCommandPane& pane, bool undo)
{
    pane.Text();
    pane.Move();
    CEditDoc& doc = Document(pane);
    CEditTarget& target = pane.Target();
    if (undo) {
        doc.undoList.Undo(doc, target.WindowLink());
    } else {
        doc.undoList.Redo(doc, target.WindowLink());
    }
}

void MenuTab(CEditCommandPane& pane, const CCommandCall& call, UpdateFlags& flags)
{
    CView_Text& part = pane.Text();
    if (!call.wasSelecting) {
        part.InsertText(L"\t", &flags);
    } else if (BoxMode(pane)) {
        part.BoxInsert(L"\t", &flags);
    } else {
        part.IndentBlock(&flags);
    }
}

void Unindent(CEditCommandPane& pane, const CCommandCall& call, UpdateFlags& flags)
{
    CView_Text& part = pane.Text();
    CSelection& selection = Selection(pane);
    if (!selection.selecting) {
        return;
    }
    if (selection.boxMode) {
        flags |= selection.Cancel();
        return;
    }
    if (call.caretIndex == -1) {
        return;
    }
    part.UnindentBlock(&flags);
    if (selection.start.column == selection.end.column && selection.start.line == selection.end.line) {
        flags |= selection.Cancel();
    }
}

void DeleteToLineOrRow(CEditCommandPane& pane, const CCommandCall& call, UpdateFlags& flags)
{
    CView_Text& part = pane.Text();
    if (call.caretIndex == -1 || call.selectionDeleted) {
        return;
    }
    switch (call.command) {
    case kCmdDeleteToLineStart:
        part.DeleteToLineStart(&flags);
        break;
    case kCmdDeleteToLineEnd:
        part.DeleteToLineEnd(&flags);
        break;
    case kCmdDeleteToRowStart:
        part.DeleteToRowStart(&flags);
        break;
    default:
        part.DeleteToRowEnd(&flags);
        break;
    }
}

void InsertTextAtCaret(CEditCommandPane& pane, const wchar_t* text, bool insertMode, UpdateFlags& flags)
{
    CView_Text& part = pane.Text();
    if (insertMode) {
        part.InsertText(text, &flags);
    } else {
        part.OverwriteText(0, text, &flags);
    }
}

void DateStamp(CEditCommandPane& pane, const CCommandCall& call, UpdateFlags& flags)
{
    CView_Text& part = pane.Text();
    std::wstring text;
    {
        CStampDate stamp;
        stamp.SetPath(pane.SettingsPath(L"ユーザ設定.ini").c_str());
        stamp.Read();
        stamp.Format(text);
        // The section is written back with every stamp, so a missing file gets its defaults.
        stamp.Write();
    }
    if (call.insertMode) {
        part.InsertText(text.c_str(), &flags);
    } else {
        part.OverwriteText(0, text.c_str(), &flags);
    }
    flags |= MakeUpdateFlags(UPD_EDIT, 0);
}

void Convert(CEditCommandPane& pane, uint32_t command, UpdateFlags& flags)
{
    pane.Text();
    pane.Move();
    CEditTarget& target = pane.Target();
    CCharConv converter;
    if (command <= kCmdToUpper) {
        converter.Convert(static_cast<int>(command - kCmdToKatakana), flags, target);
    } else if (command == kCmdKatakanaFullWidth) {
        converter.ConvertKatakanaWidth(CCharConv::kKatakanaToFullWidth, flags, target);
    } else if (command == kCmdKatakanaHalfWidth) {
        converter.ConvertKatakanaWidth(CCharConv::kKatakanaToHalfWidth, flags, target);
    } else {
        converter.ToKanjiNumerals(flags, target);
    }
}

void ClearHighlight(CEditCommandPane& pane, UpdateFlags& flags)
{
    int32_t& highlight = pane.SearchHighlight();
    if (!highlight) {
        return;
    }
    highlight = 0;
    flags |= kHighlightFlags;
}

void CloseSearchDialog(CEditCommandPane& pane)
{
    const HWND dialog = pane.SearchDialogWindow();
    if (dialog && ::IsWindow(dialog)) {
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }
}

// The browser program of a command line: the text between its first two double quotes, the
// rest after a lone double quote, or the whole command when it has none.
std::wstring ProgramOfCommand(const std::wstring& command)
{
    const size_t open = command.find(L'"');
    if (open == std::wstring::npos) {
        return command;
    }
    const size_t close = command.find(L'"', open + 1);
    if (close == std::wstring::npos) {
        return command.substr(open + 1);
    }
    return command.substr(open + 1, close - open - 1);
}

void OpenInBrowser(CEditCommandPane& pane)
{
    const CEditDoc& doc = Document(pane);
    const wchar_t* title = pane.Program().BoxCaption();
    if (doc.path.empty()) {
        CSystemCalls::Get().MessageBoxW(pane.PaneWindow(), L"警告：ファイル名が付けられていません", title, MB_OK);
        return;
    }
    if (doc.path.find(L' ') != std::wstring::npos) {
        CSystemCalls::Get().MessageBoxW(pane.PaneWindow(),
                                        L"警告：ファイル名に半角空白が入っています\n正常に開けない可能性があります",
                                        title, MB_OK);
    }
    std::wstring program;
    try {
        const std::wstring progId = ReadRegistryString(HKEY_CURRENT_USER, kUserChoiceKey, L"Progid");
        const std::wstring command = ReadRegistryString(HKEY_CLASSES_ROOT, (progId + L"\\shell\\open\\command").c_str(),
                                                        L"");
        program = ProgramOfCommand(command);
    } catch (const CRegistryError&) {
        // No browser is chosen for web addresses: there is nothing to start.
        return;
    }
    // Quoted, so that a path with blanks reaches the browser as one argument.
    const std::wstring parameters = L"\"" + doc.path + L"\"";
    CSystemCalls::Get().ShellExecuteW(pane.PaneWindow(), L"open", program.c_str(), parameters.c_str(), nullptr,
                                      SW_SHOWNORMAL);
}

void SetWrap(CEditCommandPane& pane, uint32_t command, UpdateFlags& flags)
{
    CDocFormat& format = Document(pane).format;
    if (command == kCmdWrapWindowWidth) {
        format.wrapMode = 0;
    } else if (command == kCmdWrapFixed) {
        format.wrapMode = 1;
        format.wrapColumns = pane.Program().FormatSettings().fixedTextWidth;
    } else {
        format.wrapMode = 2;
        format.wrapColumns = kMaximumWrapColumns;
    }
    flags |= kWrapFlags;
}

// Entry index of "署名.ini" under key "内容：n"; empty for an index outside the table.
std::wstring ReadSignEntry(CEditCommandPane& pane, LPARAM index, DWORD maxChars)
{
    if (index < 0 || index >= kSignEntries) {
        return std::wstring();
    }
    wchar_t key[32] = {};
    std::swprintf(key, 32, L"内容：%d", static_cast<int>(index));
    std::wstring value(maxChars, L'\0');
    const DWORD length = ::GetPrivateProfileStringW(L"署名", key, L"", value.data(), maxChars,
                                                    pane.SettingsPath(L"署名.ini").c_str());
    value.resize(length);
    return value;
}

void FillGapAtCaret(CEditCommandPane& pane, CView_Text& part, UpdateFlags& flags)
{
    if (CaretIndex(pane) != -1) {
        return;
    }
    if (Document(pane).format.freeCursorTab) {
        part.FillToCaretWithTabs();
    } else {
        part.FillToCaretWithSpaces();
    }
    flags |= MakeUpdateFlags(UPD_EDIT, 0);
}

void InsertSignature(CEditCommandPane& pane, const CCommandCall& call, UpdateFlags& flags)
{
    if (!pane.HasClip()) {
        return;
    }
    CView_Text& part = pane.Text();
    if (call.lParam < 0 || call.lParam >= kSignatures) {
        return;
    }
    // The expansion ends with a NUL of its own.
    const std::wstring text(ExpandEscapesTab(ReadSignEntry(pane, call.lParam, kSignatureChars).c_str()).c_str());
    if (text.empty()) {
        return;
    }
    // Id 0 leaves the deletion's undo group open: deletion, gap and text go back together.
    CSelection& selection = Selection(pane);
    if (selection.selecting) {
        if (selection.boxMode) {
            part.DeleteBoxSelection(&flags, 0);
        } else {
            part.DeleteSelection(&flags, 0);
        }
    }
    FillGapAtCaret(pane, part, flags);
    part.InsertBlock(text.c_str(), &flags);
    flags |= MakeUpdateFlags(UPD_EDIT, 0);
    flags |= selection.Cancel();
}

// The macro file of a macro item becomes the engine's macro source.
void ChooseMacroItem(CEditCommandPane& pane, const CCommandCall& call)
{
    CMacroRecorder* macro = pane.Macro();
    if (!macro || macro->IsRecording()) {
        return;
    }
    const std::wstring path = ReadSignEntry(pane, call.lParam, MAX_PATH);
    if (path.empty()) {
        return;
    }
    wchar_t full[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetFullPath(full, path.c_str());
    macro->PlayFile(full);
}

void Help(CEditCommandPane& pane)
{
    const HINSTANCE result = CSystemCalls::Get().ShellExecuteW(pane.PaneWindow(), L"open", kManualAddress, nullptr,
                                                               nullptr, SW_SHOWNORMAL);
    // The shell answers 32 or less when nothing could open the address (no browser chosen).
    if (reinterpret_cast<INT_PTR>(result) > 32) {
        return;
    }
    const std::wstring format = LoadResourceString(pane.Program().ProgramInstance(), IDS_HELP_NOT_OPENED);
    wchar_t text[512] = {};
    std::swprintf(text, std::size(text), format.c_str(), kManualAddress);
    CSystemCalls::Get().MessageBoxW(pane.PaneWindow(), text, pane.Program().BoxCaption(), MB_OK);
}

// ---- Cut, copy and paste: the clipboard part's commands. False for every
// other command.
bool RunClipboardCommand(CEditCommandPane& pane, const CCommandCall& call, UpdateFlags& flags)
{
    switch (call.command) {
    case kCmdCut:
        pane.Clip().Cut(flags);
        return true;
    case kCmdCopy:
        pane.Clip().CopyCommand(flags);
        return true;
    case kCmdPaste:
        pane.Clip().Paste(call.caretIndex, flags);
        return true;
    default:
        return false;
    }
}

// ---- The pane as the commands see it

class PaneCommands : public CEditCommandPane {
public:
    explicit PaneCommands(CEditView& pane) : pane_(pane) {}

    CView& Context() override { return *pane_.view; }
    CView_Text& Text() override { return *pane_.GetText(); }
    CView_Move& Move() override { return *pane_.GetMove(); }
    CView_Clip& Clip() override { return *pane_.GetClip(); }
    bool HasClip() override { return pane_.clip != nullptr; }
    CEditTarget& Target() override { return pane_.owner->EditTarget(); }
    HWND PaneWindow() override { return pane_.hWnd; }
    HWND FrameWindow() override { return pane_.owner ? pane_.owner->FrameWindow() : nullptr; }
    bool FrameComposing() override { return pane_.owner && pane_.owner->FrameComposing(); }
    HWND SearchDialogWindow() override { return pane_.owner ? pane_.owner->SearchDialogWindow() : nullptr; }
    int32_t& SearchHighlight() override { return pane_.owner->SearchHighlight(); }
    std::wstring SettingsPath(const wchar_t* fileName) override
    {
        wchar_t folder[MAX_PATH] = {};
        CSingleton<CGlobal>::GetInstance().GetModuleDir(folder);
        return std::wstring(folder) + fileName;
    }
    CViewProgram& Program() override { return pane_.owner->Program(); }
    CMacroRecorder* Macro() override { return Program().MacroRecorder(); }
    UpdateFlags CallPlugin(int index) override { return Program().CallPlugin(index, FrameWindow()); }
    bool OpenPrintPreview() override { return pane_.owner && pane_.owner->OpenPrintPreview(*pane_.view->doc); }
    void BuildAutoDictionary() override
    {
        Program().ForgetCompletionWords();
        Program().WordList().BuildAutoDictionary(*pane_.view->doc);
        CComplement* popup = pane_.owner ? pane_.owner->Completion() : nullptr;
        if (popup && popup->listBox.hWnd) {
            ::SendMessageW(popup->listBox.hWnd, LB_SETCURSEL, 0, 0);
        }
    }

    int TagJump() override { return pane_.owner ? pane_.owner->TagJump(pane_) : 0; }

private:
    CEditView& pane_;
};

}  // namespace

void RunEditCommand(CEditCommandPane& pane, const CCommandCall& call, UpdateFlags& flags)
{
    if (RunClipboardCommand(pane, call, flags)) {
        return;
    }
    const uint32_t command = call.command;
    if (IsCursorCommand(command)) {
        pane.Move().DoCursorCommand(static_cast<int>(command), &flags);
        return;
    }
    if (IsCommandIn(command, kCmdDeleteToLineStart, kCmdDeleteToRowEnd)) {
        DeleteToLineOrRow(pane, call, flags);
        return;
    }
    if (IsCommandIn(command, kCmdToKatakana, kCmdKanjiNumerals)) {
        Convert(pane, command, flags);
        return;
    }
    switch (command) {
    case kCmdTypeChar:
        TypeChar(pane, call, flags);
        break;
    case kCmdTypeText:
        TypeText(pane, TextOf(call.lParam), call.insertMode, false, flags);
        break;
    case kCmdEnter:
        Enter(pane, call, flags);
        break;
    case kCmdTab:
        Tab(pane, flags);
        break;
    case kCmdBoxSelect:
        ToggleBox(pane, flags);
        break;
    case kCmdSelectAll:
        pane.Text().SelectAll(&flags);
        break;
    case kCmdSelectWord:
        if (call.caretIndex != -1) {
            pane.Text().SelectWord(&flags);
        }
        break;
    case kCmdCancelSelection:
        if (Selection(pane).selecting) {
            flags |= Selection(pane).Cancel();
        }
        break;
    case kCmdScrollUp:
    case kCmdScrollDown:
        pane.Move().ScrollRow(static_cast<int>(command));
        flags |= kScrollFlags;
        break;
    case kCmdInsertToggle:
        pane.Program().ToggleInsertMode();
        flags |= kInsertToggleFlags;
        break;
    case kCmdFreeCursor:
        ToggleFreeCursor(pane, flags);
        break;
    case kCmdReadOnly:
        ToggleReadOnly(pane, flags);
        break;
    case kCmdPrintPreview:
        PrintPreview(pane, flags);
        break;
    case kCmdDelete:
        Delete(pane, call, flags);
        break;
    case kCmdBackSpace:
        BackSpace(pane, call, flags);
        break;
    case kCmdUndo:
    case kCmdRedo:
        UndoOrRedo(pane, command == kCmdUndo);
        break;
    case kCmdMenuTab:
        MenuTab(pane, call, flags);
        break;
    case kCmdUnindent:
        Unindent(pane, call, flags);
        break;
    case kCmdDateStamp:
        DateStamp(pane, call, flags);
        break;
    case kCmdInsertString:
        InsertTextAtCaret(pane, TextOf(call.lParam), call.insertMode, flags);
        break;
    case kCmdCreateTable:
        pane.Text().CreateTable(&flags);
        break;
    case kCmdClearHighlight:
        ClearHighlight(pane, flags);
        break;
    case kCmdTagJump:
        pane.Move();
        flags |= MakeUpdateFlags(pane.TagJump() == 1 ? UPD_IME_CANCEL : UPD_FOCUS, 0);
        break;
    case kCmdCloseSearchDialog:
        CloseSearchDialog(pane);
        break;
    case kCmdOpenInBrowser:
        OpenInBrowser(pane);
        break;
    case kCmdWrapWindowWidth:
    case kCmdWrapFixed:
    case kCmdWrapMaximum:
        SetWrap(pane, command, flags);
        break;
    case kCmdSignature:
        InsertSignature(pane, call, flags);
        break;
    case kCmdMacroFile:
        ChooseMacroItem(pane, call);
        break;
    case kCmdPlugin:
        flags |= pane.CallPlugin(static_cast<int>(call.lParam));
        break;
    case kCmdHelp:
        Help(pane);
        break;
    case kCmdBuildAutoDictionary:
        pane.BuildAutoDictionary();
        break;
    default:
        // Among the rest: selecting lines and spaces to tabs belong to the dialog executor,
        // starting completion and the quick hint to their hooks.
        break;
    }
}

void RunEditCommand(CEditView& pane, const CCommandCall& call, UpdateFlags& flags)
{
    PaneCommands commands(pane);
    RunEditCommand(commands, call, flags);
}

void RecordEditCommand(CMacroRecorder& macro, const CCommandCall& call)
{
    switch (call.command) {
    case kCmdTypeChar:
    case kCmdMenuTab:
        macro.Record(call.command, static_cast<wchar_t>(call.wParam), nullptr);
        break;
    case kCmdTab:
        macro.Record(call.command, L'\t', nullptr);
        break;
    case kCmdTypeText:
    case kCmdInsertString:
        macro.Record(call.command, 0, TextOf(call.lParam));
        break;
    case kCmdSignature:
        macro.SetRecordedNumber(0, static_cast<int>(call.lParam));
        macro.Record(call.command, 0, nullptr);
        break;
    case kCmdMacroFile:
    case kCmdPlugin:
        break;
    default:
        macro.Record(call.command, 0, nullptr);
        break;
    }
}

void RecordEditCommand(CEditView& pane, const CCommandCall& call)
{
    if (CMacroRecorder* macro = pane.owner->Program().MacroRecorder()) {
        RecordEditCommand(*macro, call);
    }
}
