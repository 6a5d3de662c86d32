#include <gtest/gtest.h>

#include <clocale>

#include "tests/support/RecordingSystemCalls.h"

// Pins what Wine would otherwise vary between runs, and makes sure that a stray message
// box or fatal exit in a test that forgot its recorder fails the test instead of blocking
// the run on a box nobody can press.
namespace {

class UnexpectedSystemCalls : public CSystemCalls {
public:
    int MessageBoxW(HWND, const wchar_t* text, const wchar_t* caption, UINT) override
    {
        ADD_FAILURE() << "unexpected message box: " << Narrow(caption) << ": " << Narrow(text);
        return IDCANCEL;
    }
    int MessageBoxA(HWND, const char* text, const char* caption, UINT) override
    {
        ADD_FAILURE() << "unexpected message box: " << (caption ? caption : "") << ": " << (text ? text : "");
        return IDCANCEL;
    }
    BOOL ChooseColorW(CHOOSECOLORW*) override
    {
        ADD_FAILURE() << "unexpected colour chooser";
        return FALSE;
    }
    BOOL BrowseForFolderW(BROWSEINFOW*, wchar_t*) override
    {
        ADD_FAILURE() << "unexpected folder browser";
        return FALSE;
    }

protected:
    void ExitProcess(UINT code) override
    {
        ADD_FAILURE() << "unexpected process exit with code " << code;
        throw RecordedExit{code};
    }

private:
    static std::string Narrow(const wchar_t* text)
    {
        if (!text) {
            return {};
        }
        const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
        std::string narrow(static_cast<size_t>(bytes > 0 ? bytes : 1), '\0');
        ::WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), bytes, nullptr, nullptr);
        narrow.resize(narrow.size() - 1);
        return narrow;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "C");
    static UnexpectedSystemCalls unexpected;
    CSystemCalls::Replace(&unexpected);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
