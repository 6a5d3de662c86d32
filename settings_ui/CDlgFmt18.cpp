#include "settings_ui/CDlgFmt18.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <initializer_list>

#include "core/CFmtSettings.h"
#include "core/CUniqueHandle.h"
#include "resources/resource.h"
#include "win/CSelectGuard.h"

namespace {

const wchar_t* const kRendererNames[] = {L"DirectWrite", L"GDI"};
const wchar_t* const kRenderingModeNames[] = {
    L"デフォルト", L"ALIASED", L"GDI CLASSIC", L"GDI NATURAL", L"CLEARTYPE NATURAL", L"NATURAL SYMMETRIC", L"OUTLINE",
};
constexpr int kDirectWrite = 0;
constexpr int kGdi = 1;
constexpr int kLastRenderingMode = 6;

constexpr int kGammaSteps = 30;  // the bars move in tenths
constexpr int kGammaFirstStep = 10;
constexpr int kContrastSteps = 30;
constexpr int kClearTypeSteps = 10;

constexpr int kSampleHeight = 16;
constexpr wchar_t kSampleLatin[] = L"ABC abc 12345";
constexpr wchar_t kSampleJapanese[] = L"あい アイ 漢字\U0001F600";
constexpr wchar_t kSampleText[] = L"ABC abc 12345\nあい アイ 漢字\U0001F600";
// The detail: the sample's top-left corner, magnified four times below the two lines.
constexpr int kDetailWidth = 30;
constexpr int kDetailHeight = 18;
constexpr int kDetailScale = 4;
constexpr int kDetailTop = 40;

void DeleteGdiObject(HGDIOBJ object)
{
    ::DeleteObject(object);
}
using CGdiObject = CUniqueHandle<HGDIOBJ, DeleteGdiObject>;

// The preview control's device context, released when the draw ends.
class CWindowDc {
public:
    explicit CWindowDc(HWND window) : window_(window), dc_(::GetDC(window)) {}
    ~CWindowDc()
    {
        if (dc_) {
            ::ReleaseDC(window_, dc_);
        }
    }
    CWindowDc(const CWindowDc&) = delete;
    CWindowDc& operator=(const CWindowDc&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// The bars stand on tenths; rounding keeps a stored 2.3 (not quite 2.3 as a float) at 23.
int StepsOf(float value)
{
    return static_cast<int>(std::lround(value * 10.0f));
}

}  // namespace

CDlgFmt18::CDlgFmt18(HINSTANCE instance)
    : CDlgFmtPage(instance, L"IDD_FORMAT18", L"描画モード", IDC_FMT_RENDERER, IDC_FMT_PREVIEW)
{
}

void CDlgFmt18::TakeRenderingValues(const CFmtSettings& settings)
{
    context.renderingMode = static_cast<UINT32>(std::clamp(settings.renderingMode, 0, kLastRenderingMode));
    context.gamma = settings.gamma;
    context.enhancedContrast = settings.contrast;
    context.clearTypeLevel = settings.clearTypeLevel;
    context.colorEmoji = settings.colorEmoji ? 1 : 0;
}

void CDlgFmt18::FillLists()
{
    const HWND renderers = ::GetDlgItem(hDlg, IDC_FMT_RENDERER);
    for (const wchar_t* name : kRendererNames) {
        ::SendMessageW(renderers, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    // The web renderer (2) is not offered here: the list then shows no selection.
    ::SendMessageW(renderers, CB_SETCURSEL, static_cast<WPARAM>(record->renderer), 0);
    const HWND modes = ::GetDlgItem(hDlg, IDC_FMT_RENDERING_MODE);
    for (const wchar_t* name : kRenderingModeNames) {
        ::SendMessageW(modes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    ::SendMessageW(modes, CB_SETCURSEL, static_cast<WPARAM>(record->renderingMode), 0);
}

void CDlgFmt18::SetUpTrackBar(int id, int maximum, int ticks, float value, int labelId)
{
    const HWND bar = ::GetDlgItem(hDlg, id);
    const int minimum = id == IDC_FMT_GAMMA ? kGammaFirstStep : 0;
    ::SendMessageW(bar, TBM_SETRANGE, TRUE, MAKELPARAM(minimum, maximum));
    ::SendMessageW(bar, TBM_SETPAGESIZE, 0, 1);
    ::SendMessageW(bar, TBM_SETTICFREQ, static_cast<WPARAM>(ticks), 0);
    ::SendMessageW(bar, TBM_SETPOS, TRUE, StepsOf(value));
    wchar_t label[16] = {};
    swprintf(label, 16, L"%0.1f", static_cast<double>(value));
    ::SetDlgItemTextW(hDlg, labelId, label);
}

void CDlgFmt18::OnInitPage()
{
    if (!record) {
        return;
    }
    contextMade_ = context.Create() != 0;
    buffer_.EnsureDesktopSized(::GetDlgItem(hDlg, IDC_FMT_PREVIEW));
    FillLists();
    SetUpTrackBar(IDC_FMT_GAMMA, kGammaSteps, 2, record->gamma, IDC_FMT_GAMMA_LABEL);
    SetUpTrackBar(IDC_FMT_CONTRAST, kContrastSteps, 3, record->contrast, IDC_FMT_CONTRAST_LABEL);
    SetUpTrackBar(IDC_FMT_CLEARTYPE, kClearTypeSteps, 1, record->clearTypeLevel, IDC_FMT_CLEARTYPE_LABEL);
    ::CheckDlgButton(hDlg, IDC_FMT_COLOR_EMOJI, record->colorEmoji ? BST_CHECKED : BST_UNCHECKED);
    EnableDirectWriteControls(record->renderer == kDirectWrite);
    ::SetFocus(::GetDlgItem(hDlg, IDC_FMT_RENDERER));
}

void CDlgFmt18::EnableDirectWriteControls(bool enable)
{
    for (int id = IDC_FMT_RENDERING_MODE; id <= IDC_FMT_PREVIEW; ++id) {
        ::EnableWindow(::GetDlgItem(hDlg, id), enable);
    }
}

void CDlgFmt18::RequestPreview()
{
    ::SendMessageW(hDlg, kDrawPreview, 0, 0);
}

void CDlgFmt18::OnCommand(int id)
{
    switch (id) {
    case IDC_FMT_RENDERER: {
        const LRESULT selected = ::SendDlgItemMessageW(hDlg, IDC_FMT_RENDERER, CB_GETCURSEL, 0, 0);
        record->renderer = selected == 0 ? kDirectWrite : kGdi;
        EnableDirectWriteControls(record->renderer == kDirectWrite);
        RequestPreview();
        break;
    }
    case IDC_FMT_RENDERING_MODE: {
        const LRESULT selected = ::SendDlgItemMessageW(hDlg, IDC_FMT_RENDERING_MODE, CB_GETCURSEL, 0, 0);
        if (selected != record->renderingMode) {
            record->renderingMode = static_cast<int>(std::clamp<LRESULT>(selected, 0, kLastRenderingMode));
        }
        RequestPreview();
        break;
    }
    case IDC_FMT_COLOR_EMOJI:
        if (StoreCheck(IDC_FMT_COLOR_EMOJI, record->colorEmoji)) {
            context.colorEmoji = static_cast<UINT32>(record->colorEmoji);
        }
        RequestPreview();
        break;
    default:
        break;
    }
}

void CDlgFmt18::OnTrackBar(HWND bar)
{
    const int id = ::GetDlgCtrlID(bar);
    const int steps = static_cast<int>(::SendMessageW(bar, TBM_GETPOS, 0, 0));
    const float value = static_cast<float>(steps) / 10.0f;
    int labelId = 0;
    switch (id) {
    case IDC_FMT_GAMMA:
        record->gamma = std::clamp(value, 1.0f, 3.0f);
        labelId = IDC_FMT_GAMMA_LABEL;
        break;
    case IDC_FMT_CONTRAST:
        record->contrast = std::clamp(value, 0.0f, 3.0f);
        labelId = IDC_FMT_CONTRAST_LABEL;
        break;
    case IDC_FMT_CLEARTYPE:
        record->clearTypeLevel = std::clamp(value, 0.0f, 1.0f);
        labelId = IDC_FMT_CLEARTYPE_LABEL;
        break;
    default:
        return;
    }
    wchar_t label[16] = {};
    swprintf(label, 16, L"%.1f", static_cast<double>(value));
    ::SetDlgItemTextW(hDlg, labelId, label);
    RequestPreview();
}

void CDlgFmt18::DrawWithGdi(const RECT& area)
{
    const HDC dc = buffer_.Dc();
    const CGdiObject white(::CreateSolidBrush(RGB(255, 255, 255)));
    const RECT whole = {-1, -1, area.right + 1, area.bottom + 1};
    ::FillRect(dc, &whole, static_cast<HBRUSH>(white.Get()));
    const CGdiObject font(::CreateFontW(kSampleHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH,
                                        record->logFont.lfFaceName));
    if (!font) {
        return;
    }
    const CSelectGuard selected(dc, font.Get());
    ::TextOutW(dc, 0, 1, kSampleLatin, static_cast<int>(wcslen(kSampleLatin)));
    ::TextOutW(dc, 0, 19, kSampleJapanese, static_cast<int>(wcslen(kSampleJapanese)));
}

bool CDlgFmt18::DrawWithDirectWrite(const RECT& area)
{
    if (!contextMade_ || !context.renderTarget || !context.writeFactory) {
        return false;
    }
    context.gamma = record->gamma;
    context.enhancedContrast = record->contrast;
    context.clearTypeLevel = record->clearTypeLevel;
    context.renderingMode = static_cast<UINT32>(std::clamp(record->renderingMode, 0, kLastRenderingMode));
    context.CreateRenderingParams();
    ID2D1DCRenderTarget* target = context.renderTarget.get();
    if (FAILED(target->BindDC(buffer_.Dc(), &area))) {
        return false;
    }
    target->BeginDraw();
    target->Clear(D2D1::ColorF(D2D1::ColorF::White));
    ComPtr<IDWriteTextFormat> format;
    ComPtr<ID2D1SolidColorBrush> black;
    // The sample is drawn in the face of the documents; without a brush the white area stays.
    if (context.CreateTextFormat(record->logFont.lfFaceName, DWRITE_FONT_WEIGHT_NORMAL, 0, 16.0f, 2, format) &&
        context.CreateSolidBrush(0x000000, black)) {
        if (context.renderingParams) {
            target->SetTextRenderingParams(context.renderingParams.get());
        }
        const D2D1_RECT_F layout = {0.0f, 0.0f, static_cast<float>(area.right - area.left),
                                    static_cast<float>(area.bottom - area.top)};
        const D2D1_DRAW_TEXT_OPTIONS options = context.colorEmoji > 0 ? D2D1_DRAW_TEXT_OPTIONS_ENABLE_COLOR_FONT
                                                                      : D2D1_DRAW_TEXT_OPTIONS_NONE;
        target->DrawText(kSampleText, static_cast<UINT32>(wcslen(kSampleText)), format.get(), &layout, black.get(),
                         options);
    }
    return SUCCEEDED(target->EndDraw());
}

void CDlgFmt18::DrawPreview()
{
    const HWND preview = ::GetDlgItem(hDlg, IDC_FMT_PREVIEW);
    if (!buffer_.EnsureDesktopSized(preview)) {
        return;
    }
    const CWindowDc dc(preview);
    if (!dc.Get()) {
        return;
    }
    RECT area = {};
    ::GetClientRect(preview, &area);
    if (record->renderer == kDirectWrite) {
        if (!DrawWithDirectWrite(area)) {
            return;
        }
    } else {
        DrawWithGdi(area);
    }
    ::BitBlt(dc.Get(), 0, 0, area.right, area.bottom, buffer_.Dc(), 0, 0, SRCCOPY);
    ::StretchBlt(dc.Get(), 0, kDetailTop, kDetailWidth * kDetailScale, kDetailHeight * kDetailScale, buffer_.Dc(), 0, 0,
                 kDetailWidth, kDetailHeight, SRCCOPY);
}

INT_PTR CDlgFmt18::OnPageMessage(UINT message, WPARAM, LPARAM lParam)
{
    switch (message) {
    case WM_HSCROLL:
        if (record && lParam) {
            OnTrackBar(reinterpret_cast<HWND>(lParam));
            return TRUE;
        }
        return FALSE;
    case kDrawPreview:
        if (record) {
            DrawPreview();
        }
        return TRUE;
    default:
        return FALSE;
    }
}
