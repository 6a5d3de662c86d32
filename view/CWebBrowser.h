#pragma once

#include <windows.h>

#include <string>

#include "core/CUniqueHandle.h"
#include "core/ComPtr.h"
#include "win/CWnd.h"

// The web browser control of a web-renderer pane, hosted in a window of the ATL control host
// that is loaded at run time from the system folder. The host window is destroyed before the
// ATL library is freed, so no window procedure of the library outlives it.
class CWebBrowser : public CWnd {
public:
    // One ATL module that may host the control, with the window class it registers.
    struct AtlModule {
        const wchar_t* module;
        const wchar_t* hostClass;
    };
    static const AtlModule kAtlModules[6];

    CWebBrowser() = default;
    ~CWebBrowser() override;

    // Loads the first module of the table that exists in the system folder and has the three
    // host entry points; a module without them counts as not loaded. False when none loads.
    bool LoadAtl(const AtlModule* table, int count);
    // AtlAxWinInit, then the host window showing "Shell.Explorer.2" as a child of parent;
    // false when the window cannot be made.
    bool CreateHost(HINSTANCE instance, HWND parent);
    // The control's IUnknown from the host window; false when there is none.
    bool TakeControl();
    // Makes the host answer the control's download-control ambient with CBrowserAmbient, so
    // that no script, applet or ActiveX control of a shown document runs, and makes the control
    // read it again. True only when the host was seen to answer with those flags; a host that
    // cannot carry the setting (an ATL library without IAxWinAmbientDispatchEx) gives false,
    // and the preview must then not be shown.
    bool BlockActiveContent();
    // Silent, then navigated to "about:blank"; false when it has no IWebBrowser2.
    bool NavigateBlank();
    // Writes the whole text as the browser's document: 1 when it was written and the
    // document closed, else 0.
    int WriteDocument(const std::wstring& text);

    HMODULE Module() const { return module_.Get(); }
    const std::wstring& HostClass() const { return hostClass_; }

    // The caption of the browser's boxes: the program's title.
    const wchar_t* boxCaption = L"";

private:
    using ModuleHandle = CUniqueHandle<HMODULE, &::FreeLibrary>;
    using AtlAxWinInitFn = BOOL(WINAPI*)();
    using AtlAxGetControlFn = HRESULT(WINAPI*)(HWND, IUnknown**);
    using AtlAxGetHostFn = HRESULT(WINAPI*)(HWND, IUnknown**);

    // The second class the host registers beside hostClass_ ("AtlAxWinLic110" beside
    // "AtlAxWin110"); empty when the name has no such twin.
    std::wstring LicensedHostClass() const;

    ModuleHandle module_;
    std::wstring hostClass_;
    AtlAxWinInitFn atlAxWinInit_ = nullptr;
    AtlAxGetControlFn atlAxGetControl_ = nullptr;
    AtlAxGetHostFn atlAxGetHost_ = nullptr;
    ComPtr<IUnknown> control_;
};
