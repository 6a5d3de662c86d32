#include "settings_ui/CDlgExtTyp.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

#include "core/CIni.h"
#include "core/CSystemCalls.h"
#include "resources/resource.h"
#include "settings_ui/CSettingsHost.h"
#include "settings_ui/PageFileChooser.h"
#include "win/CModalHost.h"

namespace {

const wchar_t kTableSection[] = L"拡張子";
const wchar_t kSwitchSection[] = L"拡張子設定";
constexpr int kTextChars = 260;
constexpr int kKeyNameChars = 1024;

std::wstring LowerCase(std::wstring text)
{
    for (wchar_t& unit : text) {
        unit = static_cast<wchar_t>(std::towlower(unit));
    }
    return text;
}

}  // namespace

CDlgExtTyp::CDlgExtTyp(CSettingsHost& host) : host_(host), path_(CIni(L"拡張子別設定.ini").GetPath()) {}

CDlgExtTyp::~CDlgExtTyp()
{
    ReleaseFont();
}

void CDlgExtTyp::ReleaseFont()
{
    if (font_) {
        ::DeleteObject(font_);
        font_ = nullptr;
    }
}

std::wstring CDlgExtTyp::ItemText(int id) const
{
    wchar_t text[kTextChars] = {};
    ::GetDlgItemTextW(hDlg, id, text, kTextChars);
    return text;
}

std::wstring CDlgExtTyp::FormatFileOf(const std::wstring& extension) const
{
    wchar_t value[kTextChars] = {};
    ::GetPrivateProfileStringW(kTableSection, LowerCase(extension).c_str(), L"", value, kTextChars, path_.c_str());
    return value;
}

void CDlgExtTyp::OnInit()
{
    const bool apply = host_.Switch(CSettingsHost::kApplyExtensions) != 0;
    ::CheckDlgButton(hDlg, IDC_EXTTYP_APPLY, apply ? BST_CHECKED : BST_UNCHECKED);
    wchar_t keys[kKeyNameChars] = {};
    ::GetPrivateProfileStringW(kTableSection, nullptr, L"", keys, kKeyNameChars, path_.c_str());
    for (const wchar_t* key = keys; *key && extensions.size() < kMaxExtensions; key += wcslen(key) + 1) {
        extensions.emplace_back(key, std::min<size_t>(wcslen(key), kTextChars - 1));
    }
    const HWND list = ::GetDlgItem(hDlg, IDC_EXTTYP_LIST);
    for (const std::wstring& extension : extensions) {
        ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(extension.c_str()));
    }
    ::SendMessageW(list, CB_SETCURSEL, 0, 0);
    ::SetDlgItemTextW(hDlg, IDC_EXTTYP_EXTENSION, ItemText(IDC_EXTTYP_LIST).c_str());
    ::CheckDlgButton(hDlg, IDC_EXTTYP_UNIFY, host_.Switch(CSettingsHost::kInitOnFormat) ? BST_CHECKED : BST_UNCHECKED);
    LOGFONTW face = {};
    face.lfHeight = 12;
    face.lfCharSet = SHIFTJIS_CHARSET;
    face.lfPitchAndFamily = FIXED_PITCH;
    wcscpy_s(face.lfFaceName, L"ＭＳ ゴシック");
    ReleaseFont();
    font_ = ::CreateFontIndirectW(&face);
    if (font_) {
        ::SendDlgItemMessageW(hDlg, IDC_EXTTYP_FILE, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    }
    ::SetFocus(list);
}

void CDlgExtTyp::OnExtensionChosen()
{
    const std::wstring chosen = ItemText(IDC_EXTTYP_LIST);
    if (chosen == lastExtension_) {
        return;
    }
    lastExtension_ = chosen;
    const std::wstring file = FormatFileOf(chosen);
    ::SetDlgItemTextW(hDlg, IDC_EXTTYP_EXTENSION, chosen.c_str());
    ::SetDlgItemTextW(hDlg, IDC_EXTTYP_FILE, file.c_str());
}

void CDlgExtTyp::ChooseFormatFile()
{
    wchar_t path[MAX_PATH] = {};
    if (ChoosePageFile(hDlg, L"設定ファイル(*.ini)\0*.ini\0", nullptr, path)) {
        ::SetDlgItemTextW(hDlg, IDC_EXTTYP_FILE, path);
    }
}

void CDlgExtTyp::Register()
{
    const std::wstring extension = ItemText(IDC_EXTTYP_EXTENSION);
    if (extension.empty()) {
        return;
    }
    const std::wstring file = ItemText(IDC_EXTTYP_FILE);
    ::WritePrivateProfileStringW(kTableSection, extension.c_str(), file.c_str(), path_.c_str());
    for (const std::wstring& listed : extensions) {
        if (listed == extension) {
            return;
        }
    }
    extensions.push_back(extension);
    const HWND list = ::GetDlgItem(hDlg, IDC_EXTTYP_LIST);
    const LRESULT index = ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(extension.c_str()));
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void CDlgExtTyp::Unregister()
{
    const std::wstring extension = ItemText(IDC_EXTTYP_LIST);
    if (extension.empty()) {
        return;
    }
    // The key stays, mapping nothing.
    ::WritePrivateProfileStringW(kTableSection, extension.c_str(), L"", path_.c_str());
    ::SetDlgItemTextW(hDlg, IDC_EXTTYP_EXTENSION, extension.c_str());
}

void CDlgExtTyp::Clear()
{
    const int answer = CSystemCalls::Get().MessageBoxW(hDlg, L"拡張子を全て初期化しますか？",
                                                       host_.ModalHost().BoxCaption(), MB_YESNO);
    if (answer != IDYES) {
        return;
    }
    ::WritePrivateProfileStringW(kTableSection, nullptr, nullptr, path_.c_str());
    extensions.clear();
    ::SendDlgItemMessageW(hDlg, IDC_EXTTYP_LIST, CB_RESETCONTENT, 0, 0);
    ::SetDlgItemTextW(hDlg, IDC_EXTTYP_EXTENSION, L"");
    ::SetDlgItemTextW(hDlg, IDC_EXTTYP_FILE, L"");
    lastExtension_.clear();
}

void CDlgExtTyp::SyncSwitch(int id, int& value)
{
    const int checked = ::IsDlgButtonChecked(hDlg, id) == BST_CHECKED ? 1 : 0;
    if (checked != (value != 0)) {
        value = checked;
    }
}

void CDlgExtTyp::Close()
{
    const struct {
        const wchar_t* key;
        int value;
    } switches[] = {
        {L"適用する", host_.Switch(CSettingsHost::kApplyExtensions)},
        {L"書式設定を読込", host_.Switch(CSettingsHost::kReadExtensionFormat)},
        {L"書式設定時、初期化", host_.Switch(CSettingsHost::kInitOnFormat)},
    };
    for (const auto& entry : switches) {
        const std::wstring value = std::to_wstring(entry.value);
        ::WritePrivateProfileStringW(kSwitchSection, entry.key, value.c_str(), path_.c_str());
    }
    ReleaseFont();
    ::EndDialog(hDlg, 1);
}

void CDlgExtTyp::OnCommand(int id, int notification)
{
    switch (id) {
    case IDC_EXTTYP_LIST:
        OnExtensionChosen();
        break;
    case IDC_EXTTYP_EXTENSION:
        // Only a change of the text: a look-up on a focus change would overwrite a path that
        // was typed into the file box.
        if (notification != EN_CHANGE) {
            break;
        }
        ::SetDlgItemTextW(hDlg, IDC_EXTTYP_FILE, FormatFileOf(ItemText(IDC_EXTTYP_EXTENSION)).c_str());
        break;
    case IDC_EXTTYP_CHOOSE:
        ChooseFormatFile();
        break;
    case IDC_EXTTYP_REGISTER:
        Register();
        break;
    case IDC_EXTTYP_UNREGISTER:
        Unregister();
        break;
    case IDC_EXTTYP_CLEAR:
        Clear();
        break;
    case IDC_EXTTYP_APPLY:
        SyncSwitch(IDC_EXTTYP_APPLY, host_.Switch(CSettingsHost::kApplyExtensions));
        break;
    case IDC_EXTTYP_UNIFY:
        SyncSwitch(IDC_EXTTYP_UNIFY, host_.Switch(CSettingsHost::kInitOnFormat));
        break;
    case IDOK:
    case IDCANCEL:
        Close();
        break;
    default:
        break;
    }
}

INT_PTR CDlgExtTyp::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        hDlg = dialog;
        OnInit();
        // The focus was put on the extension list.
        return FALSE;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}
