#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "settings_ui/CDlgFmt18.h"
#include "tests/settings_ui/FormatPageSheet.h"

namespace {

class RendererPageTest : public FormatPageSheet {
protected:
    // Moves a track bar as the user drags it.
    static void Slide(HWND dialog, int id, int position)
    {
        const HWND bar = ::GetDlgItem(dialog, id);
        ::SendMessageW(bar, TBM_SETPOS, TRUE, position);
        ::SendMessageW(dialog, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position), reinterpret_cast<LPARAM>(bar));
    }
    static int Position(HWND dialog, int id)
    {
        return static_cast<int>(::SendDlgItemMessageW(dialog, id, TBM_GETPOS, 0, 0));
    }
    // Counts the pixels of the preview buffer's top rows that are not white.
    int InkInSample() const
    {
        const HDC dc = page.PreviewDc();
        int ink = 0;
        for (int y = 0; y < 36; ++y) {
            for (int x = 0; x < 120; ++x) {
                if ((::GetPixel(dc, x, y) & 0xFFFFFF) != 0xFFFFFF) {
                    ++ink;
                }
            }
        }
        return ink;
    }

    CDlgFmt18 page{::GetModuleHandleW(nullptr)};
};

TEST_F(RendererPageTest, ControlsShowTheStoredValues)
{
    record.renderer = 0;
    record.renderingMode = 3;
    record.gamma = 23 / 10.0f;
    record.contrast = 0.0f;
    record.clearTypeLevel = 1.0f;
    record.colorEmoji = 1;
    std::vector<int> positions;
    std::vector<std::wstring> labels;
    int renderer = -2, mode = -2;
    bool emoji = false;
    RunPage(
        page,
        [&](HWND dialog) {
            renderer = Selection(dialog, IDC_FMT_RENDERER);
            mode = Selection(dialog, IDC_FMT_RENDERING_MODE);
            for (int id : {IDC_FMT_GAMMA, IDC_FMT_CONTRAST, IDC_FMT_CLEARTYPE}) {
                positions.push_back(Position(dialog, id));
            }
            for (int id : {IDC_FMT_GAMMA_LABEL, IDC_FMT_CONTRAST_LABEL, IDC_FMT_CLEARTYPE_LABEL}) {
                labels.push_back(Text(dialog, id));
            }
            emoji = ::IsDlgButtonChecked(dialog, IDC_FMT_COLOR_EMOJI) == BST_CHECKED;
        },
        IDCANCEL);
    EXPECT_EQ(0, renderer);
    EXPECT_EQ(3, mode);
    EXPECT_EQ((std::vector<int>{23, 0, 10}), positions);
    EXPECT_EQ((std::vector<std::wstring>{L"2.3", L"0.0", L"1.0"}), labels);
    EXPECT_TRUE(emoji);
}

TEST_F(RendererPageTest, TheWebRendererShowsNoSelectionAndTouchingTheListStoresGdi)
{
    record.renderer = 2;
    int shown = 0;
    RunPage(page, [&](HWND dialog) {
        shown = Selection(dialog, IDC_FMT_RENDERER);
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_FMT_RENDERER, CBN_SETFOCUS),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDC_FMT_RENDERER)));
    });
    EXPECT_EQ(-1, shown);
    EXPECT_EQ(1, record.renderer);
    EXPECT_EQ(1, ReadFile().renderer);
}

TEST_F(RendererPageTest, TheBarsStoreTenthsAndLabelThem)
{
    std::vector<std::wstring> labels;
    RunPage(page, [&](HWND dialog) {
        Slide(dialog, IDC_FMT_GAMMA, 25);
        Slide(dialog, IDC_FMT_CONTRAST, 7);
        Slide(dialog, IDC_FMT_CLEARTYPE, 10);
        for (int id : {IDC_FMT_GAMMA_LABEL, IDC_FMT_CONTRAST_LABEL, IDC_FMT_CLEARTYPE_LABEL}) {
            labels.push_back(Text(dialog, id));
        }
    });
    EXPECT_EQ((std::vector<std::wstring>{L"2.5", L"0.7", L"1.0"}), labels);
    EXPECT_FLOAT_EQ(2.5f, record.gamma);
    EXPECT_FLOAT_EQ(0.7f, record.contrast);
    EXPECT_FLOAT_EQ(1.0f, record.clearTypeLevel);
    const CFmtSettings written = ReadFile();
    EXPECT_FLOAT_EQ(2.5f, written.gamma);
    EXPECT_FLOAT_EQ(0.7f, written.contrast);
    EXPECT_FLOAT_EQ(1.0f, written.clearTypeLevel);
}

TEST_F(RendererPageTest, ChoosingGdiGreysTheDirectWriteControlsAndThePreview)
{
    record.renderer = 0;
    std::vector<bool> atStart, withGdi, withDirectWrite;
    auto states = [](HWND dialog) {
        std::vector<bool> enabled;
        for (int id = IDC_FMT_RENDERING_MODE; id <= IDC_FMT_PREVIEW; ++id) {
            enabled.push_back(Enabled(dialog, id));
        }
        return enabled;
    };
    RunPage(page, [&](HWND dialog) {
        atStart = states(dialog);
        Choose(dialog, IDC_FMT_RENDERER, 1);
        withGdi = states(dialog);
        Choose(dialog, IDC_FMT_RENDERER, 0);
        withDirectWrite = states(dialog);
    });
    EXPECT_EQ(std::vector<bool>(9, true), atStart);
    EXPECT_EQ(std::vector<bool>(9, false), withGdi);
    EXPECT_EQ(std::vector<bool>(9, true), withDirectWrite);
    EXPECT_EQ(0, record.renderer);
}

TEST_F(RendererPageTest, TheColourEmojiBoxReachesTheRecordAndThePreviewContext)
{
    record.colorEmoji = 0;
    page.TakeRenderingValues(record);
    UINT32 contextValue = 9;
    RunPage(page, [&](HWND dialog) {
        Click(dialog, IDC_FMT_COLOR_EMOJI);
        contextValue = page.context.colorEmoji;
    });
    EXPECT_EQ(1u, contextValue);
    EXPECT_EQ(1, record.colorEmoji);
}

TEST_F(RendererPageTest, TheBuilderGivesThePreviewContextTheRenderingValues)
{
    record.renderingMode = 4;
    record.gamma = 1.8f;
    record.contrast = 0.5f;
    record.clearTypeLevel = 0.2f;
    record.colorEmoji = 1;
    page.TakeRenderingValues(record);
    EXPECT_EQ(4u, page.context.renderingMode);
    EXPECT_FLOAT_EQ(1.8f, page.context.gamma);
    EXPECT_FLOAT_EQ(0.5f, page.context.enhancedContrast);
    EXPECT_FLOAT_EQ(0.2f, page.context.clearTypeLevel);
    EXPECT_EQ(1u, page.context.colorEmoji);
}

TEST_F(RendererPageTest, NothingIsDrawnBeforeTheFirstChangeAndGdiDrawsTheSample)
{
    record.renderer = 1;
    int before = -1, after = -1;
    RunPage(
        page,
        [&](HWND dialog) {
            ASSERT_NE(nullptr, page.PreviewDc());
            const RECT all = {0, 0, 200, 100};
            ::FillRect(page.PreviewDc(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
            before = InkInSample();
            Choose(dialog, IDC_FMT_RENDERER, 1);
            after = InkInSample();
        },
        IDCANCEL);
    EXPECT_EQ(0, before);
    EXPECT_GT(after, 50);
}

// The corner of the sample area after a DirectWrite draw over a buffer painted black; work may
// take the page's context apart first.
COLORREF DrawOverBlack(CDlgFmt18& page, HWND dialog, const std::function<void()>& before)
{
    RECT area = {};
    ::GetClientRect(::GetDlgItem(dialog, IDC_FMT_PREVIEW), &area);
    ::FillRect(page.PreviewDc(), &area, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    before();
    const HWND gamma = ::GetDlgItem(dialog, IDC_FMT_GAMMA);
    ::SendMessageW(gamma, TBM_SETPOS, TRUE, 12);
    ::SendMessageW(dialog, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 12), reinterpret_cast<LPARAM>(gamma));
    return ::GetPixel(page.PreviewDc(), area.right - 2, area.bottom - 2) & 0xFFFFFF;
}

TEST_F(RendererPageTest, TheDirectWritePreviewDrawsThroughThePagesOwnContext)
{
    record.renderer = 0;
    record.colorEmoji = 1;
    page.TakeRenderingValues(record);
    COLORREF corner = 0;
    float contextGamma = 0.0f;
    RunPage(
        page,
        [&](HWND dialog) {
            ASSERT_NE(nullptr, page.PreviewDc());
            corner = DrawOverBlack(page, dialog, [] {});
            contextGamma = page.context.gamma;
        },
        IDCANCEL);
    EXPECT_TRUE(calls.boxes.empty());
    EXPECT_EQ(0xFFFFFFu, corner);  // the render target was bound and cleared the sample
    EXPECT_FLOAT_EQ(1.2f, contextGamma);
}

TEST_F(RendererPageTest, WithoutARenderTargetTheDirectWritePreviewDrawsNothing)
{
    record.renderer = 0;
    COLORREF corner = 0xFFFFFF;
    RunPage(
        page,
        [&](HWND dialog) {
            ASSERT_NE(nullptr, page.PreviewDc());
            corner = DrawOverBlack(page, dialog, [&] { page.context.renderTarget.reset(); });
        },
        IDCANCEL);
    EXPECT_TRUE(calls.boxes.empty());
    EXPECT_EQ(0x000000u, corner);
}

}  // namespace
