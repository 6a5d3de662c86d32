#include "view/DialogExecutor.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/CEditDoc.h"
#include "core/CIniPrn.h"
#include "core/CPrnSettings.h"
#include "core/CSystemCalls.h"
#include "core/CommandIds.h"
#include "print/CDlgMyPrint.h"
#include "view/CCaret.h"
#include "view/CDlgGoLine.h"
#include "view/CDlgSelSpecify.h"
#include "view/CDlgTabSpecify.h"
#include "view/CEditView.h"
#include "view/CMacroRecorder.h"
#include "view/CView.h"
#include "view/CViewHost.h"
#include "view/CViewProgram.h"
#include "view/CView_Draw.h"
#include "view/CView_Move.h"
#include "view/CView_Text.h"
#include "win/CModalHost.h"

namespace {

constexpr int kMaxMargin = 5000;
constexpr int kMinFontHeight = 10;
constexpr int kMaxFontHeight = 96;

constexpr const wchar_t* kUnexpectedCommand = L"エラー：予期しないコマンドメッセージです";
constexpr const wchar_t* kComposing = L"注意：ＩＭＥ変換中は操作できません";

// The windows a modal dialog of the pane disables while it runs.
CModalHost& Host(CEditView& pane)
{
    return pane.owner->Program();
}

HINSTANCE InstanceOf(HWND window)
{
    return reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(window, GWLP_HINSTANCE));
}

int ShowBox(CEditView& pane, HWND owner, const wchar_t* text)
{
    return CSystemCalls::Get().MessageBoxW(owner, text, pane.owner->Program().BoxCaption(), MB_OK);
}

CEditDoc& Doc(CEditView& pane)
{
    return *pane.view->doc;
}

CCaret& Caret(CEditView& pane)
{
    return *pane.view->caret;
}

bool Composing(CEditView& pane)
{
    return pane.owner && pane.owner->FrameComposing();
}

CMacroRecorder* Recorder(CEditView& pane)
{
    CMacroRecorder* macro = pane.owner->Program().MacroRecorder();
    return macro && macro->IsRecording() ? macro : nullptr;
}

// While recording: the dialog's answers become the recorded command's numbers.
void RecordWithNumbers(CEditView& pane, uint32_t command, std::initializer_list<int> numbers)
{
    CMacroRecorder* macro = Recorder(pane);
    if (!macro) {
        return;
    }
    int i = 0;
    for (int number : numbers) {
        macro->SetRecordedNumber(i++, number);
    }
    macro->Record(command, 0, nullptr);
}

int Clamp(int value, int low, int high)
{
    return std::clamp(value, low, high);
}

// A 1-based line of a macro statement as a 0-based one; the numbers come from the user's
// macro, so they may be anything.
int32_t ZeroBased(int32_t number)
{
    return number > 0 ? number - 1 : 0;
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
        CModalHost::WindowsDisabled disabled(Host(pane));
        chosen = dialog.Run(InstanceOf(pane.hWnd), pane.hWnd);
    }
    flags |= UPD_FOCUS;
    if (!chosen) {
        return;
    }
    flags |= UPD_IME_END | UPD_CARET | UPD_REDRAW;
    RecordWithNumbers(pane, kCmdSelectLines, {dialog.mode, dialog.startLine + 1, dialog.endLine + 1});
}

void GoToLine(CEditView& pane, UpdateFlags& flags)
{
    CView_Move* move = pane.GetMove();
    flags |= Doc(pane).selection.Cancel();
    CDlgGoLine dialog(&Doc(pane));
    bool chosen = false;
    {
        CModalHost::WindowsDisabled disabled(Host(pane));
        chosen = dialog.Run(InstanceOf(pane.hWnd), pane.hWnd);
    }
    flags |= UPD_FOCUS;
    if (!chosen) {
        return;
    }
    move->GoToLine(dialog.mode, dialog.number);
    PlaceScreenRow(pane);
    flags |= UPD_IME_END | UPD_CARET | UPD_REDRAW;
    RecordWithNumbers(pane, kCmdGoLine, {dialog.number, dialog.mode});
}

void SpacesToTabs(CEditView& pane, UpdateFlags& flags)
{
    pane.GetMove();
    CView_Text* text = pane.GetText();
    CDlgTabSpecify dialog(Doc(pane).format.tabWidth);
    const HWND owner = pane.hParent;
    bool chosen = false;
    {
        CModalHost::WindowsDisabled disabled(Host(pane));
        chosen = dialog.Run(InstanceOf(owner), owner);
    }
    if (!chosen || dialog.tabCount == 0) {
        return;
    }
    text->SpacesToTabs(&flags, dialog.tabCount);
    RecordWithNumbers(pane, kCmdSpacesToTabs, {dialog.tabCount});
}

// ---------------------------------------------------------------------------------------
// Page setup and print

bool RefusedWhileComposing(CEditView& pane, UpdateFlags& flags)
{
    if (!Composing(pane)) {
        return false;
    }
    ShowBox(pane, pane.hWnd, kComposing);
    flags |= UPD_IME_CANCEL;
    return true;
}

void PageSetup(CEditView& pane, UpdateFlags& flags)
{
    flags |= UPD_FOCUS;
    CIniPrn file;
    int32_t margins[4] = {};
    if (EditPageMargins(pane.owner->Program(), file, pane.hParent, margins)) {
        RecordWithNumbers(pane, kCmdPageSetup, {margins[0], margins[1], margins[2], margins[3]});
    }
}

// The print dialog prints by itself.
void ShowPrintDialog(CEditView& pane)
{
    CDlgMyPrint dialog(pane.owner->Program().PrintHost(), pane.hWnd);
    dialog.document = &Doc(pane);
    CModalHost::WindowsDisabled disabled(Host(pane));
    dialog.Run();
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
        CModalHost::WindowsDisabled disabled(Host(pane));
        chosen = CSystemCalls::Get().ChooseFontW(&block);
    }
    if (!chosen) {
        flags |= UPD_FOCUS;
        return;
    }
    format.logFont = font;
    ApplyFontHeight(format, font.lfHeight);
    for (int position = 0; position < CViewHost::kPaneCount; ++position) {
        if (CEditView* each = pane.owner->Pane(position)) {
            each->RefreshSettings();
        }
    }
    flags |= UPD_REFORMAT | UPD_LAYOUT | UPD_TOPLINE | UPD_FOCUS | UPD_REDRAW;
}

// ---------------------------------------------------------------------------------------
// The macro twin's values

// What a statement that supplies no numbers reads.
constexpr int32_t kNoNumbers[8] = {};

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
    case kCmdReplace:
    case kCmdFindNext:
    case kCmdFindPrevious:
    case kCmdReplaceNext:
    case kCmdReplacePrevious:
    case kCmdGrep:
    case kCmdFileListByDate:
    case kCmdContinueSearch:
    case kCmdContinueReplace:
        pane.owner->RunSearchCommand(pane, call, false, nullptr, nullptr, flags);
        break;
    case kCmdGoLine:
        GoToLine(pane, flags);
        break;
    case kCmdFont:
        FontCommand(pane, flags);
        break;
    default:
        ShowBox(pane, pane.hWnd, kUnexpectedCommand);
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
    case kCmdPageSetup: {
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
    case kCmdReplaceNext:
    case kCmdReplacePrevious:
    case kCmdReplaceAll:
    case kCmdGrep:
    case kCmdFileListByDate:
        pane.owner->RunSearchCommand(pane, call, true, texts, numbers, flags);
        break;
    case kCmdGoLine:
        MacroGoToLine(pane, numbers, flags);
        break;
    default:
        ShowBox(pane, pane.hWnd, kUnexpectedCommand);
        break;
    }
}

bool EditPageMargins(CModalHost& host, CIniPrn& file, HWND owner, int32_t margins[4])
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
        CModalHost::WindowsDisabled disabled(host);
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
