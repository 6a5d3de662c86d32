#include "print/CPrintJob.h"

#include <algorithm>
#include <new>

#include "core/CEditDoc.h"
#include "core/CIniPrn.h"
#include "core/CSystemCalls.h"
#include "core/LineLayout.h"
#include "core/MemoryError.h"
#include "print/CPrintDef.h"
#include "print/CPrintFold.h"
#include "print/CPrintHost.h"
#include "print/CPrintScrn.h"
#include "print/CPrintScrnSel.h"
#include "print/CPrintSel.h"
#include "print/PrintLayout.h"
#include "win/CDialog.h"
#include "win/CProgressWindow.h"

namespace {

constexpr MemoryErrorCode kRendererMemoryError = 3001;
constexpr int kMaxMargin = 5000;
constexpr int kFallbackScreenDpi = 96;
constexpr float kFallbackScale = 6.25f;
constexpr float kFallbackCharHeight = 100.0f;
// Without a printer the preview lays its pages out on an A4 portrait sheet at 600 dpi.
constexpr int kSheetDpi = 600;
constexpr int kSheetWidth = 21000;  // hundredths of a millimetre
constexpr int kSheetHeight = 29700;
constexpr int kHundredthsOfMmPerInch = 2540;

// Device units of the default sheet for a length in hundredths of a millimetre.
int SheetUnits(int hundredthsOfMm)
{
    return ::MulDiv(hundredthsOfMm, kSheetDpi, kHundredthsOfMmPerInch);
}

}  // namespace

CPrintJob::CPrintJob(CPrintHost& host) : host_(host)
{
    docInfo.cbSize = sizeof(docInfo);
    docInfo.lpszDocName = L"テキストファイル";
    CIniPrn file;
    file.Read(settings);
    int* const margins[4] = {&settings.marginLeft, &settings.marginTop, &settings.marginRight, &settings.marginBottom};
    for (int* margin : margins) {
        *margin = std::clamp(*margin, 0, kMaxMargin);
    }
    marginLeft = settings.marginLeft;
    marginTop = settings.marginTop;
    marginRight = settings.marginRight;
    marginBottom = settings.marginBottom;
}

CPrintJob::~CPrintJob()
{
    Release();
}

void CPrintJob::CreatePrinter()
{
    delete renderer;
    renderer = nullptr;
    if (preview) {
        renderer = selection ? new (std::nothrow) CPrintScrnSel : new (std::nothrow) CPrintScrn;
    } else if (selection) {
        renderer = new (std::nothrow) CPrintSel;
    } else if (fold) {
        renderer = new (std::nothrow) CPrintFold;
    } else {
        renderer = new (std::nothrow) CPrintDef;
    }
    if (!renderer) {
        FatalMemoryError(owner, kRendererMemoryError);
    }
    renderer->host = &host_;
}

void CPrintJob::ShowError(const wchar_t* text) const
{
    CSystemCalls::Get().MessageBoxW(owner, text, host_.BoxCaption(), MB_OK);
}

bool CPrintJob::OnDefaultSheet() const
{
    return preview != 0 && renderer && !renderer->measureDc;
}

void CPrintJob::SetScale(HWND window)
{
    int screenDpi = 0;
    if (const HDC screen = ::GetDC(window)) {
        screenDpi = ::GetDeviceCaps(screen, LOGPIXELSY);
        ::ReleaseDC(window, screen);
    }
    if (screenDpi == 0) {
        ShowError(L"エラー：ゼロ除算です=winExt");
        screenDpi = kFallbackScreenDpi;
    }
    int printerDpi = renderer->measureDc ? ::GetDeviceCaps(renderer->measureDc, LOGPIXELSY) : 0;
    if (OnDefaultSheet()) {
        printerDpi = kSheetDpi;
    }
    float scale = static_cast<float>(printerDpi) / static_cast<float>(screenDpi);
    if (scale == 0.0f) {
        ShowError(L"エラー：ゼロ除算です=m_dExpandPaper");
        scale = kFallbackScale;
    }
    renderer->scale = scale;
}

void CPrintJob::SetMetrics()
{
    CPrint& r = *renderer;
    const CDocFormat& format = document->format;
    r.charWidth = static_cast<float>(format.cellWidth) * r.scale;
    r.charHeight = static_cast<float>(format.fontHeight) * r.scale;
    if (r.charHeight == 0.0f) {
        ShowError(L"エラー：ゼロ除算です=pxCharSize.y");
        r.charHeight = kFallbackCharHeight;
    }
    r.lineSpacing = static_cast<float>(format.lineSpacing) * r.scale;

    if (OnDefaultSheet()) {
        r.pageWidth = kSheetWidth;
        r.pageHeight = kSheetHeight;
        r.printableWidth = SheetUnits(r.pageWidth - marginRight - marginLeft);
        r.printableHeight = SheetUnits(r.pageHeight - marginBottom - marginTop);
        r.left = SheetUnits(marginLeft);
        r.top = SheetUnits(marginTop);
        return;
    }
    const HDC measure = r.measureDc;
    r.pageWidth = measure ? ::GetDeviceCaps(measure, HORZSIZE) * 100 : 0;
    r.pageHeight = measure ? ::GetDeviceCaps(measure, VERTSIZE) * 100 : 0;
    POINT size = {r.pageWidth - marginRight - marginLeft, r.pageHeight - marginBottom - marginTop};
    POINT origin = {marginLeft, marginTop};
    // Margins are hundredths of a millimetre: the HIMETRIC mapping turns them into device
    // units, y upwards.
    if (!measure || !::SetMapMode(measure, MM_HIMETRIC)) {
        ShowError(L"エラー：SetMapModeで失敗しました");
        return;
    }
    if (::LPtoDP(measure, &size, 1)) {
        r.printableWidth = size.x;
        r.printableHeight = -size.y;
        if (::LPtoDP(measure, &origin, 1)) {
            r.left = origin.x;
            r.top = -origin.y;
        } else {
            ShowError(L"エラー：LPtoDPで失敗しました");
        }
    } else {
        ShowError(L"エラー：LPtoDPで失敗しました");
    }
    ::SetMapMode(measure, MM_TEXT);
}

int CPrintJob::Prepare(HWND ownerWindow)
{
    CPrint& r = *renderer;
    owner = ownerWindow;
    r.owner = ownerWindow;
    r.settings = &settings;
    r.document = document;
    SetScale(ownerWindow);
    SetMetrics();
    const HDC measure = r.measureDc;
    if (preview && measure) {
        r.left += ::GetDeviceCaps(measure, PHYSICALOFFSETX);
        r.top += ::GetDeviceCaps(measure, PHYSICALOFFSETY);
    }
    r.headerX = r.left;
    r.headerY = r.top;
    const bool headerOn = settings.headerOn != 0;
    if (headerOn) {
        r.top += TruncMetric(2.0f * r.charHeight);
    }
    const int numberColumns = PrintNumberColumns(settings.lineNumbers, document->format, document->linesTotal);
    r.charsPerLine = PrintCharsPerLine(r.printableWidth, r.charWidth, numberColumns);
    r.linesPerPage = PrintLinesPerPage(r.printableHeight, r.charHeight, r.lineSpacing, headerOn);
    if (preview) {
        r.physicalWidth = measure ? ::GetDeviceCaps(measure, PHYSICALWIDTH) : SheetUnits(kSheetWidth);
        r.physicalHeight = measure ? ::GetDeviceCaps(measure, PHYSICALHEIGHT) : SheetUnits(kSheetHeight);
        r.ScaleMargins();
    }
    Rewrap(r.charsPerLine);
    totalPages = PrintPageCount(r.GetLineCount(), r.linesPerPage);
    if (totalPages >= firstPage) {
        return 1;
    }
    RestoreLayout();
    DeleteOutputDc();
    ShowError(L"注意：印刷範囲より総ページ数が少ないです");
    return 0;
}

int CPrintJob::Rewrap(int columns)
{
    const bool kinsoku = document->format.kinsoku != 0;
    // A long document shows how far the layout for the page has got, by the clock; the clock
    // is read every few thousand lines only.
    constexpr int32_t kReportEvery = 4096;
    CProgressWindow progress(owner, CDialog::OwnerInstance(owner), document->title, host_.BoxCaption());
    const uint64_t total = static_cast<uint64_t>(std::max(document->linesTotal, 1));
    int32_t done = 0;
    for (CDocLine* line = document->lines.head; line && line != document->lines.tail; line = line->next) {
        if (kinsoku) {
            LayoutLineGdiKinsoku(document->layoutRef, line, columns);
        } else {
            LayoutLineGdi(document->layoutRef, line, columns);
        }
        if (++done % kReportEvery == 0) {
            progress.Progress(static_cast<uint64_t>(done), total);
        }
    }
    document->ForgetLayout();
    laidOutForPrint_ = true;
    return 1;
}

void CPrintJob::RestoreLayout()
{
    if (!laidOutForPrint_ || !document) {
        return;
    }
    // The document may be laid out with DirectWrite: each line gets the layout it had.
    CProgressWindow progress(owner, CDialog::OwnerInstance(owner), document->title, host_.BoxCaption());
    document->LayoutAll(&progress);
    laidOutForPrint_ = false;
}

void CPrintJob::DeleteOutputDc()
{
    if (!renderer) {
        return;
    }
    if (ownsOutputDc && renderer->outputDc) {
        renderer->ReleasePrintFont();
        ::DeleteDC(renderer->outputDc);
        if (renderer->measureDc == renderer->outputDc) {
            renderer->measureDc = nullptr;
        }
    }
    renderer->outputDc = nullptr;
}

bool CPrintJob::PrintsLineNumbers() const
{
    return settings.lineNumbers != 2 && (settings.lineNumbers != 0 || document->format.lineNumberMode != 0);
}

bool CPrintJob::PrinterPageStep(int page, bool draw, bool& textEnded)
{
    CPrint& r = *renderer;
    if (draw) {
        if (::StartPage(r.outputDc) <= 0) {
            return false;
        }
        if (settings.headerOn) {
            r.PrintHeader(page, totalPages);
        }
    }
    if (PrintsLineNumbers()) {
        r.PrintLineNumbers(page, draw ? 1 : 0);
    }
    textEnded = r.PrintPage(page, draw ? 1 : 0) != 0;
    if (draw) {
        ::EndPage(r.outputDc);
    }
    return true;
}

int CPrintJob::PrintPreviewPages()
{
    CPrint& r = *renderer;
    RunPreviewPages(firstPage, totalPages, [&](int page, bool draw) {
        if (draw && settings.headerOn) {
            r.PrintHeader(page, totalPages);
        }
        if (PrintsLineNumbers()) {
            r.PrintLineNumbers(page, draw ? 1 : 0);
        }
        return r.PrintPage(page, draw ? 1 : 0) != 0;
    });
    return 1;
}

int CPrintJob::Print()
{
    if (!renderer) {
        return 0;
    }
    if (preview) {
        return PrintPreviewPages();
    }
    if (::StartDocW(renderer->outputDc, &docInfo) <= 0) {
        RestoreLayout();
        renderer->ReleasePrintFont();
        DeleteOutputDc();
        return 0;
    }
    RunPrinterPages(firstPage, lastPage, totalPages, copies, collate != 0, [&](int page, bool draw) {
        PrintStepResult result;
        result.started = PrinterPageStep(page, draw, result.textEnded);
        return result;
    });
    ::EndDoc(renderer->outputDc);
    return 1;
}

void CPrintJob::Release()
{
    RestoreLayout();
    if (!renderer) {
        return;
    }
    renderer->ReleasePrintFont();
    DeleteOutputDc();
    delete renderer;
    renderer = nullptr;
}
