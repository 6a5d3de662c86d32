#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "resources/resource.h"
#include "shell/CApp.h"
#include "shell/CDlgAbout.h"
#include "shell/MessageLoop.h"
#include "tests/shell/TestResources.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestWindows.h"
#include "win/CDialog.h"
#include "win/CDlgProgress.h"

namespace {

constexpr WORD kAcceleratorCommand = 777;

// A modeless test dialog with one edit box.
class CTestDialog : public CDialog {
public:
    INT_PTR DlgProc(HWND, UINT message, WPARAM, LPARAM) override { return message == WM_INITDIALOG ? TRUE : FALSE; }

    bool Create(HWND owner)
    {
        hInstance = ::GetModuleHandleW(nullptr);
        templateName = MAKEINTRESOURCEW(IDD_TEST_MODELESS);
        hOwner = owner;
        return ::CreateDialogParamW(hInstance, templateName, owner, &CDialog::StaticDlgProc,
                                    reinterpret_cast<LPARAM>(this)) != nullptr;
    }
};

class DialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        TestWindowClass();
        ASSERT_TRUE(owner.Create(0, 0, 300, 200));
        ASSERT_TRUE(CDialog::ModelessEntries().empty());
    }
    void TearDown() override { EXPECT_TRUE(CDialog::ModelessEntries().empty()); }

    CRecordingWnd owner;
};

TEST_F(DialogTest, RegistryKeepsEntriesInOrderAndRemovesByDialog)
{
    HWND first = reinterpret_cast<HWND>(0x1000);
    HWND second = reinterpret_cast<HWND>(0x2000);
    CDialog::AddModeless(first, owner.hWnd, ModelessKind::Search);
    CDialog::AddModeless(second, owner.hWnd, ModelessKind::ReformatProgress);
    ASSERT_EQ(2u, CDialog::ModelessEntries().size());
    EXPECT_EQ(first, CDialog::ModelessEntries()[0].dialog);
    EXPECT_TRUE(CDialog::HasModeless(owner.hWnd, ModelessKind::ReformatProgress));
    EXPECT_FALSE(CDialog::HasModeless(owner.hWnd, ModelessKind::MacroStop));
    EXPECT_FALSE(CDialog::HasModeless(nullptr, ModelessKind::Search));

    CDialog::RemoveModeless(reinterpret_cast<HWND>(0x3000));  // not registered: no change
    EXPECT_EQ(2u, CDialog::ModelessEntries().size());
    CDialog::RemoveModeless(first);
    ASSERT_EQ(1u, CDialog::ModelessEntries().size());
    EXPECT_EQ(second, CDialog::ModelessEntries()[0].dialog);
    CDialog::RemoveModeless(second);
}

TEST_F(DialogTest, DialogBindsAtInitDialogAndLeavesTheRegistryWhenDestroyed)
{
    CTestDialog dialog;
    ASSERT_TRUE(dialog.Create(owner.hWnd));
    ASSERT_NE(nullptr, dialog.hDlg);
    EXPECT_EQ(&dialog, CDialog::FromHandle(dialog.hDlg));
    CDialog::AddModeless(dialog.hDlg, owner.hWnd, ModelessKind::Search);
    ::DestroyWindow(dialog.hDlg);
    EXPECT_EQ(nullptr, dialog.hDlg);
    EXPECT_TRUE(CDialog::ModelessEntries().empty());
}

TEST_F(DialogTest, DestructorRemovesTheDialogFromTheRegistry)
{
    HWND window = nullptr;
    {
        CTestDialog dialog;
        ASSERT_TRUE(dialog.Create(owner.hWnd));
        window = dialog.hDlg;
        CDialog::AddModeless(window, owner.hWnd, ModelessKind::GrepProgress);
    }
    EXPECT_TRUE(CDialog::ModelessEntries().empty());
    EXPECT_EQ(nullptr, CDialog::FromHandle(window));
    ::DestroyWindow(window);
}

class MessageLoopTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ACCEL accel = {FVIRTKEY, VK_F5, kAcceleratorCommand};
        accelerators = ::CreateAcceleratorTableW(&accel, 1);
        ASSERT_NE(nullptr, accelerators);
        ASSERT_TRUE(dialog.Create(owner.hWnd));
        ASSERT_TRUE(inDialog.CreateChild(dialog.hDlg, 10, 40, 50, 20));
    }
    void TearDown() override
    {
        ::DestroyWindow(inDialog.hWnd);
        ::DestroyWindow(dialog.hDlg);
        ::DestroyAcceleratorTable(accelerators);
        DialogTest::TearDown();
    }

    static MSG KeyDown(HWND window, UINT key) { return MSG{window, WM_KEYDOWN, key, 1, 0, {0, 0}}; }

    HACCEL accelerators = nullptr;
    CTestDialog dialog;
    CRecordingWnd inDialog;
};

TEST_F(MessageLoopTest, RegisteredDialogTakesKeysBeforeTheAccelerators)
{
    CDialog::AddModeless(dialog.hDlg, owner.hWnd, ModelessKind::Search);
    MSG key = KeyDown(inDialog.hWnd, VK_F5);
    DispatchLoopMessage(key, accelerators);
    EXPECT_EQ(1u, inDialog.Seen(WM_KEYDOWN).size());
    EXPECT_TRUE(inDialog.Seen(WM_COMMAND).empty());
    CDialog::RemoveModeless(dialog.hDlg);

    // Out of the registry, the same key becomes the accelerator's command.
    DispatchLoopMessage(key, accelerators);
    EXPECT_EQ(1u, inDialog.Seen(WM_KEYDOWN).size());
    const auto commands = inDialog.Seen(WM_COMMAND);
    ASSERT_EQ(1u, commands.size());
    EXPECT_EQ(MAKEWPARAM(kAcceleratorCommand, 1), commands[0].wParam);
}

TEST_F(MessageLoopTest, AcceleratorIsTranslatedForTheAddressedWindow)
{
    MSG key = KeyDown(owner.hWnd, VK_F5);
    DispatchLoopMessage(key, accelerators);
    const auto commands = owner.Seen(WM_COMMAND);
    ASSERT_EQ(1u, commands.size());
    EXPECT_EQ(MAKEWPARAM(kAcceleratorCommand, 1), commands[0].wParam);
    EXPECT_TRUE(owner.Seen(WM_KEYDOWN).empty());
}

TEST_F(MessageLoopTest, OtherMessagesAreDispatched)
{
    MSG key = KeyDown(owner.hWnd, 'A');
    DispatchLoopMessage(key, accelerators);
    EXPECT_EQ(1u, owner.Seen(WM_KEYDOWN).size());
    EXPECT_TRUE(owner.Seen(WM_COMMAND).empty());
}

TEST_F(MessageLoopTest, LoopRunsUntilQuitAndReturnsItsCode)
{
    CApp app;
    app.accelerators = accelerators;
    ::PostMessageW(owner.hWnd, WM_KEYDOWN, VK_F5, 1);
    ::PostMessageW(owner.hWnd, WM_APP + 7, 0, 0);
    ::PostQuitMessage(5);
    EXPECT_EQ(5, RunMessageLoop(app));
    EXPECT_EQ(1u, owner.Seen(WM_COMMAND).size());
    EXPECT_EQ(1u, owner.Seen(WM_APP + 7).size());
}

// The about box, run modally as the frame runs it, closed from inside its own loop.
class AboutTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        wcscpy(savedVersion, GetApp().versionText);
        wcscpy(GetApp().versionText, L"0.14.5");
    }
    void TearDown() override
    {
        wcscpy(GetApp().versionText, savedVersion);
        DialogTest::TearDown();
    }

    INT_PTR RunAbout(const std::function<void(HWND)>& close)
    {
        CModalDriver driver({[&] {
            HWND box = FindThreadWindow(L"#32770");
            if (!box) {
                return false;
            }
            wchar_t text[100] = {};
            ::GetDlgItemTextW(box, 1001, text, 100);
            versionLine = text;
            ::GetWindowTextW(box, text, 100);
            caption = text;
            close(box);
            return true;
        }});
        CDlgAbout about;
        about.hInstance = ::GetModuleHandleW(nullptr);
        about.templateName = MAKEINTRESOURCEW(IDD_ABOUT);
        about.hOwner = owner.hWnd;
        const INT_PTR result = ::DialogBoxParamW(about.hInstance, about.templateName, about.hOwner,
                                                 &CDialog::StaticDlgProc, reinterpret_cast<LPARAM>(&about));
        EXPECT_FALSE(driver.bailedOut);
        TakeQuitMessage();
        return result;
    }

    wchar_t savedVersion[260] = {};
    std::wstring versionLine;
    std::wstring caption;
};

TEST_F(AboutTest, ShowsTitleAndVersionAndClosesWithOk)
{
    EXPECT_EQ(IDOK, RunAbout([](HWND box) { ::PostMessageW(box, WM_COMMAND, IDOK, 0); }));
    EXPECT_EQ(L"タルベルエディタ, バージョン 0.14.5", versionLine);
    EXPECT_EQ(L"バージョン情報  タルベルエディタ", caption);
}

TEST_F(AboutTest, ClosesWithEscape)
{
    EXPECT_EQ(IDCANCEL, RunAbout([](HWND box) { ::PostMessageW(::GetDlgItem(box, IDOK), WM_KEYDOWN, VK_ESCAPE, 1); }));
}

TEST_F(AboutTest, ClosesWithTheCloseBox)
{
    EXPECT_EQ(IDCANCEL, RunAbout([](HWND box) { ::PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); }));
}

TEST_F(DialogTest, ProgressDialogShowsItsCaptionAndRangeWithoutCloseBox)
{
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&controls);
    CDlgProgress progress;
    progress.hInstance = ::GetModuleHandleW(nullptr);
    progress.templateName = CDlgProgress::kTemplateName;
    progress.hOwner = owner.hWnd;
    wcscpy(progress.caption, L"大きな文書.txt");
    progress.rangeMax = 5000;
    progress.step = 20;
    HWND dialog = ::CreateDialogParamW(progress.hInstance, progress.templateName, progress.hOwner,
                                       &CDialog::StaticDlgProc, reinterpret_cast<LPARAM>(&progress));
    ASSERT_NE(nullptr, dialog);
    CDialog::AddModeless(dialog, owner.hWnd, ModelessKind::ReformatProgress);
    EXPECT_TRUE(CDialog::HasModeless(owner.hWnd, ModelessKind::ReformatProgress));

    wchar_t text[100] = {};
    ::GetDlgItemTextW(dialog, 2901, text, 100);
    EXPECT_EQ(std::wstring(L"大きな文書.txt"), text);
    ::GetWindowTextW(dialog, text, 100);
    EXPECT_EQ(std::wstring(L"進捗状況"), text);
    EXPECT_EQ(progress.hProgress, ::GetDlgItem(dialog, 2902));
    PBRANGE range = {};
    ::SendMessageW(progress.hProgress, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    EXPECT_EQ(0, range.iLow);
    EXPECT_EQ(5000, range.iHigh);
    ::SendMessageW(progress.hProgress, PBM_STEPIT, 0, 0);
    EXPECT_EQ(20, ::SendMessageW(progress.hProgress, PBM_GETPOS, 0, 0));
    EXPECT_EQ(0, ::GetWindowLongPtrW(dialog, GWL_STYLE) & WS_SYSMENU);

    CDialog::RemoveModeless(dialog);
    ::DestroyWindow(dialog);
}

}  // namespace
