#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "core/CSearchEngine.h"
#include "win/CDialog.h"
#include "win/ControlFont.h"

class CDocLine;
class CEditDoc;
class CEnvSettings;
class CSearchFrame;
class CSearchHost;
class CSearchPane;
class CSearchWindow;

// The search and replace dialog of one frame, made with the frame and living as long as it.
// It holds the request (texts, options and scope) whether or not its modeless window is open,
// so that the menu commands, the continuation commands and macro playback search with it
// too. The painters mark matches through its own matcher (SetupEngine, FindInLine).
class CDlgSearch : public CDialog {
public:
    static constexpr const wchar_t* kTemplateName = L"IDD_SEARCH";
    static constexpr int kTextSize = CSearchParam::kTextSize;
    static constexpr int kControlCount = 11;

    // host is the program whose frames the continuation walks and whose macro engine records
    // the request.
    explicit CDlgSearch(CEnvSettings* settings, CSearchHost* host = nullptr);
    ~CDlgSearch() override;

    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Pushes the search text into its history and refills the search combo from it; with
    // withReplacement the same for the replacement, keeping the combo's text.
    void FillHistory(int withReplacement, HWND searchCombo, HWND replaceCombo);
    // Leaves the options and both texts in the macro recorder while it records.
    void RecordMacroParams();
    // The options into the settings record, then both texts into their histories.
    void SaveOptions();
    // The texts from the newest history entries and the options from the settings record.
    void LoadOptions();
    // The option switches and the scope from the environment settings.
    void LoadSwitches();

    // The painting matcher: loaded once per paint, then asked line by line.
    void SetupEngine(CSearchPane* pane);
    // 1 a match (its range in start and end), else 0 or -1: an invalid regular expression
    // marks nothing.
    int FindInLine(const CDocLine* line, CSearchPos& start, CSearchPos& end);

    // The drivers: one search or replacement in the current text from the pane's caret.
    // owner owns the matcher's own message box. -1 when there is no current edit window or
    // the pattern is invalid.
    int Find(CSearchPane* pane, HWND owner);
    int FindDown(CSearchPane* pane, HWND owner, int silent, int continueSearch);
    int FindUp(CSearchPane* pane, HWND owner, int silent, int continueSearch);
    int Replace(CSearchPane* pane, HWND owner);
    int ReplaceDown(CSearchPane* pane, HWND owner);
    int ReplaceUp(CSearchPane* pane, HWND owner);
    void ReplaceAll(CSearchPane* pane, HWND owner);

    // The continuation after a miss: the other texts of the scope are tested in turn, and the
    // first that holds a match becomes the active text and gets the hand-over command.
    void ContinueInAllFrames();
    // 1 when the document's whole text holds a match of the request, else 0: the literal
    // test, the regular-expression test, and the one the request's option chooses. -1 (after
    // its message) when the regular-expression machinery fails on the text: the continuation
    // then ends.
    int SearchDocument(const CEditDoc& document);
    int SearchDocumentRegex(const CEditDoc& document);
    int TextHoldsMatch(const std::wstring& text);
    // The bookmarked files after the record of the current document, wrapping: the first
    // that holds a match on disk is brought forward (its open tab) or opened into a new tab,
    // and gets the hand-over command.
    void ContinueInBookmarks();
    // The same tests on the file of bookmark record index, read from disk with the encoding
    // of the format settings; 0 also when it cannot be read.
    int SearchFile(int index);
    int SearchFileRegex(int index);

    CEnvSettings* env;
    CSearchHost* host;
    CSearchWindow* editWnd = nullptr;
    uint32_t replaceMode = 0;  // 0 search, 1 replace
    CSearchEngine paintEngine;
    HWND controls[kControlCount] = {};
    wchar_t searchText[kTextSize] = {};
    wchar_t replaceText[kTextSize] = {};
    uint32_t wholeWord = 0;
    uint32_t matchCase = 0;
    uint32_t escapeConversion = 0;  // "\n", "\r", "\t" stand for LF, CR, TAB
    uint32_t upward = 0;
    uint32_t regularExpression = 0;
    uint32_t scope = 0;  // a SearchScope
    CFontHandle font;

protected:
    // Where the drivers report: whether there is a current edit window, its update step, its
    // search-highlight flag and the frame window that owns the commands' messages.
    virtual bool HasEditWnd() const;
    virtual void ApplyUpdate(uint32_t low, uint32_t high);
    virtual void SetHighlight(int32_t on);
    virtual HWND FrameWindow() const;
    // A miss hands the search on to the other texts of the scope.
    virtual void ContinueInScope(HWND owner);

private:
    void OnInitDialog(HWND dialog);
    void OnCommand(int id);
    void OnFindButton();
    void OnReplaceButton(bool all);
    void OnCancel();
    void PlaceBesidePane(HWND dialog);
    void FinishComposition();
    void EnableEscapeBox();
    void ReadText(int id, wchar_t* text);
    int Check(int id) const;
    HWND Control(int id) const;
    CSearchPane* ActivePane() const;
    void EndBoxSelection(uint32_t& low);
    void WriteOptions();
    void RecordParams(bool withReplacement);
    // The recording hook for a command of the buttons, while the macro engine records.
    void RecordCommand(uint32_t command);

    // Loads engine from the request; the pattern is unescaped for a literal search, the
    // replacement (withReplacement) whenever escapes or a regular expression are on.
    void BuildEngine(CSearchEngine& engine, CSearchPane* pane, int backward, bool withReplacement) const;
    int RunFind(CSearchPane* pane, HWND owner, int backward);
    int FindForced(CSearchPane* pane, HWND owner, int silent, int continueSearch, uint32_t direction);
    int RunReplace(CSearchPane* pane, HWND owner, HWND missOwner, int backward);
    int ReplaceForced(CSearchPane* pane, HWND owner, uint32_t direction);
    void ShowUpward(uint32_t direction);
    void OnRegexError();

    int LiteralTest(std::wstring text) const;
    int RegexTest(const std::wstring& text) const;
    int TestTab(CSearchFrame* frame, int tab);
    void ContinueInFrameTabs();
    void ContinueInFrames();
    // The hand-over command of the mode to a frame window.
    void SendHandOver(HWND frameWindow) const;
};
