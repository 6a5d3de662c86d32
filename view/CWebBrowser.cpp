#include "view/CWebBrowser.h"

#include <exdisp.h>
#include <mshtml.h>
#include <oleauto.h>

#include <algorithm>

#include "core/CSystemCalls.h"
#include "shell/CApp.h"

namespace {

constexpr size_t kPieceLength = 1024;
constexpr int kHostId = 205;

template <class T>
ComPtr<T> Query(IUnknown* unknown)
{
    T* raw = nullptr;
    if (!unknown || FAILED(unknown->QueryInterface(__uuidof(T), reinterpret_cast<void**>(&raw)))) {
        return ComPtr<T>();
    }
    return ComPtr<T>(raw);
}

struct SafeArrayFree {
    void operator()(SAFEARRAY* array) const noexcept { ::SafeArrayDestroy(array); }
};
using SafeArray = std::unique_ptr<SAFEARRAY, SafeArrayFree>;

// Writes one piece through the one-element array; the element's string is freed after it.
bool WritePiece(IHTMLDocument2& document, SAFEARRAY* array, const wchar_t* piece, size_t length)
{
    VARIANT* element = nullptr;
    if (FAILED(::SafeArrayAccessData(array, reinterpret_cast<void**>(&element)))) {
        return false;
    }
    element->vt = VT_BSTR;
    element->bstrVal = ::SysAllocStringLen(piece, static_cast<UINT>(length));
    const bool made = element->bstrVal != nullptr;
    if (FAILED(::SafeArrayUnaccessData(array))) {
        return false;
    }
    if (!made) {
        return false;
    }
    const bool written = SUCCEEDED(document.write(array));
    if (SUCCEEDED(::SafeArrayAccessData(array, reinterpret_cast<void**>(&element)))) {
        ::VariantClear(element);
        ::SafeArrayUnaccessData(array);
    }
    return written;
}

}  // namespace

const CWebBrowser::AtlModule CWebBrowser::kAtlModules[6] = {
    {L"atl110.dll", L"AtlAxWin110"}, {L"atl100.dll", L"AtlAxWin100"}, {L"atl90.dll", L"AtlAxWin90"},
    {L"atl80.dll", L"AtlAxWin80"},   {L"atl71.dll", L"AtlAxWin71"},   {L"atl.dll", L"AtlAxWin"},
};

CWebBrowser::~CWebBrowser()
{
    control_.reset();
    // The host window belongs to the ATL library: it must go while the library is loaded.
    if (hWnd && ::IsWindow(hWnd)) {
        ::DestroyWindow(hWnd);
    }
    hWnd = nullptr;
    module_.Reset();
}

bool CWebBrowser::LoadAtl(const AtlModule* table, int count)
{
    for (int i = 0; i < count; ++i) {
        // Only the system folder: a library of the same name beside a document or the
        // program must never be loaded in its place.
        ModuleHandle candidate(::LoadLibraryExW(table[i].module, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
        if (!candidate) {
            continue;
        }
        const auto init = reinterpret_cast<AtlAxWinInitFn>(
            reinterpret_cast<void*>(::GetProcAddress(candidate.Get(), "AtlAxWinInit")));
        const auto getControl = reinterpret_cast<AtlAxGetControlFn>(
            reinterpret_cast<void*>(::GetProcAddress(candidate.Get(), "AtlAxGetControl")));
        if (!init || !getControl) {
            continue;
        }
        module_ = std::move(candidate);
        hostClass_ = table[i].hostClass;
        atlAxWinInit_ = init;
        atlAxGetControl_ = getControl;
        return true;
    }
    return false;
}

bool CWebBrowser::CreateHost(HINSTANCE instance, HWND parent)
{
    if (!atlAxWinInit_ || !atlAxWinInit_()) {
        return false;
    }
    hInstance = instance;
    hParent = parent;
    hWnd = ::CreateWindowExW(WS_EX_CLIENTEDGE, hostClass_.c_str(), L"Shell.Explorer.2",
                             WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 640, 480, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kHostId)), instance, nullptr);
    return hWnd != nullptr;
}

bool CWebBrowser::TakeControl()
{
    control_.reset();
    IUnknown* raw = nullptr;
    if (!atlAxGetControl_ || FAILED(atlAxGetControl_(hWnd, &raw)) || !raw) {
        return false;
    }
    control_.reset(raw);
    return true;
}

bool CWebBrowser::NavigateBlank()
{
    ComPtr<IWebBrowser2> browser = Query<IWebBrowser2>(control_.get());
    if (!browser) {
        return false;
    }
    browser->put_Silent(VARIANT_TRUE);
    VARIANT address;
    ::VariantInit(&address);
    address.vt = VT_BSTR;
    address.bstrVal = ::SysAllocString(L"about:blank");
    VARIANT empty;
    ::VariantInit(&empty);
    if (address.bstrVal) {
        browser->Navigate2(&address, &empty, &empty, &empty, &empty);
    }
    ::VariantClear(&address);
    return true;
}

int CWebBrowser::WriteDocument(const std::wstring& text)
{
    ComPtr<IWebBrowser2> browser = Query<IWebBrowser2>(control_.get());
    if (!browser) {
        CSystemCalls::Get().MessageBoxW(hWnd, L"IWebBrowser2 の取得に失敗しました。", GetApp().title, MB_OK);
        return 0;
    }
    browser->put_Silent(VARIANT_TRUE);
    IDispatch* rawDocument = nullptr;
    if (FAILED(browser->get_Document(&rawDocument)) || !rawDocument) {
        return 0;
    }
    ComPtr<IDispatch> dispatch(rawDocument);
    ComPtr<IHTMLDocument2> document = Query<IHTMLDocument2>(dispatch.get());
    if (!document) {
        CSystemCalls::Get().MessageBoxW(hWnd, L"IHTMLDocument2 の取得に失敗しました。", GetApp().title, MB_OK);
        return 0;
    }
    if (FAILED(document->clear())) {
        return 0;
    }
    SafeArray array(::SafeArrayCreateVector(VT_VARIANT, 0, 1));
    if (!array) {
        return 0;
    }
    const size_t pieces = text.size() / kPieceLength + 1;
    for (size_t k = 0; k < pieces; ++k) {
        const size_t start = k * kPieceLength;
        const size_t length = std::min(kPieceLength, text.size() - start);
        if (!WritePiece(*document, array.get(), text.c_str() + start, length)) {
            return 0;
        }
    }
    return SUCCEEDED(document->close()) ? 1 : 0;
}
