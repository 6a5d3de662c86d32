#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "print/CPrintHost.h"
#include "print/CPrinterEntry.h"
#include "win/CDialog.h"

class CEditDoc;
class CFoldInfo;

// "印刷": the editor's own print dialog. Lists the local printers with their state, type, place
// and comment, opens a printer's property sheet, takes the page range, the copies and the
// collation, and prints the document on the chosen printer with a print job. The printers'
// device-mode settings are saved when it opens and, when the environment settings ask for it,
// written back when it closes, since the property sheet changes the printer's defaults.
class CDlgMyPrint : public CDialog {
public:
    static constexpr int kMaxPage = 999;

    CDlgMyPrint(CPrintHost& host, HWND owner);
    ~CDlgMyPrint() override;

    // Runs the dialog modally: 1 after "印刷(&P)", -1 after "キャンセル" or without printers.
    INT_PTR Run();

    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The text "状態:" shows for a printer status, or null for a status of no table row.
    static const wchar_t* StatusText(DWORD status);

    // 1 when the local printers were listed into the entries and the printer list, 0 when no
    // list could be had.
    virtual int FillPrinters();
    // 0 when the printer cannot be opened, else 1.
    int SaveDevMode(const wchar_t* printerName, CPrinterEntry& entry);
    int RestoreDevMode(const wchar_t* printerName, const CPrinterEntry& entry);

    CEditDoc* document = nullptr;
    std::vector<CPrinterEntry> printers;
    CFoldInfo* foldInfo = nullptr;
    std::vector<std::wstring> headings;

    int firstPage = 1;
    int lastPage = kMaxPage;
    int copies = 1;
    int collate = 0;

protected:
    // Adds a listed printer to the entries and the printer list.
    void AddPrinter(const CPrinterEntry& entry);

private:
    void OnInitDialog();
    void OnCommand(int id);
    void ShowSelectedPrinter();
    const CPrinterEntry* SelectedPrinter() const;
    void SelectDefaultPrinter();
    void ShowProperties();
    void ReadPageRange();
    void ReadCopies();
    void UpdatePicture();
    void ShowFormatDialog();
    void Print();
    void Close(INT_PTR result);
    int ReadNumber(int id) const;
    void ShowMessage(const wchar_t* text) const;

    HWND printerList_ = nullptr;
    HBITMAP plainPicture_ = nullptr;
    HBITMAP collatePicture_ = nullptr;
    CPrintHost& host_;
};
