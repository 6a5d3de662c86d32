#include "view/CPaintErrors.h"

#include <new>

CPaintErrors::CPaintErrors() : previous_(&CSystemCalls::Get())
{
    CSystemCalls::Replace(this);
}

CPaintErrors::~CPaintErrors()
{
    CSystemCalls::Replace(previous_);
    std::vector<Held> held;
    held.swap(held_);
    for (const Held& box : held) {
        previous_->MessageBoxW(box.owner, box.text.c_str(), box.caption.c_str(), box.type);
    }
}

int CPaintErrors::MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type)
{
    const std::wstring textCopy = text ? text : L"";
    const std::wstring captionCopy = caption ? caption : L"";
    for (const Held& box : held_) {
        if (box.text == textCopy && box.caption == captionCopy) {
            return IDOK;
        }
    }
    try {
        held_.push_back(Held{owner, textCopy, captionCopy, type});
    } catch (const std::bad_alloc&) {
        // A message that cannot be held is lost; the paint goes on.
    }
    return IDOK;
}

int CPaintErrors::MessageBoxA(HWND owner, const char* text, const char* caption, UINT type)
{
    const auto widen = [](const char* narrow) {
        std::wstring wide;
        if (narrow && *narrow) {
            const int count = ::MultiByteToWideChar(CP_ACP, 0, narrow, -1, nullptr, 0);
            if (count > 0) {
                wide.resize(static_cast<size_t>(count));
                ::MultiByteToWideChar(CP_ACP, 0, narrow, -1, wide.data(), count);
                wide.resize(static_cast<size_t>(count - 1));
            }
        }
        return wide;
    };
    return MessageBoxW(owner, widen(text).c_str(), widen(caption).c_str(), type);
}

BOOL CPaintErrors::ChooseColorW(CHOOSECOLORW* block)
{
    return previous_->ChooseColorW(block);
}

HINSTANCE CPaintErrors::ShellExecuteW(HWND owner, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                                      const wchar_t* folder, int show)
{
    return previous_->ShellExecuteW(owner, verb, file, parameters, folder, show);
}

void CPaintErrors::Hold(const wchar_t* text, const wchar_t* caption)
{
    MessageBoxW(nullptr, text, caption, MB_OK);
}

void CPaintErrors::ExitProcess(UINT code)
{
    // A fatal error during a paint still ends the process; its box was held, so show it first.
    CSystemCalls::Replace(previous_);
    for (const Held& box : held_) {
        previous_->MessageBoxW(box.owner, box.text.c_str(), box.caption.c_str(), box.type);
    }
    held_.clear();
    previous_->Exit(code);
}
