#pragma once

#include <windows.h>
#include <oaidl.h>
#include <ocidl.h>

// The ambient-property interface of the ATL control host window, declared here because the
// program uses no ATL headers. Only SetAmbientDispatch is called: the host then answers every
// ambient property it does not know itself through the given dispatch. The slots before it are
// the host's own ambient properties (inherited from IAxWinAmbientDispatch); they are declared
// so that SetAmbientDispatch sits in its slot of the host's table, put before get as the host
// lays them out.
struct IAxWinAmbientDispatchEx : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE put_AllowWindowlessActivation(VARIANT_BOOL allow) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AllowWindowlessActivation(VARIANT_BOOL* allow) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_BackColor(OLE_COLOR color) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_BackColor(OLE_COLOR* color) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ForeColor(OLE_COLOR color) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ForeColor(OLE_COLOR* color) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_LocaleID(LCID locale) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_LocaleID(LCID* locale) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_UserMode(VARIANT_BOOL userMode) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_UserMode(VARIANT_BOOL* userMode) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_DisplayAsDefault(VARIANT_BOOL asDefault) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_DisplayAsDefault(VARIANT_BOOL* asDefault) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Font(IFontDisp* font) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Font(IFontDisp** font) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_MessageReflect(VARIANT_BOOL reflect) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_MessageReflect(VARIANT_BOOL* reflect) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ShowGrabHandles(VARIANT_BOOL* show) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ShowHatching(VARIANT_BOOL* show) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_DocHostFlags(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_DocHostFlags(DWORD* flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_DocHostDoubleClickFlags(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_DocHostDoubleClickFlags(DWORD* flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AllowContextMenu(VARIANT_BOOL allow) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AllowContextMenu(VARIANT_BOOL* allow) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AllowShowUI(VARIANT_BOOL allow) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AllowShowUI(VARIANT_BOOL* allow) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_OptionKeyPath(BSTR path) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_OptionKeyPath(BSTR* path) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetAmbientDispatch(IDispatch* ambient) = 0;
};

// {B2D0778B-AC99-4C58-A5C8-E7724E5316B5}, as the ATL libraries register it.
__CRT_UUID_DECL(IAxWinAmbientDispatchEx, 0xb2d0778b, 0xac99, 0x4c58, 0xa5, 0xc8, 0xe7, 0x72, 0x4e, 0x53, 0x16, 0xb5)
