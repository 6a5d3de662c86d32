#include "tests/shell/FileDialogUser.h"

#include "resources/resource.h"
#include "tests/support/RecordingSystemCalls.h"

namespace {

// The hook of the dialog being answered: the dialog procedure forwards to it.
LPOFNHOOKPROC g_hook = nullptr;

INT_PTR CALLBACK ForwardToHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return g_hook ? static_cast<INT_PTR>(g_hook(dialog, message, wParam, lParam)) : 0;
}

std::wstring ListTexts(HWND dialog, int id)
{
    std::wstring texts;
    const int count = static_cast<int>(::SendDlgItemMessageW(dialog, id, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[100] = {};
        ::SendDlgItemMessageW(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        texts += text;
        texts += L'|';
    }
    return texts;
}

void Pick(HWND dialog, int id, int item)
{
    const HWND list = ::GetDlgItem(dialog, id);
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

}  // namespace

void FileDialogUser::Install(RecordingSystemCalls& calls)
{
    calls.fileDialog = [this](OPENFILENAMEW& block) { return Answer(block); };
}

BOOL FileDialogUser::Answer(OPENFILENAMEW& block)
{
    ++dialogs;
    title = block.lpstrTitle ? block.lpstrTitle : L"";
    templateName = IS_INTRESOURCE(block.lpTemplateName) ? L"" : block.lpTemplateName;
    flags = block.Flags;
    owner = block.hwndOwner;
    defaultExtension = block.lpstrDefExt ? block.lpstrDefExt : L"";
    fileChars = block.nMaxFile;
    offeredName = block.lpstrFile ? block.lpstrFile : L"";

    const HWND parent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr,
                                          ::GetModuleHandleW(nullptr), nullptr);
    g_hook = block.lpfnHook;
    const HWND dialog = ::CreateDialogParamW(block.hInstance, block.lpTemplateName, parent, ForwardToHook,
                                             reinterpret_cast<LPARAM>(&block));
    if (dialog) {
        encodingTexts = ListTexts(dialog, IDC_FILE_ENCODING);
        newlineTexts = ListTexts(dialog, IDC_FILE_NEWLINE);
        const HWND bom = ::GetDlgItem(dialog, IDC_FILE_BOM);
        for (const Step& step : steps) {
            if (step.kind == Step::kNewline) {
                Pick(dialog, IDC_FILE_NEWLINE, step.item);
            } else if (step.kind == Step::kEncoding) {
                Pick(dialog, IDC_FILE_ENCODING, step.item);
            } else if (bom && ::IsWindowEnabled(bom)) {
                // A user can tick the box only while it is enabled.
                ::SendMessageW(bom, BM_SETCHECK, BST_CHECKED, 0);
                ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_FILE_BOM, BN_CLICKED), reinterpret_cast<LPARAM>(bom));
            }
        }
        bomEnabled = bom && ::IsWindowEnabled(bom);
        ::DestroyWindow(dialog);
    }
    g_hook = nullptr;
    ::DestroyWindow(parent);
    if (!dialog || path.empty()) {
        return FALSE;
    }
    wcsncpy_s(block.lpstrFile, block.nMaxFile, path.c_str(), _TRUNCATE);
    return TRUE;
}
