#pragma once

#include <windows.h>
#include <mshtmdid.h>
#include <oaidl.h>

#include "core/ComPtr.h"

// The ambient property that the web preview's host adds for the browser control. Before the
// control loads a document it asks its site for DISPID_AMBIENT_DLCONTROL; this answer keeps the
// scripts, Java applets, ActiveX controls, behaviours, frames and timed reloads of a document
// from loading or running, so a downloaded HTML file is shown but never executed. Images load.
// Every other ambient property is left to the host (DISP_E_MEMBERNOTFOUND).
class CBrowserAmbient final : public IDispatch {
public:
    static constexpr LONG kDownloadControl = DLCTL_DLIMAGES | DLCTL_NO_SCRIPTS | DLCTL_NO_JAVA |
                                             DLCTL_NO_RUNACTIVEXCTLS | DLCTL_NO_DLACTIVEXCTLS | DLCTL_NO_BEHAVIORS |
                                             DLCTL_NO_FRAMEDOWNLOAD | DLCTL_NO_CLIENTPULL;

    // A new object holding one reference for the caller; null when there is no memory.
    static ComPtr<IDispatch> Create();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

private:
    CBrowserAmbient() = default;
    ~CBrowserAmbient() = default;

    LONG references_ = 1;
};
