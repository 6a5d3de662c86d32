#pragma once

#include <cstdint>
#include <vector>

#include "core/BasicString.h"
#include "core/CCommand.h"
#include "core/CUndoRecord.h"
#include "core/CUndoTextPool.h"

class CEditDoc;
class CEditWndLink;

// The history of a document's changes. Every edit records one entry after it has executed
// its command and laid the line out again; undo and redo run one group of entries at a
// time. The document is modified exactly when the current position differs from the saved
// one or the saved position can no longer be reached. The list also keeps each line's
// change counter, from which the panes mark changed lines.
class CUndoList {
public:
    CUndoList() = default;
    ~CUndoList();
    CUndoList(const CUndoList&) = delete;
    CUndoList& operator=(const CUndoList&) = delete;

    // Appends one record; window is the edit window whose active pane made the change (it may
    // be null). endOfGroup 0 leaves the group open for the next record. A deletion passes its
    // command's separateLfs, so that undo puts back the same lines.
    void Record(CEditDoc& doc, UndoKind kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                BasicString<wchar_t> text, CEditWndLink* window, uint32_t endOfGroup,
                const std::vector<int32_t>* separateLfs = nullptr);
    // Run one group; 1 when something was undone or redone, else 0 (and nothing changes).
    int Undo(CEditDoc& doc, CEditWndLink& window);
    int Redo(CEditDoc& doc, CEditWndLink& window);
    // Apply one record backward or forward.
    void UndoRecord(CEditDoc& doc, CEditWndLink& window, CUndoRecord& record);
    void RedoRecord(CEditDoc& doc, CEditWndLink& window, CUndoRecord& record);

    // Forgets the whole history; the document counts as unmodified.
    void Clear();
    // Every line counts as unchanged (after a save or a reload); records forget the line
    // states they kept.
    void ClearLineMarks(CEditDoc& doc);
    // The document was saved or loaded: the current position becomes the saved one.
    void MarkSaved(CEditDoc& doc);
    bool IsModified() const { return lost != 0 || saved != current; }

    std::vector<CUndoRecord> records;  // oldest first
    CUndoTextPool textPool;
    int32_t current = 0;  // records applied; undo steps back from here, redo forward
    int32_t saved = 0;    // current at the last save or load
    uint32_t lost = 0;    // 1 once the saved position can no longer be reached

private:
    void ShowRecord(CEditDoc& doc, CEditWndLink& window, const CUndoRecord& record);
    void ReinsertText(CEditDoc& doc, CEditWndLink& window, const CUndoRecord& record);
    void RemoveText(CEditDoc& doc, CEditWndLink& window, CUndoRecord& record);
    BasicString<wchar_t> TextOf(const CUndoRecord& record) const;
    static std::vector<size_t> SplitPairs(const CUndoRecord& record, const BasicString<wchar_t>& text);
};
