#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <utility>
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

// Carries out a menu command of the editor and closes the boxes it shows until it is done: the
// command is sent from a thread of its own, whose send returns once the editor has carried it
// out.
void CommandClosingItsBoxes(const EditorProcess& editor, HWND frame, WPARAM command)
{
    constexpr UINT kCommandWaitMs = 30000;
    std::atomic<bool> done{false};
    std::thread sender([&] {
        DWORD_PTR result = 0;
        ::SendMessageTimeoutW(frame, WM_COMMAND, command, 0, SMTO_NORMAL, kCommandWaitMs, &result);
        done = true;
    });
    while (!done) {
        if (const HWND box = editor.BoxShown() ? editor.WaitForBox(1) : nullptr) {
            ::SendMessageW(box, WM_COMMAND, IDOK, 0);
        } else {
            ::Sleep(10);
        }
    }
    sender.join();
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
        // Boxes of the renderer's own failure path (no browser control) are closed first. Only
        // the web renderer has such a path: the others are waited for with any box closed.
        if (renderer.notice) {
            CommandClosingItsBoxes(editor, frame, renderer.command);
        } else {
            ::PostMessageW(frame, WM_COMMAND, renderer.command, 0);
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
        const auto closeBoxesAndShows = [&] {
            if (HWND box = editor.BoxShown() ? editor.WaitForBox(1) : nullptr) {
                ::SendMessageW(box, WM_COMMAND, IDOK, 0);
                return false;
            }
            return shows();
        };
        EXPECT_TRUE(WaitUntil(closeBoxesAndShows)) << "the pane still shows the picture before the switch";
        SaveScreenshot(CaptureClient(frame), renderer.name);
    }
}

// The pane of the frame's active tab.
HWND PaneOf(HWND frame)
{
    HWND pane = nullptr;
    ::EnumChildWindows(frame, &FindPane, reinterpret_cast<LPARAM>(&pane));
    return pane;
}

// Returns once the pane has painted all that is invalid: an empty update region is
// confirmed by a message that the editor's thread takes only after the paint it is in.
bool WaitUntilPainted(HWND frame, HWND pane)
{
    return WaitUntil([&] {
        if (::GetUpdateRect(pane, nullptr, FALSE)) {
            return false;
        }
        ::SendMessageW(frame, WM_NULL, 0, 0);
        return !::GetUpdateRect(pane, nullptr, FALSE);
    });
}

// The box around the pixels that differ between two pictures of one size; empty when none.
RECT Differences(const Screenshot& a, const Screenshot& b)
{
    RECT box = {a.width, a.height, 0, 0};
    for (int y = 0; y < a.height && y < b.height; ++y) {
        for (int x = 0; x < a.width && x < b.width; ++x) {
            if (a.At(x, y) != b.At(x, y)) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
        }
    }
    return box.right > box.left ? box : RECT{};
}

TEST(TypingEndToEnd, AKeystrokeRepaintsItsRowAndThePaneThenShowsWhatAWholeRepaintShows)
{
    TempFolder folder;
    const std::wstring path = folder.Path(L"rows.txt");
    std::string text;
    for (int line = 0; line < 30; ++line) {
        text += "int value" + std::to_string(line) + " = {" + std::to_string(line * 7) + "};\t// comment\r\n";
    }
    WriteFileBytes(path, text);
    EditorProcess editor(L"\"" + path + L"\"");
    ASSERT_TRUE(editor.Started());
    const HWND frame = editor.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(WaitUntil([&] { return EndsWith(TextOfWindow(frame), L"rows.txt"); }));
    const HWND pane = PaneOf(frame);
    ASSERT_NE(nullptr, pane);

    struct Renderer {
        WPARAM command;
        const char* name;
    };
    for (const Renderer& renderer : {Renderer{10357, "gdi"}, Renderer{10356, "direct2d"}}) {
        SCOPED_TRACE(renderer.name);
        ::SendMessageW(frame, WM_COMMAND, renderer.command, 0);
        for (int k = 0; k < 5; ++k) {
            ::SendMessageW(frame, WM_KEYDOWN, VK_DOWN, 1);
        }
        // What reaches the screen may lag the paint: each picture is taken once it settled.
        const RECT textArea = {40, 20, 400, 300};
        Screenshot before;
        ASSERT_TRUE(WaitUntilPainted(frame, pane));
        ASSERT_TRUE(WaitUntil([&] {
            before = CaptureClient(pane);
            return before.width > 400 && before.height > 300 && DarkPixels(before, textArea) > 800;
        })) << "the pane shows no text";
        before = CaptureSettled(pane);

        ::SendMessageW(frame, WM_CHAR, L'x', 1);
        ASSERT_TRUE(WaitUntilPainted(frame, pane));
        EXPECT_TRUE(WaitUntil([&] { return Differences(before, CaptureClient(pane)).bottom > 16; }))
            << "the typed character is not on the screen";
        const Screenshot typed = CaptureSettled(pane);
        // The typed row changed and the ruler's caret mark moved; the rows between them and
        // below stayed as they were. The ruler takes the top 16 pixels at most.
        RECT below = {0, 16, typed.width, typed.height};
        Screenshot typedBelow = typed;
        Screenshot beforeBelow = before;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < typed.width; ++x) {
                typedBelow.pixels[static_cast<size_t>(y) * typed.width + x] = 0;
                beforeBelow.pixels[static_cast<size_t>(y) * typed.width + x] = 0;
            }
        }
        const RECT rowsChanged = Differences(beforeBelow, typedBelow);
        EXPECT_LT(rowsChanged.bottom - rowsChanged.top, below.bottom / 8) << "more than the typed row changed";

        // A repaint of the whole pane shows the same picture, but for the blinking caret.
        ::InvalidateRect(pane, nullptr, FALSE);
        ASSERT_TRUE(WaitUntilPainted(frame, pane));
        const Screenshot whole = CaptureSettled(pane);
        const RECT left = Differences(typed, whole);
        EXPECT_LE(left.right - left.left, 4) << "the rows painted alone differ from the whole pane's paint";
        SaveScreenshot(typed, std::wstring(L"typed-row-") + (renderer.command == 10357 ? L"gdi" : L"direct2d"));

        // A caret move repaints the ruler's mark alone: where it was must be cleared.
        for (int k = 0; k < 3; ++k) {
            ::SendMessageW(frame, WM_KEYDOWN, VK_LEFT, 1);
        }
        ASSERT_TRUE(WaitUntilPainted(frame, pane));
        const Screenshot moved = CaptureSettled(pane);
        ::InvalidateRect(pane, nullptr, FALSE);
        ASSERT_TRUE(WaitUntilPainted(frame, pane));
        const RECT movedLeft = Differences(moved, CaptureSettled(pane));
        EXPECT_LE(movedLeft.right - movedLeft.left, 4) << "a caret move left a mark that a whole repaint does not show";
    }
    EXPECT_FALSE(editor.BoxShown());
}

}  // namespace
