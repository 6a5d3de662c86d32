#include "print/CDlgMyPrint.h"

#include <windows.h>
#include <shlobj.h>
#include <winspool.h>

#include <cwchar>
#include <iterator>
#include <memory>
#include <new>

#include "core/CEditDoc.h"
#include "core/CEnvSettings.h"
#include "core/CGlobal.h"
#include "core/CSystemCalls.h"
#include "core/MemoryError.h"
#include "print/CDlgPrintProp.h"
#include "print/CPrint.h"
#include "print/CPrintJob.h"
#include "resources/resource.h"

namespace {

constexpr MemoryErrorCode kPrinterListMemoryError = 2102;
constexpr int kNumberChars = 260;

struct StatusRow {
    DWORD value;
    const wchar_t* text;
};

const StatusRow kStatusTable[] = {
    {0, L"準備完了"},
    {0x200, L"The printer is busy."},
    {0x400000, L"The printer door is open."},
    {0x2, L"エラー"},
    {0x8000, L"The printer is initializing."},
    {0x100, L"The printer is in an active input/output state"},
    {0x20, L"The printer is in a manual feed state."},
    {0x40000, L"トナーなし"},
    {0x1000, L"The printer is not available for printing."},
    {0x80, L"オフライン"},
    {0x200000, L"The printer has run out of memory."},
    {0x800, L"The printer's output bin is full."},
    {0x80000, L"The printer cannot print the current page."},
    {0x8, L"用紙詰まり"},
    {0x10, L"The printer is out of paper."},
    {0x40, L"The printer has a paper problem."},
    {0x1, L"The printer is paused."},
    {0x4, L"The printer is being deleted."},
    {0x1000000, L"The printer is in power save mode."},
    {0x400, L"The printer is printing."},
    {0x4000, L"The printer is processing a print job."},
    {0x800000, L"The printer status is unknown."},
    {0x20000, L"トナー残量: 少"},
    {0x100000, L"要調査"},
    {0x2000, L"The printer is waiting."},
    {0x10000, L"The printer is warming up."},
};

void CopyName(wchar_t* target, const wchar_t* source)
{
    if (source) {
        std::wcsncpy(target, source, CPrinterEntry::kNameChars - 1);
        target[CPrinterEntry::kNameChars - 1] = L'\0';
    }
}

// An open printer handle, closed with the scope.
class CPrinterHandle {
public:
    explicit CPrinterHandle(const wchar_t* name)
    {
        if (!::OpenPrinterW(const_cast<wchar_t*>(name), &handle_, nullptr)) {
            handle_ = nullptr;
        }
    }
    ~CPrinterHandle()
    {
        if (handle_) {
            ::ClosePrinter(handle_);
        }
    }
    CPrinterHandle(const CPrinterHandle&) = delete;
    CPrinterHandle& operator=(const CPrinterHandle&) = delete;
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_ = nullptr;
};

// The printer's level-2 information with a device mode, read for one printer: the
// information block and, when it carries no device mode, one asked of the driver.
struct PrinterInfo {
    std::unique_ptr<BYTE[]> info;
    std::unique_ptr<BYTE[]> ownDevMode;
    PRINTER_INFO_2W* Info() { return reinterpret_cast<PRINTER_INFO_2W*>(info.get()); }
    DEVMODEW* DevMode() { return Info() ? Info()->pDevMode : nullptr; }

    bool Read(HANDLE printer, const wchar_t* name)
    {
        DWORD needed = 0;
        ::GetPrinterW(printer, 2, nullptr, 0, &needed);
        if (needed == 0) {
            return false;
        }
        info.reset(new (std::nothrow) BYTE[needed]());
        if (!info || !::GetPrinterW(printer, 2, info.get(), needed, &needed)) {
            info.reset();
            return false;
        }
        if (Info()->pDevMode) {
            return true;
        }
        const LONG size = ::DocumentPropertiesW(nullptr, printer, const_cast<wchar_t*>(name), nullptr, nullptr, 0);
        if (size <= 0) {
            return true;
        }
        ownDevMode.reset(new (std::nothrow) BYTE[static_cast<size_t>(size)]());
        auto* mode = reinterpret_cast<DEVMODEW*>(ownDevMode.get());
        if (mode &&
            ::DocumentPropertiesW(nullptr, printer, const_cast<wchar_t*>(name), mode, nullptr, DM_OUT_BUFFER) == IDOK) {
            Info()->pDevMode = mode;
        }
        return true;
    }
};

}  // namespace

CDlgMyPrint::CDlgMyPrint(CPrintHost& host, HWND owner) : host_(host)
{
    hOwner = owner;
    hInstance = CDialog::OwnerInstance(owner);
    templateName = L"IDD_MY_PRINTDLGORD";
}

CDlgMyPrint::~CDlgMyPrint()
{
    for (HBITMAP picture : {plainPicture_, collatePicture_}) {
        if (picture) {
            ::DeleteObject(picture);
        }
    }
}

INT_PTR CDlgMyPrint::Run()
{
    return ::DialogBoxParamW(hInstance, templateName, hOwner, CDialog::StaticDlgProc, reinterpret_cast<LPARAM>(this));
}

const wchar_t* CDlgMyPrint::StatusText(DWORD status)
{
    for (const StatusRow& row : kStatusTable) {
        if (row.value == status) {
            return row.text;
        }
    }
    return nullptr;
}

void CDlgMyPrint::ShowMessage(const wchar_t* text) const
{
    CSystemCalls::Get().MessageBoxW(hDlg, text, host_.BoxCaption(), MB_OK);
}

// ---- Printers

void CDlgMyPrint::AddPrinter(const CPrinterEntry& entry)
{
    try {
        printers.push_back(entry);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(hDlg, kPrinterListMemoryError);
    }
    ::SendMessageW(printerList_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.printerName));
}

int CDlgMyPrint::FillPrinters()
{
    DWORD needed = 0;
    DWORD count = 0;
    ::EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count);
    if (needed == 0) {
        return 0;
    }
    std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[needed]());
    if (!buffer || !::EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.get(), needed, &needed, &count)) {
        return 0;
    }
    const auto* infos = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.get());
    for (DWORD i = 0; i < count; ++i) {
        const PRINTER_INFO_2W& info = infos[i];
        CPrinterEntry entry;
        CopyName(entry.printerName, info.pPrinterName);
        CopyName(entry.driverName, info.pDriverName);
        CopyName(entry.portName, info.pPortName);
        CopyName(entry.location, info.pLocation);
        CopyName(entry.comment, info.pComment);
        entry.status = info.Status;
        if (info.pPrinterName) {
            SaveDevMode(entry.printerName, entry);
        }
        AddPrinter(entry);
    }
    return 1;
}

int CDlgMyPrint::SaveDevMode(const wchar_t* printerName, CPrinterEntry& entry)
{
    CPrinterHandle printer(printerName);
    if (!printer.Get()) {
        return 0;
    }
    PrinterInfo info;
    if (info.Read(printer.Get(), printerName)) {
        if (const DEVMODEW* mode = info.DevMode()) {
            entry.orientation = mode->dmOrientation;
            entry.paperSize = mode->dmPaperSize;
            entry.copies = mode->dmCopies;
            entry.defaultSource = mode->dmDefaultSource;
            entry.printQuality = mode->dmPrintQuality;
            entry.color = mode->dmColor;
            entry.duplex = mode->dmDuplex;
            entry.trueTypeOption = mode->dmTTOption;
            entry.collate = mode->dmCollate;
            std::wcsncpy(entry.formName, mode->dmFormName, CCHFORMNAME - 1);
            entry.icmMethod = mode->dmICMMethod;
            entry.icmIntent = mode->dmICMIntent;
            entry.mediaType = mode->dmMediaType;
        }
    }
    return 1;
}

int CDlgMyPrint::RestoreDevMode(const wchar_t* printerName, const CPrinterEntry& entry)
{
    CPrinterHandle printer(printerName);
    if (!printer.Get()) {
        return 0;
    }
    PrinterInfo info;
    DEVMODEW* mode = info.Read(printer.Get(), printerName) ? info.DevMode() : nullptr;
    if (!mode) {
        return 1;
    }
    mode->dmOrientation = entry.orientation;
    mode->dmPaperSize = entry.paperSize;
    mode->dmCopies = entry.copies;
    mode->dmDefaultSource = entry.defaultSource;
    mode->dmPrintQuality = entry.printQuality;
    mode->dmColor = entry.color;
    mode->dmDuplex = entry.duplex;
    mode->dmTTOption = entry.trueTypeOption;
    mode->dmCollate = entry.collate;
    std::wcsncpy(mode->dmFormName, entry.formName, CCHFORMNAME - 1);
    mode->dmICMMethod = entry.icmMethod;
    mode->dmICMIntent = entry.icmIntent;
    mode->dmMediaType = entry.mediaType;
    if (::DocumentPropertiesW(nullptr, printer.Get(), const_cast<wchar_t*>(printerName), mode, mode,
                              DM_IN_BUFFER | DM_OUT_BUFFER) == IDOK) {
        ::SetPrinterW(printer.Get(), 2, info.info.get(), 0);
    }
    return 1;
}

const CPrinterEntry* CDlgMyPrint::SelectedPrinter() const
{
    const LRESULT index = ::SendMessageW(printerList_, CB_GETCURSEL, 0, 0);
    if (index < 0 || static_cast<size_t>(index) >= printers.size()) {
        return nullptr;
    }
    return &printers[static_cast<size_t>(index)];
}

void CDlgMyPrint::SelectDefaultPrinter()
{
    wchar_t name[CPrinterEntry::kNameChars] = {};
    DWORD chars = CPrinterEntry::kNameChars;
    size_t selected = 0;
    if (::GetDefaultPrinterW(name, &chars)) {
        for (size_t i = 0; i < printers.size(); ++i) {
            if (std::wcscmp(printers[i].printerName, name) == 0) {
                selected = i;
                break;
            }
        }
    }
    ::SendMessageW(printerList_, CB_SETCURSEL, selected, 0);
}

void CDlgMyPrint::ShowSelectedPrinter()
{
    const CPrinterEntry* entry = SelectedPrinter();
    if (!entry) {
        return;
    }
    // A status of several bits matches no row: the state text stays as it was.
    if (const wchar_t* state = StatusText(entry->status)) {
        ::SetDlgItemTextW(hDlg, IDC_PRINT_STATE, state);
    }
    ::SetDlgItemTextW(hDlg, IDC_PRINT_TYPE, entry->driverName);
    ::SetDlgItemTextW(hDlg, IDC_PRINT_PLACE, entry->portName);
    ::SetDlgItemTextW(hDlg, IDC_PRINT_COMMENT, entry->comment);
}

void CDlgMyPrint::ShowProperties()
{
    const CPrinterEntry* entry = SelectedPrinter();
    if (!entry || !::SHInvokePrinterCommandW(hDlg, PRINTACTION_PROPERTIES, entry->printerName, nullptr, TRUE)) {
        ShowMessage(L"エラー：印刷設定ダイアログが表示できませんでした");
    }
}

// ---- The dialog

void CDlgMyPrint::OnInitDialog()
{
    printerList_ = ::GetDlgItem(hDlg, IDC_PRINT_PRINTERS);
    if (!FillPrinters() || ::SendMessageW(printerList_, CB_GETCOUNT, 0, 0) <= 0) {
        ShowMessage(L"情報：使用可能なプリンタがありません");
        ::EndDialog(hDlg, -1);
        return;
    }
    SelectDefaultPrinter();
    ShowSelectedPrinter();
    ::EnableWindow(::GetDlgItem(hDlg, IDC_PRINT_TO_FILE), FALSE);
    if (document && document->selection.selecting) {
        ::CheckRadioButton(hDlg, IDC_PRINT_ALL, IDC_PRINT_PAGES, IDC_PRINT_SELECTION);
    } else {
        ::EnableWindow(::GetDlgItem(hDlg, IDC_PRINT_SELECTION), FALSE);
        ::CheckRadioButton(hDlg, IDC_PRINT_ALL, IDC_PRINT_PAGES, IDC_PRINT_ALL);
    }
    firstPage = 1;
    lastPage = kMaxPage;
    copies = 1;
    collate = 0;
    ::SetDlgItemTextW(hDlg, IDC_PRINT_COPIES, L"1");
    ::EnableWindow(::GetDlgItem(hDlg, IDC_PRINT_COLLATE), FALSE);
    plainPicture_ = static_cast<HBITMAP>(
        ::LoadImageW(hInstance, MAKEINTRESOURCEW(IDB_PRINT_DEF), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    collatePicture_ = static_cast<HBITMAP>(
        ::LoadImageW(hInstance, MAKEINTRESOURCEW(IDB_PRINT_COLLATE), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    ::SendMessageW(hDlg, WM_APP, 0, 0);
    // Every opening starts without folds.
    if (document) {
        foldInfo = &document->foldInfo;
        foldInfo->Init(document->linesTotal);
    }
}

int CDlgMyPrint::ReadNumber(int id) const
{
    wchar_t text[kNumberChars] = {};
    ::GetDlgItemTextW(hDlg, id, text, kNumberChars);
    return _wtoi(text);
}

void CDlgMyPrint::ReadPageRange()
{
    const int from = ReadNumber(IDC_PRINT_FROM);
    const int to = ReadNumber(IDC_PRINT_TO);
    firstPage = from >= 1 && from <= kMaxPage ? from : 1;
    lastPage = to >= 1 && to <= kMaxPage ? to : kMaxPage;
}

void CDlgMyPrint::ReadCopies()
{
    const int number = ReadNumber(IDC_PRINT_COPIES);
    const bool valid = number >= 1 && number <= kMaxPage;
    copies = valid ? number : 1;
    ::EnableWindow(::GetDlgItem(hDlg, IDC_PRINT_COLLATE), valid && copies != 1 ? TRUE : FALSE);
}

void CDlgMyPrint::UpdatePicture()
{
    const HBITMAP picture = collate ? collatePicture_ : plainPicture_;
    ::SendDlgItemMessageW(hDlg, IDC_PRINT_PICTURE, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
}

void CDlgMyPrint::ShowFormatDialog()
{
    CDlgPrintProp properties(host_, hOwner);
    properties.foldInfo = foldInfo;
    properties.headings = headings;
    properties.selection = ::IsDlgButtonChecked(hDlg, IDC_PRINT_SELECTION) == BST_CHECKED ? 1 : 0;
    ::EnableWindow(hDlg, FALSE);
    properties.Run();
    ::EnableWindow(hDlg, TRUE);
}

void CDlgMyPrint::Print()
{
    if (firstPage > lastPage) {
        ShowMessage(L"エラー：ページ範囲が不正です");
        return;
    }
    const CPrinterEntry* entry = SelectedPrinter();
    CPrintJob job(host_);
    if (::IsDlgButtonChecked(hDlg, IDC_PRINT_SELECTION) == BST_CHECKED) {
        job.selection = 1;
    } else if (document && document->foldInfo.CountRows() > 0) {
        job.fold = 1;
    }
    job.owner = hOwner;
    job.CreatePrinter();
    job.document = document;
    job.renderer->document = document;
    // The printer's current defaults apply: no device mode is given.
    const HDC printer = entry ? ::CreateDCW(entry->driverName, entry->printerName, nullptr, nullptr) : nullptr;
    job.renderer->outputDc = printer;
    job.renderer->measureDc = printer;
    job.ownsOutputDc = true;
    job.firstPage = firstPage;
    job.lastPage = lastPage;
    job.copies = copies;
    job.collate = collate;
    if (document && job.Prepare(hOwner)) {
        job.renderer->CreatePrintFont();
        job.Print();
    }
    job.Release();
    Close(1);
}

void CDlgMyPrint::Close(INT_PTR result)
{
    const CEnvSettings& env = host_.Environment();
    if (env.restorePrinterProperties) {
        for (const CPrinterEntry& entry : printers) {
            RestoreDevMode(entry.printerName, entry);
        }
    }
    if (env.restorePrintFormat) {
        wchar_t path[MAX_PATH] = {};
        CSingleton<CGlobal>::GetInstance().GetModuleDir(path);
        std::wcsncat(path, L"印刷設定.ini", MAX_PATH - std::wcslen(path) - 1);
        for (const wchar_t* key : {L"行番号印刷", L"ヘッダ印刷する", L"ヘッダ"}) {
            ::WritePrivateProfileStringW(L"印刷設定", key, nullptr, path);
        }
    }
    ::EndDialog(hDlg, result);
}

void CDlgMyPrint::OnCommand(int id)
{
    const bool pageRange = ::IsDlgButtonChecked(hDlg, IDC_PRINT_PAGES) == BST_CHECKED;
    switch (id) {
    case IDC_PRINT_PRINTERS:
        ShowSelectedPrinter();
        break;
    case IDC_PRINT_PROPERTIES:
        ShowProperties();
        break;
    case IDC_PRINT_ALL:
    case IDC_PRINT_SELECTION:
        firstPage = 1;
        lastPage = kMaxPage;
        break;
    case IDC_PRINT_PAGES:
        ReadPageRange();
        break;
    case IDC_PRINT_FROM:
        if (pageRange) {
            const int from = ReadNumber(IDC_PRINT_FROM);
            firstPage = from >= 1 && from <= kMaxPage ? from : 1;
        }
        break;
    case IDC_PRINT_TO:
        if (pageRange) {
            const int to = ReadNumber(IDC_PRINT_TO);
            lastPage = to >= 1 && to <= kMaxPage ? to : kMaxPage;
        }
        break;
    case IDC_PRINT_COPIES:
        ReadCopies();
        break;
    case IDC_PRINT_COLLATE:
        collate = ::IsDlgButtonChecked(hDlg, IDC_PRINT_COLLATE) == BST_CHECKED ? 1 : 0;
        UpdatePicture();
        break;
    case IDC_PRINT_FORMAT:
        ShowFormatDialog();
        break;
    case IDOK:
        Print();
        break;
    case IDCANCEL:
        Close(-1);
        break;
    default:
        break;
    }
}

INT_PTR CDlgMyPrint::DlgProc(HWND, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog();
        return TRUE;
    case WM_APP:
        UpdatePicture();
        return TRUE;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}
