// The library's entry points: the menu texts the editor lists, the functions its menu items
// call, and the two dialogs. The editor calls every function as (window, 0, 0, pointer to
// its read-only flag) and takes text back only through its plug-in text message.
#include <windows.h>

#include <cwchar>
#include <string>

#include "plugins/verstamp/CStampVersion.h"

namespace {

// The editor's plug-in text message: insert the UTF-16 text lParam points to at the caret,
// as a stamp. The editor inserts it before SendMessageW returns.
constexpr UINT WM_PLUGIN_TEXT = 20000;
constexpr WPARAM PLUGIN_STAMP = 20002;

const wchar_t kConfigDialog[] = L"IDD_USER1";
const wchar_t kSelectDialog[] = L"IDD_VERSION_SEL";

constexpr int kSetList = 14001;
constexpr int kFirstValueEdit = 14002;
constexpr int kFirstDigitsEdit = 14006;
constexpr int kCountList = 14010;
constexpr int kFirstSetButton = 18601;
// The longest number a value or digits edit is read to, sign included.
constexpr int kEditChars = 11;

const wchar_t* const kCountChoices[] = {L"更新しない", L"メジャー", L"マイナー", L"リビジョン", L"ビルド番号"};

// Shift_JIS menu texts: a caption, then function fields "export.extension", each part ended
// by ";"; "dlg" marks a function that opens a dialog.
// "バージョン出力(&U);OutVersion.exe;"
const char kTextOutput[] = "\x83\x6f\x81\x5b\x83\x57\x83\x87\x83\x93\x8f\x6f\x97\xcd"
                           "(&U);OutVersion.exe;";
// "バージョン更新なし(&N);OutVersion_NoCount.exe;"
const char kTextNoCount[] = "\x83\x6f\x81\x5b\x83\x57\x83\x87\x83\x93\x8d\x58\x90\x56\x82\xc8\x82\xb5"
                            "(&N);OutVersion_NoCount.exe;";
// "バージョン選択(&P);OutVersion_Select.dlg;OutVersion.exe;"
const char kTextSelect[] = "\x83\x6f\x81\x5b\x83\x57\x83\x87\x83\x93\x91\x49\x91\xf0"
                           "(&P);OutVersion_Select.dlg;OutVersion.exe;";
// "バージョン設定(&C);ConfigVersion.dlg;"
const char kTextConfig[] = "\x83\x6f\x81\x5b\x83\x57\x83\x87\x83\x93\x90\xdd\x92\xe8"
                           "(&C);ConfigVersion.dlg;";

HINSTANCE g_instance = nullptr;

// Inserts the current set's version at the caret of the window, counting it up first when
// asked. Nothing changes while the editor is read-only.
void OutputVersion(HWND window, const int* readOnly, bool countUp)
{
    // Without the editor's flag the library cannot know that the text may change.
    if (!readOnly || *readOnly != 0) {
        return;
    }
    CStampVersion version;
    version.SetIniPath();
    version.Read();
    if (countUp) {
        version.CountUp();
    }
    const std::wstring text = version.GetVersionString(-1);
    if (countUp) {
        version.Write();
    }
    ::SendMessageW(window, WM_PLUGIN_TEXT, PLUGIN_STAMP, reinterpret_cast<LPARAM>(text.c_str()));
}

void SetItemNumber(HWND dialog, int id, int number)
{
    wchar_t text[16] = {};
    std::swprintf(text, 16, L"%d", number);
    ::SetDlgItemTextW(dialog, id, text);
}

// The edit's text read as an integer the way _wtoi reads it, but saturating instead of
// overflowing: leading blanks, a sign, digits; anything else ends the number.
int ItemNumber(HWND dialog, int id)
{
    wchar_t text[kEditChars + 1] = {};
    ::GetDlgItemTextW(dialog, id, text, kEditChars + 1);
    return static_cast<int>(std::wcstol(text, nullptr, 10));
}

int ListSelection(HWND dialog, int id)
{
    return static_cast<int>(::SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0));
}

void AddListItem(HWND dialog, int id, const wchar_t* text)
{
    ::SendDlgItemMessageW(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

void SelectListItem(HWND dialog, int id, int index)
{
    ::SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// Shows the current set's values, digits and counted component.
void ShowCurrentSet(HWND dialog, const CStampVersion& version)
{
    const CVersionSet& set = version.Set(version.Current());
    for (int k = 0; k < CStampVersion::kComponents; ++k) {
        SetItemNumber(dialog, kFirstValueEdit + k, set.value[k]);
        SetItemNumber(dialog, kFirstDigitsEdit + k, set.digits[k]);
    }
    SelectListItem(dialog, kCountList, set.countPosition + 1);
}

void InitConfigDialog(HWND dialog, CStampVersion& version)
{
    version.SetIniPath();
    version.Read();
    for (const wchar_t* number : {L"0", L"1", L"2", L"3"}) {
        AddListItem(dialog, kSetList, number);
    }
    SelectListItem(dialog, kSetList, version.Current());
    for (const wchar_t* choice : kCountChoices) {
        AddListItem(dialog, kCountList, choice);
    }
    ShowCurrentSet(dialog, version);
    ::SetFocus(::GetDlgItem(dialog, kSetList));
}

void OnSetChosen(HWND dialog, CStampVersion& version)
{
    const int selected = ListSelection(dialog, kSetList);
    if (selected != version.Current()) {
        version.SetCurrent(selected == CB_ERR ? 0 : selected);
        ShowCurrentSet(dialog, version);
    }
}

// Every change of an edit is taken over at once; the edit keeps showing what was typed even
// where the set holds it to its range.
void OnValueEdited(HWND dialog, CStampVersion& version, int component)
{
    const int current = version.Current();
    const int number = ItemNumber(dialog, kFirstValueEdit + component);
    if (number != version.Set(current).value[component]) {
        version.SetValue(current, component, number);
    }
}

void OnDigitsEdited(HWND dialog, CStampVersion& version, int component)
{
    const int current = version.Current();
    const int number = ItemNumber(dialog, kFirstDigitsEdit + component);
    if (number != version.Set(current).digits[component]) {
        version.SetDigits(current, component, number);
    }
}

void OnCountChosen(HWND dialog, CStampVersion& version)
{
    const int current = version.Current();
    const int position = ListSelection(dialog, kCountList) - 1;
    if (position != version.Set(current).countPosition) {
        version.SetCountPosition(current, position);
    }
}

void OnConfigCommand(HWND dialog, CStampVersion& version, int id)
{
    if (id == kSetList) {
        OnSetChosen(dialog, version);
    } else if (id >= kFirstValueEdit && id < kFirstValueEdit + CStampVersion::kComponents) {
        OnValueEdited(dialog, version, id - kFirstValueEdit);
    } else if (id >= kFirstDigitsEdit && id < kFirstDigitsEdit + CStampVersion::kComponents) {
        OnDigitsEdited(dialog, version, id - kFirstDigitsEdit);
    } else if (id == kCountList) {
        OnCountChosen(dialog, version);
    } else if (id == IDOK) {
        version.Write();
        ::EndDialog(dialog, 1);
    } else if (id == IDCANCEL) {
        // The edits made in the object are dropped.
        version.Read();
        ::EndDialog(dialog, -1);
    }
}

INT_PTR CALLBACK ConfigVersionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    static CStampVersion version;
    try {
        switch (message) {
        case WM_INITDIALOG:
            InitConfigDialog(dialog, version);
            // The focus was given to the set list.
            return FALSE;
        case WM_COMMAND:
            OnConfigCommand(dialog, version, LOWORD(wParam));
            return TRUE;
        default:
            return FALSE;
        }
    } catch (...) {
        return FALSE;
    }
}

void InitSelectDialog(HWND dialog, CStampVersion& version)
{
    version.SetIniPath();
    version.Read();
    for (int n = 0; n < CStampVersion::kSetCount; ++n) {
        ::SetDlgItemTextW(dialog, kFirstSetButton + n, version.GetVersionString(n).c_str());
    }
    ::CheckDlgButton(dialog, kFirstSetButton + version.Current(), BST_CHECKED);
}

int FirstCheckedSet(HWND dialog)
{
    for (int n = 0; n < CStampVersion::kSetCount; ++n) {
        if (::IsDlgButtonChecked(dialog, kFirstSetButton + n) == BST_CHECKED) {
            return n;
        }
    }
    return 0;
}

void OnSelectCommand(HWND dialog, CStampVersion& version, int id)
{
    if (id == IDOK) {
        version.SetCurrent(FirstCheckedSet(dialog));
        version.Write();
        ::EndDialog(dialog, 1);
    } else if (id == IDCANCEL) {
        ::EndDialog(dialog, -1);
    }
}

INT_PTR CALLBACK VersionSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    static CStampVersion version;
    try {
        switch (message) {
        case WM_INITDIALOG:
            InitSelectDialog(dialog, version);
            return TRUE;
        case WM_COMMAND:
            OnSelectCommand(dialog, version, LOWORD(wParam));
            return TRUE;
        default:
            return FALSE;
        }
    } catch (...) {
        return FALSE;
    }
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_instance = instance;
    }
    return TRUE;
}

// The exports are named and numbered by verstamp.def. No exception may unwind into the
// editor, which calls them as plain functions.
extern "C" {

int OutVersion(HWND window, int, int, int* readOnly)
{
    try {
        OutputVersion(window, readOnly, true);
    } catch (...) {
    }
    return 0;
}

int OutVersion_NoCount(HWND window, int, int, int* readOnly)
{
    try {
        OutputVersion(window, readOnly, false);
    } catch (...) {
    }
    return 0;
}

int OutVersion_Select(HWND owner, int, int, int*)
{
    ::DialogBoxParamW(g_instance, kSelectDialog, owner, VersionSelectDlgProc, 0);
    return 0;
}

int ConfigVersion(HWND owner, int, int, int*)
{
    ::DialogBoxParamW(g_instance, kConfigDialog, owner, ConfigVersionDlgProc, 0);
    return 0;
}

const char* GetText1()
{
    return kTextOutput;
}
const char* GetText2()
{
    return kTextNoCount;
}
const char* GetText3()
{
    return kTextSelect;
}
const char* GetText4()
{
    return kTextConfig;
}
// The empty text ends the editor's list.
const char* GetText5()
{
    return "";
}

// Exported as GetNum1 to GetNum5; the editor does not call them.
int GetNum1()
{
    return -1;
}

}  // extern "C"
