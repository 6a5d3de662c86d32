#include "search/CDataOutline.h"

#include <algorithm>
#include <cwchar>
#include <new>
#include <regex>
#include <string>

#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CGlobal.h"
#include "core/CSystemCalls.h"
#include "core/CommandIds.h"
#include "core/MemoryError.h"
#include "core/RegexSearch.h"
#include "core/UpdateFlags.h"
#include "search/CPanel.h"
#include "search/CSearchHost.h"
#include "search/CSearchWindow.h"
#include "view/CCaret.h"
#include "view/CEditView.h"
#include "view/CView.h"
#include "view/CView_Move.h"

namespace {

constexpr MemoryErrorCode kAddEntryMemoryError = 2801;
constexpr MemoryErrorCode kAnalysisMemoryError = 2802;

constexpr wchar_t kInvalidExpression[] = L"エラー：不正な正規表現文字列です\nコード = %d\n%s";
constexpr wchar_t kMatcherFailed[] = L"エラー：正規表現文字列を取得出来ない箇所がありました\nコード = %d\n%s";
constexpr wchar_t kStopQuestion[] = L"情報：%d万行以上、解析文が見つかっていません\n解析を中止しますか？";

// The two error boxes are formatted in the Japanese code page: the library's description of
// the error is a narrow text.
std::string ShiftJis(const wchar_t* text)
{
    const int size = ::WideCharToMultiByte(932, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0) {
        return {};
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(932, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    bytes.resize(static_cast<size_t>(size - 1));
    return bytes;
}

void ShowRegexError(HWND owner, const wchar_t* caption, const wchar_t* format, const std::regex_error& error)
{
    const char* description = error.what();
    if (!description || description[0] == '\0') {
        description = "Unknown exception";
    }
    CSingleton<CGlobal>::GetInstance().MessageBoxFormatA(owner, MB_OK, ShiftJis(caption).c_str(),
                                                         ShiftJis(format).c_str(), static_cast<int>(error.code()),
                                                         description);
}

}  // namespace

CDataOutline::CDataOutline(CSearchWindow* owner) : editWnd(owner), host(owner ? &owner->SearchHost() : nullptr) {}

CDataOutline::~CDataOutline()
{
    if (hWnd && ::IsWindow(hWnd)) {
        ::DestroyWindow(hWnd);
    }
}

bool CDataOutline::Create()
{
    hInstance = host ? host->ProgramInstance() : nullptr;
    hParent = editWnd ? editWnd->HostWindow() : nullptr;
    if (!::CreateWindowExW(0, L"OUTLINE_VIEW", nullptr, WS_CHILD | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, hParent, nullptr, hInstance, this)) {
        CSystemCalls::Get().MessageBoxW(hParent, L"アウトラインデータを作成出来ませんでした", Caption(), MB_OK);
        return false;
    }
    listBox.hInstance = hInstance;
    listBox.hParent = hWnd;
    listBox.hWnd = ::CreateWindowExW(0, L"ListBox", nullptr,
                                     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0, 0, 10, 10, hWnd,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListBoxId)), hInstance, nullptr);
    if (!listBox.hWnd) {
        CSystemCalls::Get().MessageBoxW(hWnd, L"リストボックスを作成出来ませんでした", L"", MB_OK);
        return false;
    }
    SetControlFont(listBox.hWnd, listBox.font, 13, L"ＭＳ ゴシック");
    return true;
}

const wchar_t* CDataOutline::Caption() const
{
    return host ? host->BoxCaption() : L"";
}

void CDataOutline::Analyse()
{
    if (!editWnd || !editWnd->Document() || !host) {
        return;
    }
    AnalyseDocument(*editWnd->Document(), host->FormatSettings(), editWnd->HostWindow());
}

void CDataOutline::AnalyseDocument(const CEditDoc& document, const CFmtSettings& settings, HWND owner)
{
    SearchRegex expression;
    try {
        expression = BuildSearchRegex(settings.outlinePattern, 1);
    } catch (const std::regex_error& error) {
        ShowRegexError(owner, Caption(), kInvalidExpression, error);
        return;
    }
    entries.clear();
    const int columns = std::max(settings.outlineColumns, 1);
    const size_t entryLimit = static_cast<size_t>(std::max(settings.outlineLines, 1));
    const int64_t questionLine = static_cast<int64_t>(std::max(settings.outlineIgnoredLines, 1)) * 10000;
    const int group = std::max(settings.outlineGroup, 0);
    // A line longer than this could spend the matcher's whole bound on its steps: it is
    // skipped, as in the search.
    const int subjectLimit = RegexSubjectLimit(expression, settings.outlinePattern);
    try {
        int64_t index = 0;
        for (const CDocLine* line = document.lines.head; line && index < document.linesTotal;
             line = line->next, ++index) {
            const wchar_t* text = line->text.c_str();
            const int length = static_cast<int>(wcsnlen(text, line->text.Length()));
            const int subject = std::min(columns, length);
            if (subject > subjectLimit) {
                throw std::regex_error(std::regex_constants::error_stack);
            }
            int position = -1;
            int matched = 0;
            if (SearchRegexGroupInLine(expression, text, subject, group, position, matched)) {
                AddEntry(static_cast<uint32_t>(index), position >= 0 ? text + position : L"",
                         position >= 0 ? static_cast<size_t>(matched) : 0);
            }
            if (entries.size() >= entryLimit) {
                break;
            }
            if (index == questionLine && entries.empty()) {
                const int answer = CSingleton<CGlobal>::GetInstance().MessageBoxFormat(owner, MB_YESNO, Caption(),
                                                                                       kStopQuestion,
                                                                                       settings.outlineIgnoredLines);
                if (answer == IDYES) {
                    break;
                }
            }
        }
    } catch (const std::regex_error& error) {
        ShowRegexError(owner, Caption(), kMatcherFailed, error);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(owner, kAnalysisMemoryError);
    }
}

void CDataOutline::AddEntry(uint32_t line, const wchar_t* text, size_t length)
{
    try {
        OutlineEntry entry;
        entry.line = line;
        entry.text.assign(text, std::min(length, OutlineEntry::kMaxText));
        entries.push_back(std::move(entry));
    } catch (const std::bad_alloc&) {
        FatalMemoryError(editWnd ? editWnd->HostWindow() : nullptr, kAddEntryMemoryError);
    }
}

void CDataOutline::FillListBox()
{
    if (!listBox.hWnd) {
        return;
    }
    ::SendMessageW(listBox.hWnd, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(listBox.hWnd, LB_RESETCONTENT, 0, 0);
    for (const OutlineEntry& entry : entries) {
        ::SendMessageW(listBox.hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.text.c_str()));
    }
    ::SendMessageW(listBox.hWnd, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(listBox.hWnd, nullptr, TRUE);
}

void CDataOutline::MoveTo(HWND parent)
{
    if (!hWnd) {
        return;
    }
    ::ShowWindow(hWnd, SW_HIDE);
    if (::GetParent(hWnd) != parent) {
        ::SetParent(hWnd, parent);
    }
    hParent = parent;
}

void CDataOutline::ChooseEntry(int index)
{
    if (!editWnd || !editWnd->Document() || !editWnd->ActivePane() || index < 0 ||
        static_cast<size_t>(index) >= entries.size()) {
        return;
    }
    CEditView* pane = editWnd->ActivePane();
    CView_Move* move = nullptr;
    try {
        move = pane->GetMove();
    } catch (const wchar_t*) {
        return;
    }
    CView& view = *pane->view;
    if (!view.caret) {
        return;
    }
    CCaret& caret = *view.caret;
    // The entry was found before the latest edits: its line may be gone.
    const int lastLine = std::max(editWnd->Document()->linesTotal - 1, 0);
    const int line = static_cast<int>(
        std::min<uint32_t>(entries[static_cast<size_t>(index)].line, static_cast<uint32_t>(lastLine)));
    caret.columnDeficit = 0;
    caret.pixelDeficit = 0.0f;
    UpdateFlags flags = 0;
    move->SetCaretLine(0, line);
    move->UpdateCaretX();
    move->EnsureCaretVisible(0, &flags);
    const int middle = view.fullRows / 2;
    const int row = caret.row - view.firstRow;
    for (int step = row - middle; step >= 1; --step) {
        move->ScrollRow(kCmdScrollDown);
    }
    for (int step = middle - row; step >= 1; --step) {
        move->ScrollRow(kCmdScrollUp);
    }
    flags |= UPD_REDRAW | UPD_FOCUS | UPD_CARET | UPD_CHECKTOPLINE;
    editWnd->Update(flags);
    storedIndex = index;
    if (editWnd->FrameWindow()) {
        ::SetFocus(editWnd->FrameWindow());
    }
}

void CDataOutline::OnSize(int width, int height)
{
    if (listBox.hWnd) {
        ::MoveWindow(listBox.hWnd, 0, 0, width, height, TRUE);
    }
}

LRESULT CDataOutline::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        if (LOWORD(lParam) != 0 || HIWORD(lParam) != 0) {
            OnSize(LOWORD(lParam), HIWORD(lParam));
        }
        return 0;
    case WM_ERASEBKGND:
        if (!host) {
            return ::DefWindowProcW(window, message, wParam, lParam);
        }
        CPanel::EraseBackground(window, reinterpret_cast<HDC>(wParam), host->FormatSettings());
        return 1;
    case WM_DESTROY:
        // The list box goes with its parent.
        listBox.hWnd = nullptr;
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == kListBoxId && HIWORD(wParam) == LBN_SELCHANGE && listBox.hWnd) {
            ChooseEntry(static_cast<int>(::SendMessageW(listBox.hWnd, LB_GETCURSEL, 0, 0)));
        }
        return 0;
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}
