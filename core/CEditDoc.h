#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CArena.h"
#include "core/CDocFormat.h"
#include "core/CDocLine.h"
#include "core/CFoldInfo.h"
#include "core/CHighlight.h"
#include "core/CLayoutKey.h"
#include "core/CLayoutRef.h"
#include "core/CLineState.h"
#include "core/CList.h"
#include "core/CMyString.h"
#include "core/CSelection.h"
#include "core/CUndoList.h"
#include "core/ComPtr.h"

class CD2DContext;
class CFmtSettings;
class CIniExt;
class CLineBuilder;
class CProgressSink;
class CTextMeasure;
class CTextMeasureDWrite;
struct IDWriteTextFormat;

// The document of one tab: the text as a list of lines ending in an empty sentinel, its own
// copy of the display settings, one state per line, the highlight definition, the path and
// title, the totals of lines and display rows and the encoding the file was read with.
//
// The application's format settings and the Direct2D/DirectWrite context are given at
// construction; the context may be null (it could not be made), and then, like a document
// whose text format could not be made, the document is laid out on the column grid.
class CEditDoc {
public:
    CEditDoc(const CFmtSettings& settings, CD2DContext* d2d);
    ~CEditDoc();
    CEditDoc(const CEditDoc&) = delete;
    CEditDoc& operator=(const CEditDoc&) = delete;

    // One empty last line and the sentinel; the format copied again from the application's
    // settings, the highlight loaded and the text format made.
    void Init();
    // Deletes every line, the highlight and the text format; empties path and title.
    void Clear();
    // The state of a freshly opened document for path (before its file is read).
    void Reset(const wchar_t* path);

    // Builds the lines of a whole decoded text on a document that holds only its first,
    // empty line, laying out each line as it is read. A leading U+FEFF is dropped and
    // recorded in bom. A NUL in the text ends it.
    void SetText(CMyString& text);
    // Takes the lines a builder made (finishing it first) in place of the lines of a document
    // that holds only its first, empty line, with the storage of their texts; the lines count
    // as laid out when the builder laid them out under the key the document has now.
    void AdoptLines(CLineBuilder& builder);
    // The format a document gets when it is reset for path: the application's settings, then
    // the per-extension format file when extensionApply is on (as Reset and
    // ApplyExtensionFormat make it), so that a file can be laid out once as it is read.
    CDocFormat FormatForPath(const std::wstring& newPath, int extensionApply) const;
    // Reads the next line of text after current. endReached belongs to the read in
    // progress: the first NUL makes the last line and sets it, the second ends the read
    // (returns 0, no line made).
    int ReadLine(CMyString& text, CDocLine* current, bool& endReached);

    // Reads the format file that "拡張子別設定.ini" maps the path's extension to into the
    // document's format, when extensionApply (the switch "適用する") is on; a path without
    // an extension or an extension without a file changes nothing. Neither lays the lines
    // out again nor makes the text format. The second form takes the lookup file to use.
    void ApplyExtensionFormat(int extensionApply);
    void ApplyExtensionFormat(int extensionApply, CIniExt& extensions);
    // 1 when the format's highlight definition file exists and was loaded. A definition file
    // that exists but cannot be read (a folder of that name, a file the user may not read) is
    // told once: loading it again for the same document, as every new text does, says nothing.
    int LoadHighlight();
    // One zeroed state per line.
    void InitLineStates();
    // The DirectWrite text format of the document (Direct2D renderer only); it becomes the
    // context's active format.
    void CreateTextFormat();
    void ReleaseTextFormat();
    IDWriteTextFormat* TextFormat() const { return textFormat_.get(); }
    // DirectWrite measurement with the document's text format, or null when the document is
    // laid out on the column grid (another renderer, or no context or text format).
    CTextMeasure* TextMeasure();
    // The first layout of one line as the format asks for it.
    void LayoutLine(CDocLine* line);
    // The width and the whole character widths of row r of the line (r and the answer as
    // CDocLine's GetRowWidth and GetRowColumns), the line measured first when its first
    // layout left its row unmeasured. MeasureRows only measures.
    float RowWidth(CDocLine* line, int r);
    int RowColumns(CDocLine* line, int r);
    void MeasureRows(CDocLine* line);
    // What the layout of the lines depends on now (see CLayoutKey).
    CLayoutKey CurrentLayoutKey();
    // Whether every line has the layout the current key gives it.
    bool LayoutIsCurrent();
    // Lays every line out again when the key has changed since they were laid out (a wrap
    // width, font, tab stop, line-breaking rule or renderer), with the rows total counted
    // anew; reports the lines done to progress (may be null). Returns whether it laid out.
    bool LayoutAll(CProgressSink* progress);
    // The lines were laid out by other rules (the print width): the next LayoutAll lays out
    // every line.
    void ForgetLayout() { laidOut_ = false; }

    void UpdateLineNumberWidth();
    void UpdateTitle();

    // Text extraction; each line's text counts up to its first NUL. Bad positions show their
    // message and give an empty result.
    void TextToCodeAll(std::wstring& out) const;
    void TextToCode(std::wstring& out, int x1, int y1, int x2, int y2) const;
    void TextToCodeEx(std::wstring& out, int lastColumn, int lastLine, const wchar_t* eolText) const;
    void TextToString(std::wstring& out, int x1, int y1, int x2, int y2) const;

    // Room for a line's text of length units and its NUL (BasicString::BorrowedCapacity), for
    // a line that a replace-all grows: many such texts share one block of the document instead
    // of a heap block each, or the room other lines left behind. It lasts as long as the
    // lines. Raises std::bad_alloc when no memory is left.
    wchar_t* LineTextRoom(size_t length);
    // Takes back the room a line's text left when it moved into a room of LineTextRoom: the
    // capacity units at units, lent by this document (read from a file, or from LineTextRoom)
    // and used by nothing any more.
    void GiveBackLineTextRoom(wchar_t* units, size_t capacity);

    const CFmtSettings& Settings() const { return settings_; }
    CD2DContext* D2DContext() const { return d2d_; }

    CSelection selection;
    CDocFormat format;
    std::vector<CLineState> lineStates;
    CUndoList undoList;
    std::unique_ptr<CHighlight> highlight;
    CFoldInfo foldInfo;
    CLayoutRef layoutRef;
    CList<CDocLine> lines;
    // Counts the times the whole list of lines was replaced (a new text, a cleared document):
    // a window that keeps pointers to lines compares it with the count it last saw.
    uint32_t textGeneration = 0;
    // The full path of the document's file, of any length (never cut: a cut path names
    // another file); empty for an untitled document.
    std::wstring path;
    wchar_t title[MAX_PATH] = {};
    int32_t rowsTotal = 0;   // display rows over all lines
    int32_t linesTotal = 0;  // logical lines, the sentinel not counted
    LOGFONTW inputFont = {};
    int32_t encodingIndex = 0;
    uint32_t codePage = 0;
    int32_t bom = 0;
    // The file the text was read from held bytes that the text does not hold as they were
    // (bytes without a character in the encoding, NULs made blanks): a save cannot give them
    // back, so it asks first. Cleared by a new text and by a save.
    bool unreadableBytes = false;
    // The file held characters in a code that writing the text back in the same encoding
    // does not give (the other code of a character with two, a JIS file's own escapes): a
    // save in that encoding would change those bytes, so it asks first. Cleared as above.
    bool bytesChangeOnSave = false;
    int32_t serial = 0;

private:
    // The line with number y, or null when the list ends (or reaches its sentinel) before it.
    const CDocLine* LineAt(int y) const;
    // Reads the per-extension format file for path into out; false when none applies.
    bool ReadExtensionFormat(const std::wstring& forPath, int extensionApply, CIniExt& extensions,
                             CDocFormat& out) const;

    const CFmtSettings& settings_;
    CD2DContext* d2d_;
    ComPtr<IDWriteTextFormat> textFormat_;
    std::unique_ptr<CTextMeasureDWrite> measure_;
    // The storage of the texts and row records of lines read in bulk; freed after the lines.
    std::vector<CArena> arenas_;
    // The storage of the texts that replace-all gave changed lines; freed after the lines.
    CArena editedTexts_;
    // Rooms that lines left behind, adjoining one another, which LineTextRoom lends again: a
    // replace-all that lengthens line after line moves each into what the lines read before
    // it left, instead of writing as much new memory as the text, slow to touch the first time.
    wchar_t* spareRoom_ = nullptr;
    wchar_t* spareRoomEnd_ = nullptr;
    bool laidOut_ = false;
    CLayoutKey laidOutKey_;
    // The full path of the highlight definition file this document could not read when it
    // last loaded it; empty when it read it, or has not tried.
    std::wstring unreadHighlight_;
};
