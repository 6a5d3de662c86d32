#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/CGlobal.h"
#include "tests/shell/ScreenCapture.h"
#include "tests/support/EditorProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserActions.h"

// The running editor typed into and looked at: keys reach the document of the active tab, and
// each renderer draws the text on the screen.
namespace {

bool EndsWith(const std::wstring& text, const std::wstring& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The pane of the frame's active tab, in screen coordinates.
BOOL CALLBACK FindPane(HWND window, LPARAM lParam)
{
    if (ClassOfWindow(window) == L"EDITVIEW" && ::IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(lParam) = window;
        return FALSE;
    }
    return TRUE;
}

RECT PaneRect(HWND frame)
{
    HWND pane = nullptr;
    ::EnumChildWindows(frame, &FindPane, reinterpret_cast<LPARAM>(&pane));
    RECT rect = {};
    if (pane) {
        ::GetClientRect(pane, &rect);
        ::MapWindowPoints(pane, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    }
    return rect;
}

TEST(TypingEndToEnd, TypedCharactersChangeTheDocumentAndItsCaption)
{
    TempFolder folder;
    const std::wstring path = folder.Path(L"typed.txt");
    WriteFileBytes(path, "abc\r\n");
    EditorProcess editor(L"\"" + path + L"\"");
    ASSERT_TRUE(editor.Started());
    const HWND frame = editor.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(WaitUntil([&] { return EndsWith(TextOfWindow(frame), L"typed.txt"); }))
        << testing::PrintToString(TextOfWindow(frame));

    for (wchar_t character : std::wstring(L"xy")) {
        ::SendMessageW(frame, WM_CHAR, character, 1);
    }
    EXPECT_TRUE(WaitUntil([&] { return EndsWith(TextOfWindow(frame), L"typed.txt*"); }))
        << testing::PrintToString(TextOfWindow(frame));
    // Saving writes what was typed before the text that was there.
    ::SendMessageW(frame, WM_COMMAND, 10107, 0);
    EXPECT_TRUE(WaitUntil([&] { return EndsWith(TextOfWindow(frame), L"typed.txt"); }));
    EXPECT_EQ("xyabc\r\n", ReadFileBytes(path));
    EXPECT_FALSE(editor.BoxShown());
}

TEST(TypingEndToEnd, EachRendererRepaintsThePaneAtOnceAndIsKeptAsAScreenshot)
{
    TempFolder folder;
    const std::wstring path = folder.Path(L"shown.txt");
    std::string text;
    for (int line = 0; line < 30; ++line) {
        text += "int value" + std::to_string(line) + " = {" + std::to_string(line * 7) + "};\t// comment\r\n";
    }
    WriteFileBytes(path, text);
    EditorProcess editor(L"\"" + path + L"\"");
    ASSERT_TRUE(editor.Started());
    const HWND frame = editor.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(WaitUntil([&] { return EndsWith(TextOfWindow(frame), L"shown.txt"); }));

    struct Renderer {
        WPARAM command;
        const wchar_t* name;
        // What the pane shows: text in ink on the background, or the web renderer's notice
        // on grey without a browser.
        bool notice;
    };
    // Each switch changes the picture, so a pane left as it was is seen.
    const Renderer renderers[] = {
        {10357, L"gdi", false}, {10358, L"web", true}, {10356, L"direct2d", false}, {10358, L"web-again", true}};
    constexpr uint32_t kNoticeGrey = 0x808080;
    for (const Renderer& renderer : renderers) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(renderer.name)));
        ::PostMessageW(frame, WM_COMMAND, renderer.command, 0);
        // Boxes of the renderer's own failure path (no browser control) are closed first.
        while (HWND box = editor.WaitForBox(1500)) {
            ::SendMessageW(box, WM_COMMAND, IDOK, 0);
        }
        // Nothing forces a repaint here: the switch itself must show the new picture.
        Screenshot shot;
        RECT pane = {};
        RECT text = {};
        auto shows = [&] {
            pane = PaneRect(frame);
            shot = CaptureScreen(pane);
            text = {shot.width / 10, shot.height / 10, shot.width * 6 / 10, shot.height * 9 / 10};
            if (shot.width < 100) {
                return false;
            }
            const int area = (text.right - text.left) * (text.bottom - text.top);
            const int grey = PixelsOfColor(shot, text, kNoticeGrey);
            if (renderer.notice) {
                const RECT noticeArea = {0, 0, 300, 48};
                return grey > area * 9 / 10 && DarkPixels(shot, noticeArea) > 40;
            }
            // Thirty lines of text leave far more ink than the marks alone (about 350 pixels).
            return grey < area / 10 && DarkPixels(shot, text) > 800;
        };
        EXPECT_TRUE(WaitUntil(shows)) << "the pane still shows the picture before the switch";
        SaveScreenshot(CaptureClient(frame), renderer.name);
    }
}

}  // namespace
