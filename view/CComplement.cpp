#include "view/CComplement.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <new>

#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CSystemCalls.h"
#include "core/CommandIds.h"
#include "core/MemoryError.h"
#include "view/CCaret.h"
#include "view/CEditView.h"
#include "view/CMacroRecorder.h"
#include "view/CView.h"
#include "view/CViewProgram.h"
#include "view/CWordList.h"
#include "view/PaneMetrics.h"
#include "win/CSelectGuard.h"

namespace {

constexpr int kNormalBack = 24;
constexpr int kSelectedBack = 25;
constexpr int kNormalText = 26;
constexpr int kSelectedText = 27;
constexpr int kAnyHigherKind = 8;
constexpr int kIconWidth = 16;

constexpr int kDefaultFilterMemory = 4111;
constexpr int kResetFilterMemory = 4112;
constexpr int kAddFilterMemory = 4113;

bool IsAsciiWordChar(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_';
}

const wchar_t* IconName(int32_t kind)
{
    static const wchar_t* const kNames[] = {L"IDB_COMP_FUNC", L"IDB_COMP_KEY",   L"IDB_COMP_PARAM", L"IDB_COMP_WAPI",
                                            L"IDB_COMP_DX",   L"IDB_COMP_MACRO", L"IDB_COMP_AUTO"};
    return kind >= 1 && kind <= 7 ? kNames[kind - 1] : L"IDB_COMP_OTHER";
}

const CDocLine* CaretLine(const CEditView& pane)
{
    return pane.view && pane.view->currentLine ? *pane.view->currentLine : nullptr;
}

int32_t CaretIndex(const CEditView& pane)
{
    const CDocLine* line = CaretLine(pane);
    if (!line || !pane.view->caret) {
        return 0;
    }
    // A caret beyond the line end counts from the line's last character.
    return std::min<int32_t>(std::max<int32_t>(pane.view->caret->index, 0), line->VisibleLength());
}

const COLORREF* Colors(CViewProgram& program)
{
    return program.FormatSettings().colors;
}

}  // namespace

CComplement::~CComplement()
{
    if (hWnd && ::IsWindow(hWnd)) {
        ::DestroyWindow(hWnd);
    }
}

LRESULT CComplement::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        background = ::CreateSolidBrush(Colors(*program)[kNormalBack]);
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_SIZE:
        if (lParam != 0 && listBox.hWnd) {
            ::MoveWindow(listBox.hWnd, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        }
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == kListId && HIWORD(wParam) == LBN_DBLCLK) {
            // The frame accepts the choice through its router, as a Tab would.
            ::SendMessageW(hParent, WM_CHAR, L'\t', 0);
        }
        return 0;
    case WM_CTLCOLORLISTBOX:
        return reinterpret_cast<HWND>(lParam) == listBox.hWnd ? reinterpret_cast<LRESULT>(background) : 0;
    case WM_DRAWITEM:
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return 0;
    default:
        return CWnd::WndProc(window, message, wParam, lParam);
    }
}

void CComplement::OnDestroy()
{
    if (listBox.hWnd) {
        ::DestroyWindow(listBox.hWnd);
        listBox.hWnd = nullptr;
    }
    filters.clear();
    filters.shrink_to_fit();
    if (background) {
        ::DeleteObject(background);
        background = nullptr;
    }
    active = 0;
}

int CComplement::CreateListBox()
{
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                             LBS_NOINTEGRALHEIGHT;
    RECT client = {};
    ::GetClientRect(hWnd, &client);
    listBox.hInstance = hInstance;
    listBox.hParent = hWnd;
    listBox.hWnd = ::CreateWindowExW(0, L"LISTBOX", nullptr, kStyle, 0, 0, client.right, client.bottom, hWnd,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), hInstance, nullptr);
    if (!listBox.hWnd) {
        CSystemCalls::Get().MessageBoxW(hWnd, L"リストボックスを作成出来ませんでした", L"", MB_OK);
    }
    try {
        filters.clear();
        filters.emplace_back();
        for (int kind = 0; kind <= kAnyHigherKind; ++kind) {
            filters[0].kinds[kind] = kind;
        }
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, kDefaultFilterMemory);
    }
    activeFilter = 0;
    return 1;
}

void CComplement::ResetFilter()
{
    try {
        filters.clear();
        filters.emplace_back();
        for (int kind = 0; kind <= kAnyHigherKind; ++kind) {
            filters[0].kinds[kind] = kind;
        }
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, kResetFilterMemory);
    }
    activeFilter = 0;
    const CFmtSettings& settings = program->FormatSettings();
    for (int kind = 1; kind <= kAutoKind; ++kind) {
        const wchar_t* text = settings.completionPrefixes[kind];
        if (text[0] != L'\0') {
            FindOrAddFilter(text, kind);
        }
    }
}

void CComplement::FindOrAddFilter(const wchar_t* text, int32_t kind)
{
    const std::wstring wanted(text, wcsnlen(text, CFmtSettings::kPrefixSize - 1));
    for (CCompletionFilter& filter : filters) {
        if (filter.prefix == wanted) {
            for (int i = 0; i + 1 < CCompletionFilter::kKinds; ++i) {
                if (filter.kinds[i] == sentinelKind) {
                    filter.kinds[i] = kind;
                    break;
                }
            }
            return;
        }
    }
    try {
        CCompletionFilter filter;
        filter.prefix = wanted;
        filter.kinds[0] = kind;
        filters.push_back(std::move(filter));
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, kAddFilterMemory);
    }
}

bool CComplement::Passes(int32_t kind) const
{
    if (kind < 0 || activeFilter < 0 || activeFilter >= static_cast<int32_t>(filters.size())) {
        return false;
    }
    for (int32_t listed : filters[activeFilter].kinds) {
        if (listed == sentinelKind) {
            return false;
        }
        if (listed == kind || (listed == kAnyHigherKind && kind >= kAnyHigherKind)) {
            return true;
        }
    }
    return false;
}

bool CComplement::OnCommand(CEditView& pane, uint32_t command, WPARAM wParam, UpdateFlags& flags)
{
    const CFmtSettings& settings = program->FormatSettings();
    if (program->ReadOnlyMode() || !settings.completionOn || !hWnd || !wordList) {
        return false;
    }
    if (command == kCmdTypeChar) {
        const wchar_t character = static_cast<wchar_t>(wParam);
        bool starting = false;
        if (!active && settings.completionAuto && std::iswprint(character)) {
            prefix.clear();
            prefixLength = 0;
            first = 0;
            last = static_cast<int32_t>(wordList->entries.size()) - 1;
            active = 1;
            starting = true;
        }
        if (!active) {
            return false;
        }
        if (std::iswprint(character)) {
            OnChar(character, starting, pane);
        } else {
            Hide();
        }
        return false;
    }
    if (!active) {
        if (command == kCmdStartCompletion) {
            UpdateCandidates(pane);
            return true;
        }
        return false;
    }
    switch (command) {
    case kCmdTab:
    case kCmdMenuTab:
        pane.AcceptCompletion(flags);
        return true;
    case kCmdUp:
        MoveSelection(-1);
        return true;
    case kCmdDown:
        MoveSelection(1);
        return true;
    case kCmdPageUp:
        MoveSelection(-pageStep);
        return true;
    case kCmdPageDown:
        MoveSelection(pageStep);
        return true;
    case kCmdBackSpace:
        OnBackSpace();
        return false;
    default:
        Hide();
        return false;
    }
}

void CComplement::MoveSelection(int by)
{
    const int count = ItemCount();
    if (count <= 0) {
        return;
    }
    const int from = std::max(Selection(), 0);
    Select(std::clamp(from + by, 0, count - 1));
}

void CComplement::OnBackSpace()
{
    if (prefix.empty()) {
        Hide();
        return;
    }
    prefix.pop_back();
    prefixLength = static_cast<int32_t>(prefix.size());
    if (prefix.empty() && activeFilter == 0) {
        Hide();
        return;
    }
    const bool wasEmpty = first < 0;
    WidenRange(previousFirst, previousLast);
    if (wasEmpty) {
        FillList();
    } else {
        WidenList();
    }
    Select(Selection());
}

void CComplement::UpdateCandidates(CEditView& pane)
{
    prefix.clear();
    prefixLength = 0;
    ExtractPrefix(pane);
    if (prefix.empty()) {
        return;
    }
    if (!FindRange(0, static_cast<int32_t>(wordList->entries.size()) - 1)) {
        Hide();
        return;
    }
    FillList();
    Select(0);
    if (TypedInFull()) {
        Hide();
        return;
    }
    PositionPopup(pane);
    active = 1;
}

void CComplement::ExtractPrefix(CEditView& pane)
{
    const CDocLine* line = CaretLine(pane);
    if (!line) {
        return;
    }
    const int32_t caret = CaretIndex(pane);
    int32_t start = caret;
    while (start > 0 && IsAsciiWordChar(line->text[static_cast<size_t>(start - 1)])) {
        --start;
    }
    prefix.assign(line->text.c_str() + start, static_cast<size_t>(caret - start));
    prefixLength = static_cast<int32_t>(prefix.size());
}

void CComplement::OnChar(wchar_t character, bool starting, CEditView& pane)
{
    if (starting) {
        activeFilter = 0;
        const CDocLine* line = CaretLine(pane);
        const int32_t caret = CaretIndex(pane);
        if (line && caret > 0 && IsAsciiWordChar(line->text[static_cast<size_t>(caret - 1)])) {
            // Completion starts only at the beginning of a word.
            Hide();
            return;
        }
        if (MatchPrefixFilter(character, pane)) {
            return;
        }
    }
    prefix.push_back(character);
    prefixLength = static_cast<int32_t>(prefix.size());
    previousFirst = first;
    previousLast = last;
    if (!FindRange(first, last)) {
        Hide();
        return;
    }
    // A refilled list starts at its first item.
    const int previousSelection = prefixLength == 1 ? 0 : Selection();
    if (prefixLength == 1) {
        FillList();
    } else {
        NarrowList();
    }
    const int count = ItemCount();
    if (count <= 0) {
        Hide();
        return;
    }
    // The word that was selected stays selected while the range narrows.
    Select(std::clamp(std::max(previousSelection, 0) - first + previousFirst, 0, count - 1));
    if (TypedInFull()) {
        Hide();
        return;
    }
    if (starting || pane.view->caret->screenRow != caretRow) {
        PositionPopup(pane);
    }
}

bool CComplement::MatchPrefixFilter(wchar_t character, CEditView& pane)
{
    const CDocLine* line = CaretLine(pane);
    const int32_t caret = CaretIndex(pane);
    int matched = -1;
    for (size_t i = 0; i < filters.size() && matched < 0; ++i) {
        const std::wstring& trigger = filters[i].prefix;
        const int32_t length = static_cast<int32_t>(trigger.size());
        if (length < 1 || length > caret + 1 || !line) {
            continue;
        }
        std::wstring typed(line->text.c_str() + (caret - (length - 1)), static_cast<size_t>(length - 1));
        typed.push_back(character);
        if (typed == trigger) {
            matched = static_cast<int>(i);
        }
    }
    if (matched < 0) {
        return false;
    }
    activeFilter = matched;
    prefix.clear();
    prefixLength = 0;
    if (first >= 0 && last >= first) {
        FillList();
        if (ItemCount() > 0) {
            Select(0);
            PositionPopup(pane);
            return true;
        }
    }
    Hide();
    return true;
}

bool CComplement::Matches(const CWordEntry& entry) const
{
    return _wcsnicmp(entry.word.c_str(), prefix.c_str(), prefix.size()) == 0;
}

bool CComplement::FindRange(int32_t from, int32_t to)
{
    first = -1;
    last = -1;
    if (from < 0) {
        return false;
    }
    const int32_t end = std::min<int32_t>(to, static_cast<int32_t>(wordList->entries.size()) - 1);
    for (int32_t i = from; i <= end; ++i) {
        const int order = _wcsnicmp(wordList->entries[i].word.c_str(), prefix.c_str(), prefix.size());
        if (order > 0) {
            break;
        }
        if (order == 0) {
            if (first < 0) {
                first = i;
            }
            last = i;
        }
    }
    return first >= 0;
}

bool CComplement::TypedInFull() const
{
    return first >= 0 && first == last && wordList->entries[first].word.size() == prefix.size();
}

void CComplement::WidenRange(int32_t& outFirst, int32_t& outLast)
{
    outFirst = first;
    outLast = last;
    if (first < 0) {
        FindRange(0, static_cast<int32_t>(wordList->entries.size()) - 1);
        return;
    }
    const int32_t count = static_cast<int32_t>(wordList->entries.size());
    while (first > 0 && Matches(wordList->entries[first - 1])) {
        --first;
    }
    while (last + 1 < count && Matches(wordList->entries[last + 1])) {
        ++last;
    }
}

void CComplement::AddItem(int index, int at)
{
    if (!listBox.hWnd) {
        return;
    }
    CWordEntry& entry = wordList->entries[index];
    const LRESULT item = ::SendMessageW(listBox.hWnd, LB_INSERTSTRING, static_cast<WPARAM>(at),
                                        reinterpret_cast<LPARAM>(entry.word.c_str()));
    if (item >= 0) {
        ::SendMessageW(listBox.hWnd, LB_SETITEMDATA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&entry));
    }
}

void CComplement::FillList()
{
    if (!listBox.hWnd) {
        return;
    }
    ::SendMessageW(listBox.hWnd, LB_RESETCONTENT, 0, 0);
    for (int32_t i = first; i >= 0 && i <= last; ++i) {
        if (Passes(wordList->entries[i].kind)) {
            AddItem(i, -1);
        }
    }
}

void CComplement::NarrowList()
{
    if (!listBox.hWnd) {
        return;
    }
    for (int32_t i = previousLast; i > last; --i) {
        if (Passes(wordList->entries[i].kind)) {
            ::SendMessageW(listBox.hWnd, LB_DELETESTRING, static_cast<WPARAM>(ItemCount() - 1), 0);
        }
    }
    for (int32_t i = previousFirst; i < first; ++i) {
        if (Passes(wordList->entries[i].kind)) {
            ::SendMessageW(listBox.hWnd, LB_DELETESTRING, 0, 0);
        }
    }
}

void CComplement::WidenList()
{
    for (int32_t i = previousFirst - 1; i >= first; --i) {
        if (Passes(wordList->entries[i].kind)) {
            AddItem(i, 0);
        }
    }
    for (int32_t i = previousLast + 1; i <= last; ++i) {
        if (Passes(wordList->entries[i].kind)) {
            AddItem(i, -1);
        }
    }
}

void CComplement::PositionPopup(CEditView& pane)
{
    const CView& view = *pane.view;
    const CDocFormat& format = view.doc->format;
    const CCaret& caret = *view.caret;
    // The pane's client area starts inside its border.
    POINT origin = {0, 0};
    ::ClientToScreen(pane.hWnd, &origin);
    const int x = static_cast<int>(static_cast<float>(caret.screenColumn + MarginColumns(format)) * format.charWidth) +
                  1 + origin.x;
    const int y = (caret.screenRow + 1) * RowHeight(format) + format.rulerHeight + format.rulerGap + hintGap + origin.y;
    ::SetWindowPos(hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    caretRow = caret.screenRow;
}

void CComplement::RecordAccepted(CMacroRecorder& macro, const std::wstring& word, const std::wstring& typed)
{
    if (word.compare(0, typed.size(), typed) == 0) {
        if (word.size() > typed.size()) {
            macro.Record(kCmdTypeText, 0, word.c_str() + typed.size());
        }
        return;
    }
    for (size_t i = 0; i < typed.size(); ++i) {
        macro.Record(kCmdBackSpace, 0, nullptr);
    }
    macro.Record(kCmdTypeText, 0, word.c_str());
}

void CComplement::ForgetWords()
{
    Hide();
    first = -1;
    last = -1;
    if (listBox.hWnd) {
        ::SendMessageW(listBox.hWnd, LB_RESETCONTENT, 0, 0);
    }
}

void CComplement::Hide()
{
    if (hWnd) {
        ::ShowWindow(hWnd, SW_HIDE);
    }
    active = 0;
}

const CWordEntry* CComplement::SelectedEntry() const
{
    const int selected = Selection();
    if (selected < 0) {
        return nullptr;
    }
    const LRESULT data = ::SendMessageW(listBox.hWnd, LB_GETITEMDATA, static_cast<WPARAM>(selected), 0);
    return data == LB_ERR ? nullptr : reinterpret_cast<const CWordEntry*>(data);
}

int CComplement::ItemCount() const
{
    return listBox.hWnd ? static_cast<int>(::SendMessageW(listBox.hWnd, LB_GETCOUNT, 0, 0)) : 0;
}

int CComplement::Selection() const
{
    return listBox.hWnd ? static_cast<int>(::SendMessageW(listBox.hWnd, LB_GETCURSEL, 0, 0)) : -1;
}

void CComplement::Select(int index)
{
    if (listBox.hWnd) {
        ::SendMessageW(listBox.hWnd, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
}

std::vector<std::wstring> CComplement::Items() const
{
    std::vector<std::wstring> items;
    for (int i = 0; i < ItemCount(); ++i) {
        const LRESULT data = ::SendMessageW(listBox.hWnd, LB_GETITEMDATA, static_cast<WPARAM>(i), 0);
        items.push_back(reinterpret_cast<const CWordEntry*>(data)->word);
    }
    return items;
}

void CComplement::DrawItem(const DRAWITEMSTRUCT& item)
{
    if (item.itemID == static_cast<UINT>(-1) || !(item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        return;
    }
    const bool selected = item.itemState == ODS_SELECTED;
    const COLORREF* colors = Colors(*program);
    HBRUSH fill = ::CreateSolidBrush(colors[selected ? kSelectedBack : kNormalBack]);
    ::FillRect(item.hDC, &item.rcItem, fill);
    ::DeleteObject(fill);
    const auto* entry = reinterpret_cast<const CWordEntry*>(item.itemData);
    if (!entry) {
        return;
    }
    const int height = item.rcItem.bottom - item.rcItem.top;
    HBITMAP icon = ::LoadBitmapW(hInstance, IconName(entry->kind));
    if (icon) {
        HDC source = ::CreateCompatibleDC(item.hDC);
        {
            const CSelectGuard selected(source, icon);
            ::BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, kIconWidth, height, source, 0, 0, SRCCOPY);
        }
        ::DeleteDC(source);
        ::DeleteObject(icon);
    }
    ::SetTextColor(item.hDC, colors[selected ? kSelectedText : kNormalText]);
    const int oldMode = ::SetBkMode(item.hDC, TRANSPARENT);
    ::TextOutW(item.hDC, item.rcItem.left + kIconWidth + 1, item.rcItem.top, entry->word.c_str(),
               static_cast<int>(entry->word.size()));
    ::SetBkMode(item.hDC, oldMode);
}
