#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CEditDoc.h"
#include "core/CIniPrn.h"
#include "core/CPrnSettings.h"
#include "core/CommandIds.h"
#include "print/CPrintJob.h"
#include "print/CPrintPreview.h"
#include "print/CPrintScrn.h"
#include "print/PrintLayout.h"
#include "resources/resource.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/shell/ScreenCapture.h"
#include "tests/support/RecordingSystemCalls.h"
#include "view/CEditView.h"

namespace {

// Test processes share one screen, and other tests take pictures of it: the preview window,
// made at the default place and size, is moved off the screen as it is created.
LRESULT CALLBACK OffScreenPreview(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        const auto* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam);
        wchar_t className[32] = {};
        ::GetClassNameW(reinterpret_cast<HWND>(wParam), className, 32);
        if (std::wstring(className) == L"PRT_PREVIEW") {
            create->lpcs->x = -3000;
            create->lpcs->y = -3000;
            create->lpcs->cx = 600;
            create->lpcs->cy = 400;
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// The preview of a real frame's document, opened by its command. This machine has no
// printer: the pages are A4 portrait sheets at 600 dpi. The print settings are pinned for
// each test (margins left 20 mm, top 15 mm, right 10 mm, bottom 25 mm; no header and no
// line numbers) and the file comes back as it was after.
class PrintPreviewTest : public testing::Test {
protected:
    void SetUp() override
    {
        settingsPath_ = CIniPrn().GetPath();
        settingsBackup_ = settingsPath_ + L".previewtest";
        settingsExisted_ = ::CopyFileW(settingsPath_.c_str(), settingsBackup_.c_str(), FALSE) != 0;
        CPrnSettings pinned;
        pinned.marginLeft = 2000;
        pinned.marginTop = 1500;
        pinned.marginRight = 1000;
        pinned.marginBottom = 2500;
        CIniPrn file;
        file.Write(pinned);
        ::WritePrivateProfileStringW(L"印刷設定", L"ヘッダ印刷する", L"0", file.GetPath());
        ::WritePrivateProfileStringW(L"印刷設定", L"行番号印刷", L"2", file.GetPath());
        hook = ::SetWindowsHookExW(WH_CBT, OffScreenPreview, nullptr, ::GetCurrentThreadId());
        ASSERT_NE(nullptr, hook);
        frame = frames.Create(-2000, -2000, 640, 480);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
        edit = frame->EditWnd(0);
        ASSERT_NE(nullptr, edit);
        UseGdiRenderer(*edit);
        pane = edit->panes[0];
        ASSERT_NE(nullptr, pane);
    }
    void TearDown() override
    {
        if (frame && frame->preview.hWnd) {
            ::DestroyWindow(frame->preview.hWnd);
        }
        if (hook) {
            ::UnhookWindowsHookEx(hook);
        }
        if (settingsExisted_) {
            ::MoveFileExW(settingsBackup_.c_str(), settingsPath_.c_str(), MOVEFILE_REPLACE_EXISTING);
        } else {
            ::DeleteFileW(settingsPath_.c_str());
        }
    }

    void Run(uint32_t command, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        UpdateFlags flags = pane->ExecEditCommand(command, wParam, lParam, 1);
        edit->Update(flags);
    }
    // Lines of one character, one printed row each.
    void TypeLines(int count)
    {
        for (int i = 1; i <= count; ++i) {
            Run(10002, 0, reinterpret_cast<LPARAM>(L"x"));
            if (i < count) {
                Run(10003);
            }
        }
    }
    // Lines of one character enough for pages full pages and one more line, typed as one text.
    void TypePages(int pages)
    {
        std::wstring text = L"x";
        for (int line = 1; line < kLinesPerPage * pages + 1; ++line) {
            text += L"\r\nx";
        }
        Run(10002, 0, reinterpret_cast<LPARAM>(text.c_str()));
        ASSERT_EQ(kLinesPerPage * pages + 1, edit->doc->linesTotal);
    }
    void OpenPreview()
    {
        Run(kCmdPrintPreview);
        ASSERT_NE(nullptr, Preview().hWnd);
    }
    CPrintPreview& Preview() { return frame->preview; }
    void Command(int command) { ::SendMessageW(Preview().hWnd, WM_COMMAND, command, 0); }
    bool Enabled(int command) { return ::SendMessageW(Preview().toolBar.hWnd, TB_ISBUTTONENABLED, command, 0) != 0; }
    std::wstring Boxes() const
    {
        std::wstring all;
        for (const RecordedBox& box : calls.boxes) {
            all += box.text + L"\n";
        }
        return all;
    }

    RecordingSystemCalls calls;
    HHOOK hook = nullptr;
    ScopedFrames frames;
    CFrameWnd* frame = nullptr;
    CEditWnd* edit = nullptr;
    CEditView* pane = nullptr;
    // 257 mm of printable height at 16 + 2 pixels a line of a 96 dpi screen.
    static constexpr int kLinesPerPage = 53;

private:
    std::wstring settingsPath_;
    std::wstring settingsBackup_;
    bool settingsExisted_ = false;
};

TEST_F(PrintPreviewTest, TheCommandOpensAWindowOwnedByTheDisabledFrame)
{
    TypeLines(3);
    OpenPreview();
    const HWND window = Preview().hWnd;
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    EXPECT_STREQ(L"PRT_PREVIEW", className);
    wchar_t caption[64] = {};
    ::GetWindowTextW(window, caption, 64);
    EXPECT_STREQ(L"印刷プレビュー", caption);
    EXPECT_EQ(frame->hWnd, ::GetWindow(window, GW_OWNER));
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_FALSE(::IsWindowEnabled(frame->hWnd));
    EXPECT_NE(nullptr, Preview().toolBar.hWnd);
    // Without a printer no internal error is shown: the pages are laid out on A4.
    EXPECT_EQ(L"", Boxes());
    EXPECT_EQ(1, Preview().totalPages);
    EXPECT_EQ(1, Preview().currentPage);
    EXPECT_EQ(1.0f, Preview().Zoom());
    ::UpdateWindow(window);
}

TEST_F(PrintPreviewTest, WithoutAPrinterThePagesAreA4PortraitAt600DpiWithTheSettingsMargins)
{
    TypeLines(3);
    OpenPreview();
    EXPECT_EQ(L"", Boxes());
    const HDC screen = ::GetDC(nullptr);
    const float dpi = static_cast<float>(::GetDeviceCaps(screen, LOGPIXELSY));
    ::ReleaseDC(nullptr, screen);
    auto pixels = [dpi](float millimetres) { return millimetres / 25.4f * dpi; };
    const CPrintScrn& page = *Preview().Renderer();
    EXPECT_FLOAT_EQ(600.0f / dpi, page.scale);
    // At 100 % the sheet and its margins have their real size on the screen.
    EXPECT_NEAR(pixels(210.0f), page.physicalWidth, 1.0f);
    EXPECT_NEAR(pixels(297.0f), page.physicalHeight, 1.0f);
    EXPECT_NEAR(pixels(20.0f), page.left, 1.0f);
    EXPECT_NEAR(pixels(15.0f), page.top, 1.0f);
    EXPECT_NEAR(pixels(180.0f), page.printableWidth, 1.0f);
    EXPECT_NEAR(pixels(257.0f), page.printableHeight, 1.0f);
    const CDocFormat& format = edit->doc->format;
    EXPECT_EQ(static_cast<int>(pixels(180.0f) / static_cast<float>(format.cellWidth)), page.charsPerLine);
    EXPECT_EQ(kLinesPerPage, page.linesPerPage);
    EXPECT_EQ(kLinesPerPage,
              static_cast<int>(pixels(257.0f) / static_cast<float>(format.fontHeight + format.lineSpacing)));
    EXPECT_EQ(static_cast<int>(pixels(210.0f)), Preview().pageDc.Width());
}

TEST_F(PrintPreviewTest, ClosingGivesTheFrameAndTheLayoutBack)
{
    // 165 characters: three rows at the document's 80 columns, two on the sheet's 85.
    const std::wstring line(165, L'a');
    Run(10002, 0, reinterpret_cast<LPARAM>(line.c_str()));
    ASSERT_EQ(3, edit->doc->rowsTotal);
    OpenPreview();
    EXPECT_EQ(2, edit->doc->rowsTotal);
    ::DestroyWindow(Preview().hWnd);
    EXPECT_EQ(nullptr, Preview().hWnd);
    EXPECT_EQ(nullptr, Preview().job);
    EXPECT_TRUE(::IsWindowEnabled(frame->hWnd));
    EXPECT_EQ(3, edit->doc->rowsTotal);
    // The frame keeps its preview object for the next one.
    OpenPreview();
    EXPECT_EQ(1, Preview().currentPage);
    EXPECT_FALSE(::IsWindowEnabled(frame->hWnd));
}

TEST_F(PrintPreviewTest, AFrameThatGoesTakesItsPreviewWithIt)
{
    TypeLines(2);
    OpenPreview();
    const HWND window = Preview().hWnd;
    ::DestroyWindow(frame->hWnd);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(nullptr, Preview().job);
    DiscardQuitMessage();
}

TEST_F(PrintPreviewTest, OnePageDisablesEveryPageButton)
{
    TypeLines(1);
    OpenPreview();
    EXPECT_EQ(1, Preview().totalPages);
    for (int command :
         {ID_PREVIEW_PAGE_BACK, ID_PREVIEW_PAGE_FORWARD, ID_PREVIEW_TEN_PAGES_BACK, ID_PREVIEW_TEN_PAGES_FORWARD}) {
        EXPECT_FALSE(Enabled(command)) << command;
    }
}

TEST_F(PrintPreviewTest, PagesGoForwardAndBackByOneAndByTen)
{
    TypePages(24);
    OpenPreview();
    ASSERT_EQ(25, Preview().totalPages);
    EXPECT_FALSE(Enabled(ID_PREVIEW_PAGE_BACK));
    EXPECT_TRUE(Enabled(ID_PREVIEW_PAGE_FORWARD));
    Command(ID_PREVIEW_PAGE_FORWARD);
    Command(ID_PREVIEW_PAGE_FORWARD);
    EXPECT_EQ(3, Preview().currentPage);
    EXPECT_TRUE(Enabled(ID_PREVIEW_TEN_PAGES_BACK));
    Command(ID_PREVIEW_TEN_PAGES_BACK);
    EXPECT_EQ(1, Preview().currentPage);
    Command(ID_PREVIEW_PAGE_BACK);
    EXPECT_EQ(1, Preview().currentPage);
    Command(ID_PREVIEW_TEN_PAGES_FORWARD);
    Command(ID_PREVIEW_PAGE_BACK);
    EXPECT_EQ(10, Preview().currentPage);
    Preview().currentPage = 20;
    Command(ID_PREVIEW_TEN_PAGES_FORWARD);
    EXPECT_EQ(25, Preview().currentPage);
    EXPECT_FALSE(Enabled(ID_PREVIEW_PAGE_FORWARD));
    EXPECT_FALSE(Enabled(ID_PREVIEW_TEN_PAGES_FORWARD));
    Command(ID_PREVIEW_PAGE_FORWARD);
    EXPECT_EQ(25, Preview().currentPage);
    ::UpdateWindow(Preview().hWnd);
}

TEST_F(PrintPreviewTest, ZoomStepsStopAtTheirLimitsAndReturnToExactlyOne)
{
    TypeLines(2);
    OpenPreview();
    for (int i = 0; i < 10; ++i) {
        Command(ID_PREVIEW_ZOOM_IN);
    }
    EXPECT_EQ(2.0f, Preview().Zoom());
    EXPECT_FALSE(Enabled(ID_PREVIEW_ZOOM_IN));
    Command(ID_PREVIEW_ZOOM100);
    for (int i = 0; i < 5; ++i) {
        Command(ID_PREVIEW_ZOOM_OUT);
    }
    EXPECT_EQ(0.5f, Preview().Zoom());
    EXPECT_FALSE(Enabled(ID_PREVIEW_ZOOM_OUT));
    EXPECT_TRUE(Enabled(ID_PREVIEW_ZOOM_IN));
    for (int i = 0; i < 5; ++i) {
        Command(ID_PREVIEW_ZOOM_IN);
    }
    EXPECT_EQ(1.0f, Preview().Zoom());
}

TEST_F(PrintPreviewTest, WholePageDisablesTheZoomStepsUntilHundredPercent)
{
    TypeLines(2);
    OpenPreview();
    Command(ID_PREVIEW_WHOLE_PAGE);
    EXPECT_EQ(kPreviewWholePage, Preview().zoomMode);
    EXPECT_FALSE(Enabled(ID_PREVIEW_ZOOM_IN));
    EXPECT_FALSE(Enabled(ID_PREVIEW_ZOOM_OUT));
    Command(ID_PREVIEW_ZOOM_IN);
    Command(ID_PREVIEW_ZOOM100);
    EXPECT_EQ(kPreviewFreeZoom, Preview().zoomMode);
    EXPECT_EQ(1.0f, Preview().Zoom());
    EXPECT_TRUE(Enabled(ID_PREVIEW_ZOOM_IN));
    EXPECT_TRUE(Enabled(ID_PREVIEW_ZOOM_OUT));
}

TEST_F(PrintPreviewTest, SelectionOnlyShowsTheSelectedLinesAndBackTheWholeText)
{
    TypePages(5);
    // The selection runs over the first line and a whole page more.
    CSelection& selection = edit->doc->selection;
    selection.selecting = 1;
    selection.start = CTextPos{0, 1, 0.0f, 1};
    selection.end = CTextPos{1, kLinesPerPage + 1, 8.0f, kLinesPerPage + 1};
    OpenPreview();
    ASSERT_TRUE(Enabled(ID_PREVIEW_SELECTION_ONLY));
    EXPECT_EQ(6, Preview().totalPages);
    Command(ID_PREVIEW_PAGE_FORWARD);
    ::SendMessageW(Preview().toolBar.hWnd, TB_CHECKBUTTON, ID_PREVIEW_SELECTION_ONLY, TRUE);
    Command(ID_PREVIEW_SELECTION_ONLY);
    EXPECT_EQ(2, Preview().totalPages);
    EXPECT_EQ(1, Preview().currentPage);
    ::SendMessageW(Preview().toolBar.hWnd, TB_CHECKBUTTON, ID_PREVIEW_SELECTION_ONLY, FALSE);
    Command(ID_PREVIEW_SELECTION_ONLY);
    EXPECT_EQ(6, Preview().totalPages);
    ::DestroyWindow(Preview().hWnd);
    EXPECT_EQ(kLinesPerPage * 5 + 1, edit->doc->rowsTotal);
    EXPECT_TRUE(::IsWindowEnabled(frame->hWnd));
}

// A page of 800 x 1100 screen pixels at 100 %, so that the figures below are round.
void GiveThePageASize(CPrintPreview& preview)
{
    preview.Renderer()->physicalWidth = 800;
    preview.Renderer()->physicalHeight = 1100;
    ::SendMessageW(preview.hWnd, WM_COMMAND, ID_PREVIEW_ZOOM100, 0);
}

TEST_F(PrintPreviewTest, TheWheelAndTheScrollBarsMoveOverAPageLargerThanTheWindow)
{
    TypeLines(3);
    OpenPreview();
    CPrintPreview& preview = Preview();
    GiveThePageASize(preview);
    ASSERT_EQ(800, preview.pageDc.Width());
    EXPECT_EQ(20 + 1100, preview.vertScroll.nMax);
    EXPECT_EQ(20 + 800, preview.horzScroll.nMax);
    ASSERT_LT(static_cast<int>(preview.vertScroll.nPage), preview.vertScroll.nMax);
    ::SendMessageW(preview.hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(60, preview.vertScroll.nPos);
    ::SendMessageW(preview.hWnd, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(80, preview.vertScroll.nPos);
    ::SendMessageW(preview.hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(20, preview.vertScroll.nPos);
    ::SendMessageW(preview.hWnd, WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(0, preview.vertScroll.nPos);
    ::SendMessageW(preview.hWnd, WM_HSCROLL, SB_PAGEDOWN, 0);
    const int horzPage = static_cast<int>(preview.horzScroll.nPage);
    EXPECT_EQ(std::max(0, std::min(horzPage, 820 - horzPage)), preview.horzScroll.nPos);
    for (int i = 0; i < 100; ++i) {
        ::SendMessageW(preview.hWnd, WM_VSCROLL, SB_LINEDOWN, 0);
    }
    EXPECT_EQ(1120 - static_cast<int>(preview.vertScroll.nPage), preview.vertScroll.nPos);
    ::UpdateWindow(preview.hWnd);
}

TEST_F(PrintPreviewTest, WholePageAndPageWidthFitTheWindow)
{
    TypeLines(3);
    OpenPreview();
    CPrintPreview& preview = Preview();
    GiveThePageASize(preview);
    RECT client = {};
    ::GetClientRect(preview.hWnd, &client);
    Command(ID_PREVIEW_WHOLE_PAGE);
    EXPECT_EQ(WholePageZoom(client.right, client.bottom, preview.toolBar.height, 800, 1100), preview.Zoom());
    EXPECT_LT(preview.Zoom(), 1.0f);
    EXPECT_EQ(static_cast<int>(1100 * preview.Zoom()), preview.pageDc.Height());
    Command(12107);
    EXPECT_EQ(PageWidthZoom(client.right, 800), preview.Zoom());
    ::UpdateWindow(preview.hWnd);
}

// What the zoom menu shows checked while it is up; the menu is then closed.
struct ZoomMenuLook {
    static inline CPrintPreview* preview = nullptr;
    static inline std::vector<int> checked;
    static inline bool seen = false;

    static void CALLBACK Look(HWND, UINT, UINT_PTR timer, DWORD)
    {
        ::KillTimer(nullptr, timer);
        seen = preview->contextMenu != nullptr;
        checked.clear();
        for (int command : {ID_PREVIEW_ZOOM100, ID_PREVIEW_WHOLE_PAGE, 12107}) {
            if (seen && (::GetMenuState(preview->contextMenu, command, MF_BYCOMMAND) & MF_CHECKED)) {
                checked.push_back(command);
            }
        }
        ::EndMenu();
    }
};

TEST_F(PrintPreviewTest, TheZoomDropDownChecksTheCurrentMode)
{
    TypeLines(2);
    OpenPreview();
    Command(ID_PREVIEW_WHOLE_PAGE);
    NMTOOLBARW dropDown = {};
    dropDown.hdr.hwndFrom = Preview().toolBar.hWnd;
    dropDown.hdr.idFrom = CPrintPreview::kToolBarId;
    dropDown.hdr.code = TBN_DROPDOWN;
    dropDown.iItem = ID_PREVIEW_ZOOM100;
    ZoomMenuLook::preview = &Preview();
    ::SetTimer(nullptr, 0, 10, ZoomMenuLook::Look);
    EXPECT_EQ(TBDDRET_DEFAULT, ::SendMessageW(Preview().hWnd, WM_NOTIFY, CPrintPreview::kToolBarId,
                                              reinterpret_cast<LPARAM>(&dropDown)));
    EXPECT_TRUE(ZoomMenuLook::seen);
    EXPECT_EQ(std::vector<int>{ID_PREVIEW_WHOLE_PAGE}, ZoomMenuLook::checked);
    EXPECT_EQ(nullptr, Preview().contextMenu);
}

// The toolbar of the preview in both of its sizes.
struct PictureSizeCase {
    const char* name;
    int largeToolbar;
    int imageSize;
    // The picture of the toolbar kept beside the tests.
    const wchar_t* shotName;
};

const PictureSizeCase kPictureSizes[] = {
    {"Small", 0, 16, L"print-preview-toolbar-small"},
    {"Large", 1, 32, L"print-preview-toolbar-large"},
};

class PrintPreviewPicturesTest : public PrintPreviewTest, public testing::WithParamInterface<PictureSizeCase> {
protected:
    void SetUp() override
    {
        largeToolbar_ = GetApp().fmt.largeToolbar;
        GetApp().fmt.largeToolbar = GetParam().largeToolbar;
        PrintPreviewTest::SetUp();
    }
    void TearDown() override
    {
        PrintPreviewTest::TearDown();
        GetApp().fmt.largeToolbar = largeToolbar_;
    }

    // The inside of the command's button, without its raised edge, in the toolbar's client
    // coordinates.
    RECT InsideButton(int command)
    {
        RECT button = {};
        ::SendMessageW(Preview().toolBar.hWnd, TB_GETRECT, command, reinterpret_cast<LPARAM>(&button));
        ::InflateRect(&button, -2, -2);
        return button;
    }

private:
    int largeToolbar_ = 0;
};

// Pixels inside area that are not the button face: the picture the button shows.
int PicturePixels(const Screenshot& shot, const RECT& area)
{
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const uint32_t faceRgb = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
    const RECT inside = {std::max(0L, area.left), std::max(0L, area.top), std::min<LONG>(shot.width, area.right),
                         std::min<LONG>(shot.height, area.bottom)};
    const int all = std::max(0L, inside.right - inside.left) * std::max(0L, inside.bottom - inside.top);
    return all - PixelsOfColor(shot, inside, faceRgb);
}

TEST_P(PrintPreviewPicturesTest, DisabledButtonsShowTheirPicturesGreyedAndEnabledOnesInFull)
{
    TypePages(1);
    OpenPreview();
    ASSERT_EQ(2, Preview().totalPages);
    const int imageArea = GetParam().imageSize * GetParam().imageSize;
    const Screenshot bar = CapturePrinted(Preview().toolBar.hWnd);
    ASSERT_GT(bar.width, 0);
    // On the first page the buttons back are disabled: their pictures are drawn greyed, in
    // the shape of the picture, not as a square the size of the image and not in black.
    for (int command : {ID_PREVIEW_TEN_PAGES_BACK, ID_PREVIEW_PAGE_BACK}) {
        ASSERT_FALSE(Enabled(command)) << command;
        const RECT inside = InsideButton(command);
        const int picture = PicturePixels(bar, inside);
        EXPECT_GT(picture, 0) << command << ": the button is blank";
        EXPECT_LT(picture, imageArea) << command << ": the button shows a square, not its picture";
        EXPECT_EQ(0, DarkPixels(bar, inside)) << command << ": the picture is not greyed";
    }
    // The buttons forward show their black pictures on the button face.
    for (int command : {ID_PREVIEW_PAGE_FORWARD, ID_PREVIEW_TEN_PAGES_FORWARD}) {
        ASSERT_TRUE(Enabled(command)) << command;
        const RECT inside = InsideButton(command);
        EXPECT_GT(DarkPixels(bar, inside), 0) << command << ": the button shows no picture";
        EXPECT_LT(PicturePixels(bar, inside), imageArea) << command << ": the picture stands on a square";
    }
    SaveScreenshot(bar, GetParam().shotName);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PrintPreviewPicturesTest, testing::ValuesIn(kPictureSizes),
                         [](const testing::TestParamInfo<PictureSizeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PrintPreviewTest, WithoutASelectionTheSelectionButtonIsOff)
{
    TypePages(1);
    OpenPreview();
    EXPECT_FALSE(Enabled(ID_PREVIEW_SELECTION_ONLY));
    Command(ID_PREVIEW_SELECTION_ONLY);
    EXPECT_EQ(2, Preview().totalPages);
}

}  // namespace

namespace {

TEST_F(PrintPreviewTest, ThePrintCommandWithoutPrintersSaysSoAndGivesTheFramesBack)
{
    TypeLines(2);
    UpdateFlags flags = pane->ExecDialogCommand(10141, 0, 0);
    EXPECT_EQ(static_cast<UpdateFlags>(UPD_FOCUS), flags);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"情報：使用可能なプリンタがありません", calls.boxes[0].text);
    EXPECT_EQ(0, GetApp().FramesDisabled());
    EXPECT_TRUE(::IsWindowEnabled(frame->hWnd));
}

}  // namespace
