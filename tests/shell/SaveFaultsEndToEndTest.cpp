#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CGlobal.h"
#include "core/CommandIds.h"
#include "core/FilePath.h"
#include "tests/support/EditorProcess.h"
#include "tests/support/FaultVolumes.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserActions.h"

// "上書き保存" of the running editor when the disk, the file or its folder stands in the way:
// the bytes on the disk, the file's attributes and the "*" of the caption after each save.
namespace {

constexpr DWORD kPollMs = 20;
constexpr DWORD kWaitMs = 15000;

const std::string kOld = "old\r\n";
const std::string kSaved = "xold\r\n";

bool Modified(HWND frame)
{
    const std::wstring title = TextOfWindow(frame);
    return !title.empty() && title.back() == L'*';
}

bool Command(HWND frame, WPARAM command)
{
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(frame, WM_COMMAND, command, 0, SMTO_ABORTIFHUNG, kWaitMs, &result) != 0;
}

// The box that is up, its text and caption; the box is answered with OK.
struct Box {
    std::wstring text;
    std::wstring caption;
};

Box AnswerBox(const EditorProcess& editor, int button)
{
    Box box;
    const HWND window = editor.WaitForBox(kWaitMs);
    if (!window) {
        return box;
    }
    box.text = BoxText(window);
    box.caption = TextOfWindow(window);
    Press(window, button);
    WaitUntil([&] { return !::IsWindow(window); });
    return box;
}

DWORD AttributesOf(const std::wstring& path)
{
    return ::GetFileAttributesW(FileCallPath(path).c_str());
}

std::vector<std::wstring> NamesIn(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW(FileCallPath(folder + L"*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            if (name != L"." && name != L"..") {
                names.push_back(name);
            }
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
    }
    return names;
}

// The system's own words for a read-only file, as the editor shows them.
std::wstring ReadOnlyText()
{
    CGlobal& global = CSingleton<CGlobal>::GetInstance();
    const std::wstring text = global.SystemErrorText(ERROR_FILE_READ_ONLY);
    return text.empty() ? global.SystemErrorText(ERROR_ACCESS_DENIED) : text;
}

// A fault that stands while the object lives (made after the file was opened).
using Fault = std::unique_ptr<void, std::function<void(void*)>>;

struct SaveCase {
    const char* name;
    // Where the file lies; empty: the case cannot be made here and is skipped.
    std::function<std::wstring(const TempFolder&)> file;
    DWORD attributes;                                      // set before the editor opens the file
    std::function<Fault(const std::wstring& path)> fault;  // made before the save, or null
    std::function<std::wstring()> box;                     // the box the save shows, or null
    bool written;
};

Fault HoldOpen(const std::wstring& path)
{
    HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(INVALID_HANDLE_VALUE, handle);
    return Fault(handle, [](void* held) { ::CloseHandle(held); });
}

Fault FillVolume(const std::wstring& path)
{
    auto* filler = new VolumeFiller(FolderOfPath(path));
    EXPECT_TRUE(filler->Full());
    return Fault(filler, [](void* made) { delete static_cast<VolumeFiller*>(made); });
}

std::wstring InFolder(const TempFolder& folder)
{
    return folder.Path(L"a.txt");
}

std::wstring OnSmallVolume(const TempFolder&)
{
    const std::wstring volume = SmallVolumeFolder();
    return volume.empty() ? volume : volume + L"a.txt";
}

std::wstring OnReadOnlyVolume(const TempFolder&)
{
    const std::wstring volume = ReadOnlyVolumeFolder();
    return volume.empty() ? volume : volume + L"既存.txt";
}

std::wstring UnderALongPath(const TempFolder& folder)
{
    const std::wstring path = MakeLongFolder(folder.Dir(), 290) + L"long.txt";
    EXPECT_GE(path.size(), 300u);
    return path;
}

std::wstring Shared()
{
    return L"エラー：ファイルにアクセスできません\n別のプロセスが使用中です";
}

std::wstring CannotOpen()
{
    return L"エラー：ファイルを開けません";
}

std::wstring WriteFailed()
{
    return L"エラー：書き込みに失敗しました";
}

const SaveCase kCases[] = {
    {"plain", InFolder, FILE_ATTRIBUTE_NORMAL, nullptr, nullptr, true},
    {"hidden", InFolder, FILE_ATTRIBUTE_HIDDEN, nullptr, nullptr, true},
    {"hidden and system", InFolder, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, nullptr, nullptr, true},
    {"read-only", InFolder, FILE_ATTRIBUTE_READONLY, nullptr, ReadOnlyText, false},
    {"held by another program", InFolder, FILE_ATTRIBUTE_NORMAL, HoldOpen, Shared, false},
    {"folder that cannot be written", OnReadOnlyVolume, FILE_ATTRIBUTE_NORMAL, nullptr, CannotOpen, false},
    {"full volume", OnSmallVolume, FILE_ATTRIBUTE_NORMAL, FillVolume, WriteFailed, false},
    {"path of 300 characters", UnderALongPath, FILE_ATTRIBUTE_NORMAL, nullptr, nullptr, true},
};

constexpr DWORD kFlagsKept = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// One running editor takes the cases one after the other, each file handed over into a tab
// of its own beside the first, empty tab and closed after; a process per case cost seconds
// each.
TEST(SaveFaultsEndToEnd, EachSaveKeepsTheFileWholeAndTheStarTellsWhetherItWasWritten)
{
    EditorProcess editor;
    ASSERT_TRUE(editor.Started());
    const HWND frame = editor.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    ASSERT_EQ(1, EditorProcess::Tabs(frame)) << "the editor's settings have tab mode off";
    for (const SaveCase& c : kCases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::wstring path = c.file(folder);
        if (path.empty()) {
            std::printf("[  SKIPPED ] %s: tools/test could not mount its volume here\n", c.name);
            continue;
        }
        const bool onReadOnlyVolume = path == OnReadOnlyVolume(folder);
        if (!onReadOnlyVolume) {
            WriteFileBytes(path, kOld);
            ASSERT_TRUE(::SetFileAttributesW(FileCallPath(path).c_str(), c.attributes));
        }
        const std::wstring folderOfFile = FolderOfPath(path);
        const std::vector<std::wstring> namesBefore = NamesIn(folderOfFile);

        ASSERT_TRUE(editor.HandOver(frame, L"\"" + path + L"\""));
        ASSERT_EQ(2, EditorProcess::Tabs(frame));
        ASSERT_FALSE(editor.BoxShown()) << BoxText(editor.WaitForBox(200));
        EXPECT_NE(std::wstring::npos, TextOfWindow(frame).find(FileNameOf(path)));
        ::PostMessageW(frame, WM_CHAR, L'x', 1);
        ASSERT_TRUE(WaitUntil([&] { return Modified(frame); }));

        {
            const Fault fault = c.fault ? c.fault(path) : Fault(nullptr, [](void*) {});
            if (c.box) {
                ::PostMessageW(frame, WM_COMMAND, kCmdSave, 0);
                const Box box = AnswerBox(editor, IDOK);
                EXPECT_EQ(c.box(), box.text);
                EXPECT_FALSE(box.text.empty());
            } else {
                ASSERT_TRUE(Command(frame, kCmdSave));
                EXPECT_FALSE(editor.BoxShown());
            }
            // One box for one failed save, and the "*" stays exactly when nothing was written.
            EXPECT_FALSE(editor.BoxShown());
            EXPECT_EQ(!c.written, Modified(frame));
        }

        EXPECT_EQ(c.written ? kSaved : kOld, ReadFileBytes(path));
        if (!onReadOnlyVolume) {
            EXPECT_EQ(c.attributes & kFlagsKept, AttributesOf(path) & kFlagsKept);
        }
        EXPECT_EQ(namesBefore, NamesIn(folderOfFile)) << "no temporary file is left beside the file";

        ::PostMessageW(frame, WM_COMMAND, kCmdCloseTab, 0);
        if (!c.written) {
            // The save question of the modified text: No drops it.
            EXPECT_FALSE(AnswerBox(editor, IDNO).text.empty());
        }
        // A saved text closes without a question.
        EXPECT_TRUE(WaitUntil([&] { return EditorProcess::Tabs(frame) == 1; }, kWaitMs));
        EXPECT_FALSE(editor.BoxShown());
        if (!onReadOnlyVolume) {
            ::SetFileAttributesW(FileCallPath(path).c_str(), FILE_ATTRIBUTE_NORMAL);
            ::DeleteFileW(FileCallPath(path).c_str());
        }
    }
    ::PostMessageW(frame, WM_COMMAND, kCmdExitAll, 0);
    EXPECT_EQ(0u, editor.WaitForExit());
}

// A path far longer than MAX_PATH is read, shown, saved and closed under its own whole name;
// nothing is ever written under the name cut to MAX_PATH.
TEST(SaveFaultsEndToEnd, AFileOfThreeHundredCharactersIsOpenedAndSavedUnderItsWholeName)
{
    TempFolder folder;
    const std::wstring longFolder = MakeLongFolder(folder.Dir(), 300);
    const std::wstring path = longFolder + L"長い名前のファイル.txt";
    ASSERT_GE(path.size(), 300u);
    const std::string sjis = "\x93\xFA\x96\x7B\r\n";  // "日本" in Shift_JIS
    WriteFileBytes(path, sjis);

    EditorProcess editor(L"\"" + path + L"\"");
    ASSERT_TRUE(editor.Started());
    const HWND frame = editor.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    ASSERT_FALSE(editor.BoxShown());
    EXPECT_NE(std::wstring::npos, TextOfWindow(frame).find(L"長い名前のファイル.txt"));
    ::PostMessageW(frame, WM_CHAR, L'x', 1);
    ASSERT_TRUE(WaitUntil([&] { return Modified(frame); }));
    ASSERT_TRUE(Command(frame, kCmdSave));
    EXPECT_FALSE(editor.BoxShown());
    EXPECT_FALSE(Modified(frame));
    EXPECT_EQ("x" + sjis, ReadFileBytes(path));
    EXPECT_EQ(std::vector<std::wstring>{L"長い名前のファイル.txt"}, NamesIn(longFolder));
    // The name cut to MAX_PATH - 1 units, which the editor once saved to, holds nothing.
    const std::wstring cut = path.substr(0, MAX_PATH - 1);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, AttributesOf(cut));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, AttributesOf(FolderOfPath(cut) + FileNameOf(cut)));

    // Saved, the text closes without a question.
    ::PostMessageW(frame, WM_COMMAND, kCmdExitAll, 0);
    EXPECT_EQ(0u, editor.WaitForExit());
    EXPECT_FALSE(editor.BoxShown());
}

}  // namespace
