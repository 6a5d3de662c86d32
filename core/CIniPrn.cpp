#include "core/CIniPrn.h"

#include <cwchar>

#include "core/CPrnSettings.h"
#include "core/CProfileCalls.h"

namespace {

constexpr wchar_t kSection[] = L"印刷設定";
constexpr int kMaxMargin = 5000;

const wchar_t* const kMarginKeys[4] = {L"印刷余白左", L"印刷余白上", L"印刷余白右", L"印刷余白下"};

int ClampMargin(int margin)
{
    return margin < 0 ? 0 : margin > kMaxMargin ? kMaxMargin : margin;
}

int* Margins(CPrnSettings& settings, int index)
{
    int* const margins[4] = {&settings.marginLeft, &settings.marginTop, &settings.marginRight, &settings.marginBottom};
    return margins[index];
}

}  // namespace

CIniPrn::CIniPrn() : CIni(L"印刷設定.ini") {}

void CIniPrn::Read(CPrnSettings& settings)
{
    for (int i = 0; i < 4; ++i) {
        *Margins(settings, i) = ClampMargin(
            static_cast<int>(CProfileCalls::Get().GetPrivateProfileIntW(kSection, kMarginKeys[i], 2500, GetPath())));
    }
    const int lineNumbers = static_cast<int>(
        CProfileCalls::Get().GetPrivateProfileIntW(kSection, L"行番号印刷", 0, GetPath()));
    settings.lineNumbers = lineNumbers >= 0 && lineNumbers <= 2 ? lineNumbers : 0;
    settings.headerOn = CProfileCalls::Get().GetPrivateProfileIntW(kSection, L"ヘッダ印刷する", 1, GetPath()) != 0 ? 1
                                                                                                                   : 0;
    wchar_t header[MAX_PATH] = {};
    CProfileCalls::Get().GetPrivateProfileStringW(kSection, L"ヘッダ", L"%f          Page：%p / %P", header, MAX_PATH,
                                                  GetPath());
    wcsncpy(settings.header, header, MAX_PATH - 1);
    settings.header[MAX_PATH - 1] = L'\0';
}

void CIniPrn::Write(CPrnSettings& settings)
{
    for (int i = 0; i < 4; ++i) {
        int& margin = *Margins(settings, i);
        margin = ClampMargin(margin);
        wchar_t text[16] = {};
        swprintf(text, 16, L"%d", margin);
        CProfileCalls::Get().WritePrivateProfileStringW(kSection, kMarginKeys[i], text, GetPath());
    }
}
