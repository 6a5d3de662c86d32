#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/CGlobal.h"
#include "tests/shell/EditorProcess.h"
#include "tests/support/TempFolder.h"

// The running editor typed into and looked at: keys reach the document of the active tab, and
// each renderer draws the text on the screen.
namespace {

constexpr DWORD kSettleMs = 10000;

bool WaitUntil(const std::function<bool()>& condition)
{
    const DWORD start = ::GetTickCount();
    while (!condition()) {
        if (::GetTickCount() - start > kSettleMs) {
            return false;
        }
        ::Sleep(50);
    }
    return true;
}

bool EndsWith(const std::wstring& text, const std::wstring& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The frame's client area as the screen shows it, 32-bit pixels top-down.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF; }
};

Screenshot TakeScreenshot(HWND window)
{
    Screenshot shot;
    RECT client = {};
    ::GetClientRect(window, &client);
    shot.width = client.right;
    shot.height = client.bottom;
    POINT origin = {0, 0};
    ::ClientToScreen(window, &origin);
    const HDC screen = ::GetDC(nullptr);
    const HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = shot.width;
    info.bmiHeader.biHeight = -shot.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
        const HGDIOBJ old = ::SelectObject(memory, bitmap);
        ::BitBlt(memory, 0, 0, shot.width, shot.height, screen, origin.x, origin.y, SRCCOPY);
        ::GdiFlush();
        const auto* begin = static_cast<const uint32_t*>(bits);
        shot.pixels.assign(begin, begin + static_cast<size_t>(shot.width) * shot.height);
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
    }
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return shot;
}

// Kept beside the tests as a bitmap file, for whoever looks at a run afterwards.
void SaveScreenshot(const Screenshot& shot, const std::wstring& name)
{
    wchar_t folder[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetModuleDir(folder);
    const std::wstring directory = std::wstring(folder) + L"..\\screenshots";
    ::CreateDirectoryW(directory.c_str(), nullptr);
    const std::wstring path = directory + L"\\" + name + L".bmp";
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = shot.width;
    header.biHeight = -shot.height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    const DWORD pixelBytes = static_cast<DWORD>(shot.pixels.size() * sizeof(uint32_t));
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + pixelBytes;
    const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, handle);
    DWORD written = 0;
    ::WriteFile(handle, &file, sizeof file, &written, nullptr);
    ::WriteFile(handle, &header, sizeof header, &written, nullptr);
    ::WriteFile(handle, shot.pixels.data(), pixelBytes, &written, nullptr);
    ::CloseHandle(handle);
}

// Dark pixels in the middle of the client area, below the bars and left of the side panel,
// where the pane shows the text.
int InkInTextArea(const Screenshot& shot)
{
    int ink = 0;
    for (int y = shot.height / 5; y < shot.height * 4 / 5; ++y) {
        for (int x = shot.width / 20; x < shot.width / 2; ++x) {
            const uint32_t pixel = shot.At(x, y);
            const int sum = static_cast<int>(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF));
            ink += sum < 300 ? 1 : 0;
        }
    }
    return ink;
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

TEST(TypingEndToEnd, EachRendererDrawsTheTextAndIsKeptAsAScreenshot)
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
    ::SetForegroundWindow(frame);

    struct Renderer {
        WPARAM command;
        const wchar_t* name;
        // Wine's DirectWrite finds no font to draw the glyphs with and the web preview has no
        // browser; their screenshots show what they can.
        bool drawsText;
    };
    const Renderer renderers[] = {{10357, L"gdi", true}, {10356, L"direct2d", false}, {10358, L"web", false}};
    for (const Renderer& renderer : renderers) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(renderer.name)));
        ::SendMessageW(frame, WM_COMMAND, renderer.command, 0);
        // Boxes of the renderer's own failure path (no browser control) are closed first.
        while (HWND box = editor.WaitForBox(1500)) {
            ::SendMessageW(box, WM_COMMAND, IDOK, 0);
        }
        ::RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        ::Sleep(500);
        const Screenshot shot = TakeScreenshot(frame);
        ASSERT_GT(shot.width, 100);
        SaveScreenshot(shot, renderer.name);
        if (renderer.drawsText) {
            // Thirty lines of text leave far more ink than the marks alone (about 350 pixels).
            EXPECT_GT(InkInTextArea(shot), 800);
        }
    }
}

}  // namespace
