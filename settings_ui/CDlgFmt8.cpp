#include "settings_ui/CDlgFmt8.h"

#include "core/CSignTable.h"
#include "core/Encoding.h"
#include "resources/resource.h"

namespace {

constexpr CDlgFmtSignPage::Controls kControls = {IDC_SIGN_LIST, IDC_SIGN_TITLE, IDC_SIGN_CONTENT, IDC_SIGN_REGISTER,
                                                 IDC_SIGN_DELETE};

}  // namespace

CDlgFmt8::CDlgFmt8(HINSTANCE instance)
    : CDlgFmtSignPage(instance, L"IDD_FORMAT8", L"署名", Table(), 0, kControls, kContentChars)
{
}

CSignTable& CDlgFmt8::Table()
{
    static CSignTable table;
    return table;
}

std::wstring CDlgFmt8::EscapeContent(const std::wstring& typed)
{
    std::wstring stored;
    stored.reserve(typed.size() * 2);
    const size_t length = typed.size();
    for (size_t i = 0; i < length; ++i) {
        const wchar_t c = typed[i];
        const wchar_t next = i + 1 < length ? typed[i + 1] : L'\0';
        if (c == L'\r' && next == L'\n') {
            stored += L"\\n";
            ++i;
        } else if (c != L'\\') {
            stored += c;
        } else if (next == L't') {
            stored += L"\\t";
            ++i;
        } else if (next == L'\\' && i + 2 < length && typed[i + 2] == L't') {
            stored += L"\\\\t";
            i += 2;
        } else {
            stored += L"\\\\";
        }
    }
    return stored;
}

std::wstring CDlgFmt8::ShownContent(const wchar_t* stored) const
{
    std::wstring shown = ExpandEscapes(stored);
    // ExpandEscapes counts its closing NUL in the length.
    if (!shown.empty() && shown.back() == L'\0') {
        shown.pop_back();
    }
    return shown;
}

std::wstring CDlgFmt8::StoredContent(const std::wstring& typed) const
{
    return EscapeContent(typed);
}

INT_PTR CDlgFmt8::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInit(dialog);
        return FALSE;
    case WM_COMMAND:
        return OnCommand(LOWORD(wParam)) ? TRUE : FALSE;
    case WM_NOTIFY:
        return OnSheetNote(lParam) ? TRUE : FALSE;
    default:
        return FALSE;
    }
}
