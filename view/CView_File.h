#pragma once

#include <windows.h>

#include <string>

#include "core/Encoding.h"
#include "shell/CWnd.h"

class CEditDoc;
class CEditView;
class CEditWnd;
class CMyString;

// The file part of a pane: opens a file into the pane's document, asks whether a modified
// document is to be saved, and writes the document back in its encoding. Nothing of the
// document changes before the bytes of a file are read and decoded, and a document is never
// reported saved unless its bytes were written.
class CView_File : public CWnd {
public:
    // Line ends of a save: 0 and 1 keep each line's own, 2 CR LF, 3 LF, 4 CR.
    enum NewlineChoice { kKeepEachLine = 0, kKeep = 1, kCrLf = 2, kLf = 3, kCr = 4 };

    explicit CView_File(CEditView* pane);
    ~CView_File() override;
    CView_File(const CView_File&) = delete;
    CView_File& operator=(const CView_File&) = delete;

    // Reads path (decoded with encoding, -1 detects it) into the pane's document; 1 loaded,
    // 0 not (already open elsewhere, or a read or decode failure after its box: the document
    // is then untouched). Adds nothing to the file history.
    int LoadFile(const wchar_t* path, EncodingIndex encoding);
    // Reads the document's own file again with encoding; 1 loaded, 0 not.
    int Reload(EncodingIndex encoding);
    // Decodes bytes into text; on success the document takes the encoding. nulReplaced tells
    // whether U+0000 characters became blanks. 0 after the converter's box.
    int DecodeFile(CMyString& text, const std::string& bytes, EncodingIndex encoding, bool& nulReplaced);
    // Brings a tab that already shows path forward with a warning; 1 found, 0 not open.
    int ActivateIfOpen(const wchar_t* path);

    // Before a document is replaced or closed: 1 saved, 0 go on without saving, -1 abort
    // (also whenever a save was asked for and nothing was written).
    int QuerySave();
    // Writes the document to its own path in its encoding; 1 written, 0 not.
    int Save();
    // Asks for a path and writes with the chosen encoding, mark and line ends; 1 written.
    int OnSaveAs();
    // Writes the document to path with encoding, byte-order mark and line ends; on success
    // the document takes path, encoding and mark. 1 written, 0 not (the document unchanged).
    int WriteFile(const wchar_t* path, EncodingIndex encoding, int bom, int newline);
    // Whether text may be written in encoding: 1 when every character survives, or when the
    // user accepts the loss; 0 otherwise.
    int CheckEncodable(const std::wstring& text, EncodingIndex encoding);

    CEditView* pane = nullptr;

private:
    CEditWnd* EditWnd() const;
    CEditDoc* Document() const;
    HWND PaneWindow() const;
    // The panes of the tab start at the first line with the caret at its start.
    void ResetPanes();
    int ReadAndShow(const wchar_t* path, EncodingIndex encoding, HWND errorOwner);
    // Encodes text (with U+FEFF first when bom) and writes it to path; 1 written.
    int EncodeAndWrite(const wchar_t* path, std::wstring text, EncodingIndex encoding, int bom);
};

// Whether encoding may carry a byte-order mark: the Japanese code pages never do.
bool EncodingTakesBom(EncodingIndex encoding);
// The code page of an encoding row, Shift_JIS outside 0 to 6.
uint32_t CodePageOf(EncodingIndex encoding);
