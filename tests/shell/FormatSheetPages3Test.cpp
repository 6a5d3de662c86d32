#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CFmtSettings.h"
#include "core/CIniFmt.h"
#include "core/CommandIds.h"
#include "resources/resource.h"
#include "settings_ui/CDlgFmt12.h"
#include "settings_ui/CDlgFmt18.h"
#include "shell/CApp.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordingSystemCalls.h"
#include "win/CPropertySheet.h"

namespace {

// The format sheet opened from a frame over the application's settings; the settings and
// "書式設定.ini" come back after.
class FormatSheetPages3Test : public testing::Test {
protected:
    void SetUp() override
    {
        saved_ = std::make_unique<CFmtSettings>(GetApp().fmt);
        savedPage_ = GetApp().lastFormatPage;
        path_ = CIniFmt().GetPath();
        backup_ = path_ + L".pages3test";
        existed_ = ::CopyFileW(path_.c_str(), backup_.c_str(), FALSE) != 0;
        frame = frames.Create(0, 0, 500, 400);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
    }

    void TearDown() override
    {
        if (existed_) {
            ::MoveFileExW(backup_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING);
        } else {
            ::DeleteFileW(path_.c_str());
        }
        GetApp().fmt = *saved_;
        GetApp().lastFormatPage = savedPage_;
    }

    // Opens the sheet from the frame, runs work on it, then presses button.
    void RunSheet(const std::function<void(CPropertySheet&)>& work, int button)
    {
        CModalDriver driver({[&] {
            const HWND window = FindThreadWindow(CPropertySheet::kClassName);
            auto* sheet = window ? static_cast<CPropertySheet*>(CWnd::FromHandle(window)) : nullptr;
            if (!sheet || !sheet->hCurrentPage) {
                return false;
            }
            work(*sheet);
            ::SendMessageW(::GetDlgItem(window, button), BM_CLICK, 0, 0);
            return true;
        }});
        ::SendMessageW(frame->hWnd, WM_COMMAND, kCmdFormatSettings, 0);
        EXPECT_FALSE(driver.bailedOut);
        TakeQuitMessage();
    }

    static std::vector<std::wstring> Captions(CPropertySheet& sheet)
    {
        std::vector<std::wstring> captions;
        for (int i = 0; i < TabCtrl_GetItemCount(sheet.tab.hWnd); ++i) {
            wchar_t text[64] = {};
            TCITEMW item = {};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = 64;
            TabCtrl_GetItem(sheet.tab.hWnd, i, &item);
            captions.push_back(text);
        }
        return captions;
    }

    // Shows the tab with the caption and returns its page.
    static HWND Show(CPropertySheet& sheet, const wchar_t* caption)
    {
        const auto captions = Captions(sheet);
        for (size_t i = 0; i < captions.size(); ++i) {
            if (captions[i] == caption) {
                sheet.tab.SetCurSelNotify(static_cast<int>(i));
                return sheet.hCurrentPage;
            }
        }
        ADD_FAILURE() << "no tab";
        return nullptr;
    }

    RecordingSystemCalls calls;
    ScopedFrames frames;
    CFrameWnd* frame = nullptr;

private:
    std::unique_ptr<CFmtSettings> saved_;
    int savedPage_ = 0;
    std::wstring path_;
    std::wstring backup_;
    bool existed_ = false;
};

TEST_F(FormatSheetPages3Test, TheSixPagesEndTheSheetInTheirOrder)
{
    std::vector<std::wstring> captions;
    RunSheet([&](CPropertySheet& sheet) { captions = Captions(sheet); }, IDCANCEL);
    ASSERT_GE(captions.size(), 6u);
    const std::vector<std::wstring> last(captions.end() - 6, captions.end());
    EXPECT_EQ((std::vector<std::wstring>{L"強調表示", L"単語補完", L"単語補完＋", L"クイックヒント", L"検索",
                                         L"描画モード"}),
              last);
}

TEST_F(FormatSheetPages3Test, TheRendererPagePreviewsWithTheRenderingValuesOfTheSettings)
{
    CFmtSettings& fmt = GetApp().fmt;
    fmt.renderer = 0;
    fmt.renderingMode = 2;
    fmt.gamma = 1.7f;
    fmt.contrast = 0.4f;
    fmt.clearTypeLevel = 0.9f;
    fmt.colorEmoji = 1;
    std::vector<float> values;
    UINT32 mode = 0;
    UINT32 emoji = 0;
    RunSheet(
        [&](CPropertySheet& sheet) {
            Show(sheet, L"描画モード");
            for (CPropertyPage* page : sheet.pages) {
                if (auto* renderer = dynamic_cast<CDlgFmt18*>(page)) {
                    values = {renderer->context.gamma, renderer->context.enhancedContrast,
                              renderer->context.clearTypeLevel};
                    mode = renderer->context.renderingMode;
                    emoji = renderer->context.colorEmoji;
                    const HWND bar = ::GetDlgItem(renderer->hDlg, IDC_FMT_GAMMA);
                    ::SendMessageW(bar, TBM_SETPOS, TRUE, 26);
                    ::SendMessageW(renderer->hDlg, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 26),
                                   reinterpret_cast<LPARAM>(bar));
                }
            }
        },
        IDOK);
    EXPECT_EQ((std::vector<float>{1.7f, 0.4f, 0.9f}), values);
    EXPECT_EQ(2u, mode);
    EXPECT_EQ(1u, emoji);
    EXPECT_FLOAT_EQ(2.6f, fmt.gamma);
    CFmtSettings written;
    CIniFmt().Read(written);
    EXPECT_FLOAT_EQ(2.6f, written.gamma);
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(FormatSheetPages3Test, TheHighlightPageAddsToTheApplicationsList)
{
    CFmtSettings& fmt = GetApp().fmt;
    wcscpy(fmt.highlightPath, fmt.highlightFiles[0]);
    CFmtSettings* edited = nullptr;
    RunSheet(
        [&](CPropertySheet& sheet) {
            const HWND page = Show(sheet, L"強調表示");
            for (CPropertyPage* each : sheet.pages) {
                if (auto* highlight = dynamic_cast<CDlgFmt12*>(each)) {
                    edited = highlight->record;
                }
            }
            ::SetDlgItemTextW(page, IDC_FMT_HIGHLIGHT_PATH, L".\\surface\\added.hlt");
            ::SendDlgItemMessageW(page, IDC_FMT_HIGHLIGHT_ADD, BM_CLICK, 0, 0);
        },
        IDOK);
    EXPECT_EQ(&fmt, edited);
    EXPECT_STREQ(L".\\surface\\added.hlt", fmt.highlightPath);
    CFmtSettings written;
    CIniFmt().Read(written);
    EXPECT_STREQ(L".\\surface\\added.hlt", written.highlightPath);
}

}  // namespace
