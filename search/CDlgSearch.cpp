#include "search/CDlgSearch.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "core/CEditDoc.h"
#include "core/CEnvSettings.h"
#include "core/CFmtSettings.h"
#include "core/CSearchPane.h"
#include "core/CSystemCalls.h"
#include "core/CharClass.h"
#include "core/CommandIds.h"
#include "core/RegexSearch.h"
#include "core/UpdateFlags.h"
#include "macro/CMacro.h"
#include "resources/resource.h"
#include "search/CPanelBook.h"
#include "search/CSearchFrame.h"
#include "search/CSearchHost.h"
#include "search/CSearchWindow.h"
#include "search/ReadTextFile.h"
#include "view/CEditView.h"
#include "view/CView_File.h"
#include "win/CProgressWindow.h"

namespace {

constexpr const wchar_t* kTitle = L"タルベルエディタ";
constexpr const wchar_t* kNotFound = L"検索文字列が見つかりませんでした";
constexpr const wchar_t* kNoMore = L"これ以上の検索文字列は見つかりません";
constexpr const wchar_t* kScopeItems[] = {L"現在のテキスト", L"同一タブに属している", L"全ての開かれたテキスト",
                                          L"ブックマーク"};
constexpr int kControlIds[CDlgSearch::kControlCount] = {
    IDC_SEARCH_TEXT,       IDC_SEARCH_REPLACEMENT, IDC_SEARCH_REPLACEMENT_LABEL,
    IDC_SEARCH_WHOLE_WORD, IDC_SEARCH_MATCH_CASE,  IDC_SEARCH_ESCAPES,
    IDC_SEARCH_UPWARD,     IDC_SEARCH_REGEX,       IDC_SEARCH_SCOPE,
    IDC_SEARCH_REPLACE,    IDC_SEARCH_REPLACE_ALL};

// Copies text into a 128-unit buffer, cut to 127 units, the rest cleared.
void CopyText(wchar_t* target, const wchar_t* text)
{
    wmemset(target, L'\0', CDlgSearch::kTextSize);
    wcsncpy(target, text, CDlgSearch::kTextSize - 1);
}

uint32_t Flag(int value)
{
    return value != 0 ? 1 : 0;
}

void AddHistoryItems(HWND combo, const wchar_t (*history)[CEnvSettings::kShortText])
{
    for (int i = 0; i < CEnvSettings::kHistoryCount; ++i) {
        if (history[i][0] != L'\0') {
            ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(history[i]));
        }
    }
}

}  // namespace

CDlgSearch::CDlgSearch(CEnvSettings* settings, CSearchHost* program) : env(settings), host(program)
{
    templateName = kTemplateName;
}

CDlgSearch::~CDlgSearch()
{
    if (hDlg) {
        RemoveModeless(hDlg);
        if (::IsWindow(hDlg) && FromHandle(hDlg) == this) {
            ::SetWindowLongPtrW(hDlg, GWLP_USERDATA, 0);
            ::DestroyWindow(hDlg);
        }
        hDlg = nullptr;
    }
}

INT_PTR CDlgSearch::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog(dialog);
        // The focus was given to the search box.
        return FALSE;
    case WM_COMMAND:
        // While the window is being destroyed its boxes still tell that they lost the focus;
        // their texts are gone by then and must not empty the search text that F3 uses.
        if (hDlg) {
            OnCommand(LOWORD(wParam));
        }
        return TRUE;
    case WM_CLOSE:
        OnCancel();
        return TRUE;
    default:
        return FALSE;
    }
}

void CDlgSearch::OnInitDialog(HWND dialog)
{
    hDlg = dialog;
    for (int i = 0; i < kControlCount; ++i) {
        controls[i] = ::GetDlgItem(dialog, kControlIds[i]);
    }
    PlaceBesidePane(dialog);
    env->AddSearchHistory(0, L"");
    env->AddReplaceHistory(0, L"");
    if (searchText[0] == L'\0') {
        CopyText(searchText, env->searchHistory[0]);
    }
    CopyText(replaceText, env->replaceHistory[0]);
    LoadSwitches();

    if (replaceMode == 0) {
        for (int id :
             {IDC_SEARCH_REPLACEMENT, IDC_SEARCH_REPLACEMENT_LABEL, IDC_SEARCH_REPLACE, IDC_SEARCH_REPLACE_ALL}) {
            ::EnableWindow(Control(id), FALSE);
        }
    } else {
        ::SetWindowTextW(dialog, L"置換");
    }
    EnableEscapeBox();

    HWND searchCombo = Control(IDC_SEARCH_TEXT);
    HWND replaceCombo = Control(IDC_SEARCH_REPLACEMENT);
    if (wcscmp(searchText, env->searchHistory[0]) != 0) {
        ::SendMessageW(searchCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(searchText));
    }
    AddHistoryItems(searchCombo, env->searchHistory);
    AddHistoryItems(replaceCombo, env->replaceHistory);
    ::SetWindowTextW(searchCombo, searchText);
    ::SetWindowTextW(replaceCombo, replaceText);

    ::CheckDlgButton(dialog, IDC_SEARCH_WHOLE_WORD, wholeWord);
    ::CheckDlgButton(dialog, IDC_SEARCH_MATCH_CASE, matchCase);
    ::CheckDlgButton(dialog, IDC_SEARCH_ESCAPES, escapeConversion);
    ::CheckDlgButton(dialog, IDC_SEARCH_REGEX, regularExpression);
    ::CheckDlgButton(dialog, IDC_SEARCH_UPWARD, upward);
    HWND scopeList = Control(IDC_SEARCH_SCOPE);
    for (const wchar_t* item : kScopeItems) {
        ::SendMessageW(scopeList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    ::SendMessageW(scopeList, CB_SETCURSEL, scope, 0);

    SetControlFont(searchCombo, font, 12, L"ＭＳ ゴシック");
    ::SendMessageW(replaceCombo, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
    ::SendMessageW(searchCombo, CB_SETEDITSEL, 0, MAKELPARAM(0, 0));
    ::SendMessageW(replaceCombo, CB_SETEDITSEL, 0, MAKELPARAM(0, 0));

    ::SetForegroundWindow(dialog);
    ::SetFocus(searchCombo);
    FinishComposition();
}

// Top edge on the active pane's top edge, right edge on its right edge, the size kept.
void CDlgSearch::PlaceBesidePane(HWND dialog)
{
    if (!editWnd || !editWnd->ActivePane() || !editWnd->ActivePane()->hWnd) {
        return;
    }
    RECT pane{};
    RECT own{};
    ::GetWindowRect(editWnd->ActivePane()->hWnd, &pane);
    ::GetWindowRect(dialog, &own);
    ::SetWindowPos(dialog, nullptr, pane.right - (own.right - own.left), pane.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDlgSearch::FinishComposition()
{
    if (editWnd && editWnd->SearchFrame()) {
        editWnd->SearchFrame()->FinishComposition();
    }
}

void CDlgSearch::EnableEscapeBox()
{
    ::EnableWindow(Control(IDC_SEARCH_ESCAPES), regularExpression == 0);
}

HWND CDlgSearch::Control(int id) const
{
    return ::GetDlgItem(hDlg, id);
}

int CDlgSearch::Check(int id) const
{
    return ::IsDlgButtonChecked(hDlg, id) == BST_CHECKED ? 1 : 0;
}

void CDlgSearch::ReadText(int id, wchar_t* text)
{
    wchar_t buffer[kTextSize] = {};
    ::GetWindowTextW(Control(id), buffer, kTextSize);
    CopyText(text, buffer);
}

void CDlgSearch::OnCommand(int id)
{
    switch (id) {
    case IDC_SEARCH_TEXT:
        ReadText(IDC_SEARCH_TEXT, searchText);
        break;
    case IDC_SEARCH_REPLACEMENT:
        ReadText(IDC_SEARCH_TEXT, searchText);
        ReadText(IDC_SEARCH_REPLACEMENT, replaceText);
        break;
    case IDC_SEARCH_WHOLE_WORD:
        wholeWord = Check(id);
        break;
    case IDC_SEARCH_MATCH_CASE:
        matchCase = Check(id);
        break;
    case IDC_SEARCH_ESCAPES:
        escapeConversion = Check(id);
        break;
    case IDC_SEARCH_UPWARD:
        upward = Check(id);
        break;
    case IDC_SEARCH_REGEX:
        regularExpression = Check(id);
        EnableEscapeBox();
        break;
    case IDC_SEARCH_SCOPE: {
        const LRESULT selected = ::SendMessageW(Control(IDC_SEARCH_SCOPE), CB_GETCURSEL, 0, 0);
        scope = selected >= 0 && selected <= 3 ? static_cast<uint32_t>(selected) : 0;
        break;
    }
    case IDC_SEARCH_FIND:
        OnFindButton();
        break;
    case IDC_SEARCH_REPLACE:
        OnReplaceButton(false);
        break;
    case IDC_SEARCH_REPLACE_ALL:
        OnReplaceButton(true);
        break;
    case IDCANCEL:
        OnCancel();
        break;
    default:
        break;
    }
}

CSearchPane* CDlgSearch::ActivePane() const
{
    if (!editWnd || !editWnd->ActivePane()) {
        return nullptr;
    }
    return editWnd->ActivePane()->GetSearchPane();
}

void CDlgSearch::EndBoxSelection(uint32_t& low)
{
    if (!editWnd || !editWnd->Document()) {
        return;
    }
    CSelection& selection = editWnd->Document()->selection;
    if (selection.selecting != 0 && selection.boxMode != 0) {
        selection.boxMode = 0;
        low |= UPD_SELECTION | UPD_FOCUS;
    }
}

void CDlgSearch::OnFindButton()
{
    ReadText(IDC_SEARCH_TEXT, searchText);
    uint32_t low = 0;
    EndBoxSelection(low);
    Find(ActivePane(), hDlg);
    RecordParams(false);
    RecordCommand(upward != 0 ? kCmdFindPrevious : kCmdFindNext);
    FillHistory(0, Control(IDC_SEARCH_TEXT), Control(IDC_SEARCH_REPLACEMENT));
    if (HasEditWnd()) {
        ApplyUpdate(low | UPD_CARET | UPD_REDRAW, 0);
    }
}

void CDlgSearch::OnReplaceButton(bool all)
{
    if (host && host->ReadOnlyMode()) {
        return;
    }
    ReadText(IDC_SEARCH_TEXT, searchText);
    ReadText(IDC_SEARCH_REPLACEMENT, replaceText);
    uint32_t low = 0;
    EndBoxSelection(low);
    if (all) {
        ReplaceAll(ActivePane(), hDlg);
    } else {
        Replace(ActivePane(), hDlg);
    }
    RecordMacroParams();
    RecordCommand(all ? kCmdReplaceAll : upward != 0 ? kCmdReplacePrevious : kCmdReplaceNext);
    FillHistory(1, Control(IDC_SEARCH_TEXT), Control(IDC_SEARCH_REPLACEMENT));
    if (HasEditWnd()) {
        ApplyUpdate(low | UPD_CAPTION | UPD_IME_END | UPD_CHECKTOPLINE | UPD_LINENUMBERS | UPD_CARET | UPD_REDRAW, 0);
    }
}

void CDlgSearch::WriteOptions()
{
    env->wholeWord = Flag(static_cast<int>(wholeWord));
    env->matchCase = Flag(static_cast<int>(matchCase));
    env->escapeConversion = Flag(static_cast<int>(escapeConversion));
    env->regularExpression = Flag(static_cast<int>(regularExpression));
    env->searchUpward = Flag(static_cast<int>(upward));
    env->searchScope = scope <= 3 ? static_cast<int>(scope) : 0;
}

void CDlgSearch::OnCancel()
{
    WriteOptions();
    font.Reset();
    HWND dialog = hDlg;
    RemoveModeless(dialog);
    hDlg = nullptr;
    for (HWND& control : controls) {
        control = nullptr;
    }
    ::DestroyWindow(dialog);
    if (hOwner) {
        ::SetFocus(hOwner);
    }
}

void CDlgSearch::FillHistory(int withReplacement, HWND searchCombo, HWND replaceCombo)
{
    env->AddSearchHistory(1, searchText);
    ::SendMessageW(searchCombo, CB_RESETCONTENT, 0, 0);
    AddHistoryItems(searchCombo, env->searchHistory);
    ::SetWindowTextW(searchCombo, env->searchHistory[0]);
    if (withReplacement == 0) {
        return;
    }
    env->AddReplaceHistory(1, replaceText);
    wchar_t shown[kTextSize] = {};
    ::GetWindowTextW(replaceCombo, shown, kTextSize);
    ::SendMessageW(replaceCombo, CB_RESETCONTENT, 0, 0);
    AddHistoryItems(replaceCombo, env->replaceHistory);
    ::SetWindowTextW(replaceCombo, shown);
}

void CDlgSearch::RecordCommand(uint32_t command)
{
    CMacro* macro = host ? host->MacroEngine() : nullptr;
    if (macro && macro->IsRecording()) {
        macro->Record(command, 0, nullptr);
    }
}

void CDlgSearch::RecordMacroParams()
{
    RecordParams(true);
}

void CDlgSearch::RecordParams(bool withReplacement)
{
    CMacro* macro = host ? host->MacroEngine() : nullptr;
    if (!macro || !macro->IsRecording()) {
        return;
    }
    const uint32_t options[] = {wholeWord, matchCase, escapeConversion, regularExpression, upward, scope};
    for (int i = 0; i < 6; ++i) {
        macro->rec.recordedNumbers[i] = static_cast<int>(options[i]);
    }
    macro->rec.recordedTexts[0] = BasicString<wchar_t>(searchText);
    if (withReplacement) {
        macro->rec.recordedTexts[1] = BasicString<wchar_t>(replaceText);
    }
}

void CDlgSearch::SaveOptions()
{
    WriteOptions();
    env->AddSearchHistory(1, searchText);
    env->AddReplaceHistory(1, replaceText);
}

void CDlgSearch::LoadOptions()
{
    CopyText(searchText, env->searchHistory[0]);
    CopyText(replaceText, env->replaceHistory[0]);
    LoadSwitches();
}

void CDlgSearch::LoadSwitches()
{
    wholeWord = Flag(env->wholeWord);
    matchCase = Flag(env->matchCase);
    escapeConversion = Flag(env->escapeConversion);
    regularExpression = Flag(env->regularExpression);
    upward = Flag(env->searchUpward);
    scope = env->searchScope >= 0 && env->searchScope <= 3 ? static_cast<uint32_t>(env->searchScope) : 0;
}

void CDlgSearch::BuildEngine(CSearchEngine& engine, CSearchPane* pane, int backward, bool withReplacement) const
{
    engine.pane = pane;
    engine.SetPattern(searchText);
    engine.SetReplacement(withReplacement ? replaceText : L"");
    engine.wholeWord = static_cast<int32_t>(wholeWord);
    engine.matchCase = static_cast<int32_t>(matchCase);
    engine.useEscapes = static_cast<int32_t>(escapeConversion);
    engine.backward = backward;
    engine.regex = regularExpression != 0 ? 1 : 0;
    // The regular-expression grammar reads its own escapes; its replacement is inserted
    // literally and has none of its own.
    if (escapeConversion != 0 && regularExpression == 0) {
        engine.Unescape(0);
    }
    if (withReplacement && (escapeConversion != 0 || regularExpression != 0)) {
        engine.Unescape(1);
    }
}

void CDlgSearch::SetupEngine(CSearchPane* pane)
{
    BuildEngine(paintEngine, pane, static_cast<int>(upward), false);
}

int CDlgSearch::FindInLine(const CDocLine* line, CSearchPos& start, CSearchPos& end)
{
    try {
        return paintEngine.FindInLine(line, start, end);
    } catch (const std::regex_error&) {
        return -1;
    }
}

bool CDlgSearch::HasEditWnd() const
{
    return editWnd != nullptr;
}

void CDlgSearch::ApplyUpdate(uint32_t low, uint32_t high)
{
    editWnd->UpdateBits(low, high);
}

void CDlgSearch::SetHighlight(int32_t on)
{
    editWnd->SearchHighlight() = on;
}

HWND CDlgSearch::FrameWindow() const
{
    return editWnd ? editWnd->FrameWindow() : nullptr;
}

// ---------------------------------------------------------------------------------------
// Continuation into other texts

namespace {

constexpr const wchar_t* kInvalidRegex = L"エラー：不正な正規表現文字列です\nコード = %d\n%s";
constexpr const wchar_t* kRegexFailed = L"エラー：正規表現文字列を取得出来ない箇所がありました";

// Whether a match [start, end) of text breaks a word at either end: the units on both sides
// of a boundary inside the text share a word class.
bool SplitsWord(const wchar_t* text, size_t length, size_t start, size_t end)
{
    const auto joined = [&](size_t at) {
        if (at < 1 || at >= length) {
            return false;
        }
        const int before = GetCharBlock(text[at - 1]);
        return before != 0 && before == GetCharBlock(text[at]);
    };
    return joined(start) || joined(end);
}

// The pattern with backslash-n, -r and -t turned into LF, CR and TAB; any other backslash
// stays.
std::wstring Unescaped(const std::wstring& pattern)
{
    std::wstring result;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const wchar_t next = i + 1 < pattern.size() ? pattern[i + 1] : L'\0';
        if (pattern[i] == L'\\' && (next == L'n' || next == L'r' || next == L't')) {
            result += next == L'n' ? L'\n' : next == L'r' ? L'\r' : L'\t';
            ++i;
        } else {
            result += pattern[i];
        }
    }
    return result;
}

void LowerCase(std::wstring& text)
{
    for (wchar_t& unit : text) {
        unit = static_cast<wchar_t>(towlower(unit));
    }
}

// Where the line that starts at start ends: after its LF, after a CR not followed by LF, or
// at the end of the text.
size_t LineEnd(const std::wstring& text, size_t start, size_t end)
{
    for (size_t i = start; i < end; ++i) {
        if (text[i] == L'\n') {
            return i + 1;
        }
        if (text[i] == L'\r' && (i + 1 >= end || text[i + 1] != L'\n')) {
            return i + 1;
        }
    }
    return end;
}

// The frames of the program that are not waiting for deletion, in frame order.
std::vector<CSearchFrame*> LiveFrames(CSearchHost* host)
{
    return host ? host->LiveFrames() : std::vector<CSearchFrame*>();
}

// The bookmark page: only the first frame's panel holds one.
CPanelBook* BookmarkPage(CSearchHost* host)
{
    if (!host) {
        return nullptr;
    }
    const std::vector<CSearchFrame*> frames = host->ListedFrames();
    return frames.empty() ? nullptr : frames.front()->BookmarkPage();
}

}  // namespace

int CDlgSearch::LiteralTest(std::wstring text) const
{
    std::wstring pattern(searchText, wcsnlen(searchText, kTextSize - 1));
    if (escapeConversion != 0) {
        pattern = Unescaped(pattern);
    }
    if (pattern.empty()) {
        return 0;
    }
    if (matchCase == 0) {
        LowerCase(text);
        LowerCase(pattern);
    }
    size_t from = 0;
    for (;;) {
        const size_t start = text.find(pattern, from);
        if (start == std::wstring::npos) {
            return 0;
        }
        if (wholeWord == 0 || !SplitsWord(text.data(), text.size(), start, start + pattern.size())) {
            return 1;
        }
        from = start + 1;
    }
}

// The expression is matched one line at a time, as the search in a text matches it, and
// never against a line so long that it could spend the matcher's whole bound on its steps.
int CDlgSearch::RegexTest(const std::wstring& text) const
{
    SearchRegex expression;
    try {
        expression = BuildSearchRegex(searchText, static_cast<int>(matchCase));
    } catch (const std::regex_error& error) {
        wchar_t message[512] = {};
        swprintf(message, std::size(message), kInvalidRegex, static_cast<int>(error.code()), error.what());
        CSystemCalls::Get().MessageBoxW(FrameWindow(), message, kTitle, MB_OK);
        return 0;
    }
    const int limit = RegexSubjectLimit(expression, searchText);
    const size_t end = std::min(text.size(), text.find(L'\0'));
    try {
        for (size_t start = 0; start < end;) {
            const size_t next = LineEnd(text, start, end);
            const size_t length = next - start;
            if (length > static_cast<size_t>(limit)) {
                throw std::regex_error(std::regex_constants::error_stack);
            }
            const wchar_t* line = text.data() + start;
            int from = 0;
            int position = 0;
            int matched = 0;
            while (from <= static_cast<int>(length) &&
                   SearchRegexInLine(expression, line, static_cast<int>(length), from, false, position, matched)) {
                if (wholeWord == 0 ||
                    !SplitsWord(line, length, static_cast<size_t>(position), static_cast<size_t>(position + matched))) {
                    return 1;
                }
                from = position + 1;
            }
            start = next;
        }
    } catch (const std::regex_error&) {
        CSystemCalls::Get().MessageBoxW(FrameWindow(), kRegexFailed, kTitle, MB_OK);
        return -1;
    }
    return 0;
}

int CDlgSearch::TextHoldsMatch(const std::wstring& text)
{
    return regularExpression != 0 ? RegexTest(text) : LiteralTest(text);
}

int CDlgSearch::SearchDocument(const CEditDoc& document)
{
    std::wstring text;
    document.TextToCodeAll(text);
    return LiteralTest(std::move(text));
}

int CDlgSearch::SearchDocumentRegex(const CEditDoc& document)
{
    std::wstring text;
    document.TextToCodeAll(text);
    return RegexTest(text);
}

int CDlgSearch::TestTab(CSearchFrame* frame, int tab)
{
    const CEditDoc* document = frame->Document(tab);
    if (!document) {
        return 0;
    }
    return regularExpression != 0 ? SearchDocumentRegex(*document) : SearchDocument(*document);
}

void CDlgSearch::SendHandOver(HWND frameWindow) const
{
    const uint32_t command = replaceMode != 0 ? kCmdContinueReplace : kCmdContinueSearch;
    ::SendMessageW(frameWindow, WM_COMMAND, command, 0);
}

void CDlgSearch::ContinueInScope(HWND)
{
    CSearchFrame* frame = editWnd ? editWnd->SearchFrame() : nullptr;
    if (!frame) {
        return;
    }
    switch (scope) {
    case kScopeFrameTabs:
        ContinueInFrameTabs();
        break;
    case kScopeAllTexts:
        if (frame->TabMode()) {
            ContinueInAllFrames();
        } else {
            ContinueInFrames();
        }
        break;
    case kScopeBookmarkedFiles:
        // The bookmarked files are searched only while the bookmark panel is shown.
        if (frame->ShowsBookmarks()) {
            ContinueInBookmarks();
        }
        break;
    default:
        break;
    }
}

// The other tabs of the dialog's frame after the current one, wrapping; back at the current
// tab, it is searched again from its start.
void CDlgSearch::ContinueInFrameTabs()
{
    CSearchFrame* frame = editWnd->SearchFrame();
    const int count = frame->TabCount();
    if (!frame->TabMode() || count <= 1) {
        return;
    }
    const int current = frame->ActiveTabIndex();
    int tab = current;
    for (;;) {
        tab = (tab + 1) % count;
        if (tab == current) {
            break;
        }
        const int found = TestTab(frame, tab);
        if (found < 0) {
            return;
        }
        if (found == 1) {
            break;
        }
    }
    SaveOptions();
    frame->SelectTab(tab);
    SendHandOver(frame->SearchFrameWindow());
}

// Every tab of every frame after the current tab, in frame and tab order, wrapping.
void CDlgSearch::ContinueInAllFrames()
{
    const std::vector<CSearchFrame*> frames = LiveFrames(host);
    const auto own = std::find(frames.begin(), frames.end(), editWnd->SearchFrame());
    if (own == frames.end() || (frames.size() == 1 && frames[0]->TabCount() <= 1)) {
        return;
    }
    const size_t firstFrame = static_cast<size_t>(own - frames.begin());
    const int firstTab = editWnd->SearchFrame()->ActiveTabIndex();
    size_t frameIndex = firstFrame;
    int tab = firstTab;
    for (;;) {
        ++tab;
        while (tab >= frames[frameIndex]->TabCount()) {
            frameIndex = (frameIndex + 1) % frames.size();
            tab = 0;
            if (frameIndex == firstFrame) {
                break;
            }
        }
        if (frameIndex == firstFrame && tab == firstTab) {
            break;
        }
        const int found = TestTab(frames[frameIndex], tab);
        if (found < 0) {
            return;
        }
        if (found == 1) {
            break;
        }
    }
    SaveOptions();
    CSearchFrame* target = frames[frameIndex];
    ::SetForegroundWindow(target->SearchFrameWindow());
    target->SelectTab(tab);
    SendHandOver(target->SearchFrameWindow());
}

// Without tabs each frame holds one text: the first tab of every other frame, wrapping.
void CDlgSearch::ContinueInFrames()
{
    const std::vector<CSearchFrame*> frames = LiveFrames(host);
    const auto own = std::find(frames.begin(), frames.end(), editWnd->SearchFrame());
    if (own == frames.end() || frames.size() == 1) {
        return;
    }
    const size_t first = static_cast<size_t>(own - frames.begin());
    size_t index = first;
    for (;;) {
        index = (index + 1) % frames.size();
        if (index == first) {
            break;
        }
        const int found = TestTab(frames[index], 0);
        if (found < 0) {
            return;
        }
        if (found == 1) {
            break;
        }
    }
    SaveOptions();
    CSearchFrame* target = frames[index];
    ::ShowWindow(target->SearchFrameWindow(), SW_SHOW);
    ::SetForegroundWindow(target->SearchFrameWindow());
    SendHandOver(target->SearchFrameWindow());
}

int CDlgSearch::SearchFile(int index)
{
    const CPanelBook* page = BookmarkPage(host);
    if (!page || index < 0 || index >= page->table->count) {
        return 0;
    }
    std::wstring text;
    if (!ReadTextFile(page->table->items[index].path, text, host->FormatSettings().nextWindowSearchEncoding)) {
        return 0;
    }
    return LiteralTest(std::move(text));
}

int CDlgSearch::SearchFileRegex(int index)
{
    const CPanelBook* page = BookmarkPage(host);
    if (!page || index < 0 || index >= page->table->count) {
        return 0;
    }
    std::wstring text;
    if (!ReadTextFile(page->table->items[index].path, text, host->FormatSettings().nextWindowSearchEncoding)) {
        return 0;
    }
    return RegexTest(text);
}

void CDlgSearch::ContinueInBookmarks()
{
    const CPanelBook* page = BookmarkPage(host);
    if (!page || !editWnd) {
        return;
    }
    const BookmarkTable& table = *page->table;
    int used = 0;
    while (used < table.count && used < BookmarkTable::kCapacity && table.items[used].id != -1) {
        ++used;
    }
    const std::wstring current = editWnd->Document() ? editWnd->Document()->path : L"";
    int start = 0;
    for (int i = 0; i < used; ++i) {
        if (current == table.items[i].path) {
            start = i + 1;
            break;
        }
    }
    // The current document's own file, read from disk, is tried last.
    int found = -1;
    auto tryRange = [&](int from, int to) {
        for (int i = from; i < to && found == -1; ++i) {
            if (table.items[i].kind != kBookFile) {
                continue;
            }
            const int result = regularExpression != 0 ? SearchFileRegex(i) : SearchFile(i);
            if (result < 0) {
                return false;
            }
            if (result == 1) {
                found = i;
            }
        }
        return true;
    };
    if (!tryRange(start, used) || (found == -1 && !tryRange(0, start)) || found == -1) {
        return;
    }
    const std::wstring path = table.items[found].path;
    CSearchWindow* origin = editWnd;
    CSearchFrame* targetFrame = nullptr;
    CSearchWindow* target = nullptr;
    for (CSearchFrame* frame : LiveFrames(host)) {
        for (int tab = 0; tab < frame->TabCount() && !target; ++tab) {
            const CEditDoc* document = frame->Document(tab);
            if (document && path == document->path) {
                targetFrame = frame;
                target = frame->SearchTab(tab);
                if (frame->TabMode()) {
                    frame->SelectTab(tab);
                } else {
                    ::SetForegroundWindow(frame->SearchFrameWindow());
                }
            }
        }
        if (target) {
            break;
        }
    }
    bool loaded = false;
    if (!target) {
        if (!origin->ActivePane()) {
            return;
        }
        try {
            // The file goes into the tab made for it, whichever tab is active afterwards.
            target = origin->NewFileTab();
            if (!target) {
                return;
            }
            targetFrame = target->SearchFrame();
            if (target->ActivePane()) {
                target->ActivePane()->GetFile()->LoadFile(path.c_str(), -1);
            }
        } catch (const wchar_t*) {
            return;
        }
        loaded = true;
    }
    env->AddFileHistory(path.c_str());
    SaveOptions();
    const uint32_t low = UPD_CAPTION | UPD_ALLCAPTIONS | UPD_MENUS | UPD_MENUSTATE | UPD_LAYOUT | UPD_LINENUMBERS |
                         UPD_CARET | UPD_FOCUS | UPD_REDRAW | (loaded ? UPD_DOCUMENT : 0);
    target->UpdateBits(low, UPDG_ALL);
    if (targetFrame && targetFrame->SearchFrameWindow()) {
        SendHandOver(targetFrame->SearchFrameWindow());
    }
}

void CDlgSearch::OnRegexError()
{
    SetHighlight(0);
    ApplyUpdate(UPD_MENUSTATE, UPDG_HIGHLIGHT);
}

int CDlgSearch::RunFind(CSearchPane* pane, HWND owner, int backward)
{
    CSearchEngine engine;
    BuildEngine(engine, pane, backward, false);
    return engine.regex != 0 ? engine.FindRegex(owner) : engine.Find(owner);
}

int CDlgSearch::Find(CSearchPane* pane, HWND owner)
{
    if (!HasEditWnd() || !pane) {
        return -1;
    }
    int result = 0;
    try {
        result = RunFind(pane, owner, static_cast<int>(upward));
    } catch (const std::regex_error&) {
        OnRegexError();
        return -1;
    }
    if (result == SEARCH_FOUND) {
        SetHighlight(1);
        ApplyUpdate(UPD_MENUSTATE, UPDG_HIGHLIGHT);
    } else if (result == SEARCH_NOT_FOUND) {
        CSystemCalls::Get().MessageBoxW(hDlg, kNotFound, kTitle, MB_OK);
        ContinueInScope(hDlg);
    }
    return result;
}

void CDlgSearch::ShowUpward(uint32_t direction)
{
    upward = direction;
    if (hDlg) {
        ::CheckDlgButton(hDlg, IDC_SEARCH_UPWARD, direction);
    }
}

int CDlgSearch::FindForced(CSearchPane* pane, HWND owner, int silent, int continueSearch, uint32_t direction)
{
    if (!HasEditWnd() || !pane) {
        return -1;
    }
    const uint32_t kept = upward;
    ShowUpward(direction);
    int result = 0;
    try {
        result = RunFind(pane, owner, static_cast<int>(direction));
    } catch (const std::regex_error&) {
        upward = kept;
        OnRegexError();
        return -1;
    }
    ApplyUpdate(UPD_IME_CANCEL | UPD_CARET | UPD_REDRAW, 0);
    if (result == SEARCH_FOUND) {
        SetHighlight(1);
        ApplyUpdate(UPD_MENUSTATE, UPDG_HIGHLIGHT);
    } else if (result == SEARCH_NOT_FOUND) {
        if (silent == 0) {
            CSystemCalls::Get().MessageBoxW(FrameWindow(), kNotFound, kTitle, MB_OK);
        }
        ApplyUpdate(UPD_FOCUS, 0);
        if (continueSearch != 0) {
            ContinueInScope(FrameWindow());
        }
    }
    upward = kept;
    return result;
}

int CDlgSearch::FindDown(CSearchPane* pane, HWND owner, int silent, int continueSearch)
{
    return FindForced(pane, owner, silent, continueSearch, 0);
}

int CDlgSearch::FindUp(CSearchPane* pane, HWND owner, int silent, int continueSearch)
{
    return FindForced(pane, owner, silent, continueSearch, 1);
}

int CDlgSearch::RunReplace(CSearchPane* pane, HWND owner, HWND missOwner, int backward)
{
    CSearchEngine engine;
    BuildEngine(engine, pane, backward, true);
    int result = 0;
    try {
        result = engine.regex != 0 ? engine.ReplaceNextRegex(owner) : engine.ReplaceNext(owner);
    } catch (const std::regex_error&) {
        OnRegexError();
        return -1;
    }
    ApplyUpdate(
        UPD_CAPTION | UPD_IME_CANCEL | UPD_CHECKTOPLINE | UPD_SELECTION | UPD_LINENUMBERS | UPD_CARET | UPD_REDRAW, 0);
    if (result == SEARCH_FOUND) {
        SetHighlight(1);
        ApplyUpdate(UPD_MENUSTATE, UPDG_HIGHLIGHT);
    } else if (result == SEARCH_NOT_FOUND) {
        ApplyUpdate(UPD_REDRAW, 0);
        CSystemCalls::Get().MessageBoxW(missOwner, kNoMore, kTitle, MB_OK);
        ApplyUpdate(UPD_CAPTION | UPD_LINENUMBERS | UPD_FOCUS, 0);
        ContinueInScope(missOwner);
    }
    return result;
}

int CDlgSearch::Replace(CSearchPane* pane, HWND owner)
{
    if (!HasEditWnd() || !pane) {
        return -1;
    }
    return RunReplace(pane, owner, hDlg, static_cast<int>(upward));
}

int CDlgSearch::ReplaceForced(CSearchPane* pane, HWND owner, uint32_t direction)
{
    if (!HasEditWnd() || !pane) {
        return -1;
    }
    const uint32_t kept = upward;
    ShowUpward(direction);
    const int result = RunReplace(pane, owner, FrameWindow(), static_cast<int>(direction));
    upward = kept;
    return result;
}

int CDlgSearch::ReplaceDown(CSearchPane* pane, HWND owner)
{
    return ReplaceForced(pane, owner, 0);
}

int CDlgSearch::ReplaceUp(CSearchPane* pane, HWND owner)
{
    return ReplaceForced(pane, owner, 1);
}

void CDlgSearch::ReplaceAll(CSearchPane* pane, HWND owner)
{
    if (!HasEditWnd() || !pane) {
        return;
    }
    const uint32_t kept = upward;
    upward = 0;
    CSearchEngine engine;
    BuildEngine(engine, pane, 0, true);

    pane->SetCaretLineFrom(0, 0);
    pane->UpdateCaretX();
    CSelection& selection = pane->Document().selection;
    if (selection.selecting != 0) {
        const CTextPos none = CTextPos::Unset();
        selection.first = selection.second = selection.start = selection.end = none;
        selection.selecting = 0;
        selection.boxMode = 0;
        selection.marginSelection = 0;
        selection.dragSelection = 0;
    }
    {
        // Replacing through a long document shows how far it has got, by the clock.
        CProgressWindow progress(FrameWindow(), host ? host->ProgramInstance() : nullptr, pane->Document().title,
                                 kTitle);
        try {
            engine.ReplaceAll(owner, &progress);
        } catch (const std::regex_error&) {
        }
    }
    upward = kept;
    SetHighlight(0);
    ApplyUpdate(UPD_MENUSTATE, UPDG_HIGHLIGHT);
}
