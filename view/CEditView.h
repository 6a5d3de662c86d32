#pragma once

#include <windows.h>

#include <memory>

#include "shell/CScrollBar.h"
#include "shell/CStatic.h"
#include "shell/CWnd.h"
#include "view/CScrollInfo.h"

class CBraceMatch;
class CEditWnd;
class CView;
class CView_Draw;
class CView_Move;
class CView_Text;
class CView_Clip;
class CView_File;

// One pane of an edit window: a child window of class "EDITVIEW" that shows the document of
// its tab through its parts (drawing, moving, text, clipboard, file), with its scroll bars,
// the corner box between them and the scroll-information bar. The parts share the pane's
// context (CView). A pane without one of its parts (the web renderer has no moving, text and
// clipboard part) answers the request for it by throwing the part's name, which ends the
// command that asked quietly.
class CEditView : public CWnd {
public:
    static constexpr int kVScrollId = 202;
    static constexpr int kHScrollId = 203;
    static constexpr int kCornerId = 204;
    static constexpr int kScrollInfoId = 206;

    // Creates the pane window as a hidden child of the edit window (the edit window shows it),
    // its context over the edit window's document, its child windows and bracket records.
    explicit CEditView(CEditWnd* owner);
    ~CEditView() override;

    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    CView_Draw* GetDraw();
    CView_Move* GetMove();
    CView_Text* GetText();
    CView_Clip* GetClip();
    CView_File* GetFile();

    // Makes the two bracket records when the document's bracket match is on; 1 made, 0 not.
    int CreateBraceMatchers();
    // Brings the bracket records up to date with the character at the caret.
    void UpdateBracketMatch();
    // Destroys the scroll bars, the corner box and the scroll-information bar and makes those
    // the document's format asks for again; 1.
    int RecreateChildWindows();
    // Lays the children out for the client size in lParam and counts the columns and rows.
    void OnSize(LPARAM lParam);

    CEditWnd* owner = nullptr;
    std::unique_ptr<CView> view;
    CView_Draw* draw = nullptr;
    CView_Move* move = nullptr;
    CView_Text* text = nullptr;
    CView_Clip* clip = nullptr;
    CView_File* file = nullptr;

    CScrollBar vScroll;
    CScrollBar hScroll;
    CStatic corner;
    CScrollInfo scrollInfo;
    int32_t dragging = 0;
    int32_t ctrlDown = 0;
    std::unique_ptr<CBraceMatch> braces;
    std::unique_ptr<CBraceMatch> parens;

private:
    bool IsWebRenderer() const;
    void CreateChildWindows();
    void DestroyChildWindows();
    void CreateScrollBar(CScrollBar& bar, DWORD style, int id);
    void CreateCornerBox();
    void CreateScrollInfoBar();
    void SetScrollRange(CScrollBar& bar, int page, int maximum);
    void OnPaint(HWND window);
};
