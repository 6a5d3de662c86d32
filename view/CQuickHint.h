#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "view/CQuickHintGroup.h"
#include "win/CMemoryDc.h"
#include "win/CWnd.h"
#include "win/ControlFont.h"

class CEditView;
class CViewProgram;

// The quick hint of one frame: the one-line text of a known word, shown right under the caret
// while the caret stands inside the brackets that follow the word. The hint groups belong to
// the application; the edit executor runs OnCommand after every command from the user.
class CQuickHint : public CWnd {
public:
    static constexpr int kMaxField = 259;

    explicit CQuickHint(CViewProgram& owner) : program(&owner) {}
    ~CQuickHint() override;

    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The quick-hint hook; 1 when it showed the hint.
    int OnCommand(CEditView& pane, uint32_t command, WPARAM wParam);
    // Shows the hint of the word at the caret; 1 shown, 0 none found.
    int Show(CEditView& pane);
    void Hide();

    // A dictionary into the group of its bracket pair (a new group for a new pair); 0 for an
    // empty path, else 1.
    int LoadDictionary(const wchar_t* path);
    // The hint lines of a dictionary into a group; 0 after a message when it cannot be read.
    int LoadEntries(CQuickHintGroup& group, const wchar_t* path);
    // The group's entry of the word at the caret; 1 found.
    int FindEntry(int group, CEditView& pane);
    // The word at the caret before and after the brackets just typed; empty when none.
    void ExtractKey(std::wstring& key, wchar_t open, wchar_t close, CEditView& pane);
    // The window sized to the text and placed under the caret's row, shown without activation.
    void Layout(const std::wstring& text, CEditView& pane);
    // Font height, cell width, margin and font from the settings height.
    void SetFont(int height);

    static bool LessKey(const CQuickHintEntry& a, const CQuickHintEntry& b);

    std::vector<CQuickHintGroup>* groups = nullptr;
    // The program whose settings the hint follows and whose caption its boxes carry.
    CViewProgram* program = nullptr;
    int32_t currentGroup = -1;
    int32_t shown = 0;
    // The hint is drawn here first and copied to the window in one step.
    CMemoryDc buffer;
    CFontHandle font;
    int32_t fontHeight = 16;
    int32_t cellWidth = 8;
    int32_t margin = 2;
    int32_t depth = 0;
    int32_t keyStart = -1;
    // The caret's row in the document when the hint was shown.
    int32_t hintRow = 0;

private:
    const std::wstring* FoundText() const;
    void OnPaint(HWND window);
};
