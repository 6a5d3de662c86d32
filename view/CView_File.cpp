#include "view/CView_File.h"

#include <climits>
#include <new>

#include "core/CEditDoc.h"
#include "core/CMyString.h"
#include "core/CRawFile.h"
#include "core/CSystemCalls.h"
#include "core/MemoryError.h"
#include "core/UpdateFlags.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "view/CCaret.h"
#include "view/CEditView.h"
#include "view/CView.h"

namespace {

constexpr MemoryErrorCode kSaveMemoryError = 3231;
constexpr MemoryErrorCode kWriteMemoryError = 3232;
const wchar_t kUntitledName[] = L"新規ファイル";

EncodingIndex ClampEncoding(EncodingIndex encoding)
{
    return encoding < 0 ? 0 : (encoding >= kEncodingCount ? kEncodingCount - 1 : encoding);
}

bool IsUnicodeCodePage(uint32_t codePage)
{
    return codePage == 1200 || codePage == 1201 || codePage == 65000 || codePage == 65001;
}

// The full form of a path, so that one file is found open whatever way it was named.
std::wstring FullPath(const wchar_t* path)
{
    wchar_t full[MAX_PATH] = {};
    const DWORD length = ::GetFullPathNameW(path, MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? std::wstring(full) : std::wstring(path);
}

}  // namespace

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
    if (pane) {
        hInstance = pane->hInstance;
        hParent = pane->hParent;
    }
}

CView_File::~CView_File() = default;

CEditWnd* CView_File::EditWnd() const
{
    return pane ? pane->owner : nullptr;
}

CEditDoc* CView_File::Document() const
{
    CEditWnd* editWnd = EditWnd();
    return editWnd ? editWnd->doc : nullptr;
}

HWND CView_File::PaneWindow() const
{
    return pane ? pane->hWnd : nullptr;
}

// ---------------------------------------------------------------------------------------
// Opening

void CView_File::ResetPanes()
{
    CEditWnd* editWnd = EditWnd();
    CEditDoc* doc = Document();
    if (!editWnd || !doc) {
        return;
    }
    editWnd->currentLine = doc->lines.head;
    // Every pane of the tab showed lines that the new text replaced.
    for (CEditView* each : editWnd->panes) {
        if (!each || !each->view) {
            continue;
        }
        CView& view = *each->view;
        view.firstLine = doc->lines.head;
        view.firstRowInLine = 0;
        view.scrollColumn = 0;
        view.firstRow = 0;
        view.firstLineNumber = 0;
        if (CCaret* caret = view.caret) {
            caret->index = 0;
            caret->rowInLine = 0;
            caret->rowOffset = 0;
            caret->line = 0;
            caret->column = 0;
            caret->row = 0;
            caret->screenColumn = 0;
            caret->screenRow = 0;
            caret->columnDeficit = 0;
            caret->x = 0.0f;
            caret->screenX = 0.0f;
            caret->pixelDeficit = 0.0f;
        }
    }
}

int CView_File::ActivateIfOpen(const wchar_t* path)
{
    CApp& app = GetApp();
    int frameIndex = -1;
    int tab = -1;
    if (!app.FindDocument(path, &frameIndex, &tab)) {
        return 0;
    }
    CFrameWnd* frame = app.frames[static_cast<size_t>(frameIndex)];
    if (frame->TabMode()) {
        frame->tabStrip.SetCurSelNotify(tab);
    } else {
        ::SetForegroundWindow(frame->hWnd);
    }
    if (CEditWnd* first = frame->EditWnd(0)) {
        first->UpdateBits(UPD_ALLCAPTIONS, 0);
    }
    CSystemCalls::Get().MessageBoxW(frame->hWnd, L"警告：指定されたファイルは現在開かれています", app.title, MB_OK);
    return 1;
}

int CView_File::DecodeFile(CMyString& text, const std::string& bytes, EncodingIndex encoding, bool& nulReplaced)
{
    CEditDoc* doc = Document();
    EncodingIndex row = encoding;
    uint32_t codePage = 0;
    if (encoding == -1) {
        codePage = DetectCodePage(bytes.data(), static_cast<int64_t>(bytes.size()));
        row = FindEncodingIndex(codePage) < 0 ? 0 : FindEncodingIndex(codePage);
    } else {
        row = ClampEncoding(encoding);
        codePage = CodePageOf(encoding);
    }
    // A failed conversion has shown why; the document keeps the encoding it had.
    std::wstring decoded;
    if (!ConvertToUnicode(codePage, bytes.data(), bytes.size(), decoded)) {
        return 0;
    }
    nulReplaced = false;
    for (wchar_t& unit : decoded) {
        if (unit == L'\0') {
            unit = L' ';
            nulReplaced = true;
        }
    }
    text.Append(decoded.c_str());
    if (doc) {
        doc->encodingIndex = row;
        doc->codePage = codePage;
    }
    return 1;
}

int CView_File::ReadAndShow(const wchar_t* path, EncodingIndex encoding, HWND errorOwner)
{
    CApp& app = GetApp();
    CEditDoc* doc = Document();
    std::string bytes;
    try {
        CRawFile file;
        file.ReadAll(path, bytes);
    } catch (const std::wstring& message) {
        app.MessageBoxF(errorOwner, MB_OK, app.title, L"エラー：%ls", message.c_str());
        return 0;
    }
    // Decoded before the document is touched: a failed decode leaves the old text shown,
    // never an empty document that looks loaded.
    const int32_t oldEncoding = doc->encodingIndex;
    const uint32_t oldCodePage = doc->codePage;
    CMyString text;
    bool nulReplaced = false;
    if (!DecodeFile(text, bytes, encoding, nulReplaced)) {
        app.MessageBoxF(errorOwner, MB_OK, app.title, L"エラー：%ls", L"読み込みに失敗しました");
        return 0;
    }
    const int32_t newEncoding = doc->encodingIndex;
    const uint32_t newCodePage = doc->codePage;
    doc->encodingIndex = oldEncoding;
    doc->codePage = oldCodePage;

    const std::wstring ownPath = path;
    doc->Reset(ownPath.c_str());
    doc->encodingIndex = newEncoding;
    doc->codePage = newCodePage;
    doc->SetText(text);
    ResetPanes();
    doc->ApplyExtensionFormat(app.extensionApply);
    doc->CreateTextFormat();
    doc->InitLineStates();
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
    const std::wstring full = FullPath(path);
    if (ActivateIfOpen(full.c_str())) {
        return 0;
    }
    return ReadAndShow(full.c_str(), encoding, PaneWindow());
}

int CView_File::Reload(EncodingIndex encoding)
{
    CEditDoc* doc = Document();
    if (!doc || doc->path[0] == L'\0') {
        return 0;
    }
    const std::wstring path = doc->path;
    return ReadAndShow(path.c_str(), encoding, PaneWindow());
}

// ---------------------------------------------------------------------------------------
// The save question

int CView_File::QuerySave()
{
    CApp& app = GetApp();
    CEditDoc* doc = Document();
    if (!doc || !doc->undoList.IsModified()) {
        return 0;
    }
    const bool untitled = doc->path[0] == L'\0';
    const std::wstring name = untitled ? kUntitledName : doc->path;
    if (app.readOnlyMode) {
        const int answer =
            app.MessageBoxF(PaneWindow(), MB_YESNO, app.title,
                            L"確認：%lsは更新されていますが\n書き換え禁止のため保存しません\nよろしいですか？",
                            name.c_str());
        return answer == IDYES ? 0 : -1;
    }
    const int answer = app.MessageBoxF(PaneWindow(), MB_YESNOCANCEL, app.title,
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
    CApp& app = GetApp();
    const int answer = app.MessageBoxF(
        PaneWindow(), MB_YESNO, app.title, L"%ls",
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
    if (!doc || doc->path[0] == L'\0') {
        return 0;
    }
    std::wstring text;
    try {
        doc->TextToCodeAll(text);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(PaneWindow(), kSaveMemoryError);
    }
    if (!CheckEncodable(text, doc->encodingIndex)) {
        return 0;
    }
    const std::wstring path = doc->path;
    return EncodeAndWrite(path.c_str(), std::move(text), doc->encodingIndex, doc->bom);
}

int CView_File::WriteFile(const wchar_t* path, EncodingIndex encoding, int bom, int newline)
{
    CApp& app = GetApp();
    CEditDoc* doc = Document();
    if (newline < kKeepEachLine || newline > kCr) {
        CSystemCalls::Get().MessageBoxW(PaneWindow(), L"エラー：改行コードの指定が不正です", app.title, MB_OK);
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
    if (!CheckEncodable(text, encoding)) {
        return 0;
    }
    const EncodingIndex row = ClampEncoding(encoding);
    const int newBom = EncodingTakesBom(row) && row != 6 ? (bom ? 1 : 0) : doc->bom;
    const std::wstring target = FullPath(path);
    // The document takes the new path, encoding and mark only once the bytes are written.
    if (!EncodeAndWrite(target.c_str(), std::move(text), row, newBom)) {
        return 0;
    }
    doc->encodingIndex = row;
    doc->codePage = CodePageOf(row);
    doc->bom = newBom;
    wcsncpy_s(doc->path, target.c_str(), _TRUNCATE);
    doc->UpdateTitle();
    return 1;
}

int CView_File::OnSaveAs()
{
    CApp& app = GetApp();
    CEditWnd* editWnd = EditWnd();
    wchar_t fileName[MAX_PATH] = {};
    wchar_t fileTitle[MAX_PATH] = {};
    OPENFILENAMEW block = {};
    block.lStructSize = sizeof(block);
    block.hwndOwner = editWnd ? editWnd->hWnd : nullptr;
    block.hInstance = app.hInstance;
    block.lpstrFilter = app.env.GetFileFilter();
    block.lpstrFile = fileName;
    block.nMaxFile = MAX_PATH;
    block.lpstrFileTitle = fileTitle;
    block.nMaxFileTitle = MAX_PATH;
    block.lpstrTitle = L"名前を付けて保存";
    block.lpstrDefExt = L"txt";
    block.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_EXPLORER;
    app.EnableAllFrames(FALSE);
    const BOOL chosen = CSystemCalls::Get().GetSaveFileNameW(&block);
    app.EnableAllFrames(TRUE);
    if (!chosen || fileName[0] == L'\0') {
        CSystemCalls::Get().MessageBoxW(block.hwndOwner, L"保存しませんでした", L"情報", MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    // The dialog starts with Shift_JIS, the line ends kept and no byte-order mark.
    return WriteFile(fileName, 0, 0, kKeep);
}
