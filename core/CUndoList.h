#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "core/BasicString.h"
#include "core/CCommand.h"
#include "core/CUndoRecord.h"
#include "core/CUndoTextPool.h"

class CDocLine;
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
    // be null). A deletion passes its command's separateLfs, so that undo puts back the same
    // lines. Inside a GroupScope the record leaves its group open; outside it is a step of its
    // own. Edits record through CEditSession, which also makes the change.
    void Record(CEditDoc& doc, UndoKind kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                const BasicString<wchar_t>& text, CEditWndLink* window,
                const std::vector<int32_t>* separateLfs = nullptr);
    // Records the change of [x1, x1 + removedLength) of line y (the line itself), whose units
    // were removed, into the inserted units, neither holding a line break, after the line was
    // changed and laid out again, as one edit of a record of line edits: the newest record
    // when it is one and its group is still open (so that a replace-all keeps one record and
    // one copy of the changed units for its lines), else a new one, grouped as Record groups
    // it. CEditSession::ReplaceWithinLine records through it.
    void RecordWithinLine(CEditDoc& doc, CDocLine* line, int32_t y, int32_t x1, const wchar_t* removed,
                          size_t removedLength, const wchar_t* inserted, size_t insertedLength);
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

    // Oldest first. A deque: a long history grows without moving the records it holds.
    std::deque<CUndoRecord> records;
    CUndoTextPool textPool;
    int32_t current = 0;  // records applied; undo steps back from here, redo forward
    int32_t saved = 0;    // current at the last save or load
    uint32_t lost = 0;    // 1 once the saved position can no longer be reached

    // Keeps the records appended while it lives in one undo step: when the outermost scope
    // ends, also by an exception, the last of them closes the group. A scope told to leave the
    // group open lets the next change join it: a selection deleted before the typing that
    // replaces it, a gap filled before the text that follows. Scopes nest; only the outermost
    // one closes the group.
    class GroupScope {
    public:
        explicit GroupScope(CUndoList& list);
        ~GroupScope();
        GroupScope(const GroupScope&) = delete;
        GroupScope& operator=(const GroupScope&) = delete;

        void LeaveOpen() { leaveOpen_ = true; }

    private:
        CUndoList& list_;
        int32_t before_;
        uint64_t joinsBefore_;
        bool leaveOpen_ = false;
    };

private:
    int32_t openScopes_ = 0;
    // Line edits that joined the newest record rather than adding one.
    uint64_t joins_ = 0;

    // Where the previous record of a running undo or redo step left the current-line pointer:
    // the line, its number and its first display row.
    struct LineWalk {
        CDocLine* line = nullptr;
        int32_t y = 0;
        int32_t row = 0;
    };

    // The line states of lines y1 to last count one more change.
    void CountChange(CEditDoc& doc, int32_t y1, int32_t last);
    // The newest record when further line edits may join it, else null.
    CUndoRecord* OpenLineEdits();
    // Appends the record after the current position, dropping the records that were undone.
    void Append(CUndoRecord&& record);
    // One record of a step; only the step's last record places and shows the caret, which is
    // where the whole step leaves it.
    void UndoOne(CEditDoc& doc, CEditWndLink& window, CUndoRecord& record, LineWalk& walk, bool showCaret);
    void RedoOne(CEditDoc& doc, CEditWndLink& window, CUndoRecord& record, LineWalk& walk, bool showCaret);
    void WalkTo(CEditDoc& doc, CEditWndLink& window, LineWalk& walk, int32_t y);
    void GoToRecord(CEditDoc& doc, CEditWndLink& window, const CUndoRecord& record, LineWalk& walk, bool showCaret);
    void ApplyLineEdits(CEditDoc& doc, CEditWndLink& window, const CUndoRecord& record, LineWalk& walk, bool undo,
                        bool showCaret);
    void ReinsertText(CEditDoc& doc, CEditWndLink& window, const CUndoRecord& record);
    void RemoveText(CEditDoc& doc, CEditWndLink& window, CUndoRecord& record);
    BasicString<wchar_t> TextOf(const CUndoRecord& record) const;
    static std::vector<size_t> SplitPairs(const CUndoRecord& record, const BasicString<wchar_t>& text);
};
