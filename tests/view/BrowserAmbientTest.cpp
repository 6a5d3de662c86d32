#include <gtest/gtest.h>

#include <windows.h>
#include <mshtmdid.h>
#include <ocidl.h>
#include <olectl.h>

#include "view/CBrowserAmbient.h"

namespace {

class BrowserAmbientTest : public testing::Test {
protected:
    BrowserAmbientTest() : ambient(CBrowserAmbient::Create()) {}

    HRESULT Ask(DISPID member, WORD flags, VARIANT& result)
    {
        DISPPARAMS none = {};
        ::VariantInit(&result);
        return ambient->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, flags, &none, &result, nullptr, nullptr);
    }

    ComPtr<IDispatch> ambient;
};

TEST_F(BrowserAmbientTest, DownloadControlForbidsActiveContentAndKeepsImages)
{
    ASSERT_TRUE(ambient);
    for (WORD flags : {WORD(DISPATCH_PROPERTYGET), WORD(DISPATCH_PROPERTYGET | DISPATCH_METHOD)}) {
        VARIANT result;
        ASSERT_EQ(S_OK, Ask(DISPID_AMBIENT_DLCONTROL, flags, result));
        ASSERT_EQ(VT_I4, result.vt);
        const LONG value = result.lVal;
        for (LONG forbidden : {DLCTL_NO_SCRIPTS, DLCTL_NO_JAVA, DLCTL_NO_RUNACTIVEXCTLS, DLCTL_NO_DLACTIVEXCTLS,
                               DLCTL_NO_BEHAVIORS, DLCTL_NO_FRAMEDOWNLOAD, DLCTL_NO_CLIENTPULL}) {
            EXPECT_EQ(forbidden, value & forbidden) << std::hex << forbidden;
        }
        EXPECT_EQ(DLCTL_DLIMAGES, value & DLCTL_DLIMAGES);
        // Nothing that would stop the preview itself from loading.
        EXPECT_EQ(0, value & (DLCTL_DOWNLOADONLY | DLCTL_FORCEOFFLINE));
    }
}

struct UnansweredCase {
    const char* name;
    DISPID member;
    WORD flags;
};

// Every other ambient belongs to the host, and the download control cannot be written.
TEST_F(BrowserAmbientTest, OtherPropertiesAndWritesAreLeftToTheHost)
{
    const UnansweredCase cases[] = {
        {"user mode", DISPID_AMBIENT_USERMODE, DISPATCH_PROPERTYGET},
        {"user agent", DISPID_AMBIENT_USERAGENT, DISPATCH_PROPERTYGET},
        {"back colour", DISPID_AMBIENT_BACKCOLOR, DISPATCH_PROPERTYGET},
        {"member 0", 0, DISPATCH_METHOD},
        {"put of the download control", DISPID_AMBIENT_DLCONTROL, DISPATCH_PROPERTYPUT},
        {"putref of the download control", DISPID_AMBIENT_DLCONTROL, DISPATCH_PROPERTYPUTREF},
    };
    ASSERT_TRUE(ambient);
    for (const UnansweredCase& c : cases) {
        VARIANT result;
        EXPECT_EQ(DISP_E_MEMBERNOTFOUND, Ask(c.member, c.flags, result)) << c.name;
        EXPECT_EQ(VT_EMPTY, result.vt) << c.name;
    }
}

TEST_F(BrowserAmbientTest, BadCallsAreRefused)
{
    ASSERT_TRUE(ambient);
    DISPPARAMS none = {};
    EXPECT_EQ(E_POINTER, ambient->Invoke(DISPID_AMBIENT_DLCONTROL, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET,
                                         &none, nullptr, nullptr, nullptr));
    VARIANT argument;
    ::VariantInit(&argument);
    DISPPARAMS one = {&argument, nullptr, 1, 0};
    VARIANT result;
    ::VariantInit(&result);
    EXPECT_EQ(DISP_E_BADPARAMCOUNT, ambient->Invoke(DISPID_AMBIENT_DLCONTROL, IID_NULL, LOCALE_USER_DEFAULT,
                                                    DISPATCH_PROPERTYGET, &one, &result, nullptr, nullptr));
    EXPECT_EQ(VT_EMPTY, result.vt);
}

TEST_F(BrowserAmbientTest, OffersNoTypeInformationAndNoNames)
{
    ASSERT_TRUE(ambient);
    UINT count = 7;
    EXPECT_EQ(S_OK, ambient->GetTypeInfoCount(&count));
    EXPECT_EQ(0u, count);
    ITypeInfo* info = reinterpret_cast<ITypeInfo*>(1);
    EXPECT_EQ(DISP_E_BADINDEX, ambient->GetTypeInfo(0, LOCALE_USER_DEFAULT, &info));
    EXPECT_EQ(nullptr, info);
    wchar_t name[] = L"DLControl";
    LPOLESTR names[] = {name};
    DISPID id = 5;
    EXPECT_EQ(DISP_E_UNKNOWNNAME, ambient->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id));
    EXPECT_EQ(DISPID_UNKNOWN, id);
}

TEST_F(BrowserAmbientTest, QueryInterfaceGivesOneIdentityForItsTwoInterfaces)
{
    ASSERT_TRUE(ambient);
    IUnknown* unknown = nullptr;
    ASSERT_EQ(S_OK, ambient->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)));
    IDispatch* dispatch = nullptr;
    ASSERT_EQ(S_OK, unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)));
    EXPECT_EQ(static_cast<IUnknown*>(ambient.get()), unknown);
    EXPECT_EQ(ambient.get(), dispatch);
    // Three references now: the holder's and the two just taken.
    EXPECT_EQ(2u, dispatch->Release());
    EXPECT_EQ(1u, unknown->Release());

    const IID* refused[] = {&IID_IOleClientSite, &IID_IOleControl, &IID_IOleObject};
    for (const IID* iid : refused) {
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(E_NOINTERFACE, ambient->QueryInterface(*iid, &object));
        EXPECT_EQ(nullptr, object);
    }
    EXPECT_EQ(E_POINTER, ambient->QueryInterface(IID_IDispatch, nullptr));
}

TEST_F(BrowserAmbientTest, TheLastReleaseEndsTheObject)
{
    ASSERT_TRUE(ambient);
    EXPECT_EQ(2u, ambient->AddRef());
    EXPECT_EQ(3u, ambient->AddRef());
    EXPECT_EQ(2u, ambient->Release());
    EXPECT_EQ(1u, ambient->Release());
    EXPECT_EQ(0u, ambient.release()->Release());
}

}  // namespace
