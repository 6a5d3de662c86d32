#include "view/CQuickHint.h"

#include <algorithm>
#include <cwctype>
#include <new>

#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CRawFile.h"
#include "core/CSystemCalls.h"
#include "core/CharClass.h"
#include "core/CommandIds.h"
#include "core/Encoding.h"
#include "core/MemoryError.h"
#include "view/CCaret.h"
#include "view/CEditView.h"
#include "view/CView.h"
#include "view/CViewProgram.h"
#include "view/PaneMetrics.h"
#include "win/CSelectGuard.h"

namespace {

constexpr int kEntriesMemory = 4131;
constexpr int kGroupsMemory = 4141;

// Punctuation and white space end a key; the underscore belongs to it.
bool EndsKey(wchar_t c)
{
    return std::iswspace(c) || (std::iswpunct(c) && c != L'_');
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
    return std::min<int32_t>(std::max<int32_t>(pane.view->caret->index, 0), line->VisibleLength());
}

// Reads a dictionary whole and decodes it in the encoding its bytes show; false when it
// cannot be read or decoded. A byte-order mark is dropped.
bool ReadDictionary(const wchar_t* path, std::wstring& text)
{
    std::string bytes;
    try {
        CRawFile file;
        file.ReadAll(path, bytes);
    } catch (const std::wstring&) {
        return false;
    }
    const uint32_t codePage = DetectCodePage(bytes.data(), static_cast<int64_t>(bytes.size()));
    if (!ConvertToUnicode(codePage, bytes.data(), bytes.size(), text)) {
        return false;
    }
    if (!text.empty() && text[0] == 0xFEFF) {
        text.erase(0, 1);
    }
    return true;
}

// The lines of a text without their line ends.
std::vector<std::wstring> SplitLines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of(L"\r\n", start);
        if (end == std::wstring::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        if (end < text.size() && text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n') {
            ++end;
        }
        start = end + 1;
    }
    return lines;
}

}  // namespace

CQuickHint::~CQuickHint()
{
    if (hWnd && ::IsWindow(hWnd)) {
        ::DestroyWindow(hWnd);
    }
    buffer.Reset();
}

LRESULT CQuickHint::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        buffer.EnsureDesktopSized(window);
        return 0;
    case WM_DESTROY:
        font.Reset();
        buffer.Reset();
        shown = 0;
        return 0;
    case WM_PAINT:
        OnPaint(window);
        return 0;
    default:
        return CWnd::WndProc(window, message, wParam, lParam);
    }
}

const std::wstring* CQuickHint::FoundText() const
{
    if (!groups || currentGroup < 0 || currentGroup >= static_cast<int32_t>(groups->size())) {
        return nullptr;
    }
    const CQuickHintGroup& group = (*groups)[currentGroup];
    if (group.found < 0 || group.found >= static_cast<int32_t>(group.entries.size())) {
        return nullptr;
    }
    return &group.entries[group.found].text;
}

void CQuickHint::OnPaint(HWND window)
{
    PAINTSTRUCT paint = {};
    HDC dc = ::BeginPaint(window, &paint);
    if (const HDC memoryDc = buffer.Dc()) {
        const std::wstring* text = FoundText();
        {
            const CSelectGuard selected(memoryDc, font.Get());
            RECT client = {};
            ::GetClientRect(window, &client);
            ::FillRect(memoryDc, &client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
            if (text) {
                ::TextOutW(memoryDc, 0, 0, text->c_str(), static_cast<int>(text->size()));
            }
        }
        const RECT& area = paint.rcPaint;
        ::BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, memoryDc, area.left, area.top,
                 SRCCOPY);
    }
    ::EndPaint(window, &paint);
}

int CQuickHint::OnCommand(CEditView& pane, uint32_t command, WPARAM wParam)
{
    const CFmtSettings& settings = program->FormatSettings();
    if (!settings.hintsOn || !hWnd || !groups) {
        return 0;
    }
    const CCaret& caret = *pane.view->caret;
    if (command == kCmdStartHint) {
        const int result = Show(pane);
        hintRow = caret.row;
        return result;
    }
    if (command == kCmdTypeChar) {
        const wchar_t character = static_cast<wchar_t>(wParam);
        if (!shown) {
            if (!settings.hintsAuto) {
                return 0;
            }
            currentGroup = -1;
            for (size_t i = 0; i < groups->size(); ++i) {
                if ((*groups)[i].open == character) {
                    currentGroup = static_cast<int32_t>(i);
                    break;
                }
            }
            if (currentGroup < 0) {
                return 0;
            }
            const int result = Show(pane);
            hintRow = caret.row;
            return result;
        }
        const CQuickHintGroup& group = (*groups)[currentGroup];
        if (character == group.open) {
            ++depth;
        } else if (character == group.close && --depth <= 0) {
            Hide();
        }
        return 0;
    }
    if (!shown) {
        return 0;
    }
    if (command == kCmdDelete) {
        return 0;
    }
    if ((command == kCmdLeft || command == kCmdRight || command == kCmdBackSpace) && caret.row == hintRow &&
        caret.index > keyStart) {
        return 0;
    }
    Hide();
    return 0;
}

int CQuickHint::Show(CEditView& pane)
{
    if (currentGroup < 0) {
        Hide();
        for (size_t i = 0; i < groups->size(); ++i) {
            if (FindEntry(static_cast<int>(i), pane)) {
                currentGroup = static_cast<int32_t>(i);
                break;
            }
        }
        if (currentGroup < 0) {
            return 0;
        }
    } else if (!FindEntry(currentGroup, pane)) {
        Hide();
        return 0;
    }
    Layout(*FoundText(), pane);
    ::SetFocus(hParent);
    return 1;
}

void CQuickHint::Hide()
{
    if (hWnd) {
        ::ShowWindow(hWnd, SW_HIDE);
    }
    shown = 0;
    depth = 0;
    currentGroup = -1;
}

int CQuickHint::FindEntry(int groupIndex, CEditView& pane)
{
    CQuickHintGroup& group = (*groups)[groupIndex];
    group.found = -1;
    std::wstring key;
    ExtractKey(key, group.open, group.close, pane);
    if (key.empty()) {
        return 0;
    }
    const CQuickHintEntry wanted{key, L""};
    const auto at = std::lower_bound(group.entries.begin(), group.entries.end(), wanted, LessKey);
    if (at == group.entries.end() || at->key != key) {
        return 0;
    }
    group.found = static_cast<int32_t>(at - group.entries.begin());
    return 1;
}

void CQuickHint::ExtractKey(std::wstring& key, wchar_t open, wchar_t close, CEditView& pane)
{
    key.clear();
    keyStart = -1;
    // Each group counts its own brackets.
    depth = 0;
    const CDocLine* line = CaretLine(pane);
    if (!line) {
        return;
    }
    const wchar_t* text = line->text.c_str();
    const int32_t length = line->VisibleLength();
    const int32_t caret = CaretIndex(pane);
    int32_t brackets = 0;
    for (int32_t i = caret - 1; i >= 0 && (text[i] == open || text[i] == close); --i) {
        depth += text[i] == open ? 1 : -1;
        ++brackets;
    }
    int32_t before = 0;
    for (int32_t i = caret - brackets - 1; i >= 0 && !EndsKey(text[i]); --i) {
        ++before;
    }
    int32_t after = 0;
    for (int32_t i = caret; i < length; ++i) {
        if (text[i] == open) {
            ++depth;
        } else if (text[i] == close) {
            --depth;
        } else if (EndsKey(text[i]) || depth > 0) {
            break;
        } else {
            ++after;
        }
    }
    if (before + after == 0) {
        return;
    }
    keyStart = caret - brackets - before;
    key.assign(text + keyStart, static_cast<size_t>(before + after));
    if (key.empty()) {
        keyStart = -1;
    }
}

void CQuickHint::Layout(const std::wstring& text, CEditView& pane)
{
    const CView& view = *pane.view;
    const CDocFormat& format = view.doc->format;
    const CCaret& caret = *view.caret;
    int columns = 0;
    for (wchar_t c : text) {
        columns += 1 + (IsWideChar(c) ? 1 : 0);
    }
    POINT origin = {0, 0};
    ::ClientToScreen(pane.hWnd, &origin);
    const int x = static_cast<int>(static_cast<float>(caret.screenColumn + MarginColumns(format)) * format.charWidth) +
                  1 + origin.x;
    const int y = (caret.screenRow + 1) * RowHeight(format) + format.rulerHeight + format.rulerGap + origin.y;
    ::SetWindowPos(hWnd, nullptr, x, y, cellWidth * columns + margin, fontHeight + margin,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ::InvalidateRect(hWnd, nullptr, FALSE);
    shown = 1;
}

void CQuickHint::SetFont(int height)
{
    fontHeight = height;
    cellWidth = static_cast<int32_t>(height * 0.5 + 0.9);
    margin = 2;
    font.Reset(::CreateFontW(height, 0, 0, 0, 0, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, FIXED_PITCH, L"ＭＳ ゴシック"));
}

bool CQuickHint::LessKey(const CQuickHintEntry& a, const CQuickHintEntry& b)
{
    return a.key < b.key;
}

int CQuickHint::LoadDictionary(const wchar_t* path)
{
    if (!path || path[0] == L'\0') {
        return 0;
    }
    wchar_t open = 0;
    wchar_t close = 0;
    std::wstring text;
    if (ReadDictionary(path, text) && !text.empty()) {
        open = text[0];
        close = text.size() > 1 && text[1] != L'\r' && text[1] != L'\n' ? text[1] : open;
    }
    for (CQuickHintGroup& group : *groups) {
        if (group.open == open && group.close == close) {
            LoadEntries(group, path);
            std::sort(group.entries.begin(), group.entries.end(), LessKey);
            return 1;
        }
    }
    CQuickHintGroup group;
    group.open = open;
    group.close = close;
    LoadEntries(group, path);
    std::sort(group.entries.begin(), group.entries.end(), LessKey);
    try {
        groups->push_back(std::move(group));
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, kGroupsMemory);
    }
    return 1;
}

int CQuickHint::LoadEntries(CQuickHintGroup& group, const wchar_t* path)
{
    std::wstring text;
    if (!ReadDictionary(path, text)) {
        CSystemCalls::Get().MessageBoxW(nullptr, L"エラー：QH辞書ファイルが開けません", program->BoxCaption(), MB_OK);
        return 0;
    }
    std::vector<std::wstring> lines = SplitLines(text);
    // The first line names the brackets.
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::wstring& line = lines[i];
        const size_t blank = line.find(L' ');
        if (blank == std::wstring::npos || blank == 0 || blank + 1 >= line.size()) {
            continue;
        }
        CQuickHintEntry entry;
        entry.key = line.substr(0, std::min<size_t>(blank, kMaxField));
        entry.text = line.substr(blank + 1, kMaxField);
        try {
            group.entries.push_back(std::move(entry));
        } catch (const std::bad_alloc&) {
            FatalMemoryError(nullptr, kEntriesMemory);
        }
    }
    return 1;
}
