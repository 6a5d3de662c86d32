#pragma once

#include <vector>

class CEditWnd;
class CFrameWnd;

// Registers the program's window classes in the test process once (the string table comes
// from AppTestResources.rc) and leaves the application object's instance handle set.
void RegisterProgramClasses();

// Takes a pending quit message off the thread's queue: closing the last frame of a test
// posts one, which would end the next message loop that a test runs.
void DiscardQuitMessage();

// Puts the panes of a tab in the GDI renderer, whose characters are measured on the grid. A
// tab that has it already (a new tab does, under the settings' default) is left as it is: the
// switch would make all its parts again.
void UseGdiRenderer(CEditWnd& edit);

// Frames of the application object made with CApp::CreateFrame for one test. Frames still
// listed when it goes are destroyed, unlisted and deleted.
class ScopedFrames {
public:
    ScopedFrames();
    ~ScopedFrames();
    ScopedFrames(const ScopedFrames&) = delete;
    ScopedFrames& operator=(const ScopedFrames&) = delete;

    // A new frame at the given screen rectangle, shown; nullptr when CreateFrame refused.
    CFrameWnd* Create(int x = 0, int y = 0, int width = 300, int height = 200);

private:
    std::vector<CFrameWnd*> made_;
    int newTabsMade_;
    int outlineOn_;
    int bookmarkOn_;
};
