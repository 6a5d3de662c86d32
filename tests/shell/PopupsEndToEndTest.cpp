#include <gtest/gtest.h>
#include <windows.h>
#include <dlgs.h>

#include <iterator>
#include <memory>
#include <string>

#include "core/CFmtSettings.h"
#include "core/CommandIds.h"
#include "tests/support/EditorFiles.h"
#include "tests/support/EditorProcess.h"
#include "tests/support/ScopedSettingsFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserActions.h"

// The running editor's dialogs and popups as a person meets them: each command that opens one
// leaves it shown on the screen, with the keyboard focus where the person types.
namespace {

constexpr DWORD kWaitMs = 30000;
// The macro item of entry 99 of "署名.ini".
constexpr WPARAM kCmdMacroItem99 = 10651 + 49;
constexpr int kSearchTextId = 1801;

// The text of a control of the editor: GetWindowTextW does not ask a window of another
// process for its text, WM_GETTEXT does.
std::wstring ControlText(HWND control)
{
    wchar_t text[260] = {};
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(control, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                          kWaitMs, &result);
    return text;
}

void Command(HWND frame, WPARAM command)
{
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(frame, WM_COMMAND, command, 0, SMTO_ABORTIFHUNG, kWaitMs, &result);
}

// The editor started on a new document, its frame up. A test that changes nothing of the
// editor's settings and closes what it opens shares one editor with the tests like it, as a
// start costs seconds; a test with settings of its own starts its own editor, and a second
// editor would hand its start over to the first, so the shared one is ended before.
class PopupsEndToEndTest : public testing::Test {
protected:
    static void TearDownTestSuite() { shared_.reset(); }

    void Start(const std::wstring& arguments = std::wstring())
    {
        shared_.reset();
        own_ = std::make_unique<EditorProcess>(arguments);
        editor = own_.get();
        ASSERT_TRUE(editor->Started());
        frame = editor->WaitForFrame();
        ASSERT_NE(nullptr, frame);
    }
    // The shared editor, started again when an earlier test left it ended, with a box up or
    // with a change unsaved (marked in the caption), which a command that opens a file would
    // first ask about.
    void StartShared()
    {
        if (!shared_ || !shared_->Running() || shared_->BoxShown() || !::IsWindow(sharedFrame_) ||
            TextOfWindow(sharedFrame_).find(L'*') != std::wstring::npos) {
            shared_.reset();
            shared_ = std::make_unique<EditorProcess>();
            sharedFrame_ = shared_->Started() ? shared_->WaitForFrame() : nullptr;
        }
        editor = shared_.get();
        ASSERT_TRUE(editor->Started());
        frame = sharedFrame_;
        ASSERT_NE(nullptr, frame);
    }
    void TearDown() override { own_.reset(); }

    TempFolder folder;
    EditorProcess* editor = nullptr;
    HWND frame = nullptr;

private:
    std::unique_ptr<EditorProcess> own_;
    static std::unique_ptr<EditorProcess> shared_;
    static HWND sharedFrame_;
};

std::unique_ptr<EditorProcess> PopupsEndToEndTest::shared_;
HWND PopupsEndToEndTest::sharedFrame_ = nullptr;

TEST_F(PopupsEndToEndTest, TheKeyListIsShown)
{
    StartShared();
    ::PostMessageW(frame, WM_COMMAND, kCmdKeyBindList, 0);
    const HWND list = editor->WaitForWindow(L"キー割り当て一覧", L"#32770");
    ASSERT_NE(nullptr, list);
    EXPECT_TRUE(VisibleOnScreen(list));
    ::PostMessageW(list, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(list); }));
}

TEST_F(PopupsEndToEndTest, TheOpenDialogTakesTheTypedFileName)
{
    const std::wstring path = folder.Path(L"typed name.txt");
    WriteFileBytes(path, "opened\r\n");
    StartShared();
    ::PostMessageW(frame, WM_COMMAND, kCmdOpen, 0);
    const HWND dialog = editor->WaitForWindow(L"ファイルを開く", L"#32770");
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(VisibleOnScreen(dialog));
    // The file name is an edit box, or in the newer layout a combo box that holds one.
    const auto nameId = [](HWND focus) {
        return ::GetDlgCtrlID(ClassOfWindow(::GetParent(focus)) == L"ComboBox" ? ::GetParent(focus) : focus);
    };
    const HWND focus = editor->WaitForFocus([&](HWND focus) {
        return focus && ::GetAncestor(focus, GA_ROOT) == dialog && (nameId(focus) == cmb13 || nameId(focus) == edt1);
    });
    ASSERT_NE(nullptr, focus);
    EXPECT_TRUE(nameId(focus) == cmb13 || nameId(focus) == edt1) << nameId(focus);
    // The name typed where the focus is opens the file.
    Type(focus, path);
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitUntil([&] { return TextOfWindow(frame).find(L"typed name.txt") != std::wstring::npos; }))
        << testing::PrintToString(TextOfWindow(frame));
}

TEST_F(PopupsEndToEndTest, TheSearchDialogIsShownWithTheFocusInItsSearchText)
{
    StartShared();
    Type(frame, L"find me here");
    Command(frame, kCmdFind);
    const HWND dialog = editor->WaitForWindow(L"検索", L"#32770");
    ASSERT_NE(nullptr, dialog) << "no search dialog shown";
    EXPECT_TRUE(VisibleOnScreen(dialog));
    const HWND searchText = ::GetDlgItem(dialog, kSearchTextId);
    const HWND focus = editor->WaitForFocus(
        [&](HWND focus) { return focus == searchText || ::GetParent(focus) == searchText; });
    EXPECT_TRUE(focus == searchText || ::GetParent(focus) == searchText)
        << testing::PrintToString(ClassOfWindow(focus));
    // Typing goes into the search text the person sees.
    Type(focus, L"here");
    EXPECT_TRUE(WaitUntil([&] { return ControlText(searchText).find(L"here") != std::wstring::npos; }))
        << testing::PrintToString(ControlText(searchText));
    // Closed again for the tests that share the editor.
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(dialog); }));
}

TEST_F(PopupsEndToEndTest, TheReformatProgressIsShownWhileALongTextIsLaidOutAgain)
{
    const std::wstring path = folder.Path(L"long.txt");
    std::string text;
    for (int line = 0; line < 150000; ++line) {
        text += "line " + std::to_string(line) + " of a long text that is laid out again";
        if (line % 20 == 0) {
            text += ", and this one is long enough to wrap at the eighty columns of the fixed text width";
        }
        text += "\r\n";
    }
    WriteFileBytes(path, text);
    Start(L"\"" + path + L"\"");
    ASSERT_TRUE(WaitUntil([&] { return TextOfWindow(frame).find(L"long.txt") != std::wstring::npos; }, 60000));
    // The switch from the column grid to DirectWrite lays the lines out again: a line its
    // characters keep within the wrap width gets its one row at once, but each of the 7,500
    // lines that may wrap is measured cluster by cluster: long work, whose progress stands
    // while it runs.
    ::PostMessageW(frame, WM_COMMAND, kCmdRendererD2D, 0);
    HWND progress = nullptr;
    bool visible = false;
    const DWORD start = ::GetTickCount();
    while (!progress && ::GetTickCount() - start < 60000) {
        progress = editor->WaitForWindow(L"進捗状況", L"#32770", 0);
        if (progress) {
            visible = VisibleOnScreen(progress) && ::FindWindowExW(progress, nullptr, L"msctls_progress32", nullptr);
        }
    }
    ASSERT_NE(nullptr, progress) << "no progress shown";
    EXPECT_TRUE(visible);
}

TEST_F(PopupsEndToEndTest, TheMacroStopDialogIsShownWhileAMacroPlays)
{
    const std::wstring macro = folder.Path(L"endless.mac");
    WriteFileBytes(macro, "while 1\r\nend\r\n");
    ScopedSettingsFile signatures(EditorFolder() + L"署名.ini");
    ::WritePrivateProfileStringW(L"署名", L"内容：99", macro.c_str(), signatures.Path().c_str());
    Start();
    ::PostMessageW(frame, WM_COMMAND, kCmdMacroItem99, 0);
    const HWND stop = editor->WaitForWindow(L"マクロ", L"#32770");
    ASSERT_NE(nullptr, stop);
    EXPECT_TRUE(VisibleOnScreen(stop));
    ::PostMessageW(stop, WM_COMMAND, IDCANCEL, 0);
    const HWND box = editor->WaitForWindow(L"マクロ情報", L"#32770");
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(L"強制終了しました", BoxText(box));
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
}

TEST_F(PopupsEndToEndTest, TheCompletionListIsShownAtTheCaret)
{
    ScopedFormatSettings settings([](CFmtSettings& s) { s.completionOn = 1; });
    Start();
    Type(frame, L"alphabet alphanumeric al");
    Command(frame, kCmdBuildAutoDictionary);
    Command(frame, kCmdStartCompletion);
    const HWND popup = editor->WaitForWindow(L"単語補完");
    ASSERT_NE(nullptr, popup);
    EXPECT_TRUE(VisibleOnScreen(popup));
}

TEST_F(PopupsEndToEndTest, TheQuickHintIsShownAfterItsBracket)
{
    const std::wstring dictionary = folder.Path(L"hints.txt");
    WriteFileBytes(dictionary, "()\r\nmaximum first, second\r\n");
    ScopedFormatSettings settings([&](CFmtSettings& s) {
        s.hintsOn = 1;
        wcsncpy_s(s.hintDicts[0], std::size(s.hintDicts[0]), dictionary.c_str(), _TRUNCATE);
    });
    Start();
    Type(frame, L"maximum(");
    Command(frame, kCmdStartHint);
    const HWND hint = editor->WaitForWindow(L"クイックヒント");
    ASSERT_NE(nullptr, hint);
    EXPECT_TRUE(VisibleOnScreen(hint));
}

// The environment sheet opens on its history page, which holds only the buttons that empty a
// history after asking: the focus stands on OK, and Enter pressed at once presses OK and asks
// nothing.
TEST_F(PopupsEndToEndTest, TheEnvironmentSheetOpensWithTheFocusOnOk)
{
    ScopedSettingsFile environment(EditorFolder() + L"環境設定.ini");
    Start();
    ::PostMessageW(frame, WM_COMMAND, kCmdEnvSettings, 0);
    const HWND sheet = editor->WaitForWindow(L"環境設定", L"PropSheet");
    ASSERT_NE(nullptr, sheet);
    const HWND ok = ::GetDlgItem(sheet, IDOK);
    ASSERT_NE(nullptr, ok);
    const HWND focus = editor->WaitForFocus([&](HWND focus) { return focus == ok; });
    EXPECT_EQ(ok, focus) << testing::PrintToString(ClassOfWindow(focus)) << " " << ::GetDlgCtrlID(focus);
    // Enter as the keyboard gives it to the focused control.
    ::PostMessageW(focus, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    ::PostMessageW(focus, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC01C0001));
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(sheet) || editor->BoxShown(); }));
    EXPECT_FALSE(editor->BoxShown());
    if (const HWND question = editor->WaitForBox(0)) {
        ::PostMessageW(question, WM_COMMAND, IDNO, 0);
    }
    if (::IsWindow(sheet)) {
        ::PostMessageW(sheet, WM_COMMAND, IDCANCEL, 0);
    }
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(sheet); }));
}

// The association of web addresses taken away from the system for one test, so that the shell
// cannot open an address (as on a system with no browser); it comes back after, and also when an
// earlier run of the test ended before giving it back.
class ScopedNoWebAddressProgram {
public:
    ScopedNoWebAddressProgram()
    {
        Restore();
        HKEY kept = nullptr;
        if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKept, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &kept, nullptr) !=
            ERROR_SUCCESS) {
            return;
        }
        taken_ = ::RegCopyTreeW(HKEY_LOCAL_MACHINE, kKey, kept) == ERROR_SUCCESS &&
                 ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, kKey) == ERROR_SUCCESS;
        ::RegCloseKey(kept);
    }
    ~ScopedNoWebAddressProgram() { Restore(); }
    ScopedNoWebAddressProgram(const ScopedNoWebAddressProgram&) = delete;
    ScopedNoWebAddressProgram& operator=(const ScopedNoWebAddressProgram&) = delete;

    bool Taken() const { return taken_; }

private:
    static constexpr const wchar_t* kKey = L"Software\\Classes\\https";
    static constexpr const wchar_t* kKept = L"Software\\Classes\\https.tarvel-tests";

    static void Restore()
    {
        HKEY kept = nullptr;
        if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kKept, 0, KEY_ALL_ACCESS, &kept) != ERROR_SUCCESS) {
            return;
        }
        HKEY key = nullptr;
        if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
                ERROR_SUCCESS &&
            ::RegCopyTreeW(kept, nullptr, key) == ERROR_SUCCESS) {
            ::RegCloseKey(kept);
            kept = nullptr;
            ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, kKept);
        }
        if (key) {
            ::RegCloseKey(key);
        }
        if (kept) {
            ::RegCloseKey(kept);
        }
    }

    bool taken_ = false;
};

// Help opens the online manual through the shell; where no program can open it, a box says so
// instead of nothing happening.
TEST_F(PopupsEndToEndTest, HelpThatCannotOpenTheManualSaysSo)
{
    ScopedNoWebAddressProgram noBrowser;
    if (!noBrowser.Taken()) {
        GTEST_SKIP() << "the association of web addresses could not be taken away";
    }
    StartShared();
    ::PostMessageW(frame, WM_COMMAND, kCmdHelp, 0);
    const HWND box = editor->WaitForBox();
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(0u, BoxText(box).find(L"エラー：ヘルプが開けませんでした\nhttps://"))
        << testing::PrintToString(BoxText(box));
    EXPECT_TRUE(VisibleOnScreen(box));
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box); }));
}

}  // namespace
