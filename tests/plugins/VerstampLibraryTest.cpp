#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <cwchar>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/UserActions.h"

namespace {

using PluginFunction = int (*)(HWND, int, int, int*);
using TextFunction = const char* (*)();
using NumberFunction = int (*)();

constexpr UINT kPluginText = 20000;
constexpr WPARAM kPluginStamp = 20002;

std::wstring ProgramFolder()
{
    wchar_t module[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::wstring folder(module);
    folder.resize(folder.rfind(L'\\') + 1);
    return folder;
}

std::wstring LibraryPath()
{
    return ProgramFolder() + L"verstamp.dll";
}
std::wstring IniPath()
{
    return ProgramFolder() + L"バージョン.ini";
}

std::wstring ProfileText(const wchar_t* section, const wchar_t* key)
{
    wchar_t text[64] = {};
    ::GetPrivateProfileStringW(section, key, L"<none>", text, 64, IniPath().c_str());
    return text;
}

void WriteProfile(const wchar_t* section, const wchar_t* key, const wchar_t* value)
{
    ASSERT_TRUE(::WritePrivateProfileStringW(section, key, value, IniPath().c_str()));
}

bool IniExists()
{
    return ::GetFileAttributesW(IniPath().c_str()) != INVALID_FILE_ATTRIBUTES;
}

template <class Function>
Function ExportOf(HMODULE library, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

// The texts the window received through the plug-in text message, with their kind.
std::vector<std::pair<WPARAM, std::wstring>> g_received;

LRESULT CALLBACK SinkProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kPluginText) {
        g_received.emplace_back(wParam, reinterpret_cast<const wchar_t*>(lParam));
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// What a test does with the dialog that a plug-in function opened; it ends by pressing a
// button.
std::function<void(HWND)> g_drive;
bool g_dialogSeen = false;

HWND FindShownDialog()
{
    HWND found = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM result) -> BOOL {
            wchar_t className[16] = {};
            ::GetClassNameW(window, className, 16);
            if (std::wcscmp(className, L"#32770") == 0 && ::IsWindowVisible(window)) {
                *reinterpret_cast<HWND*>(result) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Runs inside the dialog's modal loop.
void CALLBACK DriveShownDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    const HWND dialog = FindShownDialog();
    if (!dialog) {
        return;
    }
    ::KillTimer(nullptr, timer);
    g_dialogSeen = true;
    g_drive(dialog);
    // A drive that failed to press a button must not leave the test waiting.
    ::EndDialog(dialog, 0);
}

// Types a text into an edit as the user would: the edit tells its dialog of the change.
void TypeInto(HWND dialog, int id, const wchar_t* text)
{
    ::SetDlgItemTextW(dialog, id, text);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

void ChooseListItem(HWND dialog, int id, int index)
{
    ::SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

int ListSelection(HWND dialog, int id)
{
    return static_cast<int>(::SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0));
}

std::vector<std::wstring> ListItems(HWND dialog, int id)
{
    std::vector<std::wstring> items;
    const int count = static_cast<int>(::SendDlgItemMessageW(dialog, id, CB_GETCOUNT, 0, 0));
    for (int n = 0; n < count; ++n) {
        wchar_t text[64] = {};
        ::SendDlgItemMessageW(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(text));
        items.emplace_back(text);
    }
    return items;
}

std::wstring ItemText(HWND dialog, int id)
{
    wchar_t text[64] = {};
    ::GetDlgItemTextW(dialog, id, text, 64);
    return text;
}

// Sets up set n of the settings file: four values, four digits and the counted component.
void WriteSet(int set, const wchar_t* const (&values)[4], const wchar_t* const (&digits)[4], const wchar_t* count)
{
    wchar_t section[16] = {};
    std::swprintf(section, 16, L"ユーザ：%d", set);
    for (int k = 0; k < 4; ++k) {
        wchar_t key[16] = {};
        std::swprintf(key, 16, L"Ver数[%d]", k);
        WriteProfile(section, key, values[k]);
        std::swprintf(key, 16, L"Ver桁[%d]", k);
        WriteProfile(section, key, digits[k]);
    }
    WriteProfile(section, L"カウント位置", count);
}

// The built library, loaded for each call as the editor loads it, called with a window that
// records the texts it is sent. The settings file beside the test program is removed before
// and after every test.
class VerstampLibraryTest : public testing::Test {
protected:
    void SetUp() override
    {
        ::DeleteFileW(IniPath().c_str());
        g_received.clear();
        g_dialogSeen = false;
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = SinkProc;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"VerstampTestSink";
        ::RegisterClassW(&windowClass);
        sink = ::CreateWindowExW(0, L"VerstampTestSink", L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(nullptr, sink);
    }
    void TearDown() override
    {
        ::DestroyWindow(sink);
        ::DeleteFileW(IniPath().c_str());
        g_drive = nullptr;
    }

    void Call(const char* name, int readOnly = 0)
    {
        const HMODULE library = ::LoadLibraryW(LibraryPath().c_str());
        ASSERT_NE(nullptr, library);
        const auto function = ExportOf<PluginFunction>(library, name);
        ASSERT_NE(nullptr, function) << name;
        int flag = readOnly;
        EXPECT_EQ(0, function(sink, 0, 0, &flag)) << name;
        ::FreeLibrary(library);
    }

    void CallWithDialog(const char* name, std::function<void(HWND)> drive)
    {
        g_drive = std::move(drive);
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, DriveShownDialog);
        ASSERT_NE(0u, timer);
        Call(name);
        ::KillTimer(nullptr, timer);
        EXPECT_TRUE(g_dialogSeen) << name;
    }

    std::vector<std::wstring> Stamps() const
    {
        std::vector<std::wstring> stamps;
        for (const auto& [kind, text] : g_received) {
            EXPECT_EQ(kind, kPluginStamp);
            stamps.push_back(text);
        }
        return stamps;
    }

    HWND sink = nullptr;
};

std::string ShiftJis(const wchar_t* text)
{
    char bytes[300] = {};
    const int length = ::WideCharToMultiByte(932, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr);
    EXPECT_GT(length, 0);
    return bytes;
}

TEST_F(VerstampLibraryTest, MenuTextsAreShiftJisAndEndWithAnEmptyOne)
{
    const HMODULE library = ::LoadLibraryW(LibraryPath().c_str());
    ASSERT_NE(nullptr, library);
    const wchar_t* const expected[] = {
        L"バージョン出力(&U);OutVersion.exe;",
        L"バージョン更新なし(&N);OutVersion_NoCount.exe;",
        L"バージョン選択(&P);OutVersion_Select.dlg;OutVersion.exe;",
        L"バージョン設定(&C);ConfigVersion.dlg;",
        L"",
    };
    for (int n = 0; n < 5; ++n) {
        const std::string name = "GetText" + std::to_string(n + 1);
        const auto getText = ExportOf<TextFunction>(library, name.c_str());
        ASSERT_NE(nullptr, getText) << name;
        EXPECT_EQ(std::string(getText()), ShiftJis(expected[n])) << name;
    }
    ::FreeLibrary(library);
}

TEST_F(VerstampLibraryTest, ExportsCarryTheirOrdinalsAndTheNumbersAreMinusOne)
{
    const HMODULE library = ::LoadLibraryW(LibraryPath().c_str());
    ASSERT_NE(nullptr, library);
    const std::pair<const char*, WORD> exports[] = {
        {"OutVersion", 1}, {"OutVersion_NoCount", 2}, {"OutVersion_Select", 3}, {"ConfigVersion", 4}, {"GetText1", 11},
        {"GetText2", 12},  {"GetText3", 13},          {"GetText4", 14},         {"GetText5", 15},     {"GetNum1", 21},
        {"GetNum2", 22},   {"GetNum3", 23},           {"GetNum4", 24},          {"GetNum5", 25},
    };
    for (const auto& [name, ordinal] : exports) {
        const FARPROC byName = ::GetProcAddress(library, name);
        ASSERT_NE(nullptr, byName) << name;
        EXPECT_EQ(byName, ::GetProcAddress(library, MAKEINTRESOURCEA(ordinal))) << name;
    }
    for (const char* name : {"GetNum1", "GetNum2", "GetNum3", "GetNum4", "GetNum5"}) {
        EXPECT_EQ(-1, ExportOf<NumberFunction>(library, name)()) << name;
    }
    ::FreeLibrary(library);
}

TEST_F(VerstampLibraryTest, OutputWithoutAFileInsertsOneAndWritesEveryKey)
{
    Call("OutVersion");
    EXPECT_EQ(Stamps(), std::vector<std::wstring>{L"1"});
    EXPECT_EQ(ProfileText(L"ユーザ全般", L"管理番号"), L"0");
    EXPECT_EQ(ProfileText(L"ユーザ：0", L"Ver数[0]"), L"1");
    EXPECT_EQ(ProfileText(L"ユーザ：0", L"Ver桁[1]"), L"0");
    EXPECT_EQ(ProfileText(L"ユーザ：3", L"Ver桁[3]"), L"1");
    EXPECT_EQ(ProfileText(L"ユーザ：3", L"カウント位置"), L"3");
    EXPECT_EQ(ProfileText(L"ユーザ：2", L"Ver数[3]"), L"0");
}

TEST_F(VerstampLibraryTest, OutputCountsTheSetInUseAndNoCountRepeatsIt)
{
    WriteProfile(L"ユーザ全般", L"管理番号", L"2");
    WriteSet(2, {L"1", L"4", L"9", L"0"}, {L"1", L"2", L"3", L"0"}, L"2");
    Call("OutVersion");
    Call("OutVersion");
    Call("OutVersion_NoCount");
    EXPECT_EQ(Stamps(), (std::vector<std::wstring>{L"1.04.010", L"1.04.011", L"1.04.011"}));
    EXPECT_EQ(ProfileText(L"ユーザ：2", L"Ver数[2]"), L"11");
}

TEST_F(VerstampLibraryTest, CountPositionMinusOneRepeatsTheTextAndStillWritesTheFile)
{
    WriteSet(0, {L"3", L"1", L"0", L"0"}, {L"1", L"1", L"0", L"0"}, L"-1");
    Call("OutVersion");
    Call("OutVersion");
    EXPECT_EQ(Stamps(), (std::vector<std::wstring>{L"3.1", L"3.1"}));
    EXPECT_EQ(ProfileText(L"ユーザ全般", L"管理番号"), L"0");
    EXPECT_EQ(ProfileText(L"ユーザ：3", L"カウント位置"), L"3");
}

TEST_F(VerstampLibraryTest, NoCountNeitherCountsNorWrites)
{
    Call("OutVersion_NoCount");
    EXPECT_EQ(Stamps(), std::vector<std::wstring>{L"0"});
    EXPECT_FALSE(IniExists());
}

TEST_F(VerstampLibraryTest, ReadOnlyEditorGetsNothingAndNothingIsCounted)
{
    Call("OutVersion", 1);
    Call("OutVersion_NoCount", 1);
    EXPECT_TRUE(g_received.empty());
    EXPECT_FALSE(IniExists());
}

TEST_F(VerstampLibraryTest, SelectionShowsEverySetAndOkMakesTheCheckedOneCurrent)
{
    WriteProfile(L"ユーザ全般", L"管理番号", L"1");
    WriteSet(3, {L"2", L"0", L"7", L"5"}, {L"1", L"2", L"1", L"1"}, L"3");
    std::vector<std::wstring> labels;
    bool setOneChecked = false;
    CallWithDialog("OutVersion_Select", [&](HWND dialog) {
        for (int n = 0; n < 4; ++n) {
            labels.push_back(ItemText(dialog, 18601 + n));
        }
        setOneChecked = ::IsDlgButtonChecked(dialog, 18602) == BST_CHECKED;
        ::CheckRadioButton(dialog, 18601, 18604, 18604);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(labels, (std::vector<std::wstring>{L"0", L"0.0", L"0.0.0", L"2.00.7.5"}));
    EXPECT_TRUE(setOneChecked);
    EXPECT_EQ(ProfileText(L"ユーザ全般", L"管理番号"), L"3");
    // The menu item then inserts the chosen set's version, counted.
    Call("OutVersion");
    EXPECT_EQ(Stamps(), std::vector<std::wstring>{L"2.00.7.6"});
}

TEST_F(VerstampLibraryTest, SelectionCancelWritesNothing)
{
    CallWithDialog("OutVersion_Select", [](HWND dialog) {
        ::CheckRadioButton(dialog, 18601, 18604, 18603);
        Press(dialog, IDCANCEL);
    });
    EXPECT_FALSE(IniExists());
}

TEST_F(VerstampLibraryTest, SetEditorShowsTheCurrentSetAndItsChoices)
{
    WriteProfile(L"ユーザ全般", L"管理番号", L"2");
    WriteSet(2, {L"1", L"4", L"9", L"0"}, {L"1", L"2", L"3", L"0"}, L"-1");
    std::vector<std::wstring> sets;
    std::vector<std::wstring> counts;
    std::vector<std::wstring> shown;
    int setSelection = -1;
    int countSelection = -1;
    CallWithDialog("ConfigVersion", [&](HWND dialog) {
        sets = ListItems(dialog, 14001);
        counts = ListItems(dialog, 14010);
        setSelection = ListSelection(dialog, 14001);
        countSelection = ListSelection(dialog, 14010);
        for (int id = 14002; id <= 14009; ++id) {
            shown.push_back(ItemText(dialog, id));
        }
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(sets, (std::vector<std::wstring>{L"0", L"1", L"2", L"3"}));
    EXPECT_EQ(counts,
              (std::vector<std::wstring>{L"更新しない", L"メジャー", L"マイナー", L"リビジョン", L"ビルド番号"}));
    EXPECT_EQ(setSelection, 2);
    EXPECT_EQ(countSelection, 0);
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"1", L"4", L"9", L"0", L"1", L"2", L"3", L"0"}));
}

TEST_F(VerstampLibraryTest, SetEditorHoldsTypedNumbersToTheirRangesAndOkWritesThem)
{
    std::wstring typedValue;
    CallWithDialog("ConfigVersion", [&](HWND dialog) {
        TypeInto(dialog, 14002, L"123456");
        TypeInto(dialog, 14006, L"7");
        TypeInto(dialog, 14003, L"12");
        TypeInto(dialog, 14007, L"3");
        ChooseListItem(dialog, 14010, 2);
        typedValue = ItemText(dialog, 14002);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(typedValue, L"123456");
    EXPECT_EQ(ProfileText(L"ユーザ：0", L"Ver数[0]"), L"99999");
    EXPECT_EQ(ProfileText(L"ユーザ：0", L"Ver桁[0]"), L"5");
    EXPECT_EQ(ProfileText(L"ユーザ：0", L"Ver数[1]"), L"12");
    EXPECT_EQ(ProfileText(L"ユーザ：0", L"Ver桁[1]"), L"3");
    EXPECT_EQ(ProfileText(L"ユーザ：0", L"カウント位置"), L"1");
    Call("OutVersion_NoCount");
    EXPECT_EQ(Stamps(), std::vector<std::wstring>{L"99999.012"});
}

TEST_F(VerstampLibraryTest, SetEditorSwitchesToTheChosenSetAndOkMakesItCurrent)
{
    WriteSet(1, {L"5", L"6", L"0", L"0"}, {L"1", L"1", L"0", L"0"}, L"1");
    std::vector<std::wstring> shown;
    int countSelection = -1;
    CallWithDialog("ConfigVersion", [&](HWND dialog) {
        ChooseListItem(dialog, 14001, 1);
        for (int id = 14002; id <= 14009; ++id) {
            shown.push_back(ItemText(dialog, id));
        }
        countSelection = ListSelection(dialog, 14010);
        TypeInto(dialog, 14004, L"8");
        TypeInto(dialog, 14008, L"2");
        Press(dialog, IDOK);
    });
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"5", L"6", L"0", L"0", L"1", L"1", L"0", L"0"}));
    EXPECT_EQ(countSelection, 2);
    EXPECT_EQ(ProfileText(L"ユーザ全般", L"管理番号"), L"1");
    Call("OutVersion");
    EXPECT_EQ(Stamps(), std::vector<std::wstring>{L"5.7.08"});
}

TEST_F(VerstampLibraryTest, SetEditorCancelDropsTheEdits)
{
    CallWithDialog("ConfigVersion", [](HWND dialog) {
        TypeInto(dialog, 14002, L"42");
        ChooseListItem(dialog, 14001, 3);
        Press(dialog, IDCANCEL);
    });
    EXPECT_FALSE(IniExists());
    Call("OutVersion_NoCount");
    EXPECT_EQ(Stamps(), std::vector<std::wstring>{L"0"});
}

}  // namespace
