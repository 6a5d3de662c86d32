#include "macro/CMacro.h"

#include <algorithm>
#include <cwchar>

#include "core/CSystemCalls.h"
#include "macro/CDlgMacStop.h"
#include "macro/CMacroTarget.h"
#include "win/CDialog.h"

namespace {

const wchar_t kErrorCaption[] = L"マクロエラー";
const wchar_t kErrorEnd[] = L"エラー終了";
const wchar_t kFilter[] = L"マクロ(*.mac)\0*.mac\0";

// The open and save dialogs of macro files differ only in their title and flags.
OPENFILENAMEW MacroFileBlock(HWND owner, wchar_t* path, wchar_t* fileTitle, const wchar_t* title, DWORD flags)
{
    OPENFILENAMEW block = {};
    block.lStructSize = sizeof(block);
    block.hwndOwner = owner;
    block.lpstrFilter = kFilter;
    block.lpstrFile = path;
    block.nMaxFile = MAX_PATH;
    block.lpstrFileTitle = fileTitle;
    block.nMaxFileTitle = MAX_PATH;
    block.lpstrTitle = title;
    block.lpstrDefExt = L"mac";
    block.Flags = flags;
    return block;
}

}  // namespace

void CMacro::StartRecord()
{
    data.lineCounter = 0;
    data.currentStatement = -1;
    comp.Reset();
    run.ClearConstants();
    recording = 1;
    sourcePath[0] = L'\0';
    comp.EndLine();
    run.startStatement = 1;
    rec.StartOver();
}

void CMacro::StopRecord()
{
    recording = 0;
    if (rec.lastCommand != CMacRec::kTypedCharCommand) {
        return;
    }
    try {
        rec.WritePendingChars();
        comp.EndLine();
    } catch (const CMacExcept&) {
        Box(kErrorEnd, kErrorCaption);
    }
}

void CMacro::Record(uint32_t command, wchar_t character, const wchar_t* text)
{
    if (!recording) {
        return;
    }
    try {
        rec.Record(command, character, text);
    } catch (const CMacExcept&) {
        Box(kErrorEnd, kErrorCaption);
    }
}

void CMacro::SetRecordedNumber(int index, int value)
{
    if (index >= 0 && index < CMacRec::kRecordedNumbers) {
        rec.recordedNumbers[index] = value;
    }
}

void CMacro::SetRecordedText(int index, const wchar_t* text)
{
    if (index >= 0 && index < CMacRec::kRecordedTexts) {
        rec.recordedTexts[index] = BasicString<wchar_t>(text ? text : L"");
    }
}

void CMacro::PlayFile(const wchar_t* path)
{
    wcsncpy(sourcePath, path ? path : L"", MAX_PATH - 1);
    sourcePath[MAX_PATH - 1] = L'\0';
    Run();
}

HWND CMacro::OwnerWindow() const
{
    return data.targetEditWnd ? data.targetEditWnd->HostWindow() : nullptr;
}

void CMacro::Box(const wchar_t* text, const wchar_t* caption) const
{
    CSystemCalls::Get().MessageBoxW(OwnerWindow(), text, caption, MB_OK);
}

bool CMacro::OpenStopDialog()
{
    const HWND owner = OwnerWindow();
    CDlgMacStop& stop = data.stopDialog;
    stop.templateName = CDlgMacStop::kTemplateName;
    stop.hOwner = owner;
    stop.hInstance = CDialog::OwnerInstance(owner);
    if (CDialog::HasModeless(owner, ModelessKind::MacroStop)) {
        CSystemCalls::Get().MessageBoxW(owner, L"エラー：既にモードレスダイアログが作成されています", host.BoxCaption(),
                                        MB_OK);
        return false;
    }
    const HWND dialog = ::CreateDialogParamW(stop.hInstance, stop.templateName, owner, &CDialog::StaticDlgProc,
                                             reinterpret_cast<LPARAM>(&stop));
    if (!dialog) {
        return false;
    }
    CDialog::AddModeless(dialog, owner, ModelessKind::MacroStop);
    // The dialog keeps its size and goes to the edit window's corner, but never off the
    // screen's left or top edge.
    RECT corner = {};
    if (owner && ::GetWindowRect(owner, &corner)) {
        ::SetWindowPos(dialog, nullptr, std::max(0L, corner.left), std::max(0L, corner.top), 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER);
    }
    return true;
}

void CMacro::EndRun()
{
    // A compilation that failed may have left its source file open.
    lex.Close();
    if (!run.CloseDataFiles()) {
        Box(L"ファイルに書き込めませんでした。", kErrorCaption);
    }
    CDlgMacStop& stop = data.stopDialog;
    if (const HWND dialog = stop.hDlg) {
        CDialog::RemoveModeless(dialog);
        ::DestroyWindow(dialog);
        stop.hDlg = nullptr;
    }
    stop.stopRequested = 0;
}

int CMacro::Run()
{
    if (!OpenStopDialog()) {
        return 0;
    }
    // Every way out of the run ends it the same way, an unexpected exception included.
    struct RunEnd {
        CMacro& macro;
        ~RunEnd() { macro.EndRun(); }
    } runEnd{*this};
    run.ClearNumberStack();
    try {
        if (sourcePath[0]) {
            comp.Compile(sourcePath);
        }
        if (data.statements.empty()) {
            data.RaiseError(L"マクロが記録もしくは読込されていません");
        }
        check.Run();
        run.Execute();
    } catch (const CMacExcept&) {
        Box(kErrorEnd, kErrorCaption);
    } catch (const CMacExit&) {
        Box(L"強制終了しました", L"マクロ情報");
    } catch (const wchar_t*) {
        // A pane part that the renderer lacks, met by an editor built-in.
        Box(L"実行できない部品があります。", kErrorCaption);
    }
    return 0;
}

int CMacro::SaveAs()
{
    wchar_t path[MAX_PATH] = {};
    wchar_t fileTitle[MAX_PATH] = {};
    OPENFILENAMEW block = MacroFileBlock(OwnerWindow(), path, fileTitle, L"名前を付けて保存",
                                         OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY);
    if (!CSystemCalls::Get().GetSaveFileNameW(&block)) {
        Box(L"保存しませんでした", L"情報");
        return 0;
    }
    try {
        rec.Save(path);
    } catch (const CMacExcept&) {
        Box(kErrorEnd, kErrorCaption);
    }
    return 1;
}

int CMacro::Load()
{
    wchar_t path[MAX_PATH] = {};
    wchar_t fileTitle[MAX_PATH] = {};
    OPENFILENAMEW block = MacroFileBlock(OwnerWindow(), path, fileTitle, L"ファイルを開く",
                                         OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
    if (!CSystemCalls::Get().GetOpenFileNameW(&block)) {
        Box(L"読み込みませんでした", L"情報");
        return 0;
    }
    // Nothing is read yet: every play compiles the file afresh, so edits made until then count.
    wcsncpy_s(sourcePath, path, MAX_PATH - 1);
    return 1;
}
