#include "view/CWebBrowser.h"

#include <exdisp.h>
#include <mshtmdid.h>
#include <mshtml.h>
#include <ocidl.h>
#include <oleauto.h>

#include <algorithm>
#include <iterator>

#include "core/CSystemCalls.h"
#include "view/CBrowserAmbient.h"
#include "view/IAxWinAmbientDispatchEx.h"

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
    if (module_) {
        // Window classes a library registered stay behind when it is freed, naming a window
        // procedure that is gone; the next AtlAxWinInit would find them. The call fails
        // harmlessly while another pane's host window still uses the class.
        ::UnregisterClassW(hostClass_.c_str(), module_.Get());
        const std::wstring licensed = LicensedHostClass();
        if (!licensed.empty()) {
            ::UnregisterClassW(licensed.c_str(), module_.Get());
        }
    }
    module_.Reset();
}

std::wstring CWebBrowser::LicensedHostClass() const
{
    static const wchar_t kPrefix[] = L"AtlAxWin";
    const size_t prefixLength = std::size(kPrefix) - 1;
    if (hostClass_.compare(0, prefixLength, kPrefix) != 0) {
        return std::wstring();
    }
    return std::wstring(kPrefix) + L"Lic" + hostClass_.substr(prefixLength);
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
        const auto getHost = reinterpret_cast<AtlAxGetHostFn>(
            reinterpret_cast<void*>(::GetProcAddress(candidate.Get(), "AtlAxGetHost")));
        if (!init || !getControl || !getHost) {
            continue;
        }
        module_ = std::move(candidate);
        hostClass_ = table[i].hostClass;
        atlAxWinInit_ = init;
        atlAxGetControl_ = getControl;
        atlAxGetHost_ = getHost;
        return true;
    }
    return false;
}

bool CWebBrowser::CreateHost(HINSTANCE instance, HWND parent)
{
    if (!atlAxWinInit_) {
        return false;
    }
    // Some hosts report FALSE when their classes exist already (another pane registered them);
    // whether the class is there shows in the window creation below.
    atlAxWinInit_();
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

bool CWebBrowser::BlockActiveContent()
{
    IUnknown* rawHost = nullptr;
    if (!atlAxGetHost_ || !control_ || FAILED(atlAxGetHost_(hWnd, &rawHost)) || !rawHost) {
        return false;
    }
    ComPtr<IUnknown> host(rawHost);
    ComPtr<IAxWinAmbientDispatchEx> ambientHost = Query<IAxWinAmbientDispatchEx>(host.get());
    ComPtr<IDispatch> ambient = CBrowserAmbient::Create();
    if (!ambientHost || !ambient || FAILED(ambientHost->SetAmbientDispatch(ambient.get()))) {
        return false;
    }
    // The control asks its site, the host, for the ambient: ask the host the same way and
    // trust the setting only when the answer is ours.
    ComPtr<IDispatch> site = Query<IDispatch>(host.get());
    if (!site) {
        return false;
    }
    DISPPARAMS none = {};
    VARIANT answer;
    ::VariantInit(&answer);
    const HRESULT asked = site->Invoke(DISPID_AMBIENT_DLCONTROL, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET,
                                       &none, &answer, nullptr, nullptr);
    const bool answered = SUCCEEDED(asked) && answer.vt == VT_I4 && answer.lVal == CBrowserAmbient::kDownloadControl;
    ::VariantClear(&answer);
    if (!answered) {
        return false;
    }
    // A document the control made already read the ambient when it loaded: it must read it again.
    ComPtr<IOleControl> control = Query<IOleControl>(control_.get());
    return control && SUCCEEDED(control->OnAmbientPropertyChange(DISPID_AMBIENT_DLCONTROL));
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
        CSystemCalls::Get().MessageBoxW(hWnd, L"IWebBrowser2 の取得に失敗しました。", boxCaption, MB_OK);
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
        CSystemCalls::Get().MessageBoxW(hWnd, L"IHTMLDocument2 の取得に失敗しました。", boxCaption, MB_OK);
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
