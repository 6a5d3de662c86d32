#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <memory>
#include <string>

#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CMyString.h"
#include "print/CPrint.h"
#include "print/CPrintDef.h"
#include "print/CPrintFold.h"
#include "print/CPrintJob.h"
#include "print/CPrintScrn.h"
#include "print/CPrintScrnSel.h"
#include "print/CPrintSel.h"
#include "shell/CApp.h"
#include "tests/support/ProgressDialogWatch.h"
#include "tests/support/RecordingSystemCalls.h"

namespace {

// A document of short lines on the column grid (cells of 8 pixels, rows of 16) and a job
// for it; the settings read from "印刷設定.ini" are pinned by each test.
class PrintJobTest : public testing::Test {
protected:
    void SetUp() override
    {
        settings.renderer = 1;
        settings.wrapColumns = 80;
        doc = std::make_unique<CEditDoc>(settings, nullptr);
        doc->format.cellWidth = 8;
        doc->format.fontHeight = 16;
        doc->format.lineSpacing = 0;
        doc->format.wrapColumns = 80;
        doc->format.kinsoku = 0;
        doc->format.lineNumbersShown = 0;
        doc->format.lineNumberDigits = 0;
        doc->format.lineNumberMode = 0;
    }

    void Load(const std::wstring& text)
    {
        CMyString source;
        source.Append(text.c_str());
        doc->SetText(source);
        doc->InitLineStates();
    }

    std::unique_ptr<CPrintJob> MakeJob(int preview, int selection, int fold)
    {
        auto job = std::make_unique<CPrintJob>(GetApp());
        job->preview = preview;
        job->selection = selection;
        job->fold = fold;
        job->CreatePrinter();
        job->document = doc.get();
        job->renderer->document = doc.get();
        job->settings.headerOn = 0;
        job->settings.lineNumbers = 2;
        job->marginLeft = job->marginTop = job->marginRight = job->marginBottom = 1000;
        return job;
    }

    RecordingSystemCalls calls;
    CFmtSettings settings;
    std::unique_ptr<CEditDoc> doc;
};

std::wstring Lines(int count, const std::wstring& line)
{
    std::wstring text;
    for (int i = 0; i < count; ++i) {
        text += line + (i + 1 < count ? L"\r\n" : L"");
    }
    return text;
}

TEST_F(PrintJobTest, TheFlagsChooseTheRenderer)
{
    struct Case {
        int preview, selection, fold;
        bool (*is)(CPrint*);
    };
    const Case cases[] = {
        {1, 1, 0, [](CPrint* r) { return dynamic_cast<CPrintScrnSel*>(r) != nullptr; }},
        {1, 1, 1, [](CPrint* r) { return dynamic_cast<CPrintScrnSel*>(r) != nullptr; }},
        {1, 0, 1, [](CPrint* r) { return dynamic_cast<CPrintScrn*>(r) && !dynamic_cast<CPrintScrnSel*>(r); }},
        {0, 1, 1, [](CPrint* r) { return dynamic_cast<CPrintSel*>(r) != nullptr; }},
        {0, 0, 1, [](CPrint* r) { return dynamic_cast<CPrintFold*>(r) != nullptr; }},
        {0, 0, 0, [](CPrint* r) { return dynamic_cast<CPrintDef*>(r) != nullptr; }},
    };
    for (const Case& c : cases) {
        auto job = MakeJob(c.preview, c.selection, c.fold);
        EXPECT_TRUE(c.is(job->renderer)) << c.preview << c.selection << c.fold;
    }
    auto preview = MakeJob(1, 0, 0);
    EXPECT_EQ(1.0f, static_cast<CPrintScrn*>(preview->renderer)->zoom);
}

TEST_F(PrintJobTest, WithoutAPrinterTheFallbacksAreSaidAndUsed)
{
    Load(Lines(3, L"abcde"));
    auto job = MakeJob(0, 0, 0);
    ASSERT_EQ(1, job->Prepare(nullptr));
    ASSERT_EQ(2u, calls.boxes.size());
    EXPECT_EQ(L"エラー：ゼロ除算です=m_dExpandPaper", calls.boxes[0].text);
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
    EXPECT_EQ(L"エラー：SetMapModeで失敗しました", calls.boxes[1].text);
    CPrint& r = *job->renderer;
    EXPECT_EQ(6.25f, r.scale);
    EXPECT_EQ(8 * 6.25f, r.charWidth);
    // Nothing printable: two characters a line, one line a page.
    EXPECT_EQ(2, r.charsPerLine);
    EXPECT_EQ(1, r.linesPerPage);
    EXPECT_EQ(9, doc->rowsTotal);
    EXPECT_EQ(9, job->totalPages);
    job->Release();
    EXPECT_EQ(3, doc->rowsTotal);
    EXPECT_EQ(1, doc->lines.head->rowCount);
}

class ScreenMeasuredJob : public PrintJobTest {
protected:
    void SetUp() override
    {
        PrintJobTest::SetUp();
        measure = ::CreateCompatibleDC(nullptr);
        ASSERT_NE(nullptr, measure);
    }
    void TearDown() override { ::DeleteDC(measure); }

    HDC measure = nullptr;
};

TEST_F(ScreenMeasuredJob, TheGeometryComesFromTheMeasuringContextAndTheMargins)
{
    Load(Lines(120, L"x"));
    auto job = MakeJob(0, 0, 0);
    job->renderer->measureDc = measure;
    ASSERT_EQ(1, job->Prepare(nullptr));
    EXPECT_TRUE(calls.boxes.empty());
    const CPrint& r = *job->renderer;
    EXPECT_EQ(::GetDeviceCaps(measure, HORZSIZE) * 100, r.pageWidth);
    ASSERT_GT(r.printableWidth, 0);
    ASSERT_GT(r.printableHeight, 0);
    EXPECT_GT(r.left, 0);
    EXPECT_EQ(r.left, r.headerX);
    EXPECT_EQ(static_cast<int>(static_cast<float>(r.printableWidth) / r.charWidth), r.charsPerLine);
    EXPECT_EQ(static_cast<int>(static_cast<float>(r.printableHeight) / r.charHeight), r.linesPerPage);
    EXPECT_EQ((120 + r.linesPerPage - 1) / r.linesPerPage, job->totalPages);
}

TEST_F(ScreenMeasuredJob, TheHeaderTakesTwoRowsAndMovesTheBodyDown)
{
    Load(Lines(10, L"x"));
    auto plain = MakeJob(0, 0, 0);
    plain->renderer->measureDc = measure;
    ASSERT_EQ(1, plain->Prepare(nullptr));
    auto headed = MakeJob(0, 0, 0);
    headed->settings.headerOn = 1;
    headed->renderer->measureDc = measure;
    ASSERT_EQ(1, headed->Prepare(nullptr));
    EXPECT_EQ(plain->renderer->linesPerPage - 2, headed->renderer->linesPerPage);
    EXPECT_EQ(plain->renderer->top + static_cast<int>(2.0f * plain->renderer->charHeight), headed->renderer->top);
    EXPECT_EQ(plain->renderer->top, headed->renderer->headerY);
}

TEST_F(ScreenMeasuredJob, AFirstPageBeyondTheTotalSaysSoAndGivesTheLayoutBack)
{
    Load(Lines(3, std::wstring(100, L'a')));
    const int ownRows = doc->rowsTotal;
    auto job = MakeJob(0, 0, 0);
    job->renderer->measureDc = measure;
    job->firstPage = 4;
    EXPECT_EQ(0, job->Prepare(nullptr));
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"注意：印刷範囲より総ページ数が少ないです", calls.boxes[0].text);
    EXPECT_EQ(ownRows, doc->rowsTotal);
}

// The layout of a long document for the page, and the layout given back after, each show
// their progress with the file name once the work has run a while, by the clock.
TEST_F(ScreenMeasuredJob, TheLayoutOfALongDocumentShowsItsProgress)
{
    Load(Lines(20000, std::wstring(100, L'a')));
    wcscpy(doc->title, L"long.txt");
    const int ownRows = doc->rowsTotal;
    const HWND owner = ::CreateWindowExW(0, L"STATIC", L"frame", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                         nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, owner);
    // The dialog's template is the application's, as in the editor.
    CApp& app = GetApp();
    const HINSTANCE instance = app.hInstance;
    app.hInstance = ::GetModuleHandleW(nullptr);
    ULONGLONG now = 0;
    calls.tickCount = [&now] { return now += 300; };
    {
        ProgressDialogWatch watch;
        auto job = MakeJob(0, 0, 0);
        job->renderer->measureDc = measure;
        ASSERT_EQ(1, job->Prepare(owner));
        ASSERT_EQ(1u, ProgressDialogWatch::Seen().size());
        EXPECT_GT(doc->rowsTotal, 0);
        job->Release();
        ASSERT_EQ(2u, ProgressDialogWatch::Seen().size());
        EXPECT_EQ(L"long.txt", ProgressDialogWatch::Seen()[0]);
        EXPECT_EQ(L"long.txt", ProgressDialogWatch::Seen()[1]);
    }
    calls.tickCount = nullptr;
    app.hInstance = instance;
    EXPECT_EQ(ownRows, doc->rowsTotal);
    EXPECT_TRUE(doc->LayoutIsCurrent());
    EXPECT_TRUE(calls.boxes.empty());
    ::DestroyWindow(owner);
}

TEST_F(ScreenMeasuredJob, NumberColumnsNarrowTheLine)
{
    Load(Lines(10, L"x"));
    auto plain = MakeJob(0, 0, 0);
    plain->renderer->measureDc = measure;
    ASSERT_EQ(1, plain->Prepare(nullptr));
    auto numbered = MakeJob(0, 0, 0);
    numbered->settings.lineNumbers = 1;
    numbered->renderer->measureDc = measure;
    ASSERT_EQ(1, numbered->Prepare(nullptr));
    EXPECT_EQ(plain->renderer->charsPerLine - 5, numbered->renderer->charsPerLine);
}

TEST_F(ScreenMeasuredJob, APrinterThatWillNotStartTheDocumentPrintsNothingAndGivesTheLayoutBack)
{
    Load(Lines(2, std::wstring(300, L'a')));
    const int ownRows = doc->rowsTotal;
    auto job = MakeJob(0, 0, 0);
    // A memory context is no printer: StartDocW refuses it.
    const HDC output = ::CreateCompatibleDC(nullptr);
    job->renderer->measureDc = output;
    job->renderer->outputDc = output;
    job->ownsOutputDc = true;
    ASSERT_EQ(1, job->Prepare(nullptr));
    EXPECT_NE(ownRows, doc->rowsTotal);
    job->renderer->CreatePrintFont();
    EXPECT_EQ(0, job->Print());
    EXPECT_EQ(ownRows, doc->rowsTotal);
    EXPECT_EQ(nullptr, job->renderer->outputDc);
    EXPECT_EQ(nullptr, job->renderer->printFont);
    job->Release();
    EXPECT_EQ(ownRows, doc->rowsTotal);
}

TEST_F(ScreenMeasuredJob, AnEmptySelectionHasNoPages)
{
    Load(Lines(3, L"x"));
    auto job = MakeJob(0, 1, 0);
    job->renderer->measureDc = measure;
    EXPECT_EQ(0, job->Prepare(nullptr));
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"注意：印刷範囲より総ページ数が少ないです", calls.boxes[0].text);
}

}  // namespace
