#pragma once

#include <windows.h>

#include <string>

#include "core/Encoding.h"
#include "core/UpdateFlags.h"
#include "win/CWnd.h"

class CEditDoc;
class CEditView;
class CEditWnd;
class CViewHost;
class CViewProgram;
class CFileBytes;
class CLineBuilder;
class CMyString;
class CProgressSink;
struct MemoryRoom;

// The file part of a pane: opens a file into the pane's document, asks whether a modified
// document is to be saved, and writes the document back in its encoding. Nothing of the
// document changes before the bytes of a file are read and decoded, and a document is never
// reported saved unless its bytes were written.
class CView_File : public CWnd {
public:
    // Line ends of a save: 0 and 1 keep each line's own, 2 CR LF, 3 LF, 4 CR.
    enum NewlineChoice { kKeepEachLine = 0, kKeep = 1, kCrLf = 2, kLf = 3, kCr = 4 };

    // What the open and save dialogs chose, written by their hooks and read by the command
    // right after the dialog closes. Each dialog sets its own start values when it opens,
    // so no choice carries over from one dialog to the next.
    struct FileDialogChoice {
        EncodingIndex encoding = -1;  // -1 detect
        int32_t newline = kKeep;
        int32_t bom = 0;
    };
    static FileDialogChoice dialogChoice;

    explicit CView_File(CEditView* pane);
    ~CView_File() override;
    CView_File(const CView_File&) = delete;
    CView_File& operator=(const CView_File&) = delete;

    // An empty untitled document in this tab, after the save question; 1 done, 0 aborted.
    int OnNew(UpdateFlags* flags);
    // The same for a macro: the save question only when ask is not 0.
    int NewByMacro(UpdateFlags* flags, int ask);
    // The open dialog, then the chosen file into this tab; 1 done, 0 nothing happened.
    int OnOpen(UpdateFlags* flags);
    // An empty document in a new tab (a new frame without tab mode); its edit window, or
    // nullptr when none was made.
    CEditWnd* NewInTab();
    // The open dialog, then the chosen file into a new tab or a new frame; 1 opened.
    int OpenInTab();
    int OpenInWindow();
    // Entry index (0 to 19) of the file history into this tab; 1 done, 0 nothing happened.
    int OpenFromHistory(UpdateFlags* flags, int index);
    // path into a new tab (a new frame without tab mode); 1 done.
    int OpenByMacro(const wchar_t* path, EncodingIndex encoding);
    // path into a new tab, or into a new frame when newWindow or without tab mode; the path
    // goes into the file history, which is written at once. 1 when the tab was made (the
    // load itself may have failed), 0 when the file was open already or no tab was made.
    int OpenInNewTab(const wchar_t* path, EncodingIndex encoding, bool newWindow);
    // A new tab in this frame, selected, or with newWindow (or without tab mode) a new
    // shown frame with one tab; its edit window, or nullptr after the refusal's box.
    CViewHost* CreateTabHost(bool newWindow);
    // The same for the callers above the panes, which see the edit window itself.
    CEditWnd* CreateTab(bool newWindow);

    // Hook procedures of the open and save dialogs: they fill the template's lists and keep
    // dialogChoice up to date, and leave the first focus on the file name. 1 handled, 0 not.
    static UINT_PTR CALLBACK OpenHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    static UINT_PTR CALLBACK SaveHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    // Reads path (decoded with encoding, -1 detects it) into the pane's document; 1 loaded,
    // 0 not (already open elsewhere, or a read or decode failure after its box: the document
    // is then untouched). Adds nothing to the file history.
    int LoadFile(const wchar_t* path, EncodingIndex encoding);
    // Reads the document's own file again with encoding; 1 loaded, 0 not.
    int Reload(EncodingIndex encoding);
    // The encoding the bytes of a file are read in: encoding, or the one detected when it is
    // -1; row and codePage become the encoding taken.
    static void ChooseCodePage(const CFileBytes& bytes, EncodingIndex encoding, EncodingIndex& row, uint32_t& codePage);
    // Decodes the bytes of a file into lines in the code page (the bytes are given back as they
    // are decoded): withoutLoss tells whether every byte became part of a character, and
    // sameBytes whether the text written back in that encoding gives the same bytes. U+0000
    // characters become blanks (the builder tells). 0 after the box of a failed conversion or
    // of memory running out.
    int DecodeFile(CLineBuilder& lines, CFileBytes& bytes, uint32_t codePage, bool& withoutLoss, bool& sameBytes,
                   CProgressSink* progress);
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
    // Whether the document may be written although its file held bytes the text lost: 1
    // when it held none, or when the user says so (No is the default); 0 otherwise.
    int ConfirmUnreadableBytes();
    // Whether the document may be written in encoding although its file held characters in a
    // code that writing them back in that encoding changes: 1 when it held none, when encoding
    // is another (every byte changes then) or the question of unreadable bytes was asked, or
    // when the user says so (No is the default); 0 otherwise.
    int ConfirmChangedBytes(EncodingIndex encoding);
    // Whether text may be written in encoding: 1 when every character survives, or when the
    // user accepts the loss (No is the default); 0 otherwise.
    int CheckEncodable(const std::wstring& text, EncodingIndex encoding);

    CEditView* pane = nullptr;

private:
    // The edit window of the pane, and the program; the part works only inside a pane.
    CViewHost* Host() const;
    CViewProgram& Program() const;
    CEditDoc* Document() const;
    HWND PaneWindow() const;
    // The panes of the tab start at the first line with the caret at its start.
    void ResetPanes();
    // Shows the open or save dialog with its template and hook while every frame is
    // disabled; the chosen path, or an empty one after the information box.
    std::wstring AskFileName(bool save);
    // After new text: the panes back at the start, the per-extension format, the child
    // windows of the first pane and fresh line states.
    void ShowNewText(CProgressSink* progress = nullptr);
    int ReadAndShow(const wchar_t* path, EncodingIndex encoding, HWND errorOwner);
    // Whether the system can give the least memory that a document of the file at path needs,
    // before a byte of it is read; false after the box that says so. room becomes the memory
    // found free (unknown when the file's size could not be learnt).
    bool RoomToOpen(const std::wstring& path, HWND errorOwner, MemoryRoom& room);
    // Whether room holds what the document of the bytes read from path needs in the code page,
    // counted from their lines; false after the box that says so.
    bool RoomToHold(const std::wstring& path, const CFileBytes& bytes, uint32_t codePage, const MemoryRoom& room,
                    HWND errorOwner);
    // Whether room holds need; false after the box that says so.
    bool RoomFor(const std::wstring& path, uint64_t need, const MemoryRoom& room, HWND errorOwner);
    // Encodes text (with U+FEFF first when bom) and writes it to path; 1 written.
    int EncodeAndWrite(const wchar_t* path, std::wstring text, EncodingIndex encoding, int bom);
};

// Whether encoding may carry a byte-order mark: the Japanese code pages never do.
bool EncodingTakesBom(EncodingIndex encoding);
// The code page of an encoding row, Shift_JIS outside 0 to 6.
uint32_t CodePageOf(EncodingIndex encoding);
