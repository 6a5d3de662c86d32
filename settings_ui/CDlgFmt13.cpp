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
#include "resources/resource.h"
#include "settings_ui/PageFileChooser.h"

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

CDlgFmt13::CDlgFmt13(HINSTANCE instance)
    : CDlgFmtPage(instance, L"IDD_FORMAT13", L"単語補完", IDC_FMT_COMPLETION_USE, IDC_FMT_COMPLETION_WORD_CHARS)
{
}

void CDlgFmt13::EnableControls(bool enable)
{
    for (int id = IDC_FMT_COMPLETION_AUTO; id <= IDC_FMT_COMPLETION_WORD_CHARS; ++id) {
        ::EnableWindow(::GetDlgItem(hDlg, id), enable);
    }
}

void CDlgFmt13::OnInitPage()
{
    if (!record) {
        return;
    }
    ::CheckDlgButton(hDlg, IDC_FMT_COMPLETION_USE, record->completionOn ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(hDlg, IDC_FMT_COMPLETION_AUTO, record->completionAuto ? BST_CHECKED : BST_UNCHECKED);
    dictionaries_.Init(hDlg, record->completionDicts);
    autoFiles_.Init(hDlg, record->autoDictFiles);
    ::SetDlgItemTextW(hDlg, IDC_FMT_COMPLETION_WORD_CHARS, record->completionWordChars);
    SetControlFont(::GetDlgItem(hDlg, IDC_FMT_COMPLETION_DICT_PATH), font_, kFontHeight, L"ＭＳ ゴシック");
    for (int id : {IDC_FMT_COMPLETION_AUTO_PATH, IDC_FMT_COMPLETION_WORD_CHARS}) {
        ::SendDlgItemMessageW(hDlg, id, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    }
    EnableControls(record->completionOn != 0);
    ::SetFocus(::GetDlgItem(hDlg, IDC_FMT_COMPLETION_USE));
}

void CDlgFmt13::OnWordChars()
{
    wchar_t text[CFmtSettings::kTextSize] = {};
    ::GetDlgItemTextW(hDlg, IDC_FMT_COMPLETION_WORD_CHARS, text, CFmtSettings::kTextSize);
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
            CSystemCalls::Get().MessageBoxW(hDlg, L"エラー：単語補完の辞書ファイルが不正です", BoxCaption(), MB_OK);
            return;
        }
    }
}

void CDlgFmt13::OnCommand(int id)
{
    switch (id) {
    case IDC_FMT_COMPLETION_USE:
        if (StoreCheck(IDC_FMT_COMPLETION_USE, record->completionOn)) {
            EnableControls(record->completionOn != 0);
        }
        break;
    case IDC_FMT_COMPLETION_AUTO:
        StoreCheck(IDC_FMT_COMPLETION_AUTO, record->completionAuto);
        break;
    case IDC_FMT_COMPLETION_DICT_SLOT:
        dictionaries_.OnSlotChosen();
        break;
    case IDC_FMT_COMPLETION_DICT_OPEN:
        ChooseDictionary();
        break;
    case IDC_FMT_COMPLETION_DICT_CLEAR:
        dictionaries_.Clear();
        break;
    case IDC_FMT_COMPLETION_DICT_PATH:
        dictionaries_.OnPathChanged();
        break;
    case IDC_FMT_COMPLETION_AUTO_SLOT:
        autoFiles_.OnSlotChosen();
        break;
    case IDC_FMT_COMPLETION_AUTO_OPEN:
        ChooseAutoFile();
        break;
    case IDC_FMT_COMPLETION_AUTO_CLEAR:
        autoFiles_.Clear();
        break;
    case IDC_FMT_COMPLETION_AUTO_PATH:
        autoFiles_.OnPathChanged();
        break;
    case IDC_FMT_COMPLETION_WORD_CHARS:
        OnWordChars();
        break;
    default:
        break;
    }
}

void CDlgFmt13::AfterSheetEnd(bool applied)
{
    font_.Reset();
    if (applied) {
        CheckDictionaries();
    }
}
