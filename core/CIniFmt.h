#pragma once

#include <windows.h>

#include <functional>

#include "core/CFmtSettings.h"
#include "core/CIni.h"

class CDocFormat;

// The versions that command 10506 works with: a file without "Version" counts as
// defaultVersion; keys changed after threshold are reset when a file below newVersion is
// brought up to it.
struct CUpgradeRequest {
    int defaultVersion;
    int threshold;
    int newVersion;
};

// Reads and writes a CFmtSettings in section "標準" of a format file in the Windows profile
// format: "書式設定.ini" in the program folder by default, or any chosen file (per-extension
// formats, colour layouts).
class CIniFmt : public CIni {
public:
    CIniFmt();  // "書式設定.ini" in the program folder
    using CIni::Read;
    using CIni::Write;

    // Every key with its default and range, the derived fields, the outline keys and colours.
    void Read(CFmtSettings& settings);
    void Write(const CFmtSettings& settings);
    void ReadOutline(CFmtSettings& settings);
    void WriteOutline(const CFmtSettings& settings);
    void ReadColors(CFmtSettings& settings);
    // The colour keys alone, each with the default of its slot.
    void ReadColors(COLORREF (&colors)[CFmtSettings::kDisplayColors],
                    COLORREF (&highlightColors)[CFmtSettings::kHighlightColors]);

    // A per-extension format file into a document's format: every display key of the file
    // with its own default (never the global value), so the file replaces the whole display
    // part. globalLineNumberMode is the application's "行番号表示", which bounds the digits.
    void ReadExt(CDocFormat& format, int globalLineNumberMode);
    void ReadExtColors(CDocFormat& format);

    // Shows a box and returns the answer (IDOK, IDCANCEL...); the frame supplies it.
    using MessageBoxFn = std::function<int(const wchar_t* text, UINT type)>;
    // Command 10506: brings the file up to request.newVersion, resetting the keys changed since
    // request.threshold after asking, and reads the file again into settings.
    void Upgrade(const CUpgradeRequest& request, CFmtSettings& settings, const MessageBoxFn& messageBox);

    // Section "標準" as numbers and texts through the Windows profile functions.
    int GetInt(const wchar_t* key, int defaultValue) const;
    // Reads through a buffer of bufferSize units and copies the text cut to its field.
    void GetText(const wchar_t* key, const wchar_t* defaultValue, wchar_t* field, size_t fieldSize,
                 size_t bufferSize = MAX_PATH) const;
    void PutInt(const wchar_t* key, int value) const;
    void PutText(const wchar_t* key, const wchar_t* value) const;

    static constexpr wchar_t kFileName[] = L"書式設定.ini";
    static constexpr wchar_t kSection[] = L"標準";
};
