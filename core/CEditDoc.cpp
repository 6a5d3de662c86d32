#include "core/CEditDoc.h"

#include <shlwapi.h>

#include <algorithm>
#include <cwchar>
#include <new>

#include "core/BasicString.h"
#include "core/CD2DContext.h"
#include "core/CDocHighlightLines.h"
#include "core/CFmtSettings.h"
#include "core/CGlobal.h"
#include "core/CIniExt.h"
#include "core/CIniFmt.h"
#include "core/CLineBuilder.h"
#include "core/CProgressSink.h"
#include "core/CSystemCalls.h"
#include "core/CTextMeasureDWrite.h"
#include "core/FilePath.h"
#include "core/LineLayout.h"
#include "core/MemoryError.h"

namespace {

constexpr MemoryErrorCode kInitMemory = 2511;
constexpr MemoryErrorCode kLineStatesMemory = 2512;
constexpr MemoryErrorCode kHighlightMemory = 2513;
constexpr MemoryErrorCode kReadLineMemory = 2514;

constexpr wchar_t kAppTitle[] = L"タルベルエディタ";

// The extraction reports are low-level: no owner, an empty caption.
void ReportExtraction(const wchar_t* text)
{
    CSystemCalls::Get().MessageBoxW(nullptr, text, L"", MB_OK);
}

// Units of the line's text up to its first NUL.
size_t TextLength(const CDocLine& line)
{
    return std::wcslen(line.text.c_str());
}

// Units of the line's characters without its end of line, up to its first NUL.
size_t VisibleTextLength(const CDocLine& line)
{
    const size_t length = TextLength(line);
    const size_t eol = static_cast<size_t>(std::max<int>(line.eolLength, 0));
    return std::min(length, line.text.Length() >= eol ? line.text.Length() - eol : 0);
}

void AppendUnits(std::wstring& out, const CDocLine& line, size_t from, size_t to)
{
    if (to > from) {
        out.append(line.text.c_str() + from, to - from);
    }
}

// A start column must lie within its line's text.
size_t CheckedStart(const CDocLine& line, int x)
{
    if (x < 0 || static_cast<size_t>(x) > TextLength(line)) {
        ThrowStringOutOfRange(kBadCopyStart);
    }
    return static_cast<size_t>(x);
}

size_t ClippedEnd(const CDocLine& line, int x)
{
    return x < 0 ? 0 : std::min(static_cast<size_t>(x), TextLength(line));
}

const wchar_t* EolEscape(EolKind kind)
{
    switch (kind) {
    case EOL_CRLF:
        return L"\\r\\n";
    case EOL_CR:
        return L"\\r";
    case EOL_LF:
        return L"\\n";
    default:
        return L"\\0";
    }
}

int DecimalDigits(int32_t n)
{
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

}  // namespace

CEditDoc::CEditDoc(const CFmtSettings& settings, CD2DContext* d2d)
    : selection(this), format(settings), layoutRef{this, &format}, settings_(settings), d2d_(d2d)
{
    Init();
}

CEditDoc::~CEditDoc()
{
    Clear();
    undoList.Clear();
    lineStates.clear();
    selection.Reset();
}

void CEditDoc::Init()
{
    try {
        auto* first = new CDocLine(BasicString<wchar_t>());
        first->eolKind = EOL_NONE;
        first->eolLength = 0;
        first->rowCount = 1;
        lines.Append(first);
        auto* sentinel = new CDocLine(BasicString<wchar_t>());
        sentinel->eolKind = EOL_UNSET;
        sentinel->eolLength = 1;
        sentinel->rowCount = 1;
        lines.Append(sentinel);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, kInitMemory);
    }
    rowsTotal = 1;
    linesTotal = 1;
    path.clear();
    title[0] = L'\0';
    encodingIndex = 0;
    codePage = 932;
    bom = 0;
    unreadableBytes = false;
    bytesChangeOnSave = false;
    format.CopyFromGlobal(settings_);
    UpdateLineNumberWidth();
    if (format.useHighlight && LoadHighlight()) {
        highlight->SetOwner(this);
        highlight->Sort();
    }
    CreateTextFormat();
}

void CEditDoc::Clear()
{
    ++textGeneration;
    lines.DeleteAll();
    arenas_.clear();
    editedTexts_ = CArena();
    spareRoom_ = nullptr;
    spareRoomEnd_ = nullptr;
    laidOut_ = false;
    rowsTotal = 0;
    linesTotal = 0;
    path.clear();
    title[0] = L'\0';
    highlight.reset();
    ReleaseTextFormat();
}

wchar_t* CEditDoc::LineTextRoom(size_t length)
{
    const size_t capacity = BasicString<wchar_t>::BorrowedCapacity(length);
    if (static_cast<size_t>(spareRoomEnd_ - spareRoom_) >= capacity) {
        wchar_t* room = spareRoom_;
        spareRoom_ += capacity;
        return room;
    }
    return editedTexts_.Allocate<wchar_t>(capacity);
}

void CEditDoc::GiveBackLineTextRoom(wchar_t* units, size_t capacity)
{
    // The spare room grows by a room that adjoins it; any other room replaces it when larger.
    if (spareRoom_ && units == spareRoomEnd_) {
        spareRoomEnd_ += capacity;
    } else if (spareRoom_ && units + capacity == spareRoom_) {
        spareRoom_ = units;
    } else if (capacity > static_cast<size_t>(spareRoomEnd_ - spareRoom_)) {
        spareRoom_ = units;
        spareRoomEnd_ = units + capacity;
    }
}

void CEditDoc::Reset(const wchar_t* newPath)
{
    selection.Reset();
    undoList.Clear();
    lineStates.clear();
    Clear();
    Init();
    path = newPath ? newPath : L"";
    UpdateTitle();
}

void CEditDoc::SetText(CMyString& text)
{
    if (!text.started) {
        text.gapStart = 0;
        text.readOffset = 0;
        text.started = 1;
        text.readMode = 2;
    }
    const size_t start = std::min(text.readOffset, text.Length());
    // The text ends at its first NUL.
    const size_t count = std::wcslen(text.c_str() + start);
    CLineBuilder::Options options;
    options.takeByteOrderMark = start == 0;
    options.replaceNul = false;
    try {
        CLineBuilder builder(&format, TextMeasure(), options);
        builder.Append(text.c_str() + start, count);
        AdoptLines(builder);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, kReadLineMemory);
    }
    text.readOffset = start + count;
}

void CEditDoc::AdoptLines(CLineBuilder& builder)
{
    builder.Finish();
    const bool laidOut = builder.LaidOut();
    const CLayoutKey key = builder.LayoutKey();
    const int32_t lineCount = builder.LineCount();
    const int32_t rowCount = builder.RowCount();
    const bool byteOrderMark = builder.ByteOrderMark();
    CDocLine* first = nullptr;
    CDocLine* last = nullptr;
    CArena arena;
    arenas_.reserve(arenas_.size() + 1);
    builder.Release(first, last, arena);
    arenas_.push_back(std::move(arena));

    // The lines before the sentinel (the first, empty line) give way to the new ones.
    CDocLine* const sentinel = lines.tail;
    for (CDocLine* line = lines.head; line && line != sentinel;) {
        CDocLine* next = line->next;
        delete line;
        line = next;
    }
    first->prev = nullptr;
    lines.head = first;
    last->next = sentinel;
    sentinel->prev = last;
    linesTotal = lineCount;
    rowsTotal = rowCount;
    bom = byteOrderMark ? 1 : 0;
    laidOut_ = laidOut;
    laidOutKey_ = key;
    ++textGeneration;
}

CDocFormat CEditDoc::FormatForPath(const std::wstring& newPath, int extensionApply) const
{
    CDocFormat prepared = format;
    prepared.CopyFromGlobal(settings_);
    CIniExt extensions;
    ReadExtensionFormat(newPath, extensionApply, extensions, prepared);
    return prepared;
}

int CEditDoc::ReadLine(CMyString& text, CDocLine* current, bool& endReached)
{
    wchar_t* const units = text.Data();
    const size_t start = std::min(text.readOffset, text.Length());
    size_t end = start;
    while (units[end] != L'\r' && units[end] != L'\n' && units[end] != L'\0') {
        ++end;
    }

    EolKind kind = EOL_NONE;
    int eolLength = 0;
    if (units[end] == L'\r' && units[end + 1] == L'\n') {
        kind = EOL_CRLF;
        eolLength = 2;
    } else if (units[end] == L'\r') {
        kind = EOL_CR;
        eolLength = 1;
    } else if (units[end] == L'\n') {
        kind = EOL_LF;
        eolLength = 1;
    } else if (endReached) {
        endReached = false;
        return 0;
    }
    endReached = kind == EOL_NONE;

    CDocLine* line = nullptr;
    try {
        line = new CDocLine(BasicString<wchar_t>(units + start, units + end + eolLength));
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, kReadLineMemory);
    }
    line->eolKind = kind;
    line->eolLength = eolLength;
    line->rowCount = 1;
    units[end] = L'\0';

    lines.InsertAfter(current, line);
    rowsTotal += 1;
    linesTotal += 1;
    text.readOffset = end + static_cast<size_t>(eolLength);
    return 1;
}

CLayoutKey CEditDoc::CurrentLayoutKey()
{
    return CLayoutKey::Of(format, TextMeasure() != nullptr);
}

bool CEditDoc::LayoutIsCurrent()
{
    return laidOut_ && laidOutKey_ == CurrentLayoutKey();
}

bool CEditDoc::LayoutAll(CProgressSink* progress)
{
    const CLayoutKey key = CurrentLayoutKey();
    if (laidOut_ && laidOutKey_ == key) {
        return false;
    }
    CTextMeasure* measure = TextMeasure();
    // Progress is offered every few thousand lines: often enough for a clock read a few
    // times a second, rarely enough to cost nothing.
    constexpr int32_t kReportEvery = 4096;
    int32_t rows = 0;
    int32_t done = 0;
    for (CDocLine* line = lines.head; line && line != lines.tail; line = line->next) {
        LayoutLineFirst(format, line, measure);
        rows += line->rowCount;
        if (progress && ++done % kReportEvery == 0) {
            progress->Progress(static_cast<uint64_t>(done), static_cast<uint64_t>(std::max(linesTotal, 1)));
        }
    }
    rowsTotal = rows;
    laidOut_ = true;
    laidOutKey_ = key;
    return true;
}

CTextMeasure* CEditDoc::TextMeasure()
{
    if (format.renderer != 0 || !textFormat_ || !d2d_ || !d2d_->writeFactory) {
        return nullptr;
    }
    if (!measure_) {
        measure_ = std::make_unique<CTextMeasureDWrite>(*d2d_, textFormat_.get());
    }
    return measure_.get();
}

void CEditDoc::LayoutLine(CDocLine* line)
{
    const int32_t wrap = format.wrapColumns;
    if (CTextMeasure* measure = TextMeasure()) {
        if (format.kinsoku) {
            LayoutLineDWriteKinsoku(layoutRef, line, wrap, *measure);
        } else {
            LayoutLineDWrite(layoutRef, line, wrap, *measure);
        }
    } else if (format.kinsoku) {
        LayoutLineGdiKinsoku(layoutRef, line, wrap);
    } else {
        LayoutLineGdi(layoutRef, line, wrap);
    }
}

void CEditDoc::MeasureRows(CDocLine* line)
{
    if (line->rows.size() == 2 && line->rows[1].width == CDocLine::kUnmeasuredWidth) {
        LayoutLine(line);
    }
}

float CEditDoc::RowWidth(CDocLine* line, int r)
{
    MeasureRows(line);
    return line->GetRowWidth(r);
}

int CEditDoc::RowColumns(CDocLine* line, int r)
{
    MeasureRows(line);
    return line->GetRowColumns(r);
}

void CEditDoc::ApplyExtensionFormat(int extensionApply)
{
    CIniExt extensions;
    ApplyExtensionFormat(extensionApply, extensions);
}

void CEditDoc::ApplyExtensionFormat(int extensionApply, CIniExt& extensions)
{
    if (!ReadExtensionFormat(path, extensionApply, extensions, format)) {
        return;
    }
    highlight.reset();
    if (format.useHighlight && LoadHighlight()) {
        highlight->SetOwner(this);
        highlight->Sort();
    }
}

bool CEditDoc::ReadExtensionFormat(const std::wstring& forPath, int extensionApply, CIniExt& extensions,
                                   CDocFormat& out) const
{
    if (!extensionApply || forPath.empty()) {
        return false;
    }
    const std::wstring name = FileNameOf(forPath);
    const size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos || dot + 1 == name.size()) {
        return false;
    }
    const BasicString<wchar_t> formatFile = extensions.GetFormatPath(name.c_str() + dot + 1);
    if (formatFile.IsEmpty()) {
        return false;
    }
    wchar_t fullPath[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetFullPath(fullPath, formatFile.c_str());
    CIniFmt reader;
    reader.SetPath(fullPath);
    reader.ReadExt(out, settings_.lineNumberMode);
    return true;
}

int CEditDoc::LoadHighlight()
{
    wchar_t fullPath[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetFullPath(fullPath, format.highlightPath);
    if (!::PathFileExistsW(fullPath)) {
        return 0;
    }
    try {
        auto loaded = std::make_unique<CHighlight>();
        const bool told = unreadHighlight_ == fullPath;
        if (loaded->Load(fullPath, !told)) {
            unreadHighlight_.clear();
        } else {
            unreadHighlight_ = fullPath;
        }
        highlight = std::move(loaded);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, kHighlightMemory);
    }
    return 1;
}

void CEditDoc::InitLineStates()
{
    try {
        lineStates.assign(static_cast<size_t>(std::max(linesTotal, 0)), CLineState{});
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, kLineStatesMemory);
    }
    if (highlight && format.useHighlight) {
        CDocHighlightLines scanned(*this);
        highlight->RescanAll(scanned);
    }
}

void CEditDoc::CreateTextFormat()
{
    if (format.renderer != 0) {
        return;
    }
    ReleaseTextFormat();
    // A LOGFONT weight of 0 means the default weight, which DirectWrite does not accept.
    const LONG weight = format.logFont.lfWeight > 0 ? std::min<LONG>(format.logFont.lfWeight, 999) : FW_NORMAL;
    ComPtr<IDWriteTextFormat> made;
    const bool created = d2d_ &&
                         d2d_->CreateTextFormat(format.logFont.lfFaceName, static_cast<DWRITE_FONT_WEIGHT>(weight),
                                                format.logFont.lfItalic, static_cast<float>(format.logFont.lfHeight),
                                                format.lineSpacing, made) &&
                         SUCCEEDED(made->SetIncrementalTabStop(static_cast<float>(format.tabWidth) * format.charWidth));
    if (!created) {
        CSystemCalls::Get().MessageBoxW(nullptr, L"テキストフォーマットの作成に失敗しました", kAppTitle, MB_OK);
        return;
    }
    textFormat_ = std::move(made);
    d2d_->SetTextFormat(textFormat_.get());
}

void CEditDoc::ReleaseTextFormat()
{
    measure_.reset();
    if (d2d_) {
        d2d_->ForgetTextFormat(textFormat_.get());
    }
    textFormat_.reset();
}

void CEditDoc::UpdateLineNumberWidth()
{
    int digits = 0;
    if (format.lineNumberMode == 1 || format.lineNumberMode == 2) {
        digits = std::max(4, DecimalDigits(format.lineNumberMode == 1 ? linesTotal : rowsTotal));
    }
    const int least = settings_.lineNumberMode == 0 ? 0 : 4;
    digits = std::clamp(digits, least, 10);
    format.lineNumberDigits = digits;
    format.lineNumbersShown = digits > 0 ? 1 : 0;
}

void CEditDoc::UpdateTitle()
{
    const std::wstring name = FileNameOf(path);
    const size_t count = name.size() < MAX_PATH - 1 ? name.size() : MAX_PATH - 1;
    name.copy(title, count);
    title[count] = L'\0';
}

const CDocLine* CEditDoc::LineAt(int y) const
{
    if (y < 0) {
        return nullptr;
    }
    const CDocLine* line = lines.head;
    for (int i = 0; line && line != lines.tail && i < y; ++i) {
        line = line->next;
    }
    return line && line != lines.tail ? line : nullptr;
}

void CEditDoc::TextToCodeAll(std::wstring& out) const
{
    out.clear();
    const CDocLine* line = lines.head;
    for (int32_t i = 0; i < linesTotal; ++i, line = line->next) {
        if (!line || line == lines.tail) {
            ReportExtraction(L"エラー：TextToCodeAll() で終了位置が不正です");
            out.clear();
            return;
        }
        AppendUnits(out, *line, 0, TextLength(*line));
    }
}

void CEditDoc::TextToCode(std::wstring& out, int x1, int y1, int x2, int y2) const
{
    out.clear();
    const CDocLine* line = LineAt(y1);
    if (!line) {
        ReportExtraction(L"エラー：TextToCode() で開始位置が不正です");
        return;
    }
    size_t from = CheckedStart(*line, x1);
    for (int y = y1; y < y2; ++y) {
        AppendUnits(out, *line, from, TextLength(*line));
        from = 0;
        line = line->next;
        if (!line || line == lines.tail) {
            ReportExtraction(L"エラー：TextToCode() で終了位置が不正です");
            out.clear();
            return;
        }
    }
    AppendUnits(out, *line, from, ClippedEnd(*line, x2));
}

void CEditDoc::TextToCodeEx(std::wstring& out, int lastColumn, int lastLine, const wchar_t* eolText) const
{
    out.clear();
    const bool convert = eolText && eolText[0] != L'\0';
    const CDocLine* line = lines.head;
    for (int y = 0;; ++y, line = line->next) {
        if (!line || line == lines.tail) {
            ReportExtraction(L"エラー：TextToCodeEx() で終了位置が不正です");
            out.clear();
            return;
        }
        if (y >= lastLine) {
            AppendUnits(out, *line, 0, ClippedEnd(*line, lastColumn));
            return;
        }
        if (convert) {
            AppendUnits(out, *line, 0, VisibleTextLength(*line));
            out.append(eolText);
        } else {
            AppendUnits(out, *line, 0, TextLength(*line));
        }
    }
}

void CEditDoc::TextToString(std::wstring& out, int x1, int y1, int x2, int y2) const
{
    out.clear();
    const CDocLine* line = LineAt(y1);
    if (!line) {
        ReportExtraction(L"エラー：TextToString() で開始位置が不正です");
        return;
    }
    size_t from = CheckedStart(*line, x1);
    for (int y = y1; y < y2; ++y) {
        AppendUnits(out, *line, from, VisibleTextLength(*line));
        out.append(EolEscape(line->eolKind));
        from = 0;
        line = line->next;
        if (!line || line == lines.tail) {
            ReportExtraction(L"エラー：TextToString() で終了位置が不正です");
            out.clear();
            return;
        }
    }
    AppendUnits(out, *line, from, ClippedEnd(*line, x2));
}
