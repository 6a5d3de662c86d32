#include "settings_ui/CDlgFmt13.h"

#include <cwchar>
#include <initializer_list>
#include <sstream>
#include <string>

#include "core/CFmtSettings.h"
#include "core/CGlobal.h"
#include "core/CRawFile.h"
#include "core/CSystemCalls.h"
#include "core/Encoding.h"
#include "settings_ui/PageFileChooser.h"
#include "shell/CApp.h"

namespace {

constexpr int kFontHeight = 12;
constexpr UINT kJapaneseCodePage = 932;

}  // namespace

int CheckDictionaryFile(const wchar_t* path)
{
    std::string bytes;
    try {
        CRawFile().ReadAll(path, bytes);
    } catch (const std::wstring&) {
        return 0;
    }
    std::wstring text;
    if (!bytes.empty() && !ConvertToUnicode(kJapaneseCodePage, bytes.data(), bytes.size(), text)) {
        return 0;
    }
    std::wistringstream records(text);
    for (;;) {
        int kind = 0;
        if (!(records >> kind)) {
            // Only the end of the file ends the records well; a kind without a word is dropped.
            return records.eof() ? 1 : 0;
        }
        std::wstring word;
        records >> word;
    }
}

CFmtSettings* CDlgFmt13::record = nullptr;

CDlgFmt13::CDlgFmt13(HINSTANCE instance) : CDlgFmtPage(instance, L"IDD_FORMAT13", L"単語補完") {}

void CDlgFmt13::EnableControls(bool enable)
{
    for (int id = kAutoId; id <= kWordCharsId; ++id) {
        ::EnableWindow(::GetDlgItem(hDlg, id), enable);
    }
}

void CDlgFmt13::OnInit()
{
    ::CheckDlgButton(hDlg, kUseId, record->completionOn ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(hDlg, kAutoId, record->completionAuto ? BST_CHECKED : BST_UNCHECKED);
    dictionaries_.Init(hDlg, record->completionDicts);
    autoFiles_.Init(hDlg, record->autoDictFiles);
    ::SetDlgItemTextW(hDlg, kWordCharsId, record->completionWordChars);
    SetControlFont(::GetDlgItem(hDlg, kDictPathId), font_, kFontHeight, L"ＭＳ ゴシック");
    for (int id : {kAutoPathId, kWordCharsId}) {
        ::SendDlgItemMessageW(hDlg, id, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    }
    EnableControls(record->completionOn != 0);
    ::SetFocus(::GetDlgItem(hDlg, kUseId));
}

void CDlgFmt13::OnWordChars()
{
    wchar_t text[CFmtSettings::kTextSize] = {};
    ::GetDlgItemTextW(hDlg, kWordCharsId, text, CFmtSettings::kTextSize);
    if (wcscmp(text, record->completionWordChars) != 0) {
        wcsncpy(record->completionWordChars, text, CFmtSettings::kWordCharsSize - 1);
        record->completionWordChars[CFmtSettings::kWordCharsSize - 1] = L'\0';
    }
}

void CDlgFmt13::ChooseDictionary()
{
    static const wchar_t kFilter[] = L"辞書ファイル(*.dic)\0*.dic\0All files(*.*)\0*.*\0";
    wchar_t chosen[MAX_PATH] = {};
    if (ChoosePageFile(hDlg, kFilter, L"dic", chosen)) {
        dictionaries_.SetPath(chosen);
    }
}

void CDlgFmt13::ChooseAutoFile()
{
    static const wchar_t kFilter[] = L"All files(*.*)\0*.*\0";
    wchar_t chosen[MAX_PATH] = {};
    if (ChoosePageFile(hDlg, kFilter, nullptr, chosen)) {
        autoFiles_.SetPath(chosen);
    }
}

void CDlgFmt13::CheckDictionaries()
{
    if (!record->completionOn) {
        return;
    }
    for (const auto& dictionary : record->completionDicts) {
        if (dictionary[0] == L'\0') {
            continue;
        }
        wchar_t full[MAX_PATH] = {};
        CSingleton<CGlobal>::GetInstance().GetFullPath(full, dictionary);
        if (!CheckDictionaryFile(full)) {
            CSystemCalls::Get().MessageBoxW(hDlg, L"エラー：単語補完の辞書ファイルが不正です", GetApp().title, MB_OK);
            return;
        }
    }
}

void CDlgFmt13::OnCommand(int id)
{
    switch (id) {
    case kUseId:
        if (StoreCheck(kUseId, record->completionOn)) {
            EnableControls(record->completionOn != 0);
        }
        break;
    case kAutoId:
        StoreCheck(kAutoId, record->completionAuto);
        break;
    case kDictSlotId:
        dictionaries_.OnSlotChosen();
        break;
    case kDictOpenId:
        ChooseDictionary();
        break;
    case kDictClearId:
        dictionaries_.Clear();
        break;
    case kDictPathId:
        dictionaries_.OnPathChanged();
        break;
    case kAutoSlotId:
        autoFiles_.OnSlotChosen();
        break;
    case kAutoOpenId:
        ChooseAutoFile();
        break;
    case kAutoClearId:
        autoFiles_.Clear();
        break;
    case kAutoPathId:
        autoFiles_.OnPathChanged();
        break;
    case kWordCharsId:
        OnWordChars();
        break;
    default:
        break;
    }
}

INT_PTR CDlgFmt13::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        record = SheetRecord(dialog);
        if (record) {
            OnInit();
        }
        return FALSE;
    case WM_COMMAND:
        if (record && LOWORD(wParam) >= kUseId && LOWORD(wParam) <= kWordCharsId) {
            OnCommand(LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY:
        if (OnSheetNote(lParam, record)) {
            font_.Reset();
            if (reinterpret_cast<const NMHDR*>(lParam)->code == static_cast<UINT>(PSN_APPLY)) {
                CheckDictionaries();
            }
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
