#pragma once

#include <windows.h>

// One local printer of the print dialog: its names and state, and the device-mode fields
// saved when the dialog opened, so that changes made through the printer's property sheet
// can be undone when it closes.
struct CPrinterEntry {
    static constexpr int kNameChars = 260;

    wchar_t driverName[kNameChars] = {};
    wchar_t printerName[kNameChars] = {};
    wchar_t portName[kNameChars] = {};
    wchar_t location[kNameChars] = {};
    wchar_t comment[kNameChars] = {};
    DWORD status = 0;
    short orientation = 0;
    short paperSize = 0;
    short copies = 0;
    short defaultSource = 0;
    short printQuality = 0;
    short color = 0;
    short duplex = 0;
    short trueTypeOption = 0;
    short collate = 0;
    wchar_t formName[CCHFORMNAME] = {};
    DWORD icmMethod = 0;
    DWORD icmIntent = 0;
    DWORD mediaType = 0;
};
