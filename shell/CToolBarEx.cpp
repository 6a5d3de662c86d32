#include "shell/CToolBarEx.h"

#include <new>

#include "core/CommandTable.h"
#include "core/MemoryError.h"
#include "core/ToolbarCommands.h"

namespace {

constexpr MemoryErrorCode kButtonMemoryError = 4001;

constexpr TBBUTTON Button(int bitmap, int command, BYTE style = BTNS_BUTTON)
{
    TBBUTTON button = {};
    button.iBitmap = bitmap;
    button.idCommand = command;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = style;
    return button;
}

// Colour channel c laid over the background b with opacity alpha (0 to 255).
BYTE Blend(BYTE c, BYTE b, BYTE alpha)
{
    return static_cast<BYTE>((c * alpha + b * (255 - alpha) + 127) / 255);
}

}  // namespace

const TBBUTTON CToolBarEx::kDefaultButtons[kDefaultButtonCount] = {
    Button(0, kToolbarCommands[0], BTNS_SEP), Button(0, kToolbarCommands[1]),         Button(1, kToolbarCommands[2]),
    Button(2, kToolbarCommands[3]),           Button(3, kToolbarCommands[4]),         Button(4, kToolbarCommands[5]),
    Button(5, kToolbarCommands[6]),           Button(6, kToolbarCommands[7]),         Button(7, kToolbarCommands[8]),
    Button(8, kToolbarCommands[9]),           Button(9, kToolbarCommands[10]),        Button(10, kToolbarCommands[11]),
    Button(11, kToolbarCommands[12]),         Button(12, kToolbarCommands[13]),       Button(13, kToolbarCommands[14]),
    Button(14, kToolbarCommands[15]),         Button(15, kRecordCommand, BTNS_CHECK), Button(16, kPlayCommand),
    Button(17, kToolbarCommands[18]),
};

bool CToolBarEx::AddButton(int index)
{
    if (index < 0 || index >= kDefaultButtonCount) {
        return false;
    }
    try {
        buttons.push_back(kDefaultButtons[index]);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(hWnd, kButtonMemoryError);
    }
    return true;
}

bool CToolBarEx::AddImages(HINSTANCE instance, int bitmapId)
{
    // The resource is a bottom-up 32-bit bitmap whose fourth byte is each pixel's opacity.
    const HRSRC found = ::FindResourceW(instance, MAKEINTRESOURCEW(bitmapId), MAKEINTRESOURCEW(2));
    const HGLOBAL loaded = found ? ::LoadResource(instance, found) : nullptr;
    const auto* header = loaded ? static_cast<const BITMAPINFOHEADER*>(::LockResource(loaded)) : nullptr;
    if (!header || ::SizeofResource(instance, found) < sizeof(BITMAPINFOHEADER) || header->biBitCount != 32 ||
        header->biCompression != BI_RGB || header->biWidth <= 0 || header->biHeight <= 0) {
        return false;
    }
    const LONG width = header->biWidth;
    const LONG height = header->biHeight;
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (header->biSize < sizeof(BITMAPINFOHEADER) || ::SizeofResource(instance, found) < header->biSize + pixels * 4) {
        return false;
    }
    const auto* source = reinterpret_cast<const BYTE*>(header) + header->biSize;

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    CUniqueHandle<HBITMAP, &::DeleteObject> composed(
        ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!composed || !bits) {
        return false;
    }
    // The toolbar takes the button face colour as transparent; every other pixel is the
    // picture laid over that face, so its soft edges match the buttons it is drawn on.
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    for (LONG y = 0; y < height; ++y) {
        const BYTE* in = source + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        BYTE* out = static_cast<BYTE*>(bits) + static_cast<size_t>(y) * stride;
        for (LONG x = 0; x < width; ++x, in += 4, out += 3) {
            out[0] = Blend(in[0], GetBValue(face), in[3]);
            out[1] = Blend(in[1], GetGValue(face), in[3]);
            out[2] = Blend(in[2], GetRValue(face), in[3]);
        }
    }
    TBADDBITMAP bitmap = {nullptr, reinterpret_cast<UINT_PTR>(composed.Get())};
    if (::SendMessageW(hWnd, TB_ADDBITMAP, kImageCount, reinterpret_cast<LPARAM>(&bitmap)) < 0) {
        return false;
    }
    images_ = std::move(composed);
    return true;
}

void CToolBarEx::ShowRecording(bool recording)
{
    if (!hWnd) {
        return;
    }
    ::SendMessageW(hWnd, TB_CHECKBUTTON, kRecordCommand, MAKELPARAM(recording ? TRUE : FALSE, 0));
    ::SendMessageW(hWnd, TB_ENABLEBUTTON, kPlayCommand, MAKELPARAM(recording ? FALSE : TRUE, 0));
}

void CToolBarEx::EnableCommand(uint32_t command, bool enabled)
{
    if (!hWnd) {
        return;
    }
    for (const TBBUTTON& button : buttons) {
        if (static_cast<uint32_t>(button.idCommand) == command && (button.fsStyle & BTNS_SEP) == 0) {
            ::SendMessageW(hWnd, TB_ENABLEBUTTON, command, MAKELPARAM(enabled ? TRUE : FALSE, 0));
            return;
        }
    }
}

std::wstring CToolBarEx::TipText(HINSTANCE instance, int command)
{
    std::wstring text = CommandCaption(instance, static_cast<uint32_t>(command));
    // "検索(&F)..." reads "検索" on a tip: the mnemonic belongs to the menu.
    const size_t dots = text.rfind(L"...");
    if (dots != std::wstring::npos && dots + 3 == text.size()) {
        text.erase(dots);
    }
    const size_t mnemonic = text.find(L"(&");
    if (mnemonic != std::wstring::npos && text.find(L')', mnemonic) == mnemonic + 3) {
        text.erase(mnemonic, 4);
    }
    return text;
}
