#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CEditDoc.h"
#include "core/CEnvSettings.h"
#include "core/CIniEnv.h"
#include "core/CMyString.h"
#include "core/CommandIds.h"
#include "core/UpdateFlags.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/shell/FileDialogUser.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserActions.h"
#include "view/CEditView.h"
#include "view/CView_File.h"

namespace {

using Step = FileDialogUser::Step;

const wchar_t kMixedText[] = L"a日本\r\nb\nc";

std::wstring ProgramFolder()
{
    wchar_t module[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::wstring path = module;
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

bool Exists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void SetDocumentText(CEditDoc& doc, const wchar_t* text, const std::wstring& path = std::wstring())
{
    doc.Reset(path.c_str());
    CMyString source;
    source.Append(text);
    doc.SetText(source);
    doc.InitLineStates();
}

void Modify(CEditDoc& doc, const wchar_t* text)
{
    const std::wstring path = doc.path;
    SetDocumentText(doc, text, path);
    doc.undoList.lost = 1;
}

// One frame with one tab whose pane runs the commands; frames and tabs that the commands make
// are closed afterwards, and what the commands change of the application is put back: the
// file history, the tab mode, read-only mode, the count of new tabs and the environment
// settings file of the program folder.
class FileExecutorTest : public testing::Test {
protected:
    void SetUp() override
    {
        CApp& app = GetApp();
        savedEnv_ = app.env;
        savedTabMode_ = app.fmt.tabMode;
        savedTabsMade_ = CFrameWnd::newTabsMade;
        envFile_ = ProgramFolder() + L"環境設定.ini";
        envFileExisted_ = Exists(envFile_);
        if (envFileExisted_) {
            envFileBytes_ = ReadFileBytes(envFile_);
        }
        for (wchar_t(&entry)[CEnvSettings::kPathText] : app.env.fileHistory) {
            entry[0] = L'\0';
        }
        app.fmt.tabMode = 1;
        frame = frames.Create(0, 0, 500, 400);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
        editWnd = frame->EditWnd(0);
        pane = editWnd->activePane;
        ASSERT_NE(nullptr, pane);
        doc = editWnd->doc;
        framesBefore_ = app.frames;
        user.Install(calls);
    }

    void TearDown() override
    {
        CApp& app = GetApp();
        std::vector<CFrameWnd*> made;
        for (CFrameWnd* each : app.frames) {
            if (std::find(framesBefore_.begin(), framesBefore_.end(), each) == framesBefore_.end()) {
                made.push_back(each);
            }
        }
        for (CFrameWnd* each : made) {
            app.frames.erase(std::find(app.frames.begin(), app.frames.end(), each));
            if (each->hWnd && ::IsWindow(each->hWnd)) {
                ::DestroyWindow(each->hWnd);
            }
            delete each;
        }
        DiscardQuitMessage();
        app.readOnlyMode = 0;
        app.env = savedEnv_;
        app.fmt.tabMode = savedTabMode_;
        CFrameWnd::newTabsMade = savedTabsMade_;
        if (envFileExisted_) {
            WriteFileBytes(envFile_, envFileBytes_);
        } else {
            ::DeleteFileW(envFile_.c_str());
        }
    }

    std::vector<std::wstring> BoxTexts() const
    {
        std::vector<std::wstring> texts;
        for (const RecordedBox& box : calls.boxes) {
            texts.push_back(box.text);
        }
        return texts;
    }

    size_t FrameCount() const { return GetApp().frames.size(); }
    CFrameWnd* LastFrame() const { return GetApp().frames.back(); }
    std::wstring History(int index) const { return GetApp().env.fileHistory[index]; }

    UpdateFlags Run(uint32_t command, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return pane->ExecFileCommand(command, wParam, lParam);
    }

    // A macro statement with its six numbers.
    UpdateFlags RunMacro(uint32_t command, const std::wstring& path, std::vector<int32_t> numbers)
    {
        numbers.resize(6, 0);
        return pane->ExecFileCommandFromMacro(command, path.c_str(), numbers.data());
    }

    RecordingSystemCalls calls;
    FileDialogUser user;
    ScopedFrames frames;
    TempFolder folder;
    CFrameWnd* frame = nullptr;
    CEditWnd* editWnd = nullptr;
    CEditView* pane = nullptr;
    CEditDoc* doc = nullptr;

private:
    CEnvSettings savedEnv_;
    int savedTabMode_ = 1;
    int savedTabsMade_ = 0;
    std::wstring envFile_;
    bool envFileExisted_ = false;
    std::string envFileBytes_;
    std::vector<CFrameWnd*> framesBefore_;
};

TEST_F(FileExecutorTest, EachCommandReachesItsFileOperation)
{
    // An untitled, unchanged document; every dialog is cancelled.
    struct Case {
        uint32_t command;
        WPARAM wParam;
        LPARAM lParam;
        const wchar_t* dialog;  // title of the dialog shown, empty for none
        std::vector<std::wstring> boxes;
        int tabsMade;
        size_t framesMade;
        UpdateFlags flags;
    };
    const Case cases[] = {
        {kCmdNew, 0, 0, L"", {}, 0, 0, MakeUpdateFlags(0x1840257, 0x802)},
        {kCmdOpen, 0, 0, L"ファイルを開く", {L"読み込みませんでした"}, 0, 0, 0},
        {kCmdNewInTab, 0, 0, L"", {}, 1, 0, 0},
        {kCmdOpenInTab, 0, 0, L"ファイルを開く", {L"読み込みませんでした"}, 0, 0, 0},
        {kCmdNewInWindow, 0, 0, L"", {}, 0, 1, 0},
        {kCmdOpenInWindow, 0, 0, L"ファイルを開く", {L"読み込みませんでした"}, 0, 0, 0},
        {kCmdSave,
         0,
         0,
         L"名前を付けて保存",
         {L"情報：ファイル名が付けられていません", L"保存しませんでした"},
         0,
         0,
         0},
        {kCmdSaveAs, 0, 0, L"名前を付けて保存", {L"保存しませんでした"}, 0, 0, 0},
        {kCmdFileHistory, 0, 19, L"", {}, 0, 0, 0},
        {kCmdReload, kCmdFirstReloadEncoding, 0, L"", {L"警告：ファイル名が付けられていません"}, 0, 0, 0},
        {kCmdFirstRecentFile, 0, 0, L"", {}, 0, 0, 0},
    };
    for (const Case& sample : cases) {
        SCOPED_TRACE(sample.command);
        calls.boxes.clear();
        user.dialogs = 0;
        user.title.clear();
        const int tabs = frame->TabCount();
        const size_t frameCount = FrameCount();
        EXPECT_EQ(sample.flags, Run(sample.command, sample.wParam, sample.lParam));
        EXPECT_EQ(std::wstring(sample.dialog), user.title);
        EXPECT_EQ(sample.dialog[0] ? 1 : 0, user.dialogs);
        EXPECT_EQ(sample.boxes, BoxTexts());
        EXPECT_EQ(tabs + sample.tabsMade, frame->TabCount());
        EXPECT_EQ(frameCount + sample.framesMade, FrameCount());
    }
    // The new window is shown with its one tab.
    CFrameWnd* made = LastFrame();
    EXPECT_NE(frame, made);
    EXPECT_EQ(1, made->TabCount());
    EXPECT_TRUE(::IsWindowVisible(made->hWnd));
}

TEST_F(FileExecutorTest, OpenSaveSaveAsAndReload)
{
    const std::wstring path = folder.Path(L"opened.txt");
    WriteFileBytes(path, "a\x93\xFA\x96\x7B\r\nb");
    user.path = path;
    user.steps = {{Step::kEncoding, 1}};
    EXPECT_EQ(MakeUpdateFlags(0x1860257, UPDG_ALL), Run(kCmdOpen));
    EXPECT_EQ(L"a日本\r\nb", DocumentText(*doc));
    EXPECT_EQ(path, History(0));

    // Save writes the document's own encoding and marks it saved.
    Modify(*doc, kMixedText);
    ASSERT_TRUE(doc->undoList.IsModified());
    EXPECT_EQ(MakeUpdateFlags(0x1820213, UPDG_ALL), Run(kCmdSave));
    EXPECT_EQ("a\x93\xFA\x96\x7B\r\nb\nc", ReadFileBytes(path));
    EXPECT_FALSE(doc->undoList.IsModified());

    // Save As takes the dialog's choices and puts the new path first in the history.
    const std::wstring other = folder.Path(L"other.txt");
    user.path = other;
    user.steps = {{Step::kNewline, 2}, {Step::kEncoding, 5}, {Step::kTickBom, 0}};
    doc->undoList.lost = 1;
    EXPECT_EQ(MakeUpdateFlags(0x1820217, UPDG_ALL), Run(kCmdSaveAs));
    EXPECT_EQ("\xEF\xBB\xBF"
              "a\xE6\x97\xA5\xE6\x9C\xAC\nb\nc",
              ReadFileBytes(other));
    EXPECT_EQ(other, std::wstring(doc->path));
    EXPECT_EQ(other, History(0));
    EXPECT_EQ(path, History(1));
    EXPECT_FALSE(doc->undoList.IsModified());

    // Reload with a chosen encoding, then with detection.
    WriteFileBytes(other, "a\xC6\xFC\xCB\xDC");
    EXPECT_EQ(MakeUpdateFlags(0x1840257, UPDG_ALL), Run(kCmdReload, 10134));
    EXPECT_EQ(L"a日本", DocumentText(*doc));
    EXPECT_EQ(2, doc->encodingIndex);
    WriteFileBytes(other, "\xEF\xBB\xBF"
                          "abc");
    EXPECT_EQ(MakeUpdateFlags(0x1840257, UPDG_ALL), Run(kCmdReload, kCmdReloadAutoDetect));
    EXPECT_EQ(5, doc->encodingIndex);
    EXPECT_EQ(L"abc", DocumentText(*doc));

    // A reload of a changed document answered with Cancel does nothing.
    Modify(*doc, L"changed");
    calls.boxes.clear();
    calls.QueueAnswer(IDCANCEL);
    EXPECT_EQ(0u, Run(kCmdReload, kCmdFirstReloadEncoding));
    EXPECT_EQ(L"changed", DocumentText(*doc));
    EXPECT_EQ(std::vector<std::wstring>{L"確認：" + other + L"は更新されています\n保存しますか？"}, BoxTexts());

    // The history item opens its file.
    calls.QueueAnswer(IDNO);
    EXPECT_EQ(MakeUpdateFlags(0x1860257, UPDG_ALL), Run(kCmdFileHistory, 0, 1));
    EXPECT_EQ(path, std::wstring(doc->path));
    EXPECT_EQ(L"a日本\r\nb\nc", DocumentText(*doc));
}

TEST_F(FileExecutorTest, SaveOfAnUntitledDocumentGoesToSaveAs)
{
    Modify(*doc, L"x");
    user.path = folder.Path(L"named.txt");
    EXPECT_EQ(MakeUpdateFlags(0x1820213, UPDG_ALL), Run(kCmdSave));
    EXPECT_EQ(std::vector<std::wstring>{L"情報：ファイル名が付けられていません"}, BoxTexts());
    EXPECT_EQ(L"名前を付けて保存", user.title);
    EXPECT_EQ("x", ReadFileBytes(user.path));
    EXPECT_FALSE(doc->undoList.IsModified());
    EXPECT_EQ(user.path, History(0));
}

TEST_F(FileExecutorTest, AFailedSaveLeavesTheDocumentModified)
{
    const std::wstring path = folder.Path(L"held.txt");
    WriteFileBytes(path, "old");
    SetDocumentText(*doc, L"new", path);
    doc->undoList.lost = 1;
    HANDLE held = ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    EXPECT_EQ(0u, Run(kCmdSave));
    ::CloseHandle(held);
    EXPECT_EQ(std::vector<std::wstring>{L"エラー：ファイルにアクセスできません\n別のプロセスが使用中です"}, BoxTexts());
    EXPECT_TRUE(doc->undoList.IsModified());
    EXPECT_EQ(L"", History(0));
    EXPECT_EQ("old", ReadFileBytes(path));
}

TEST_F(FileExecutorTest, OpenInAnotherTabOrWindow)
{
    const std::wstring first = folder.Path(L"first.txt");
    const std::wstring second = folder.Path(L"second.txt");
    WriteFileBytes(first, "one");
    WriteFileBytes(second, "two");
    user.path = first;
    EXPECT_EQ(0u, Run(kCmdOpenInTab));
    ASSERT_EQ(2, frame->TabCount());
    EXPECT_EQ(1u, frame->activeTab);
    EXPECT_EQ(L"one", DocumentText(*frame->Document(1)));
    EXPECT_EQ(first, std::wstring(frame->Document(1)->path));
    EXPECT_EQ(L"", DocumentText(*doc));
    EXPECT_EQ(first, History(0));
    // The history is written at once.
    CEnvSettings written;
    CIniEnv ini;
    ini.Read(written);
    EXPECT_EQ(first, std::wstring(written.fileHistory[0]));

    const size_t frameCount = FrameCount();
    user.path = second;
    EXPECT_EQ(0u, Run(kCmdOpenInWindow));
    ASSERT_EQ(frameCount + 1, FrameCount());
    ASSERT_EQ(1, LastFrame()->TabCount());
    EXPECT_EQ(L"two", DocumentText(*LastFrame()->Document(0)));
    EXPECT_TRUE(::IsWindowVisible(LastFrame()->hWnd));

    // A file open already comes forward with the warning; nothing new is made.
    user.path = first;
    calls.boxes.clear();
    EXPECT_EQ(0u, Run(kCmdOpenInTab));
    EXPECT_EQ(std::vector<std::wstring>{L"警告：指定されたファイルは現在開かれています"}, BoxTexts());
    EXPECT_EQ(2, frame->TabCount());
    EXPECT_EQ(frameCount + 1, FrameCount());
}

TEST_F(FileExecutorTest, WithoutTabModeNewTabsAreNewWindows)
{
    GetApp().fmt.tabMode = 0;
    const size_t frameCount = FrameCount();
    EXPECT_EQ(0u, Run(kCmdNewInTab));
    EXPECT_EQ(frameCount + 1, FrameCount());
    const std::wstring path = folder.Path(L"window.txt");
    WriteFileBytes(path, "win");
    user.path = path;
    EXPECT_EQ(0u, Run(kCmdOpenInTab));
    ASSERT_EQ(frameCount + 2, FrameCount());
    EXPECT_EQ(L"win", DocumentText(*LastFrame()->Document(0)));
    EXPECT_EQ(1, frame->TabCount());
}

TEST_F(FileExecutorTest, ReadOnlyModeRefusesTheCommandsThatWouldChangeText)
{
    const std::wstring path = folder.Path(L"locked.txt");
    WriteFileBytes(path, "disk");
    SetDocumentText(*doc, L"edited", path);
    doc->undoList.lost = 1;
    GetApp().readOnlyMode = 1;
    user.path = folder.Path(L"elsewhere.txt");
    for (const uint32_t command : {kCmdNew, kCmdSave, kCmdSaveAs, kCmdReload}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(0u, Run(command, command == kCmdReload ? kCmdFirstReloadEncoding : 0));
        EXPECT_TRUE(calls.boxes.empty());
        EXPECT_EQ(0, user.dialogs);
        EXPECT_EQ(L"edited", DocumentText(*doc));
        EXPECT_TRUE(doc->undoList.IsModified());
        EXPECT_EQ("disk", ReadFileBytes(path));
        EXPECT_FALSE(Exists(user.path));
    }
    // New documents elsewhere and the open dialogs still work.
    EXPECT_EQ(0u, Run(kCmdNewInTab));
    EXPECT_EQ(2, frame->TabCount());
    const size_t frameCount = FrameCount();
    EXPECT_EQ(0u, Run(kCmdNewInWindow));
    EXPECT_EQ(frameCount + 1, FrameCount());
    user.path.clear();
    EXPECT_EQ(0u, Run(kCmdOpenInTab));
    EXPECT_EQ(1, user.dialogs);
}

// ---------------------------------------------------------------------------------------
// The macro twin

TEST_F(FileExecutorTest, MacroSaveWritesTheExactBytesOfItsArguments)
{
    const std::string sjis = "a\x93\xFA\x96\x7B";
    const std::string utf8 = "a\xE6\x97\xA5\xE6\x9C\xAC";
    const std::string utf16le = std::string("a\0\xE5\x65\x2C\x67", 6);
    const std::string utf16be = std::string("\0a\x65\xE5\x67\x2C", 6);
    struct Case {
        int32_t encoding;
        int32_t bom;
        int32_t newline;
        std::string bytes;
        int32_t encodingAfter;
    };
    const Case cases[] = {
        {-1, 0, 0, sjis + "\r\nb\r\nc", 0},  // never detection; 0 and 1 become CR LF
        {0, 1, 3, sjis + "\nb\nc", 0},       // no mark for Shift_JIS
        {1, 0, 4, "a\x1B$BF|K\\\x1B(B\rb\rc", 1},
        {2, 5, 1, "a\xC6\xFC\xCB\xDC\r\nb\r\nc", 2},
        {3, 1, 2, "\xFF\xFE" + utf16le + std::string("\r\0\n\0b\0\r\0\n\0c\0", 12), 3},
        {4, 0, 3, utf16be + std::string("\0\n\0b\0\n\0c", 8), 4},
        {5, 7, 4, "\xEF\xBB\xBF" + utf8 + "\rb\rc", 5},
        {5, 0, 2, utf8 + "\r\nb\r\nc", 5},
        {9, 0, 2, "a+ZeVnLA-\r\nb\r\nc", 6},
    };
    int row = 0;
    for (const Case& sample : cases) {
        SCOPED_TRACE(row);
        SetDocumentText(*doc, kMixedText);
        doc->undoList.lost = 1;
        const std::wstring path = folder.Path(L"macro" + std::to_wstring(row++) + L".txt");
        EXPECT_EQ(MakeUpdateFlags(0x1820217, UPDG_ALL),
                  RunMacro(kCmdSaveAs, path, {sample.encoding, sample.bom, sample.newline}));
        EXPECT_EQ(sample.bytes, ReadFileBytes(path));
        EXPECT_EQ(sample.encodingAfter, doc->encodingIndex);
        EXPECT_EQ(path, std::wstring(doc->path));
        EXPECT_EQ(path, History(0));
        EXPECT_FALSE(doc->undoList.IsModified());
    }
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(FileExecutorTest, MacroSaveAsksBeforeOverwritingWhenToldTo)
{
    const std::wstring path = folder.Path(L"exists.txt");
    WriteFileBytes(path, "old");
    SetDocumentText(*doc, L"new");
    calls.QueueAnswer(IDNO);
    EXPECT_EQ(0u, RunMacro(kCmdSaveAs, path, {0, 0, 2, 1}));
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"ファイルは既に存在します。上書きしますか？", calls.boxes[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_YESNO), calls.boxes[0].type);
    EXPECT_EQ("old", ReadFileBytes(path));
    calls.QueueAnswer(IDYES);
    EXPECT_NE(0u, RunMacro(kCmdSaveAs, path, {0, 0, 2, 1}));
    EXPECT_EQ("new", ReadFileBytes(path));
    // Without the question an existing file is overwritten silently.
    SetDocumentText(*doc, L"newer");
    calls.boxes.clear();
    EXPECT_NE(0u, RunMacro(kCmdSaveAs, path, {0, 0, 2, 0}));
    EXPECT_EQ("newer", ReadFileBytes(path));
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(FileExecutorTest, MacroPathsOf259CharactersAreRefused)
{
    SetDocumentText(*doc, L"long");
    const std::wstring dir = folder.Dir();
    ASSERT_LT(dir.size(), 200u);
    const std::wstring fits = dir + std::wstring(258 - dir.size() - 4, L'x') + L".txt";
    ASSERT_EQ(258u, fits.size());
    EXPECT_NE(0u, RunMacro(kCmdSaveAs, fits, {0, 0, 2}));
    EXPECT_EQ("long", ReadFileBytes(fits));
    const std::wstring tooLong = dir + std::wstring(259 - dir.size() - 4, L'y') + L".txt";
    EXPECT_EQ(0u, RunMacro(kCmdSaveAs, tooLong, {0, 0, 2}));
    EXPECT_EQ(std::vector<std::wstring>{L"エラー：ファイルパスが長すぎます"}, BoxTexts());
    EXPECT_EQ(fits, std::wstring(doc->path));
    // Relative to the program folder, the folder counts too.
    calls.boxes.clear();
    const std::wstring relative(259 - ProgramFolder().size(), L'z');
    EXPECT_EQ(0u, RunMacro(kCmdOpen, relative, {-1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(std::vector<std::wstring>{L"エラー：ファイルパスが長すぎます"}, BoxTexts());
}

TEST_F(FileExecutorTest, MacroReadOnlyRefusesNewHereAndSaveOnly)
{
    SetDocumentText(*doc, L"kept");
    doc->undoList.lost = 1;
    GetApp().readOnlyMode = 1;
    const std::wstring path = folder.Path(L"refused.txt");
    EXPECT_EQ(0u, RunMacro(kCmdSaveAs, path, {0, 0, 2}));
    EXPECT_FALSE(Exists(path));
    EXPECT_EQ(0u, RunMacro(kCmdNew, L"", {0, 0, 0, 0, 0}));
    EXPECT_EQ(L"kept", DocumentText(*doc));
    EXPECT_TRUE(calls.boxes.empty());
    // A new document in another tab is allowed.
    EXPECT_EQ(0u, RunMacro(kCmdNew, L"", {0, 0, 0, 0, 1}));
    EXPECT_EQ(2, frame->TabCount());
}

TEST_F(FileExecutorTest, MacroNewAndOpenGoWhereTheyAreSent)
{
    const std::wstring path = folder.Path(L"macro open.txt");
    WriteFileBytes(path, "opened\r\n");
    Modify(*doc, L"changed");
    // This tab, with the save question answered No.
    calls.QueueAnswer(IDNO);
    EXPECT_EQ(MakeUpdateFlags(0x1860257, UPDG_ALL), RunMacro(kCmdOpen, path, {-1, 0, 0, 1, 0}));
    EXPECT_EQ(L"opened\r\n", DocumentText(*doc));
    EXPECT_EQ(path, History(0));
    ASSERT_EQ(1u, calls.boxes.size());

    // Destination 2 of a file that is open already brings it forward: no new window.
    const size_t frameCount = FrameCount();
    calls.boxes.clear();
    EXPECT_EQ(0u, RunMacro(kCmdOpen, path, {-1, 0, 0, 0, 2}));
    EXPECT_EQ(frameCount, FrameCount());
    EXPECT_EQ(std::vector<std::wstring>{L"警告：指定されたファイルは現在開かれています"}, BoxTexts());

    // file_new with destination 5 is taken as 2: a new window.
    EXPECT_EQ(0u, RunMacro(kCmdNew, L"", {0, 0, 0, 0, 5}));
    EXPECT_EQ(frameCount + 1, FrameCount());

    // Destination 1 without tab mode: a new window with the file.
    GetApp().fmt.tabMode = 0;
    const std::wstring other = folder.Path(L"macro other.txt");
    WriteFileBytes(other, "other");
    EXPECT_EQ(0u, RunMacro(kCmdOpen, other, {0, 0, 0, 0, 1}));
    ASSERT_EQ(frameCount + 2, FrameCount());
    EXPECT_EQ(L"other", DocumentText(*LastFrame()->Document(0)));
    EXPECT_EQ(1, frame->TabCount());
}

TEST_F(FileExecutorTest, MacroOpenRelativeToTheProgramFolder)
{
    wchar_t unique[MAX_PATH] = {};
    ::GetTempFileNameW(ProgramFolder().c_str(), L"sub", 0, unique);
    ::DeleteFileW(unique);
    const std::wstring sub = unique;
    ASSERT_TRUE(::CreateDirectoryW(sub.c_str(), nullptr));
    const std::wstring file = sub + L"\\x.txt";
    WriteFileBytes(file, "relative");
    const std::wstring relative = sub.substr(ProgramFolder().size()) + L"\\x.txt";
    EXPECT_EQ(MakeUpdateFlags(0x1860257, UPDG_ALL), RunMacro(kCmdOpen, relative, {0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(L"relative", DocumentText(*doc));
    EXPECT_EQ(file, std::wstring(doc->path));
    ::DeleteFileW(file.c_str());
    ::RemoveDirectoryW(sub.c_str());
}

}  // namespace
