#pragma once

#include <windows.h>

#include "core/CPrnSettings.h"

class CEditDoc;
class CPrint;
class CPrintHost;

// One document turned into pages, for the printer or for the preview's pages: reads
// "印刷設定.ini", computes the page geometry on the measuring context, lays the document out
// again at the width of a printed line, counts the pages and drives a page renderer page by
// page with copies, collation, the header and the line-number column. Releasing the job lays
// the document out again as the document itself is laid out.
//
// Order of use: construct; set the flags; CreatePrinter; set the document into the job and
// the renderer, and the renderer's output and measuring contexts; the page range, copies and
// collation; Prepare; (preview: the renderer's ScaleMetrics); the renderer's CreatePrintFont;
// Print; Release.
class CPrintJob {
public:
    explicit CPrintJob(CPrintHost& host);
    ~CPrintJob();
    CPrintJob(const CPrintJob&) = delete;
    CPrintJob& operator=(const CPrintJob&) = delete;

    // Makes the renderer that the flags ask for, replacing one that exists.
    void CreatePrinter();
    // 1 when the document has at least as many pages as the first page asks for; else 0,
    // after the message and with the document laid out as before.
    int Prepare(HWND ownerWindow);
    // 0 when the printer refused to start the document, else 1.
    int Print();
    // Lays the document out as before and frees the renderer with its font and the output
    // context it owns.
    void Release();

    void SetScale(HWND window);
    // The preview without a printer lays its pages out on a default A4 portrait sheet at
    // 600 dpi with the settings' margins; a job for a printer always measures the printer.
    bool OnDefaultSheet() const;
    void SetMetrics();
    // Lays every line of the document out at columns with the column layout; 1.
    int Rewrap(int columns);

    CEditDoc* document = nullptr;
    CPrint* renderer = nullptr;
    DOCINFOW docInfo = {};
    HWND owner = nullptr;
    int preview = 0;
    int selection = 0;
    int fold = 0;
    int marginLeft = 0;
    int marginTop = 0;
    int marginRight = 0;
    int marginBottom = 0;
    int firstPage = 1;
    int lastPage = 999;
    int copies = 1;
    int totalPages = 1;
    int collate = 0;
    // The output context belongs to the job (the printer's, made for it) and is deleted
    // with the renderer; the preview lends its own page context instead.
    bool ownsOutputDc = false;
    CPrnSettings settings;

private:
    // Lays the document out again as it lays itself out.
    void RestoreLayout();
    void DeleteOutputDc();
    // A step of the printer's page loop; false when the page could not be started.
    bool PrinterPageStep(int page, bool draw, bool& textEnded);
    bool PrintsLineNumbers() const;
    int PrintPreviewPages();
    void ShowError(const wchar_t* text) const;

    CPrintHost& host_;
    // The document carries the print layout and must get its own back.
    bool laidOutForPrint_ = false;
};
