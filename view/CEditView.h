#pragma once

#include <windows.h>

#include "shell/CWnd.h"

class CEditWnd;
class CView_Draw;
class CView_Move;
class CView_Text;
class CView_Clip;
class CView_File;

// One pane of an edit window: a child window of class "EDITVIEW" that shows the document of
// its tab through its parts (drawing, moving, text, clipboard, file). A pane without one of
// its parts (the web renderer has no moving, text and clipboard part) answers the request for
// it by throwing the part's name, which ends the command that asked quietly.
class CEditView : public CWnd {
public:
    // Creates the pane window as a hidden child of the edit window; the edit window shows it.
    explicit CEditView(CEditWnd* owner);
    ~CEditView() override;

    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    CView_Draw* GetDraw();
    CView_Move* GetMove();
    CView_Text* GetText();
    CView_Clip* GetClip();
    CView_File* GetFile();

    CEditWnd* owner = nullptr;
    CView_Draw* draw = nullptr;
    CView_Move* move = nullptr;
    CView_Text* text = nullptr;
    CView_Clip* clip = nullptr;
    CView_File* file = nullptr;

private:
    void OnPaint(HWND window);
};
