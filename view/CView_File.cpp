#include "view/CView_File.h"

#include <commdlg.h>
#include <dlgs.h>

#include <algorithm>
#include <climits>
#include <new>
#include <stdexcept>
#include <vector>

#include "core/CEditDoc.h"
#include "core/CEnvSettings.h"
#include "core/CFileBytes.h"
#include "core/CIniEnv.h"
#include "core/CLineBuilder.h"
#include "core/CMemoryWatch.h"
#include "core/CMyString.h"
#include "core/CProgressSink.h"
#include "core/CRawFile.h"
#include "core/CSystemCalls.h"
#include "core/CTextDecoder.h"
#include "core/FilePath.h"
#include "core/MemoryError.h"
#include "core/MemoryRoom.h"
#include "core/UpdateFlags.h"
#include "resources/resource.h"
#include "view/CCaret.h"
#include "view/CEditView.h"
#include "view/CView.h"
#include "view/CViewHost.h"
#include "view/CViewProgram.h"
#include "win/CProgressWindow.h"

namespace {

constexpr MemoryErrorCode kSaveMemoryError = 3231;
constexpr MemoryErrorCode kWriteMemoryError = 3232;
constexpr MemoryErrorCode kReadLinesMemoryError = 2514;
// The longest path the system's file calls take, in UTF-16 units with the terminator.
constexpr size_t kLongestPath = 32768;
const wchar_t kUntitledName[] = L"新規ファイル";

// Flag sets of the file commands: {low word, high word}.
constexpr uint32_t kOpenedLow = 0x1860257;
constexpr uint32_t kNewLow = 0x1840257;
constexpr uint32_t kNewTabLow = 0x1840217;
constexpr uint32_t kNewHigh = UPDG_ENCODING | UPDG_MACRO;
constexpr uint32_t kSavedFirstLow = 0x1820211;
constexpr uint32_t kCaptionsLow = 0x1020210;

// The encodings of the dialogs' lists, in the order of CodePageTable.
const wchar_t* const kEncodingNames[] = {L"日本語 (Shift_JIS)", L"日本語 (JIS)",   L"日本語 (EUC)",  L"Unicode (UTF16)",
                                         L"Unicode (UTF16Big)", L"Unicode (UTF8)", L"Unicode (UTF7)"};
const wchar_t* const kNewlineNames[] = {L"変換しない", L"CR+LF (Windows)", L"LF (Unix)", L"CR (Macintosh)"};

void AddComboItem(HWND dialog, int id, const wchar_t* text)
{
    ::SendDlgItemMessageW(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

void SelectComboItem(HWND dialog, int id, int item)
{
    ::SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
}

// The selected item of a list, or -1 when none is.
int SelectedComboItem(HWND dialog, int id)
{
    const LRESULT item = ::SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0);
    return item == CB_ERR ? -1 : static_cast<int>(item);
}

void AddUpdateBits(UpdateFlags* flags, uint32_t low, uint32_t high)
{
    if (flags) {
        *flags |= MakeUpdateFlags(low, high);
    }
}

EncodingIndex ClampEncoding(EncodingIndex encoding)
{
    return encoding < 0 ? 0 : (encoding >= kEncodingCount ? kEncodingCount - 1 : encoding);
}

bool IsUnicodeCodePage(uint32_t codePage)
{
    return codePage == 1200 || codePage == 1201 || codePage == 65000 || codePage == 65001;
}

// Puts the focus on the file name of the system dialog that holds the hook's child dialog:
// the edit box, or the combo box that holds it in the newer layout.
void FocusFileName(HWND childDialog)
{
    const HWND dialog = ::GetParent(childDialog);
    HWND name = ::GetDlgItem(dialog, cmb13);
    if (!name || !::IsWindowVisible(name)) {
        name = ::GetDlgItem(dialog, edt1);
    }
    if (name) {
        ::SetFocus(name);
    }
}

// One bar for the two passes over the bytes of a file that is opened: reading fills its first
// half, decoding into lines the second.
class OpenPhase : public CProgressSink {
public:
    OpenPhase(CProgressSink& whole, bool decoding) : whole_(whole), decoding_(decoding) {}
    void Progress(uint64_t done, uint64_t total) override
    {
        whole_.Progress((decoding_ ? total : 0) + done, 2 * total);
    }

private:
    CProgressSink& whole_;
    bool decoding_;
};

}  // namespace

CView_File::FileDialogChoice CView_File::dialogChoice;

bool EncodingTakesBom(EncodingIndex encoding)
{
    return encoding >= 3 && encoding < kEncodingCount;
}

uint32_t CodePageOf(EncodingIndex encoding)
{
    return encoding >= 0 && encoding < kEncodingCount ? CodePageTable[encoding].codePage : 932u;
}

CView_File::CView_File(CEditView* ownerPane) : pane(ownerPane)
{
    if (!pane) {
        return;
    }
    hInstance = pane->hInstance;
    hParent = pane->hParent;
    if (!hParent) {
        return;
    }
    hWnd = ::CreateWindowExW(0, L"EDITVIEW", nullptr, WS_CHILD, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, hParent, nullptr, hInstance, this);
    // The part works without its window; only the owner of a box is missing then.
    if (!hWnd) {
        CSystemCalls::Get().MessageBoxW(hParent, L"エディットビュー（File）を作成出来ませんでした",
                                        Program().BoxCaption(), MB_OK);
    }
}

CView_File::~CView_File()
{
    if (hWnd && ::IsWindow(hWnd)) {
        ::DestroyWindow(hWnd);
    }
}

CViewHost* CView_File::Host() const
{
    return pane ? pane->owner : nullptr;
}

CViewProgram& CView_File::Program() const
{
    return pane->owner->Program();
}

CEditDoc* CView_File::Document() const
{
    CViewHost* host = Host();
    return host ? host->Document() : nullptr;
}

HWND CView_File::PaneWindow() const
{
    return pane ? pane->hWnd : nullptr;
}

// ---------------------------------------------------------------------------------------
// Opening

void CView_File::ResetPanes()
{
    CViewHost* host = Host();
    if (!host || !Document()) {
        return;
    }
    // Every pane of the tab showed lines that the new text replaced.
    host->ResetToDocumentStart();
    for (int position = 0; position < CViewHost::kPaneCount; ++position) {
        if (CEditView* each = host->Pane(position)) {
            each->view->scrollColumn = 0;
        }
    }
}

void CView_File::ShowNewText(CProgressSink* progress)
{
    CEditDoc* doc = Document();
    ResetPanes();
    doc->ApplyExtensionFormat(Program().ExtensionApply());
    doc->CreateTextFormat();
    // Lines laid out as they were read keep their rows; others (the Direct2D renderer's) are
    // laid out now.
    doc->LayoutAll(progress);
    // The per-extension format may have switched the scroll bars of the panes.
    if (CEditView* first = Host()->Pane(0)) {
        first->RecreateChildWindows();
    }
    doc->InitLineStates();
}

int CView_File::ActivateIfOpen(const wchar_t* path)
{
    return Program().ActivateOpenDocument(path) ? 1 : 0;
}

void CView_File::ChooseCodePage(const CFileBytes& bytes, EncodingIndex encoding, EncodingIndex& row, uint32_t& codePage)
{
    if (encoding == -1) {
        codePage = DetectCodePage(bytes.Data(), static_cast<int64_t>(bytes.Size()));
        row = FindEncodingIndex(codePage) < 0 ? 0 : FindEncodingIndex(codePage);
    } else {
        row = ClampEncoding(encoding);
        codePage = CodePageOf(encoding);
    }
}

int CView_File::DecodeFile(CLineBuilder& lines, CFileBytes& bytes, uint32_t codePage, bool& withoutLoss,
                           bool& sameBytes, CProgressSink* progress)
{
    try {
        // A failed conversion has shown why.
        if (!CTextDecoder::Decode(codePage, bytes, lines, progress, &withoutLoss, &sameBytes)) {
            return 0;
        }
        lines.Finish();
    } catch (const std::bad_alloc&) {
        // Only this open fails: the document is untouched, and ending the process would lose
        // every unsaved document.
        ShowMemoryError(nullptr, kReadLinesMemoryError);
        return 0;
    } catch (const std::length_error&) {
        // A line or a count beyond what a document holds: the caller says the read failed.
        return 0;
    }
    return 1;
}

bool CView_File::RoomToOpen(const std::wstring& path, HWND errorOwner, MemoryRoom& room)
{
    room = MemoryRoom{};
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExW(FileCallPath(path).c_str(), GetFileExInfoStandard, &data)) {
        // The read says what is wrong with the file.
        return true;
    }
    const uint64_t size = static_cast<uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
    if (size > kMaxConvertBytes) {
        // Refused by the read whatever the memory.
        return true;
    }
    room = CurrentMemoryRoom();
    return RoomFor(path, LeastDocumentMemoryNeed(size), room, errorOwner);
}

bool CView_File::RoomToHold(const std::wstring& path, const CFileBytes& bytes, uint32_t codePage,
                            const MemoryRoom& room, HWND errorOwner)
{
    if (!room.known) {
        return true;
    }
    const TextShape shape = CountTextShape(bytes.Data(), bytes.Size(), codePage);
    return RoomFor(path, DocumentMemoryNeed(shape, codePage), room, errorOwner);
}

bool CView_File::RoomFor(const std::wstring& path, uint64_t need, const MemoryRoom& room, HWND errorOwner)
{
    if (room.Holds(need)) {
        return true;
    }
    // The figures count what is left to the other programs as needed, so that the need is
    // plainly more than what is free.
    constexpr uint64_t kMegabyte = uint64_t{1} << 20;
    CViewProgram& app = Program();
    app.MessageBoxF(errorOwner, MB_OK, app.BoxCaption(),
                    L"エラー：%lsは大きすぎて開けません\n開くには約%lluMBのメモリが必要ですが、空きは約%lluMBです",
                    path.c_str(), static_cast<unsigned long long>((need + room.reserve + kMegabyte - 1) / kMegabyte),
                    static_cast<unsigned long long>(room.available / kMegabyte));
    return false;
}

int CView_File::ReadAndShow(const wchar_t* path, EncodingIndex encoding, HWND errorOwner)
{
    CViewProgram& app = Program();
    CEditDoc* doc = Document();
    const std::wstring ownPath = path;
    // A file whose document would take more memory than the system can give is not read at
    // all when its size alone tells (the read would make the whole machine page for minutes
    // before it failed), and is not decoded when its lines tell. The free memory is the one
    // found before the read, which the bytes read take their part of.
    MemoryRoom room;
    if (!RoomToOpen(ownPath, errorOwner, room)) {
        return 0;
    }
    const HWND frameWindow = Host() ? Host()->FrameWindow() : nullptr;
    CProgressWindow progress(frameWindow, hInstance, FileNameOf(ownPath).c_str(), app.BoxCaption());
    CFileBytes bytes;
    try {
        CRawFile file;
        OpenPhase reading(progress, false);
        file.ReadAll(path, bytes, &reading);
    } catch (const std::wstring& message) {
        app.MessageBoxF(errorOwner, MB_OK, app.BoxCaption(), L"エラー：%ls", message.c_str());
        return 0;
    }
    EncodingIndex row = 0;
    uint32_t codePage = 0;
    ChooseCodePage(bytes, encoding, row, codePage);
    if (!RoomToHold(ownPath, bytes, codePage, room, errorOwner)) {
        return 0;
    }
    // The lines are made and laid out as the bytes are decoded, with the format the document
    // will have, before the document is touched: a failed decode leaves the old text shown,
    // never an empty document that looks loaded.
    CDocFormat format = doc->FormatForPath(ownPath, app.ExtensionApply());
    if (format.wrapMode == 0) {
        format.wrapColumns = std::clamp(pane->view->fullColumns, 10, 1000);
    }
    // The Direct2D renderer measures with the document's own text format, made after the
    // reset: its lines are laid out then.
    const bool layOutNow = format.renderer != 0;
    CLineBuilder lines(layOutNow ? &format : nullptr, nullptr, CLineBuilder::Options{});
    bool withoutLoss = true;
    bool sameBytes = true;
    OpenPhase decoding(progress, true);
    CMemoryWatch watched(&decoding);
    if (!DecodeFile(lines, bytes, codePage, withoutLoss, sameBytes, &watched)) {
        app.MessageBoxF(errorOwner, MB_OK, app.BoxCaption(), L"エラー：%ls", L"読み込みに失敗しました");
        return 0;
    }
    bytes.Free();

    const bool nulReplaced = lines.NulReplaced();
    doc->Reset(ownPath.c_str());
    doc->encodingIndex = row;
    doc->codePage = codePage;
    doc->unreadableBytes = !withoutLoss || nulReplaced;
    doc->bytesChangeOnSave = !sameBytes;
    doc->AdoptLines(lines);
    ShowNewText(&progress);
    if (nulReplaced) {
        CSystemCalls::Get().MessageBoxW(PaneWindow(), L"警告：NULL文字を半角空白に置き換えました", L"", MB_OK);
    }
    return 1;
}

int CView_File::LoadFile(const wchar_t* path, EncodingIndex encoding)
{
    if (!path || path[0] == L'\0' || !Document()) {
        return 0;
    }
    const std::wstring full = FullFilePath(path);
    if (ActivateIfOpen(full.c_str())) {
        return 0;
    }
    return ReadAndShow(full.c_str(), encoding, PaneWindow());
}

int CView_File::Reload(EncodingIndex encoding)
{
    CEditDoc* doc = Document();
    if (!doc || doc->path.empty()) {
        return 0;
    }
    const std::wstring path = doc->path;
    return ReadAndShow(path.c_str(), encoding, PaneWindow());
}

// ---------------------------------------------------------------------------------------
// The save question

int CView_File::QuerySave()
{
    CEditDoc* doc = Document();
    if (!doc || !doc->undoList.IsModified()) {
        return 0;
    }
    const bool untitled = doc->path.empty();
    const std::wstring name = untitled ? kUntitledName : doc->path;
    CViewProgram& app = Program();
    if (app.ReadOnlyMode()) {
        const int answer = app.MessageBoxF(
            PaneWindow(), MB_YESNO, app.BoxCaption(),
            L"確認：%lsは更新されていますが\n書き換え禁止のため保存しません\nよろしいですか？", name.c_str());
        return answer == IDYES ? 0 : -1;
    }
    const int answer = app.MessageBoxF(PaneWindow(), MB_YESNOCANCEL, app.BoxCaption(),
                                       L"確認：%lsは更新されています\n保存しますか？", name.c_str());
    if (answer == IDNO) {
        return 0;
    }
    if (answer != IDYES) {
        return -1;
    }
    // The user asked for a save: when nothing was written the text must not be discarded.
    const int saved = untitled ? OnSaveAs() : Save();
    return saved ? 1 : -1;
}

// ---------------------------------------------------------------------------------------
// Saving

int CView_File::ConfirmUnreadableBytes()
{
    CEditDoc* doc = Document();
    if (!doc || !doc->unreadableBytes) {
        return 1;
    }
    CViewProgram& app = Program();
    const std::wstring name = doc->path.empty() ? kUntitledName : doc->path;
    // No is the default: Enter must not overwrite the file with text that lost its bytes.
    const int answer = app.MessageBoxF(
        PaneWindow(), MB_YESNO | MB_DEFBUTTON2, app.BoxCaption(),
        L"確認：%lsには文字として読み込めなかったバイトがあるため\n元のとおりには保存できません\n保存しますか？",
        name.c_str());
    return answer == IDYES ? 1 : 0;
}

int CView_File::ConfirmChangedBytes(EncodingIndex encoding)
{
    CEditDoc* doc = Document();
    if (!doc || !doc->bytesChangeOnSave || doc->unreadableBytes || ClampEncoding(encoding) != doc->encodingIndex) {
        return 1;
    }
    CViewProgram& app = Program();
    const std::wstring name = doc->path.empty() ? kUntitledName : doc->path;
    // No is the default, as for unreadable bytes: the file keeps its bytes unless the user
    // wants the other codes.
    const int answer = app.MessageBoxF(
        PaneWindow(), MB_YESNO | MB_DEFBUTTON2, app.BoxCaption(),
        L"確認：%lsには読み込んだときとは別のバイトで書き戻される文字があるため\n元のとおりには保存できません\n"
        L"保存しますか？",
        name.c_str());
    return answer == IDYES ? 1 : 0;
}

int CView_File::CheckEncodable(const std::wstring& text, EncodingIndex encoding)
{
    const uint32_t codePage = CodePageOf(ClampEncoding(encoding));
    if (IsUnicodeCodePage(codePage) || text.empty()) {
        return 1;
    }
    // ISO-2022-JP and EUC-JP lack characters that Shift_JIS has: only a round trip through
    // the target code page tells whether the text survives.
    std::string bytes;
    std::wstring back;
    if (!ConvertFromUnicode(codePage, text.data(), text.size(), bytes) ||
        !ConvertToUnicode(codePage, bytes.data(), bytes.size(), back)) {
        return 0;
    }
    if (back == text) {
        return 1;
    }
    CViewProgram& app = Program();
    const int answer = app.MessageBoxF(
        PaneWindow(), MB_YESNO | MB_DEFBUTTON2, app.BoxCaption(), L"%ls",
        L"警告：現在の文字コードでは保存できない文字が含まれています\nこのまま保存してよろしいですか？");
    return answer == IDYES ? 1 : 0;
}

int CView_File::EncodeAndWrite(const wchar_t* path, std::wstring text, EncodingIndex encoding, int bom)
{
    if (bom && EncodingTakesBom(encoding)) {
        text.insert(text.begin(), static_cast<wchar_t>(0xFEFF));
    }
    std::string bytes;
    // A failed encoding has shown why; nothing of it may reach the file.
    if (!ConvertFromUnicode(CodePageOf(encoding), text.data(), text.size(), bytes)) {
        return 0;
    }
    CRawFile file;
    return file.WriteAll(path, bytes) ? 1 : 0;
}

int CView_File::Save()
{
    CEditDoc* doc = Document();
    if (!doc || doc->path.empty()) {
        return 0;
    }
    std::wstring text;
    try {
        doc->TextToCodeAll(text);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(PaneWindow(), kSaveMemoryError);
    }
    if (!ConfirmUnreadableBytes() || !ConfirmChangedBytes(doc->encodingIndex) ||
        !CheckEncodable(text, doc->encodingIndex)) {
        return 0;
    }
    const std::wstring path = doc->path;
    if (!EncodeAndWrite(path.c_str(), std::move(text), doc->encodingIndex, doc->bom)) {
        return 0;
    }
    // The file now holds what the text holds.
    doc->unreadableBytes = false;
    doc->bytesChangeOnSave = false;
    return 1;
}

int CView_File::WriteFile(const wchar_t* path, EncodingIndex encoding, int bom, int newline)
{
    CEditDoc* doc = Document();
    if (newline < kKeepEachLine || newline > kCr) {
        CSystemCalls::Get().MessageBoxW(PaneWindow(), L"エラー：改行コードの指定が不正です", Program().BoxCaption(),
                                        MB_OK);
        return 0;
    }
    if (!doc || !path || path[0] == L'\0') {
        return 0;
    }
    static const wchar_t* const kLineEnds[] = {nullptr, nullptr, L"\r\n", L"\n", L"\r"};
    std::wstring text;
    try {
        doc->TextToCodeEx(text, INT_MAX, doc->linesTotal - 1, kLineEnds[newline]);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(PaneWindow(), kWriteMemoryError);
    }
    if (!ConfirmUnreadableBytes() || !ConfirmChangedBytes(encoding) || !CheckEncodable(text, encoding)) {
        return 0;
    }
    const EncodingIndex row = ClampEncoding(encoding);
    const int newBom = EncodingTakesBom(row) && row != 6 ? (bom ? 1 : 0) : doc->bom;
    const std::wstring target = FullFilePath(path);
    // The document takes the new path, encoding and mark only once the bytes are written.
    if (!EncodeAndWrite(target.c_str(), std::move(text), row, newBom)) {
        return 0;
    }
    doc->encodingIndex = row;
    doc->codePage = CodePageOf(row);
    doc->bom = newBom;
    doc->unreadableBytes = false;
    doc->bytesChangeOnSave = false;
    doc->path = target;
    doc->UpdateTitle();
    return 1;
}

int CView_File::OnSaveAs()
{
    const std::wstring path = AskFileName(true);
    if (path.empty()) {
        return 0;
    }
    return WriteFile(path.c_str(), dialogChoice.encoding, dialogChoice.bom, dialogChoice.newline);
}

// ---------------------------------------------------------------------------------------
// The open and save dialogs

std::wstring CView_File::AskFileName(bool save)
{
    CViewProgram& app = Program();
    CViewHost* host = Host();
    // Room for a path of any length the dialog may give: a name cut to a buffer would be
    // another file.
    std::vector<wchar_t> fileName(kLongestPath, L'\0');
    wchar_t fileTitle[MAX_PATH] = {};
    OPENFILENAMEW block = {};
    block.lStructSize = sizeof(block);
    block.hwndOwner = host ? host->HostWindow() : nullptr;
    block.hInstance = app.ProgramInstance();
    block.lpstrFilter = app.EnvironmentSettings().GetFileFilter();
    // The current name is never offered, for Save As either.
    block.lpstrFile = fileName.data();
    block.nMaxFile = static_cast<DWORD>(fileName.size());
    block.lpstrFileTitle = fileTitle;
    block.nMaxFileTitle = MAX_PATH;
    block.lpstrDefExt = L"txt";
    // The start values of the hooks, also when a dialog closes before its hook ran.
    dialogChoice = FileDialogChoice{};
    if (save) {
        dialogChoice.encoding = 0;
        block.lpstrTitle = L"名前を付けて保存";
        block.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_EXPLORER;
        block.lpTemplateName = L"MY_NEWFILESAVEV2";
        block.lpfnHook = SaveHook;
    } else {
        block.lpstrTitle = L"ファイルを開く";
        block.Flags = OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_FILEMUSTEXIST | OFN_EXPLORER;
        block.lpTemplateName = L"MY_NEWFILEOPENV2";
        block.lpfnHook = OpenHook;
    }
    BOOL chosen = FALSE;
    {
        CModalHost::WindowsDisabled disabled(app);
        chosen = save ? CSystemCalls::Get().GetSaveFileNameW(&block) : CSystemCalls::Get().GetOpenFileNameW(&block);
    }
    if (!chosen || fileName[0] == L'\0') {
        CSystemCalls::Get().MessageBoxW(block.hwndOwner, save ? L"保存しませんでした" : L"読み込みませんでした",
                                        L"情報", MB_OK | MB_ICONINFORMATION);
        return std::wstring();
    }
    return fileName.data();
}

UINT_PTR CALLBACK CView_File::OpenHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        AddComboItem(dialog, IDC_FILE_ENCODING, L"自動判別");
        for (const wchar_t* name : kEncodingNames) {
            AddComboItem(dialog, IDC_FILE_ENCODING, name);
        }
        dialogChoice.encoding = -1;
        SelectComboItem(dialog, IDC_FILE_ENCODING, 0);
        // The system dialog puts the focus on its file name unless the hook sets it.
        return 0;
    }
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == static_cast<UINT>(CDN_INITDONE)) {
        FocusFileName(dialog);
        return 0;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDC_FILE_ENCODING) {
        const int item = SelectedComboItem(dialog, IDC_FILE_ENCODING);
        if (item >= 0) {
            dialogChoice.encoding = item - 1;
        }
        return 1;
    }
    return 0;
}

UINT_PTR CALLBACK CView_File::SaveHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == static_cast<UINT>(CDN_INITDONE)) {
        FocusFileName(dialog);
        return 0;
    }
    if (message == WM_INITDIALOG) {
        for (const wchar_t* name : kNewlineNames) {
            AddComboItem(dialog, IDC_FILE_NEWLINE, name);
        }
        dialogChoice.newline = kKeep;
        SelectComboItem(dialog, IDC_FILE_NEWLINE, 0);
        for (const wchar_t* name : kEncodingNames) {
            AddComboItem(dialog, IDC_FILE_ENCODING, name);
        }
        // Shift_JIS whatever the document was read with, so the mark starts unavailable.
        dialogChoice.encoding = 0;
        SelectComboItem(dialog, IDC_FILE_ENCODING, 0);
        ::EnableWindow(::GetDlgItem(dialog, IDC_FILE_BOM), FALSE);
        dialogChoice.bom = 0;
        return 0;
    }
    if (message != WM_COMMAND) {
        return 0;
    }
    switch (LOWORD(wParam)) {
    case IDC_FILE_NEWLINE: {
        const int item = SelectedComboItem(dialog, IDC_FILE_NEWLINE);
        if (item >= 0) {
            dialogChoice.newline = item + 1;
        }
        return 1;
    }
    case IDC_FILE_ENCODING: {
        const int item = SelectedComboItem(dialog, IDC_FILE_ENCODING);
        if (item < 0 || item == dialogChoice.encoding) {
            return 1;
        }
        dialogChoice.encoding = item;
        // UTF-7 could carry a mark too, but the box offers it for the three common forms only.
        const bool markable = item >= 3 && item <= 5;
        if (!markable) {
            ::CheckDlgButton(dialog, IDC_FILE_BOM, BST_UNCHECKED);
            dialogChoice.bom = 0;
        }
        ::EnableWindow(::GetDlgItem(dialog, IDC_FILE_BOM), markable ? TRUE : FALSE);
        return 1;
    }
    case IDC_FILE_BOM: {
        const int checked = ::IsDlgButtonChecked(dialog, IDC_FILE_BOM) == BST_CHECKED ? 1 : 0;
        if (checked != dialogChoice.bom) {
            dialogChoice.bom = checked;
        }
        return 1;
    }
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------------------
// New and open

int CView_File::OnNew(UpdateFlags* flags)
{
    return NewByMacro(flags, 1);
}

int CView_File::NewByMacro(UpdateFlags* flags, int ask)
{
    CEditDoc* doc = Document();
    if (!doc) {
        return 0;
    }
    if (ask) {
        const int saved = QuerySave();
        if (saved == -1) {
            return 0;
        }
        if (saved == 1) {
            Program().EnvironmentSettings().AddFileHistory(doc->path.c_str());
            if (flags) {
                *flags = MakeUpdateFlags(UpdateLow(*flags) | kCaptionsLow, UPDG_ALL);
            }
        }
    }
    // Not marked saved: the undo history goes with the text.
    doc->Reset(L"");
    CMyString empty;
    doc->SetText(empty);
    ShowNewText();
    AddUpdateBits(flags, kNewLow, kNewHigh);
    return 1;
}

int CView_File::OnOpen(UpdateFlags* flags)
{
    CEditDoc* doc = Document();
    if (!doc) {
        return 0;
    }
    int saved = QuerySave();
    if (saved == -1) {
        return 0;
    }
    if (saved == 1) {
        doc->undoList.MarkSaved(*doc);
    }
    const std::wstring path = AskFileName(false);
    if (!path.empty() && LoadFile(path.c_str(), dialogChoice.encoding)) {
        saved = 0;
    } else if (saved == 0) {
        return 0;
    }
    // A save before a cancelled or failed open still goes into the history.
    Program().EnvironmentSettings().AddFileHistory(doc->path.c_str());
    AddUpdateBits(flags, saved == 0 ? kOpenedLow : kSavedFirstLow, UPDG_ALL);
    return 1;
}

int CView_File::OpenFromHistory(UpdateFlags* flags, int index)
{
    CEditDoc* doc = Document();
    if (!doc || index < 0 || index >= CEnvSettings::kFileHistoryCount) {
        return 0;
    }
    CEnvSettings& env = Program().EnvironmentSettings();
    if (env.fileHistory[index][0] == L'\0') {
        return 0;
    }
    std::wstring oldPath = doc->path;
    int saved = QuerySave();
    if (saved == -1) {
        return 0;
    }
    if (saved == 1) {
        doc->undoList.MarkSaved(*doc);
        // Save As may have given the document another path.
        oldPath = doc->path;
    }
    const std::wstring entry = env.fileHistory[index];
    bool loaded = false;
    if (!ActivateIfOpen(entry.c_str())) {
        doc->path = entry;
        if (Reload(-1)) {
            loaded = true;
            saved = 0;
        } else {
            // A file that is gone leaves the history; the document keeps its own path.
            env.RemoveFileHistory(entry.c_str());
            doc->path = oldPath;
        }
    }
    if (!loaded) {
        if (flags) {
            *flags = MakeUpdateFlags(kCaptionsLow, UPDG_ALL);
        }
        if (saved == 0) {
            return 0;
        }
    }
    if (!oldPath.empty()) {
        env.AddFileHistory(oldPath.c_str());
    }
    env.AddFileHistory(doc->path.c_str());
    AddUpdateBits(flags, saved == 0 ? kOpenedLow : kSavedFirstLow, UPDG_ALL);
    return 1;
}

CViewHost* CView_File::CreateTabHost(bool newWindow)
{
    CViewHost* host = Host();
    return host ? host->CreateTab(newWindow) : nullptr;
}

CEditWnd* CView_File::CreateTab(bool newWindow)
{
    CViewHost* created = CreateTabHost(newWindow);
    return created ? created->EditWindow() : nullptr;
}

CEditWnd* CView_File::NewInTab()
{
    CViewHost* created = CreateTabHost(false);
    if (!created) {
        return nullptr;
    }
    created->UpdateBits(kNewTabLow, kNewHigh);
    return created->EditWindow();
}

int CView_File::OpenInTab()
{
    const std::wstring path = AskFileName(false);
    return path.empty() ? 0 : OpenInNewTab(path.c_str(), dialogChoice.encoding, false);
}

int CView_File::OpenInWindow()
{
    const std::wstring path = AskFileName(false);
    return path.empty() ? 0 : OpenInNewTab(path.c_str(), dialogChoice.encoding, true);
}

int CView_File::OpenByMacro(const wchar_t* path, EncodingIndex encoding)
{
    return OpenInNewTab(path, encoding, false);
}

int CView_File::OpenInNewTab(const wchar_t* path, EncodingIndex encoding, bool newWindow)
{
    if (!path || path[0] == L'\0') {
        return 0;
    }
    const std::wstring full = FullFilePath(path);
    if (ActivateIfOpen(full.c_str())) {
        return 0;
    }
    CViewHost* created = CreateTabHost(newWindow);
    if (!created) {
        return 0;
    }
    CEnvSettings& env = Program().EnvironmentSettings();
    env.AddFileHistory(full.c_str());
    CIniEnv ini;
    ini.Write(env);
    // A failed load leaves the new tab empty after its box; the path stays in the history.
    if (CEditView* active = created->ActivePane()) {
        active->GetFile()->LoadFile(full.c_str(), encoding);
    }
    created->UpdateBits(kOpenedLow, UPDG_ALL);
    return 1;
}
