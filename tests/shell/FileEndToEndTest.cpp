#include <gtest/gtest.h>
#include <windows.h>

#include <iterator>
#include <string>
#include <vector>

#include "core/CGlobal.h"
#include "core/CSingleton.h"
#include "core/CommandIds.h"
#include "core/Encoding.h"
#include "tests/support/EditorProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserActions.h"

// The file commands of the running editor: files opened from its command line, saved with
// the frame's commands, compared byte for byte.
namespace {

constexpr DWORD kPollMs = 20;
constexpr DWORD kStateWaitMs = 30000;
constexpr UINT kCommandWaitMs = 20000;
const std::wstring kUnreadableQuestion =
    L"には文字として読み込めなかったバイトがあるため\n元のとおりには保存できません\n保存しますか？";
const std::wstring kChangedQuestion =
    L"には読み込んだときとは別のバイトで書き戻される文字があるため\n元のとおりには保存できません\n保存しますか？";

// "a日本\r\nbc" in each encoding the editor reads and writes, with and without a mark. The
// byte encodings have an odd length, so that no detection takes them for UTF-16.
struct EncodedFile {
    const char* name;
    std::string bytes;
};

const std::vector<EncodedFile>& EncodedFiles()
{
    static const std::vector<EncodedFile> files = {
        {"sjis", "a\x93\xFA\x96\x7B\r\nbc"},
        {"jis", "a\x1B$BF|K\\\x1B(B\r\nbc"},
        {"euc", "a\xC6\xFC\xCB\xDC\r\nbc"},
        {"utf16le", std::string("\xFF\xFE"
                                "a\0\xE5\x65\x2C\x67\r\0\n\0b\0c\0",
                                16)},
        {"utf16be", std::string("\xFE\xFF\0a\x65\xE5\x67\x2C\0\r\0\n\0b\0c", 16)},
        {"utf8", "a\xE6\x97\xA5\xE6\x9C\xAC\r\nbc"},
        {"utf8bom", "\xEF\xBB\xBF"
                    "a\xE6\x97\xA5\xE6\x9C\xAC\r\nbc"},
        {"utf7", "a+ZeVnLA-\r\nbc"},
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

bool Modified(HWND frame)
{
    const std::wstring title = TextOfWindow(frame);
    return !title.empty() && title.back() == L'*';
}

// One running editor takes the files of a loop one after the other, each handed over into a
// tab of its own beside its first, empty tab and closed after, as a person opens file after
// file; a process per file cost seconds each.
testing::AssertionResult StartedWithOneTab(const EditorProcess& editor, HWND frame)
{
    if (!editor.Started() || !frame) {
        return testing::AssertionFailure() << "the editor did not start";
    }
    if (EditorProcess::Tabs(frame) != 1) {
        return testing::AssertionFailure() << "the editor's settings have tab mode off";
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult OpenedInTab(const EditorProcess& editor, HWND frame, const std::wstring& path)
{
    if (!editor.HandOver(frame, L"\"" + path + L"\"")) {
        return testing::AssertionFailure() << "the editor did not take the file";
    }
    if (const int tabs = EditorProcess::Tabs(frame); tabs != 2) {
        return testing::AssertionFailure() << tabs << " tabs";
    }
    return testing::AssertionSuccess();
}

// A saved text closes without a question.
testing::AssertionResult ClosedWithoutAQuestion(const EditorProcess& editor, HWND frame)
{
    if (!Command(frame, kCmdCloseTab)) {
        return testing::AssertionFailure() << "a box waits: " << testing::PrintToString(BoxText(editor.WaitForBox(0)));
    }
    if (editor.BoxShown()) {
        return testing::AssertionFailure() << "a box shows: " << testing::PrintToString(BoxText(editor.WaitForBox(0)));
    }
    if (const int tabs = EditorProcess::Tabs(frame); tabs != 1) {
        return testing::AssertionFailure() << tabs << " tabs";
    }
    return testing::AssertionSuccess();
}

// The editor's box once it shows, its text, and the press of one of its buttons.
struct Box {
    HWND window = nullptr;
    std::wstring text;
    std::wstring caption;
};

Box WaitForNewBox(const EditorProcess& editor, HWND previous)
{
    Box box;
    WaitUntil(
        [&] {
            const HWND found = editor.WaitForBox(kPollMs);
            if (!found || found == previous || !::IsWindow(found)) {
                return false;
            }
            box.window = found;
            return true;
        },
        kStateWaitMs);
    if (box.window) {
        box.text = BoxText(box.window);
        box.caption = TextOfWindow(box.window);
    }
    return box;
}

// The button that Enter presses, drawn with the heavier frame.
bool IsDefaultButton(HWND button)
{
    return button && (::GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

void Answer(const Box& box, int button)
{
    const HWND owner = ::GetWindow(box.window, GW_OWNER);
    Press(box.window, button);
    WaitUntil([&] { return !::IsWindow(box.window); }, kStateWaitMs);
    // The editor acts on the answer (a save, say) before it reads its messages again: a round
    // trip through the box's owner waits for that, so the test never holds the file open while
    // the save checks that no other program does.
    if (owner) {
        ::SendMessageTimeoutW(owner, WM_NULL, 0, 0, SMTO_NORMAL, kStateWaitMs, nullptr);
    }
}

// What a typed "x" before the text of a sample makes of its bytes.
std::string WithTypedX(const std::string& name, const std::string& bytes)
{
    if (name == "utf16le") {
        return bytes.substr(0, 2) + std::string("x\0", 2) + bytes.substr(2);
    }
    if (name == "utf16be") {
        return bytes.substr(0, 2) + std::string("\0x", 2) + bytes.substr(2);
    }
    if (name == "utf8bom") {
        return bytes.substr(0, 3) + "x" + bytes.substr(3);
    }
    return "x" + bytes;
}

TEST(FileEndToEnd, OpenAndSaveWithoutAnEditWritesTheSameBytes)
{
    TempFolder folder;
    EditorProcess editor;
    const HWND frame = editor.WaitForFrame();
    ASSERT_TRUE(StartedWithOneTab(editor, frame));
    for (const EncodedFile& sample : EncodedFiles()) {
        SCOPED_TRACE(sample.name);
        std::wstring name(sample.name, sample.name + strlen(sample.name));
        const std::wstring path = folder.Path(name + L".txt");
        WriteFileBytes(path, sample.bytes);
        DateBack(path);
        const FILETIME before = LastWrite(path);

        ASSERT_TRUE(OpenedInTab(editor, frame, path));
        EXPECT_NE(std::wstring::npos, TextOfWindow(frame).find(name + L".txt"));
        ASSERT_TRUE(Command(frame, kCmdSave));
        EXPECT_FALSE(editor.BoxShown());
        const FILETIME after = LastWrite(path);
        EXPECT_NE(0, ::CompareFileTime(&before, &after)) << "the save wrote the file";
        EXPECT_EQ(sample.bytes, ReadFileBytes(path));
        ASSERT_TRUE(ClosedWithoutAQuestion(editor, frame));
    }
    ::PostMessageW(frame, WM_COMMAND, kCmdExitAll, 0);
    EXPECT_EQ(0u, editor.WaitForExit());
}

TEST(FileEndToEnd, TypedTextIsSavedInTheEncodingOfTheFile)
{
    TempFolder folder;
    EditorProcess editor;
    const HWND frame = editor.WaitForFrame();
    ASSERT_TRUE(StartedWithOneTab(editor, frame));
    for (const EncodedFile& sample : EncodedFiles()) {
        SCOPED_TRACE(sample.name);
        const std::wstring path = folder.Path(std::wstring(sample.name, sample.name + strlen(sample.name)) + L".txt");
        WriteFileBytes(path, sample.bytes);
        ASSERT_TRUE(OpenedInTab(editor, frame, path));
        EXPECT_FALSE(Modified(frame));
        Type(frame, L"x");
        ASSERT_TRUE(WaitUntil([&] { return Modified(frame); }, kStateWaitMs));
        ASSERT_TRUE(Command(frame, kCmdSave));
        EXPECT_FALSE(editor.BoxShown());
        EXPECT_FALSE(Modified(frame));
        EXPECT_EQ(WithTypedX(sample.name, sample.bytes), ReadFileBytes(path));
        ASSERT_TRUE(ClosedWithoutAQuestion(editor, frame));
    }
    ::PostMessageW(frame, WM_COMMAND, kCmdExitAll, 0);
    EXPECT_EQ(0u, editor.WaitForExit());
}

// A file that another process holds: the save says why it failed and the text stays
// modified; the save question's Cancel and a Yes whose save fails keep the text, No drops it.
TEST(FileEndToEnd, AFileHeldByAnotherProcessIsNeverReportedSaved)
{
    const std::wstring held = L"エラー：ファイルにアクセスできません\n別のプロセスが使用中です";
    TempFolder folder;
    const std::wstring path = folder.Path(L"held.txt");
    const std::string original = EncodedFiles()[0].bytes;
    WriteFileBytes(path, original);
    EditorProcess editor(L"\"" + path + L"\"");
    ASSERT_TRUE(editor.Started());
    const HWND frame = editor.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    Type(frame, L"x");
    ASSERT_TRUE(WaitUntil([&] { return Modified(frame); }, kStateWaitMs));
    HANDLE holder = ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);

    ::PostMessageW(frame, WM_COMMAND, kCmdSave, 0);
    Box box = WaitForNewBox(editor, nullptr);
    ASSERT_NE(nullptr, box.window);
    EXPECT_EQ(held, box.text);
    EXPECT_EQ(L"", box.caption);
    Answer(box, IDOK);
    EXPECT_TRUE(Modified(frame));

    const std::wstring question = L"確認：" + path + L"は更新されています\n保存しますか？";
    ::PostMessageW(frame, WM_COMMAND, kCmdExitAll, 0);
    box = WaitForNewBox(editor, box.window);
    ASSERT_NE(nullptr, box.window);
    EXPECT_EQ(question, box.text);
    EXPECT_EQ(L"タルベルエディタ", box.caption);
    Answer(box, IDCANCEL);
    EXPECT_FALSE(editor.BoxShown());
    EXPECT_TRUE(Modified(frame));

    ::PostMessageW(frame, WM_COMMAND, kCmdExitAll, 0);
    box = WaitForNewBox(editor, box.window);
    ASSERT_EQ(question, box.text);
    Answer(box, IDYES);
    box = WaitForNewBox(editor, box.window);
    EXPECT_EQ(held, box.text);
    Answer(box, IDOK);
    EXPECT_TRUE(WaitUntil([&] { return !editor.BoxShown(); }, kStateWaitMs));
    EXPECT_TRUE(::IsWindow(frame));
    EXPECT_TRUE(Modified(frame));

    ::PostMessageW(frame, WM_COMMAND, kCmdExitAll, 0);
    box = WaitForNewBox(editor, box.window);
    ASSERT_EQ(question, box.text);
    Answer(box, IDNO);
    EXPECT_EQ(0u, editor.WaitForExit());
    ::CloseHandle(holder);
    EXPECT_EQ(original, ReadFileBytes(path));
}

TEST(FileEndToEnd, TheReloadItemsReadTheFileAgainInTheirEncoding)
{
    // Shift_JIS bytes read again as UTF-8 become what the UTF-8 decoder makes of them; the
    // save asks before it writes that back as UTF-8.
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
    EXPECT_EQ(L"UTF8", editor.StatusBarText(frame, 1));
    ::PostMessageW(frame, WM_COMMAND, kCmdSave, 0);
    Box box = WaitForNewBox(editor, nullptr);
    ASSERT_NE(nullptr, box.window);
    EXPECT_EQ(L"確認：" + path + kUnreadableQuestion, box.text);
    Answer(box, IDYES);
    EXPECT_TRUE(WaitUntil([&] { return ReadFileBytes(path) == expected; }, kStateWaitMs));
    // Read again as Shift_JIS, the UTF-8 bytes become Shift_JIS text and are saved as such.
    std::wstring asShiftJis;
    std::string shiftJisBytes;
    ASSERT_TRUE(ConvertToUnicode(932, expected.data(), expected.size(), asShiftJis));
    ASSERT_TRUE(ConvertFromUnicode(932, asShiftJis.data(), asShiftJis.size(), shiftJisBytes));
    ASSERT_TRUE(Command(frame, 10132));  // "日本語 (Shift_JIS)"
    EXPECT_EQ(L"Shift_JIS", editor.StatusBarText(frame, 1));
    ::PostMessageW(frame, WM_COMMAND, kCmdSave, 0);
    box = WaitForNewBox(editor, box.window);
    ASSERT_NE(nullptr, box.window);
    EXPECT_EQ(L"確認：" + path + kUnreadableQuestion, box.text);
    Answer(box, IDYES);
    EXPECT_TRUE(WaitUntil([&] { return ReadFileBytes(path) == shiftJisBytes; }, kStateWaitMs));
    ::PostMessageW(frame, WM_COMMAND, kCmdExitAll, 0);
    EXPECT_EQ(0u, editor.WaitForExit());
}

// Real Japanese manual pages, made by iconv in every encoding at build time: each opens in
// its encoding, shown in the status bar, and a save without an edit writes the same bytes.
struct ManPageForm {
    const wchar_t* folder;
    const wchar_t* shown;
};

const ManPageForm kManPageForms[] = {
    {L"utf8", L"UTF8"},
    {L"utf8bom", L"UTF8 (BOM有)"},
    {L"sjis", L"Shift_JIS"},
    {L"euc", L"EUC"},
    {L"jis", L"JIS"},
    {L"utf16le", L"UTF16"},
    {L"utf16lebom", L"UTF16 (BOM有)"},
    {L"utf16be", L"UTF16 Big"},
    {L"utf16bebom", L"UTF16 Big (BOM有)"},
};

// bash.1 opens with 2 KB of ASCII, more.1 has one word of Japanese in its first lines, and
// raw.7 its first Japanese just before the 1,000th byte. The two short pages are opened in
// the encodings whose detection they test: those whose Japanese bytes Shift_JIS also reads.
struct ManPageCase {
    const wchar_t* page;
    const ManPageForm* forms;
    size_t formCount;
};

const ManPageForm kByteForms[] = {{L"utf8", L"UTF8"}, {L"euc", L"EUC"}, {L"jis", L"JIS"}};

const ManPageCase kManPages[] = {
    {L"bash.1", kManPageForms, std::size(kManPageForms)},
    {L"more.1", kByteForms, std::size(kByteForms)},
    {L"raw.7", kByteForms, std::size(kByteForms)},
};

std::wstring ManPageFixture(const wchar_t* form, const wchar_t* page)
{
    wchar_t folder[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetModuleDir(folder);
    return std::wstring(folder) + L"manpages\\" + form + L"\\" + page;
}

TEST(FileEndToEnd, RealManualPagesOpenInTheirEncodingAndSaveUnchanged)
{
    TempFolder folder;
    EditorProcess editor;
    const HWND frame = editor.WaitForFrame();
    ASSERT_TRUE(StartedWithOneTab(editor, frame));
    for (const ManPageCase& manPage : kManPages) {
        const wchar_t* page = manPage.page;
        for (size_t k = 0; k < manPage.formCount; ++k) {
            const ManPageForm& form = manPage.forms[k];
            const std::wstring trace = std::wstring(form.folder) + L"/" + page;
            SCOPED_TRACE(std::string(trace.begin(), trace.end()));
            const std::string bytes = ReadFileBytes(ManPageFixture(form.folder, page));
            ASSERT_GT(bytes.size(), 5000u) << "the build makes the pages from the package manpages-ja";
            const std::wstring path = folder.Path(std::wstring(form.folder) + L"-" + page);
            WriteFileBytes(path, bytes);
            DateBack(path);
            const FILETIME before = LastWrite(path);

            ASSERT_TRUE(OpenedInTab(editor, frame, path));
            EXPECT_NE(std::wstring::npos, TextOfWindow(frame).find(page));
            EXPECT_EQ(form.shown, editor.StatusBarText(frame, 1));
            EXPECT_FALSE(editor.BoxShown());
            ASSERT_TRUE(Command(frame, kCmdSave));
            EXPECT_FALSE(editor.BoxShown());
            const FILETIME after = LastWrite(path);
            EXPECT_NE(0, ::CompareFileTime(&before, &after)) << "the save wrote the file";
            EXPECT_TRUE(bytes == ReadFileBytes(path));
            ASSERT_TRUE(ClosedWithoutAQuestion(editor, frame));
        }
    }
    ::PostMessageW(frame, WM_COMMAND, kCmdExitAll, 0);
    EXPECT_EQ(0u, editor.WaitForExit());
}

// A file with a byte that is no character: typing and taking it back leaves the text
// modified, and the save asks first, with No as the default; No keeps the file's bytes and
// the "*", Yes writes.
TEST(FileEndToEnd, AFileWithUnreadableBytesIsWrittenOnlyWhenTheUserSaysSo)
{
    TempFolder folder;
    const std::wstring path = folder.Path(L"lead.txt");
    const std::string original = EncodedFiles()[0].bytes + "\x82";
    WriteFileBytes(path, original);
    EditorProcess editor(L"\"" + path + L"\"");
    ASSERT_TRUE(editor.Started());
    const HWND frame = editor.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(L"Shift_JIS", editor.StatusBarText(frame, 1));
    Type(frame, L"x");
    ASSERT_TRUE(WaitUntil([&] { return Modified(frame); }, kStateWaitMs));
    ASSERT_TRUE(Command(frame, kCmdBackSpace));
    ASSERT_TRUE(Modified(frame));

    ::PostMessageW(frame, WM_COMMAND, kCmdSave, 0);
    Box box = WaitForNewBox(editor, nullptr);
    ASSERT_NE(nullptr, box.window);
    EXPECT_EQ(L"確認：" + path + kUnreadableQuestion, box.text);
    EXPECT_EQ(L"タルベルエディタ", box.caption);
    EXPECT_TRUE(::IsWindowVisible(box.window));
    EXPECT_TRUE(IsDefaultButton(::GetDlgItem(box.window, IDNO)));
    EXPECT_FALSE(IsDefaultButton(::GetDlgItem(box.window, IDYES)));
    Answer(box, IDNO);
    EXPECT_TRUE(WaitUntil([&] { return !editor.BoxShown(); }, kStateWaitMs));
    EXPECT_EQ(original, ReadFileBytes(path));
    EXPECT_TRUE(Modified(frame));

    ::PostMessageW(frame, WM_COMMAND, kCmdSave, 0);
    box = WaitForNewBox(editor, box.window);
    ASSERT_NE(nullptr, box.window);
    EXPECT_EQ(L"確認：" + path + kUnreadableQuestion, box.text);
    Answer(box, IDYES);
    EXPECT_TRUE(WaitUntil([&] { return !Modified(frame); }, kStateWaitMs));
    EXPECT_EQ(EncodedFiles()[0].bytes + "\x81\x45", ReadFileBytes(path));
    ::PostMessageW(frame, WM_COMMAND, kCmdExitAll, 0);
    EXPECT_EQ(0u, editor.WaitForExit());
}

// A real manual page in UTF-8 read again as Shift_JIS: the save asks and No keeps the file;
// read again as UTF-8 it is whole again and saves without a question.
TEST(FileEndToEnd, ReadingAgainInTheFilesEncodingIsTheRemedy)
{
    TempFolder folder;
    const std::wstring path = folder.Path(L"bash.1");
    const std::string bytes = ReadFileBytes(ManPageFixture(L"utf8", L"bash.1"));
    ASSERT_GT(bytes.size(), 5000u);
    WriteFileBytes(path, bytes);
    EditorProcess editor(L"\"" + path + L"\"");
    ASSERT_TRUE(editor.Started());
    const HWND frame = editor.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(Command(frame, 10132));  // "日本語 (Shift_JIS)"
    EXPECT_EQ(L"Shift_JIS", editor.StatusBarText(frame, 1));
    ::PostMessageW(frame, WM_COMMAND, kCmdSave, 0);
    Box box = WaitForNewBox(editor, nullptr);
    ASSERT_NE(nullptr, box.window);
    EXPECT_EQ(L"確認：" + path + kUnreadableQuestion, box.text);
    Answer(box, IDNO);
    EXPECT_TRUE(WaitUntil([&] { return !editor.BoxShown(); }, kStateWaitMs));
    EXPECT_TRUE(bytes == ReadFileBytes(path));

    ASSERT_TRUE(Command(frame, 10137));  // "Unicode (UTF8)"
    EXPECT_EQ(L"UTF8", editor.StatusBarText(frame, 1));
    ASSERT_TRUE(Command(frame, kCmdSave));
    EXPECT_FALSE(editor.BoxShown());
    EXPECT_TRUE(bytes == ReadFileBytes(path));
    ::PostMessageW(frame, WM_COMMAND, kCmdExitAll, 0);
    EXPECT_EQ(0u, editor.WaitForExit());
}

// Files whose characters the encoder writes back in other bytes: 髙 in its NEC-selected code
// (Shift_JIS has a second code for it, the one written), and JIS text that ends without
// shifting back. A save without an edit asks first, with No as the default; No keeps the
// file, Yes writes the encoder's bytes, and the next save asks nothing.
TEST(FileEndToEnd, ASaveThatWouldChangeBytesOfAnUneditedFileAsksFirst)
{
    struct Sample {
        const wchar_t* name;
        std::string bytes;
        std::string written;
        const wchar_t* shown;
    };
    const Sample samples[] = {
        {L"nec.txt", "a\xEE\xE0\r\nb", "a\xFB\xFC\r\nb", L"Shift_JIS"},
        {L"jis.txt", "a\x1B$BF|K\\", "a\x1B$BF|K\\\x1B(B", L"JIS"},
    };
    TempFolder folder;
    EditorProcess editor;
    const HWND frame = editor.WaitForFrame();
    ASSERT_TRUE(StartedWithOneTab(editor, frame));
    HWND previous = nullptr;
    for (const Sample& sample : samples) {
        const std::wstring path = folder.Path(sample.name);
        SCOPED_TRACE(std::string(path.begin(), path.end()));
        WriteFileBytes(path, sample.bytes);
        ASSERT_TRUE(OpenedInTab(editor, frame, path));
        EXPECT_EQ(sample.shown, editor.StatusBarText(frame, 1));
        EXPECT_FALSE(editor.BoxShown());

        ::PostMessageW(frame, WM_COMMAND, kCmdSave, 0);
        Box box = WaitForNewBox(editor, previous);
        ASSERT_NE(nullptr, box.window);
        EXPECT_EQ(L"確認：" + path + kChangedQuestion, box.text);
        EXPECT_EQ(L"タルベルエディタ", box.caption);
        EXPECT_TRUE(IsDefaultButton(::GetDlgItem(box.window, IDNO)));
        Answer(box, IDNO);
        EXPECT_TRUE(WaitUntil([&] { return !editor.BoxShown(); }, kStateWaitMs));
        EXPECT_EQ(sample.bytes, ReadFileBytes(path));
        EXPECT_FALSE(Modified(frame));

        ::PostMessageW(frame, WM_COMMAND, kCmdSave, 0);
        box = WaitForNewBox(editor, box.window);
        ASSERT_NE(nullptr, box.window);
        EXPECT_EQ(L"確認：" + path + kChangedQuestion, box.text);
        Answer(box, IDYES);
        EXPECT_TRUE(WaitUntil([&] { return ReadFileBytes(path) == sample.written; }, kStateWaitMs));
        previous = box.window;
        ASSERT_TRUE(Command(frame, kCmdSave));
        EXPECT_FALSE(editor.BoxShown());
        EXPECT_EQ(sample.written, ReadFileBytes(path));
        ASSERT_TRUE(ClosedWithoutAQuestion(editor, frame));
    }
    ::PostMessageW(frame, WM_COMMAND, kCmdExitAll, 0);
    EXPECT_EQ(0u, editor.WaitForExit());
}

struct BoxSearch {
    DWORD process;
    HWND previous;
    HWND found;
};

BOOL CALLBACK MatchMessageBox(HWND window, LPARAM lParam)
{
    auto* search = reinterpret_cast<BoxSearch*>(lParam);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process == search->process && window != search->previous && ::IsWindowVisible(window) &&
        ClassOfWindow(window) == L"#32770" && !BoxText(window).empty()) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// A message box of the editor other than previous (the progress dialog may be up beside it).
HWND FindMessageBox(const EditorProcess& editor, HWND previous)
{
    BoxSearch search = {editor.Id(), previous, nullptr};
    ::EnumWindows(&MatchMessageBox, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A file of 2 GiB - 1 bytes (sparse: all zeros, one line) opened from the command line is
// refused with a box, before its read when the system lacks the memory its document needs,
// else when its one line proves longer than a document holds; either way the editor answers
// afterwards with its empty document, and opens the next file.
TEST(FileEndToEnd, AFileTooLargeToHoldIsRefusedAndTheEditorGoesOn)
{
    constexpr DWORD kReadWaitMs = 180000;
    TempFolder folder;
    const std::wstring path = folder.Path(L"huge.txt");
    {
        HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        LARGE_INTEGER end = {};
        end.QuadPart = 0x7FFFFFFF;
        EXPECT_TRUE(::SetFilePointerEx(file, end, nullptr, FILE_BEGIN));
        EXPECT_TRUE(::SetEndOfFile(file));
        ::CloseHandle(file);
    }
    const std::wstring tooLarge = L"エラー：" + path + L"は大きすぎて開けません\n";
    const std::wstring readFailed = L"エラー：読み込みに失敗しました";
    const std::wstring noMemory = L"メモリを確保できませんでした=2514";

    EditorProcess editor(L"\"" + path + L"\"");
    ASSERT_TRUE(editor.Started());
    const HWND frame = editor.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    std::vector<std::wstring> texts;
    HWND previous = nullptr;
    for (;;) {
        Box box;
        WaitUntil(
            [&] {
                box.window = FindMessageBox(editor, previous);
                return box.window != nullptr || (!texts.empty() && !editor.BoxShown());
            },
            texts.empty() ? kReadWaitMs : kStateWaitMs);
        if (!box.window) {
            break;
        }
        texts.push_back(BoxText(box.window));
        EXPECT_EQ(L"タルベルエディタ", TextOfWindow(box.window));
        Answer(box, IDOK);
        previous = box.window;
        ASSERT_LT(texts.size(), 3u);
    }
    ASSERT_FALSE(texts.empty()) << "no box said why the file was not opened";
    const bool refusedForMemory = texts[0].compare(0, tooLarge.size(), tooLarge) == 0;
    if (refusedForMemory) {
        EXPECT_EQ(1u, texts.size());
    } else if (texts[0] == noMemory) {
        EXPECT_EQ((std::vector<std::wstring>{noMemory, readFailed}), texts);
    } else {
        EXPECT_EQ(std::vector<std::wstring>{readFailed}, texts);
    }

    DWORD_PTR ignored = 0;
    EXPECT_NE(0, ::SendMessageTimeoutW(frame, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kStateWaitMs, &ignored));
    EXPECT_FALSE(editor.BoxShown());
    EXPECT_EQ(std::wstring::npos, TextOfWindow(frame).find(L"huge.txt"));
    ASSERT_EQ(1, EditorProcess::Tabs(frame));
    const std::wstring next = folder.Path(L"next.txt");
    WriteFileBytes(next, EncodedFiles()[0].bytes);
    ASSERT_TRUE(OpenedInTab(editor, frame, next));
    EXPECT_NE(std::wstring::npos, TextOfWindow(frame).find(L"next.txt"));
    ::PostMessageW(frame, WM_COMMAND, kCmdExitAll, 0);
    EXPECT_EQ(0u, editor.WaitForExit());
}

}  // namespace
