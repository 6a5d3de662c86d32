#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/Encoding.h"
#include "tests/shell/EditorProcess.h"
#include "tests/support/TempFolder.h"

// The file commands of the running editor: files opened from its command line, saved with
// the frame's commands, compared byte for byte.
namespace {

constexpr WPARAM kCmdSave = 10107;
constexpr WPARAM kCmdExitAll = 10143;
constexpr UINT kCommandWaitMs = 20000;

// "a日本\r\nb" in each encoding the editor reads and writes, with and without a mark.
struct EncodedFile {
    const char* name;
    std::string bytes;
};

const std::vector<EncodedFile>& EncodedFiles()
{
    static const std::vector<EncodedFile> files = {
        {"sjis", "a\x93\xFA\x96\x7B\r\nb"},
        {"jis", "a\x1B$BF|K\\\x1B(B\r\nb"},
        {"euc", "a\xC6\xFC\xCB\xDC\r\nb"},
        {"utf16le", std::string("\xFF\xFE" "a\0\xE5\x65\x2C\x67\r\0\n\0b\0", 14)},
        {"utf16be", std::string("\xFE\xFF\0a\x65\xE5\x67\x2C\0\r\0\n\0b", 14)},
        {"utf8", "a\xE6\x97\xA5\xE6\x9C\xAC\r\nb"},
        {"utf8bom", "\xEF\xBB\xBF" "a\xE6\x97\xA5\xE6\x9C\xAC\r\nb"},
        {"utf7", "a+ZeVnLA-\r\nb"},
    };
    return files;
}

FILETIME LastWrite(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    ::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

// Dates the file back, so that a later write shows even when it writes the same bytes.
void DateBack(const std::wstring& path)
{
    HANDLE file = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    SYSTEMTIME old = {2001, 1, 0, 1, 0, 0, 0, 0};
    FILETIME time = {};
    ::SystemTimeToFileTime(&old, &time);
    ::SetFileTime(file, nullptr, nullptr, &time);
    ::CloseHandle(file);
}

// Sends a menu command to the frame and waits until it is carried out; false when it did not
// end in time (a box the command showed is waiting).
bool Command(HWND frame, WPARAM command)
{
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(frame, WM_COMMAND, command, 0, SMTO_ABORTIFHUNG, kCommandWaitMs, &result) != 0;
}

TEST(FileEndToEnd, OpenAndSaveWithoutAnEditWritesTheSameBytes)
{
    TempFolder folder;
    for (const EncodedFile& sample : EncodedFiles()) {
        SCOPED_TRACE(sample.name);
        std::wstring name(sample.name, sample.name + strlen(sample.name));
        const std::wstring path = folder.Path(name + L".txt");
        WriteFileBytes(path, sample.bytes);
        DateBack(path);
        const FILETIME before = LastWrite(path);

        EditorProcess editor(L"\"" + path + L"\"");
        ASSERT_TRUE(editor.Started());
        const HWND frame = editor.WaitForFrame();
        ASSERT_NE(nullptr, frame);
        EXPECT_NE(std::wstring::npos, TextOfWindow(frame).find(name + L".txt"));
        ASSERT_TRUE(Command(frame, kCmdSave));
        EXPECT_FALSE(editor.BoxShown());
        const FILETIME after = LastWrite(path);
        EXPECT_NE(0, ::CompareFileTime(&before, &after)) << "the save wrote the file";
        EXPECT_EQ(sample.bytes, ReadFileBytes(path));
        ::PostMessageW(frame, WM_COMMAND, kCmdExitAll, 0);
        EXPECT_EQ(0u, editor.WaitForExit());
    }
}

TEST(FileEndToEnd, TheReloadItemsReadTheFileAgainInTheirEncoding)
{
    // Shift_JIS bytes read again as UTF-8 become what the UTF-8 decoder makes of them, and the
    // save writes that back as UTF-8.
    TempFolder folder;
    const std::wstring path = folder.Path(L"reload.txt");
    const std::string original = EncodedFiles()[0].bytes;
    WriteFileBytes(path, original);
    std::wstring decoded;
    std::string expected;
    ASSERT_TRUE(ConvertToUnicode(65001, original.data(), original.size(), decoded));
    ASSERT_TRUE(ConvertFromUnicode(65001, decoded.data(), decoded.size(), expected));
    ASSERT_NE(original, expected);

    EditorProcess editor(L"\"" + path + L"\"");
    ASSERT_TRUE(editor.Started());
    const HWND frame = editor.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(Command(frame, 10137));  // "Unicode (UTF8)"
    EXPECT_FALSE(editor.BoxShown());
    ASSERT_TRUE(Command(frame, kCmdSave));
    EXPECT_EQ(expected, ReadFileBytes(path));
    // Read again as Shift_JIS, the UTF-8 bytes become Shift_JIS text and are saved as such.
    std::wstring asShiftJis;
    std::string shiftJisBytes;
    ASSERT_TRUE(ConvertToUnicode(932, expected.data(), expected.size(), asShiftJis));
    ASSERT_TRUE(ConvertFromUnicode(932, asShiftJis.data(), asShiftJis.size(), shiftJisBytes));
    ASSERT_TRUE(Command(frame, 10132));  // "日本語 (Shift_JIS)"
    ASSERT_TRUE(Command(frame, kCmdSave));
    EXPECT_EQ(shiftJisBytes, ReadFileBytes(path));
    ::PostMessageW(frame, WM_COMMAND, kCmdExitAll, 0);
    EXPECT_EQ(0u, editor.WaitForExit());
}

}  // namespace
