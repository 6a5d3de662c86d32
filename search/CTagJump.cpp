#include "search/CTagJump.h"

#include <windows.h>
#include <shlwapi.h>

#include <cwchar>
#include <cwctype>
#include <optional>

#include "core/CEditDoc.h"
#include "core/CEnvSettings.h"
#include "core/CIniEnv.h"
#include "core/CSelection.h"
#include "core/FilePath.h"
#include "core/UpdateFlags.h"
#include "search/CDlgTagJump.h"
#include "search/CSearchFrame.h"
#include "search/CSearchHost.h"
#include "search/CSearchWindow.h"
#include "search/FolderWalk.h"
#include "view/CEditView.h"
#include "view/CView_File.h"
#include "view/CView_Move.h"
#include "win/CModalHost.h"

namespace {

// Lines 1 to 10 of a grep report are its header and the empty line after it.
constexpr int kReportHeaderLines = 10;
constexpr const wchar_t* kFolderLabel = L"　検索フォルダ：";
constexpr size_t kFolderLabelLength = 8;
constexpr const wchar_t* kPathEnds = L":*?\"<>|\r\n\t";
constexpr uint32_t kShownFlags = UPD_REDRAW | UPD_FOCUS | UPD_CARET | UPD_LAYOUT | UPD_IME_END | UPD_ALLCAPTIONS |
                                 UPD_REFORMAT;

void TrimTrailingSpace(std::wstring& text)
{
    while (!text.empty() && std::iswspace(text.back())) {
        text.pop_back();
    }
}

void ToBackslashes(std::wstring& text)
{
    for (wchar_t& unit : text) {
        if (unit == L'/') {
            unit = L'\\';
        }
    }
}

// The path of a hit line as the report wrote it: the text before the first character that
// ends a path, with no leading character skipped, so that names beginning with "_", ".",
// "(" or "#" are found too.
std::wstring PathAsWritten(const std::wstring& lineText)
{
    std::wstring path = lineText.substr(0, lineText.find_first_of(kPathEnds));
    TrimTrailingSpace(path);
    return path;
}

int TabIndexOf(const CSearchFrame& frame, const CSearchWindow* window)
{
    for (int tab = 0; tab < frame.TabCount(); ++tab) {
        if (frame.SearchTab(tab) == window) {
            return tab;
        }
    }
    return -1;
}

// Closes a tab made for a file that could not be loaded and shows the source tab again.
void DiscardTab(CSearchWindow* created, CSearchWindow* source)
{
    CSearchFrame* frame = created->SearchFrame();
    const int tab = frame ? TabIndexOf(*frame, created) : -1;
    if (tab < 0) {
        return;
    }
    if (frame->ActiveTabIndex() != tab) {
        frame->SelectTab(tab);
    }
    frame->CloseActiveTab();
    CSearchFrame* sourceFrame = source ? source->SearchFrame() : nullptr;
    if (sourceFrame) {
        const int sourceTab = TabIndexOf(*sourceFrame, source);
        if (sourceTab < 0) {
            return;
        }
        if (sourceFrame->TabMode()) {
            sourceFrame->SelectTab(sourceTab);
        } else {
            ::SetForegroundWindow(sourceFrame->SearchFrameWindow());
        }
    }
}

UpdateFlags DropSelection(CSelection& selection)
{
    uint32_t low = 0;
    if (selection.selecting != 0) {
        const CTextPos none = CTextPos::Unset();
        selection.first = selection.second = selection.start = selection.end = none;
        selection.selecting = 0;
        low = UPD_REDRAW;
        if (selection.boxMode != 0) {
            selection.boxMode = 0;
            low = UPD_REDRAW | UPD_FOCUS | UPD_SELECTION;
        }
    }
    for (uint32_t* mouse : {&selection.marginSelection, &selection.dragSelection}) {
        if (*mouse != 0) {
            *mouse = 0;
            low |= UPD_FOCUS;
        }
    }
    return MakeUpdateFlags(low, 0);
}

}  // namespace

CTagJump::CTagJump(CSearchWindow* window) : editWnd(window) {}

CTagJump::~CTagJump() = default;

bool CTagJump::PathExists(const std::wstring& candidate) const
{
    return !candidate.empty() && ::PathFileExistsW(candidate.c_str()) != FALSE;
}

std::wstring CTagJump::LineText(int line) const
{
    if (!editWnd || !editWnd->Document() || line < 0) {
        return std::wstring();
    }
    const CEditDoc& doc = *editWnd->Document();
    const CDocLine* current = doc.lines.head;
    for (int i = 0; i < line && current && current != doc.lines.tail; ++i) {
        current = current->next;
    }
    if (!current || current == doc.lines.tail) {
        return std::wstring();
    }
    return std::wstring(current->text.c_str(), current->text.Length());
}

int CTagJump::LineNumberOf(const std::wstring& lineText)
{
    const size_t open = lineText.find(L'<');
    if (open == std::wstring::npos) {
        return 1;
    }
    const size_t close = lineText.find(L'>', open);
    if (close == std::wstring::npos) {
        return 1;
    }
    return _wtoi(lineText.substr(open + 1, close - open - 1).c_str());
}

int CTagJump::ExtractPath(const std::wstring& lineText, std::wstring& extracted)
{
    extracted.clear();
    size_t at = 0;
    while (at < lineText.size() && (std::iswpunct(lineText[at]) || std::iswspace(lineText[at]))) {
        ++at;
    }
    if (at >= lineText.size()) {
        return 0;
    }
    // A drive prefix may be written with a slash too ("C:/src/a.txt"): the absolute form turns
    // the slashes into backslashes, and the colon would otherwise end the path at the drive.
    std::wstring drive;
    if (std::iswalpha(lineText[at]) && at + 2 < lineText.size() && lineText[at + 1] == L':' &&
        (lineText[at + 2] == L'\\' || lineText[at + 2] == L'/')) {
        drive = lineText.substr(at, 3);
        at += 3;
    }
    const size_t end = lineText.find_first_of(kPathEnds, at);
    extracted = drive + lineText.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at);
    TrimTrailingSpace(extracted);
    return extracted.empty() ? 0 : 1;
}

int CTagJump::ParseGrepResult(int caretLine, std::wstring& built, int& number)
{
    if (!editWnd || !editWnd->Document() || editWnd->Document()->linesTotal <= kReportHeaderLines ||
        caretLine < kReportHeaderLines) {
        return 0;
    }
    // The folder line ends at its first line break of any kind: a report saved and read
    // again may end its lines with LF or CR alone.
    std::wstring folder;
    const std::wstring folderLine = LineText(1);
    if (folderLine.compare(0, kFolderLabelLength, kFolderLabel) == 0) {
        folder = folderLine.substr(kFolderLabelLength);
        folder = folder.substr(0, folder.find_first_of(L"\r\n"));
    }
    const std::wstring base = FolderWithSeparator(folder);
    const std::wstring lineText = LineText(caretLine);
    number = LineNumberOf(lineText);
    const std::wstring asWritten = PathAsWritten(lineText);
    if (!asWritten.empty() && PathExists(base + asWritten)) {
        built = base + asWritten;
        return 1;
    }
    std::wstring extracted;
    ExtractPath(lineText, extracted);
    built = base + extracted;
    return extracted.empty() ? 0 : PathExists(built) ? 1 : 0;
}

int CTagJump::ParseAbsolutePath(int caretLine, std::wstring& built, int& number)
{
    const std::wstring lineText = LineText(caretLine);
    number = LineNumberOf(lineText);
    if (!ExtractPath(lineText, built)) {
        return 0;
    }
    ToBackslashes(built);
    if (built.size() >= 3 && (built[1] != L':' || built[2] != L'\\')) {
        return 0;
    }
    return PathExists(built) ? 1 : 0;
}

int CTagJump::ParseCurrentFolder(int caretLine, std::wstring& built, int& number)
{
    const std::wstring lineText = LineText(caretLine);
    number = LineNumberOf(lineText);
    std::wstring extracted;
    if (!ExtractPath(lineText, extracted)) {
        return 0;
    }
    ToBackslashes(extracted);
    wchar_t current[MAX_PATH] = {};
    const DWORD length = ::GetCurrentDirectoryW(MAX_PATH, current);
    built = FolderWithSeparator(length > 0 && length < MAX_PATH ? current : L"") + extracted;
    return PathExists(built) ? 1 : 0;
}

int CTagJump::Parse(int caretLine)
{
    CDlgTagJump dialog;
    std::wstring* const candidates[] = {&dialog.grepResultPath, &dialog.absolutePath, &dialog.currentFolderPath};
    int (CTagJump::*const forms[])(int, std::wstring&, int&) = {&CTagJump::ParseGrepResult,
                                                                &CTagJump::ParseAbsolutePath,
                                                                &CTagJump::ParseCurrentFolder};
    for (size_t i = 0; i < 3; ++i) {
        path.clear();
        lineNumber = 0;
        if ((this->*forms[i])(caretLine, path, lineNumber) != 0) {
            return 1;
        }
        *candidates[i] = path;
    }
    const HWND owner = editWnd ? editWnd->HostWindow() : nullptr;
    std::optional<CModalHost::WindowsDisabled> disabled;
    if (editWnd) {
        disabled.emplace(editWnd->SearchHost().ModalHost());
    }
    dialog.Run(reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(owner, GWLP_HINSTANCE)), owner);
    return 0;
}

int CTagJump::Open()
{
    if (!editWnd || !editWnd->ActivePane()) {
        return 0;
    }
    CSearchHost& host = editWnd->SearchHost();
    const std::wstring target = FullFilePath(path);
    CSearchWindow* shown = host.ShowOpenDocument(target.c_str());
    if (!shown) {
        shown = editWnd->NewReportTab();
        if (!shown || !shown->ActivePane()) {
            return 0;
        }
        // A folder or a file that cannot be read leaves nothing behind: the reader has said
        // why, and an empty tab named after nothing would only mislead.
        if (shown->ActivePane()->GetFile()->LoadFile(target.c_str(), -1) == 0) {
            DiscardTab(shown, editWnd);
            return 0;
        }
    }
    editWnd = shown;
    if (shown->SearchFrame()) {
        shown->SearchFrame()->TabChanged();
    }
    host.EnvironmentSettings().AddFileHistory(target.c_str());
    CIniEnv().Write(host.EnvironmentSettings());

    UpdateFlags flags = DropSelection(shown->Document()->selection);
    // The web renderer has no moving part: the caret is then left where it is.
    if (CView_Move* move = shown->ActivePane()->move) {
        move->GoToLine(1, lineNumber);
    }
    flags |= MakeUpdateFlags(kShownFlags, 0);
    shown->Update(flags);
    return 1;
}
