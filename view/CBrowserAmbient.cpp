#include "view/CBrowserAmbient.h"

#include <new>

ComPtr<IDispatch> CBrowserAmbient::Create()
{
    return ComPtr<IDispatch>(new (std::nothrow) CBrowserAmbient());
}

HRESULT STDMETHODCALLTYPE CBrowserAmbient::QueryInterface(REFIID iid, void** object)
{
    if (!object) {
        return E_POINTER;
    }
    if (::IsEqualIID(iid, IID_IUnknown) || ::IsEqualIID(iid, IID_IDispatch)) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CBrowserAmbient::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&references_));
}

ULONG STDMETHODCALLTYPE CBrowserAmbient::Release()
{
    const LONG left = ::InterlockedDecrement(&references_);
    if (left == 0) {
        delete this;
    }
    return static_cast<ULONG>(left);
}

HRESULT STDMETHODCALLTYPE CBrowserAmbient::GetTypeInfoCount(UINT* count)
{
    if (!count) {
        return E_POINTER;
    }
    *count = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBrowserAmbient::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info) {
        *info = nullptr;
    }
    return DISP_E_BADINDEX;
}

HRESULT STDMETHODCALLTYPE CBrowserAmbient::GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* ids)
{
    if (ids) {
        for (UINT i = 0; i < count; ++i) {
            ids[i] = DISPID_UNKNOWN;
        }
    }
    return DISP_E_UNKNOWNNAME;
}

// The reserved interface id is not checked: a caller that passes something other than IID_NULL
// must still get the restrictive answer, never the default that lets scripts run.
HRESULT STDMETHODCALLTYPE CBrowserAmbient::Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                                  VARIANT* result, EXCEPINFO*, UINT*)
{
    const bool read = (flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD)) != 0 &&
                      (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) == 0;
    if (member != DISPID_AMBIENT_DLCONTROL || !read) {
        return DISP_E_MEMBERNOTFOUND;
    }
    if (params && params->cArgs != 0) {
        return DISP_E_BADPARAMCOUNT;
    }
    if (!result) {
        return E_POINTER;
    }
    result->vt = VT_I4;
    result->lVal = kDownloadControl;
    return S_OK;
}
