#include "win/CPropertySheet.h"

#include <commctrl.h>

#include <algorithm>
#include <new>

#include "core/CSystemCalls.h"
#include "core/MemoryError.h"
#include "win/CDialog.h"
#include "win/CPropertyPage.h"

namespace {

constexpr MemoryErrorCode kPageListMemoryError = 2201;
constexpr MemoryErrorCode kPageWindowsMemoryError = 2202;
constexpr int kButtonWidth = 85;
constexpr int kButtonHeight = 20;
// The room beside the page for the strip's border, between the strip and the buttons, and
// below the buttons.
constexpr int kExtraWidth = 4;
constexpr int kButtonGap = 8;
constexpr int kBottomGap = 16;

int Clamp(int value, int high)
{
    return std::max(0, std::min(value, high));
}

}  // namespace

int CPropertySheet::runsBegun_ = 0;
int CPropertySheet::currentPage_ = 0;
HHOOK CPropertySheet::hook_ = nullptr;
HWND CPropertySheet::hookSheet_ = nullptr;

CPropertySheet::CPropertySheet(CModalHost& host, const wchar_t* caption, HWND owner, int startPage)
    : header(), host_(host)
{
    header.dwSize = sizeof(header);
    header.hwndParent = owner;
    header.pszCaption = caption;
    header.nStartPage = static_cast<UINT>(startPage < 0 ? 0 : startPage);
    hOwner = owner;
    hParent = owner;
    hInstance = owner ? reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(owner, GWLP_HINSTANCE)) : nullptr;
    if (!hInstance) {
        hInstance = ::GetModuleHandleW(nullptr);
    }
    header.hInstance = hInstance;
}

CPropertySheet::~CPropertySheet()
{
    if (hWnd && ::IsWindow(hWnd)) {
        ::DestroyWindow(hWnd);
    }
    ::UnregisterClassW(kClassName, hInstance);
    pages.clear();
}

int CPropertySheet::ShowError(const wchar_t* text, bool titled)
{
    return CSystemCalls::Get().MessageBoxW(hOwner, text, titled ? host_.BoxCaption() : L"", MB_OK);
}

int CPropertySheet::Create()
{
    // The sheet's own loop does not serve the modeless dialogs, so none may be open.
    if (!CDialog::ModelessEntries().empty()) {
        ShowError(L"エラー：既にモードレスウィンドウが作成されています", true);
        return 0;
    }
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &CWnd::StaticWndProc;
    windowClass.cbWndExtra = sizeof(LONG_PTR);
    windowClass.hInstance = hInstance;
    windowClass.hIcon = ::LoadIconW(hInstance, MAKEINTRESOURCEW(107));
    windowClass.hIconSm = ::LoadIconW(hInstance, MAKEINTRESOURCEW(108));
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    // Without a background the strip of client area around the buttons is never painted.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = kClassName;
    // A class left registered by an earlier sheet serves as well.
    if (!::RegisterClassExW(&windowClass) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        ShowError(L"エラー：ウィンドウクラスが登録できませんでした", true);
        return 0;
    }
    ::CreateWindowExW(0, kClassName, header.pszCaption, WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT, 640, 480,
                      hOwner, nullptr, hInstance, this);
    return hWnd ? 1 : 0;
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    if (!hOwner) {
        CSystemCalls::Get().MessageBoxW(
            nullptr, L"ＰＧエラー：ウィンドウハンドルが設定されていません\nオブジェクト=CPropertySheet",
            host_.BoxCaption(), MB_OK);
        return;
    }
    page->host = &host_;
    try {
        pages.push_back(page);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(hOwner, kPageListMemoryError);
    }
    header.nPages = static_cast<UINT>(pages.size());
}

int CPropertySheet::DoModal()
{
    if (!hWnd || pages.empty()) {
        return -1;
    }
    try {
        pageWindows.assign(pages.size(), nullptr);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(hOwner, kPageWindowsMemoryError);
    }
    Run();
    pageWindows.clear();
    pageWindows.shrink_to_fit();
    return lastPage;
}

int CPropertySheet::Run()
{
    result = 0;
    runNumber_ = ++runsBegun_;
    ::SendMessageW(hWnd, WM_APP, 0, 0);
    if (result != 0 || !hWnd) {
        return result;
    }
    PlaceWindow();
    {
        CModalHost::WindowsDisabled disabled(host_);
        RunLoop();
    }
    if (hOwner) {
        ::BringWindowToTop(hOwner);
    }
    return result;
}

void CPropertySheet::PlaceWindow()
{
    RECT page = pageRect;
    ::MapDialogRect(hCurrentPage, &page);
    pageSize_ = {page.right - page.left, page.bottom - page.top};

    RECT window = {};
    RECT client = {};
    ::GetWindowRect(hWnd, &window);
    ::GetClientRect(hWnd, &client);
    const int frameWidth = (window.right - window.left) - client.right;
    const int frameHeight = (window.bottom - window.top) - client.bottom;
    const int width = pageSize_.cx + kExtraWidth + frameWidth;
    // The strip wraps its tabs into rows at the sheet's width; their height follows its font.
    ::MoveWindow(hWnd, window.left, window.top, width, window.bottom - window.top, FALSE);
    tabRows = static_cast<int>(::SendMessageW(tab.hWnd, TCM_GETROWCOUNT, 0, 0));
    const int height = ButtonTop() + kButtonHeight + kBottomGap + frameHeight;

    RECT desktop = {};
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    RECT owner = desktop;
    if (hOwner) {
        ::GetWindowRect(hOwner, &owner);
    }
    const int x = Clamp(owner.left + (owner.right - owner.left - width) / 2, desktop.right - width);
    const int y = Clamp(owner.top + (owner.bottom - owner.top - height) / 2, desktop.bottom - height);
    ::MoveWindow(hWnd, x, y, width, height, TRUE);
    ::ShowWindow(hWnd, SW_SHOW);
}

void CPropertySheet::RunLoop()
{
    MSG msg = {};
    while (result == 0) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            // The quit belongs to the program's own loop: pass it on and close the sheet.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got == -1) {
            break;
        }
        if (PressFocusedButton(msg)) {
            continue;
        }
        if (hCurrentPage && ::IsDialogMessageW(hCurrentPage, &msg)) {
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    if (hWnd) {
        // Ended by the quit message or a failure: closed without OK or Cancel.
        Abort();
    }
}

bool CPropertySheet::PressFocusedButton(const MSG& msg)
{
    // OK and Cancel sit on the sheet, outside the page's dialog: Enter on them presses them, as
    // it presses the focused button of a dialog.
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_RETURN) {
        return false;
    }
    for (const CButton* button : {&okButton, &cancelButton}) {
        if (button->hWnd && msg.hwnd == button->hWnd && ::IsWindowEnabled(button->hWnd)) {
            ::SendMessageW(hWnd, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(button->hWnd), BN_CLICKED),
                           reinterpret_cast<LPARAM>(button->hWnd));
            return true;
        }
    }
    return false;
}

LRESULT CPropertySheet::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        hWnd = window;
        return 0;
    case WM_APP:
        if (!Build()) {
            Abort();
        }
        return 0;
    case WM_SIZE:
        Layout();
        return 0;
    case WM_NOTIFY: {
        const auto* note = reinterpret_cast<const NMHDR*>(lParam);
        if (note && note->hwndFrom == tab.hWnd && note->code == static_cast<UINT>(TCN_SELCHANGE)) {
            OnSelChange();
            return 0;
        }
        break;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            End(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    default:
        break;
    }
    return DefaultWndProc(window, message, wParam, lParam);
}

bool CPropertySheet::Build()
{
    if (!CreateControls()) {
        return false;
    }
    const int last = static_cast<int>(pages.size()) - 1;
    currentPage_ = std::min(static_cast<int>(header.nStartPage), last);
    ::SendMessageW(tab.hWnd, TCM_SETCURSEL, static_cast<WPARAM>(currentPage_), 0);
    if (!CreatePage(currentPage_)) {
        return false;
    }
    InstallHook();
    hCurrentPage = pageWindows[currentPage_];
    ::ShowWindow(hCurrentPage, SW_SHOW);
    return true;
}

bool CPropertySheet::CreateControls()
{
    tab.hInstance = hInstance;
    tab.hParent = hWnd;
    tab.hWnd = ::CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TCS_MULTILINE, 0, 0,
                                 10, 10, hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTabId)), hInstance, &tab);
    if (!tab.hWnd) {
        ShowError(L"タブコントロールを作成出来ませんでした", false);
        ShowError(L"エラー：プロパティシート（タブ）の作成に失敗しました", true);
        return false;
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(pages[i]->page.pszTitle ? pages[i]->page.pszTitle : L"");
        ::SendMessageW(tab.hWnd, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    struct ButtonMaking {
        CButton& button;
        const wchar_t* text;
        int id;
    };
    for (const ButtonMaking& making :
         {ButtonMaking{okButton, L"ＯＫ (F1)", IDOK}, ButtonMaking{cancelButton, L"キャンセル", IDCANCEL}}) {
        making.button.hInstance = hInstance;
        making.button.hParent = hWnd;
        making.button.hWnd = ::CreateWindowExW(0, L"BUTTON", making.text, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, hWnd,
                                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(making.id)), hInstance,
                                               &making.button);
        if (!making.button.hWnd) {
            ShowError(L"ボタンコントロールを作成出来ませんでした", false);
        }
    }
    if (!okButton.hWnd || !cancelButton.hWnd) {
        // Esc and F1 still end the sheet.
        ShowError(L"エラー：プロパティシート（ボタン）の作成に失敗しました", true);
    }
    const WPARAM font = reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT));
    for (HWND control : {tab.hWnd, okButton.hWnd, cancelButton.hWnd}) {
        ::SendMessageW(control, WM_SETFONT, font, TRUE);
    }
    return true;
}

bool CPropertySheet::CreatePage(int index)
{
    CPropertyPage* page = pages[static_cast<size_t>(index)];
    page->templateName = page->page.pszTemplate;
    page->hOwner = hWnd;
    page->hInstance = hInstance;
    HWND window = ::CreateDialogParamW(hInstance, page->templateName, hWnd, &CDialog::StaticDlgProc,
                                       reinterpret_cast<LPARAM>(page));
    if (!window) {
        ShowError(L"エラー：プロパティページの作成に失敗しました", true);
        return false;
    }
    pageWindows[static_cast<size_t>(index)] = window;
    return true;
}

void CPropertySheet::InstallHook()
{
    if (hook_) {
        ShowError(L"エラー：フックされています", true);
        return;
    }
    hook_ = ::SetWindowsHookExW(WH_KEYBOARD, &CPropertySheet::KeyboardHook, hInstance, ::GetCurrentThreadId());
    if (!hook_) {
        ShowError(L"エラー：フックに失敗しました", true);
        return;
    }
    hookSheet_ = hWnd;
}

RECT CPropertySheet::PageArea() const
{
    // The strip tells where its display area starts below all its rows, with the selected
    // row last; a page placed higher would cover that row.
    RECT area = {0, 0, pageSize_.cx + kExtraWidth, pageSize_.cy + kExtraWidth};
    if (tab.hWnd) {
        RECT strip = {};
        ::GetClientRect(tab.hWnd, &strip);
        ::SendMessageW(tab.hWnd, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&strip));
        area.left = strip.left;
        area.top = strip.top;
    }
    area.right = area.left + pageSize_.cx;
    area.bottom = area.top + pageSize_.cy;
    return area;
}

int CPropertySheet::ButtonTop() const
{
    return PageArea().bottom + kExtraWidth + kButtonGap;
}

void CPropertySheet::Layout()
{
    if (!tab.hWnd) {
        return;
    }
    // The width first, so that the strip counts its rows before it is asked for its area.
    RECT strip = {};
    ::GetWindowRect(tab.hWnd, &strip);
    ::MoveWindow(tab.hWnd, 0, 0, pageSize_.cx + kExtraWidth, strip.bottom - strip.top, FALSE);
    const RECT page = PageArea();
    ::MoveWindow(tab.hWnd, 0, 0, pageSize_.cx + kExtraWidth, page.bottom + kExtraWidth, TRUE);
    if (hCurrentPage) {
        ::MoveWindow(hCurrentPage, page.left, page.top, pageSize_.cx, pageSize_.cy, TRUE);
    }
    const int buttonTop = ButtonTop();
    ::MoveWindow(okButton.hWnd, 20, buttonTop, kButtonWidth, kButtonHeight, TRUE);
    ::MoveWindow(cancelButton.hWnd, 120, buttonTop, kButtonWidth, kButtonHeight, TRUE);
}

void CPropertySheet::OnSelChange()
{
    const int index = static_cast<int>(::SendMessageW(tab.hWnd, TCM_GETCURSEL, 0, 0));
    if (index < 0 || index >= static_cast<int>(pages.size())) {
        return;
    }
    if (!pageWindows[static_cast<size_t>(index)] && !CreatePage(index)) {
        Abort();
        return;
    }
    const HWND previous = hCurrentPage;
    currentPage_ = index;
    hCurrentPage = pageWindows[static_cast<size_t>(index)];
    RECT client = {};
    ::GetClientRect(hWnd, &client);
    ::SendMessageW(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    if (previous != hCurrentPage) {
        ::ShowWindow(previous, SW_HIDE);
    }
    ::ShowWindow(hCurrentPage, SW_SHOW);
    ::SendMessageW(hCurrentPage, WM_SETFOCUS, 0, 0);
}

void CPropertySheet::End(int code)
{
    // A second press while the pages are told (F1 held in a page's box) changes nothing.
    if (result != 0 || !hWnd) {
        return;
    }
    const bool apply = code == IDOK;
    NMHDR note = {};
    note.hwndFrom = apply ? okButton.hWnd : cancelButton.hWnd;
    note.idFrom = static_cast<UINT_PTR>(code);
    note.code = static_cast<UINT>(apply ? PSN_APPLY : PSN_RESET);
    for (HWND page : pageWindows) {
        if (page) {
            ::SendMessageW(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&note));
        }
    }
    DestroyPages();
    result = apply ? 1 : 2;
    ::DestroyWindow(hWnd);
}

void CPropertySheet::Abort()
{
    DestroyPages();
    if (hWnd) {
        ::DestroyWindow(hWnd);
    }
}

void CPropertySheet::DestroyPages()
{
    for (HWND& page : pageWindows) {
        if (page) {
            ::DestroyWindow(page);
            page = nullptr;
        }
    }
    hCurrentPage = nullptr;
    for (CWnd* control : {static_cast<CWnd*>(&tab), static_cast<CWnd*>(&okButton), static_cast<CWnd*>(&cancelButton)}) {
        if (control->hWnd) {
            ::DestroyWindow(control->hWnd);
            control->hWnd = nullptr;
        }
    }
}

void CPropertySheet::OnDestroy()
{
    // The pages and controls still left go with the sheet window, as its children.
    std::fill(pageWindows.begin(), pageWindows.end(), nullptr);
    hCurrentPage = nullptr;
    tab.hWnd = nullptr;
    okButton.hWnd = nullptr;
    cancelButton.hWnd = nullptr;
    if (result != 0) {
        lastPage = currentPage_;
    } else {
        result = -1;
        lastPage = -1;
    }
    if (hook_ && hookSheet_ == hWnd) {
        if (::UnhookWindowsHookEx(hook_)) {
            hook_ = nullptr;
            hookSheet_ = nullptr;
        } else {
            ShowError(L"エラー：フック解除に失敗", true);
        }
    }
}

LRESULT CALLBACK CPropertySheet::KeyboardHook(int code, WPARAM wParam, LPARAM lParam)
{
    constexpr LPARAM kWasDown = LPARAM{1} << 30;
    const HHOOK hook = hook_;
    if (code == HC_ACTION && (lParam & kWasDown) == 0 && hookSheet_) {
        if (wParam == VK_ESCAPE) {
            ::MessageBeep(0);
            ::SendMessageW(hookSheet_, WM_COMMAND, IDCANCEL, 0);
        } else if (wParam == VK_F1) {
            ::MessageBeep(0);
            ::SendMessageW(hookSheet_, WM_COMMAND, IDOK, 0);
        }
    }
    return ::CallNextHookEx(hook, code, wParam, lParam);
}
