#include "core/CUndoList.h"

#include <algorithm>
#include <new>

#include "core/CDelete.h"
#include "core/CDocHighlightLines.h"
#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "core/CEditWndLink.h"
#include "core/CHighlight.h"
#include "core/CInsert.h"
#include "core/CommandIds.h"
#include "core/LineLayout.h"
#include "core/MemoryError.h"
#include "core/UpdateFlags.h"

namespace {

constexpr MemoryErrorCode kRecordMemory = 2401;
constexpr MemoryErrorCode kUndoMemory = 2402;
constexpr MemoryErrorCode kRedoMemory = 2403;
constexpr MemoryErrorCode kRemoveTextMemory = 2404;

// Undo also asks for 0x800 beside the edit flags; the box steps add UPD_SELECTION.
constexpr uint32_t kUndoFlags = UPD_EDIT | 0x800;
constexpr uint32_t kRedoFlags = UPD_EDIT;

constexpr uint32_t kAllBits = 0xFFFFFFFFu;

int32_t CountLineBreaks(const BasicString<wchar_t>& text)
{
    int32_t breaks = 0;
    for (size_t k = 0; k < text.Length(); ++k) {
        if (text[k] == L'\r' && k + 1 < text.Length() && text[k + 1] == L'\n') {
            ++k;
        }
        if (text[k] == L'\r' || text[k] == L'\n') {
            ++breaks;
        }
    }
    return breaks;
}

bool IsBoxKind(uint32_t kind)
{
    return kind == UNDO_BOXINSERT || kind == UNDO_BOXDELETE;
}

bool IsInsertKind(uint32_t kind)
{
    return kind == UNDO_INSERT || kind == UNDO_BOXINSERT;
}

uint32_t StoredKind(UndoKind kind)
{
    if (kind == UNDO_INSERTREUSE) {
        return UNDO_INSERT;
    }
    if (kind == UNDO_DELETESELECTION) {
        return UNDO_BACKDELETE;
    }
    return kind;
}

void RecomputeModified(CLineState& state)
{
    state.modified = (state.changeCounter != 0 || state.savedMark == kAllBits) ? 1 : 0;
}

void StepCounter(CEditDoc& doc, int32_t y, int32_t step)
{
    if (y < 0 || static_cast<size_t>(y) >= doc.lineStates.size()) {
        return;
    }
    CLineState& state = doc.lineStates[static_cast<size_t>(y)];
    state.changeCounter += static_cast<uint32_t>(step);
    RecomputeModified(state);
}

// Copies the first three fields of the states of lines y1 + 1 to y2 into saved and erases
// those states: the lines were joined into line y1.
void TakeLineStates(CEditDoc& doc, int32_t y1, int32_t y2, std::vector<CSavedLineState>* saved)
{
    const size_t first = std::min(static_cast<size_t>(y1 + 1), doc.lineStates.size());
    const size_t last = std::min(static_cast<size_t>(std::max(y2, y1) + 1), doc.lineStates.size());
    if (saved) {
        for (size_t y = first; y < last; ++y) {
            const CLineState& state = doc.lineStates[y];
            saved->push_back(CSavedLineState{state.changeCounter, state.savedMark, state.modified});
        }
    }
    doc.lineStates.erase(doc.lineStates.begin() + static_cast<std::ptrdiff_t>(first),
                         doc.lineStates.begin() + static_cast<std::ptrdiff_t>(last));
}

// Inserts y2 - y1 zeroed states after line y1 for the lines a change brought back; returns
// the index of the first.
size_t AddLineStates(CEditDoc& doc, int32_t y1, int32_t y2)
{
    const size_t at = std::min(static_cast<size_t>(y1 + 1), doc.lineStates.size());
    doc.lineStates.insert(doc.lineStates.begin() + static_cast<std::ptrdiff_t>(at), static_cast<size_t>(y2 - y1),
                          CLineState{});
    return at;
}

// The lines a change brought back get the states they had when it removed them, or, when
// those were not kept, count as changed once more (step) and modified.
void GiveBackLineStates(CEditDoc& doc, const CUndoRecord& record, int32_t step)
{
    if (record.y2 <= record.y1) {
        return;
    }
    const size_t at = AddLineStates(doc, record.y1, record.y2);
    for (size_t k = 0; k < static_cast<size_t>(record.y2 - record.y1); ++k) {
        CLineState& state = doc.lineStates[at + k];
        if (record.HasSavedLineStates()) {
            const std::vector<CSavedLineState>& saved = record.detail->savedLineStates;
            if (k < saved.size()) {
                state.changeCounter = saved[k].changeCounter;
                state.savedMark = saved[k].savedMark;
                RecomputeModified(state);
            }
        } else {
            state.changeCounter += static_cast<uint32_t>(step);
            state.modified = 1;
        }
    }
}

// Ends a selection after undo or redo; returns the refresh flags that this needs.
uint32_t CancelSelection(CSelection& selection)
{
    uint32_t flags = 0;
    if (selection.selecting) {
        flags = UPD_REDRAW;
    }
    if (selection.boxMode) {
        flags = UPD_SELECTION | UPD_FOCUS | UPD_REDRAW;
    }
    if (selection.marginSelection || selection.dragSelection) {
        flags |= UPD_FOCUS;
    }
    if (selection.selecting || selection.boxMode || selection.marginSelection || selection.dragSelection) {
        selection.ClearSelection();
    }
    return flags;
}

enum class ScanDirection { Forward, Backward };

// The lines of a change are summarised again and the start states carried on from them:
// forward (recording and redo) up to line y1 for deletions and y2 otherwise, backward (undo)
// up to y1 for insertions and y2 otherwise.
void RescanHighlight(ScanDirection direction, CEditDoc& doc, CDocLine* first, const CUndoRecord& record)
{
    if (!doc.highlight || doc.lineStates.empty()) {
        return;
    }
    const bool deletion = record.kind == UNDO_DELETE || record.kind == UNDO_BACKDELETE;
    const bool insertion = record.kind == UNDO_INSERT;
    int32_t last = record.y2;
    if ((direction == ScanDirection::Forward && deletion) || (direction == ScanDirection::Backward && insertion)) {
        last = record.y1;
    }
    const int32_t lastLine = static_cast<int32_t>(doc.lineStates.size()) - 1;
    const int32_t y1 = std::clamp(record.y1, 0, lastLine);
    last = std::clamp(last, y1, lastLine);
    if (!first) {
        first = doc.lines.head;
        for (int32_t y = 0; y < y1 && first->next && first->next->next; ++y) {
            first = first->next;
        }
    }
    CDocHighlightLines lines(doc, first, y1);
    for (int32_t y = y1; y <= last; ++y) {
        CScanEvents& events = lines.GetScanEvents(y);
        events.clear();
        doc.highlight->ScanLine(lines.GetLineText(y), events);
    }
    doc.highlight->PropagateState(lines, y1, last);
}

// The highlighting after a change within line y, which brought no line break and took none.
void RescanLine(CEditDoc& doc, CDocLine* line, int32_t y)
{
    if (!doc.highlight || doc.lineStates.empty()) {
        return;
    }
    CUndoRecord change;
    change.kind = UNDO_INSERT;
    change.y1 = y;
    change.y2 = y;
    RescanHighlight(ScanDirection::Forward, doc, line, change);
}

}  // namespace

CUndoList::~CUndoList()
{
    Clear();
}

void CUndoList::Record(CEditDoc& doc, UndoKind kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                       const BasicString<wchar_t>& text, CEditWndLink* window, const std::vector<int32_t>* separateLfs)
{
    CDocLine* changedLine = window ? window->CurrentLine() : nullptr;
    try {
        CUndoRecord record;
        record.kind = StoredKind(kind);
        record.x1 = x1;
        record.y1 = y1;
        record.x2 = x2;
        record.y2 = y2;
        record.textLength = static_cast<int64_t>(text.Length());
        if (separateLfs && !separateLfs->empty()) {
            record.Detail().separateLfs = *separateLfs;
        }
        if (text.Length() > 1) {
            record.text = kind == UNDO_INSERTREUSE ? textPool.AddReuse(text, text.Length()) : textPool.Add(text);
        } else {
            record.text = text.Length() == 1 ? static_cast<int64_t>(text[0]) : 0;
        }

        int32_t lastTouched = y2;
        if (record.kind == UNDO_DELETE || record.kind == UNDO_BACKDELETE) {
            if (y1 != y2) {
                TakeLineStates(doc, y1, y2, &record.Detail().savedLineStates);
            }
            lastTouched = y1;
        } else if (record.kind == UNDO_INSERT && y2 > y1) {
            AddLineStates(doc, y1, y2);
        }
        RescanHighlight(ScanDirection::Forward, doc, changedLine, record);
        CountChange(doc, y1, lastTouched);
        Append(std::move(record));
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, kRecordMemory);
    }
}

void CUndoList::RecordWithinLine(CEditDoc& doc, CDocLine* line, int32_t y, int32_t x1, const wchar_t* removed,
                                 size_t removedLength, const wchar_t* inserted, size_t insertedLength)
{
    if (removedLength == 0 && insertedLength == 0) {
        return;
    }
    try {
        const CUndoLineEdit edit{textPool.KeepPair(removed, removedLength, inserted, insertedLength), y, x1};
        CUndoRecord* edits = OpenLineEdits();
        if (!edits) {
            CUndoRecord record;
            record.kind = kUndoLineEdits;
            record.x1 = x1;
            record.y1 = y;
            record.x2 = x1;
            record.y2 = y;
            record.Detail();
            Append(std::move(record));
            edits = &records.back();
        } else {
            ++joins_;
            edits->endOfGroup = openScopes_ > 0 ? 0 : 1;
        }
        edits->detail->lineEdits.push_back(edit);
        edits->y2 = y;
        RescanLine(doc, line, y);
        CountChange(doc, y, y);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, kRecordMemory);
    }
}

CUndoRecord* CUndoList::OpenLineEdits()
{
    // Joining the last record moves neither the current position nor the saved one, so it
    // is done only when the record is the newest, its group still open, and the document was
    // not saved since.
    if (records.empty() || static_cast<size_t>(current) != records.size() || saved == current) {
        return nullptr;
    }
    CUndoRecord& last = records.back();
    return last.kind == kUndoLineEdits && last.endOfGroup == 0 ? &last : nullptr;
}

void CUndoList::CountChange(CEditDoc& doc, int32_t y1, int32_t last)
{
    for (int32_t y = y1; y <= last; ++y) {
        if (y < 0 || static_cast<size_t>(y) >= doc.lineStates.size()) {
            continue;
        }
        CLineState& state = doc.lineStates[static_cast<size_t>(y)];
        state.changeCounter += 1;
        // Back at 0 after the line was undone past the save: it differs from the saved
        // text all the same.
        if (state.changeCounter == 0) {
            state.savedMark = kAllBits;
        }
        RecomputeModified(state);
    }
}

void CUndoList::Append(CUndoRecord&& record)
{
    records.resize(static_cast<size_t>(current));
    if (!records.empty()) {
        const CUndoRecord& previous = records.back();
        record.group = previous.group + (previous.endOfGroup ? 1 : 0);
    }
    record.endOfGroup = openScopes_ > 0 ? 0 : 1;
    if (!lost && saved > current) {
        lost = 1;
    }
    records.push_back(std::move(record));
    ++current;
}

int CUndoList::Undo(CEditDoc& doc, CEditWndLink& window)
{
    if (current <= 0 || records[static_cast<size_t>(current - 1)].kind == 0) {
        return 0;
    }
    const int32_t group = records[static_cast<size_t>(current - 1)].group;
    bool boxStep = false;
    LineWalk walk;
    while (current > 0 && records[static_cast<size_t>(current - 1)].group == group) {
        CUndoRecord& record = records[static_cast<size_t>(current - 1)];
        boxStep = boxStep || IsBoxKind(record.kind);
        const bool last = current == 1 || records[static_cast<size_t>(current - 2)].group != group;
        UndoOne(doc, window, record, walk, last);
        --current;
    }
    const uint32_t flags = (boxStep ? kUndoFlags | UPD_SELECTION : kUndoFlags) | CancelSelection(doc.selection);
    window.Update(MakeUpdateFlags(flags, 0));
    return 1;
}

int CUndoList::Redo(CEditDoc& doc, CEditWndLink& window)
{
    if (static_cast<size_t>(current) >= records.size()) {
        return 0;
    }
    const int32_t group = records[static_cast<size_t>(current)].group;
    bool boxStep = false;
    LineWalk walk;
    while (static_cast<size_t>(current) < records.size() && records[static_cast<size_t>(current)].group == group) {
        CUndoRecord& record = records[static_cast<size_t>(current)];
        boxStep = boxStep || IsBoxKind(record.kind);
        const bool last = static_cast<size_t>(current) + 1 == records.size() ||
                          records[static_cast<size_t>(current) + 1].group != group;
        RedoOne(doc, window, record, walk, last);
        ++current;
    }
    const uint32_t flags = (boxStep ? kRedoFlags | UPD_SELECTION : kRedoFlags) | CancelSelection(doc.selection);
    window.Update(MakeUpdateFlags(flags, 0));
    return 1;
}

void CUndoList::UndoRecord(CEditDoc& doc, CEditWndLink& window, CUndoRecord& record)
{
    LineWalk walk;
    UndoOne(doc, window, record, walk, true);
}

void CUndoList::RedoRecord(CEditDoc& doc, CEditWndLink& window, CUndoRecord& record)
{
    LineWalk walk;
    RedoOne(doc, window, record, walk, true);
}

void CUndoList::UndoOne(CEditDoc& doc, CEditWndLink& window, CUndoRecord& record, LineWalk& walk, bool showCaret)
{
    if (record.kind == 0) {
        return;
    }
    try {
        if (record.kind == kUndoLineEdits) {
            ApplyLineEdits(doc, window, record, walk, true, showCaret);
            return;
        }
        GoToRecord(doc, window, record, walk, showCaret);
        if (IsInsertKind(record.kind)) {
            RemoveText(doc, window, record);
            StepCounter(doc, record.y1, -1);
        } else {
            ReinsertText(doc, window, record);
            StepCounter(doc, record.y1, -1);
            GiveBackLineStates(doc, record, -1);
        }
        walk.line = window.CurrentLine();
        RescanHighlight(ScanDirection::Backward, doc, window.CurrentLine(), record);
        if (!showCaret) {
            return;
        }
        if (record.kind == UNDO_BACKDELETE) {
            window.SetCaretPos(record.x2, record.y2);
        }
        window.EnsureCaretVisible(kCmdUndo);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, kUndoMemory);
    }
}

void CUndoList::RedoOne(CEditDoc& doc, CEditWndLink& window, CUndoRecord& record, LineWalk& walk, bool showCaret)
{
    if (record.kind == 0) {
        return;
    }
    try {
        if (record.kind == kUndoLineEdits) {
            ApplyLineEdits(doc, window, record, walk, false, showCaret);
            return;
        }
        GoToRecord(doc, window, record, walk, showCaret);
        if (IsInsertKind(record.kind)) {
            ReinsertText(doc, window, record);
            StepCounter(doc, record.y1, 1);
            GiveBackLineStates(doc, record, 1);
        } else {
            RemoveText(doc, window, record);
            StepCounter(doc, record.y1, 1);
        }
        walk.line = window.CurrentLine();
        RescanHighlight(ScanDirection::Forward, doc, window.CurrentLine(), record);
        if (!showCaret) {
            return;
        }
        if (IsInsertKind(record.kind)) {
            window.SetCaretPos(record.x2, record.y2);
        }
        window.EnsureCaretVisible(kCmdRedo);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, kRedoMemory);
    }
}

CUndoList::GroupScope::GroupScope(CUndoList& list) : list_(list), before_(list.current), joinsBefore_(list.joins_)
{
    ++list_.openScopes_;
}

CUndoList::GroupScope::~GroupScope()
{
    if (--list_.openScopes_ > 0 || leaveOpen_) {
        return;
    }
    // A line edit that joined the newest record changed the step without adding a record.
    const bool changed = list_.current > before_ || list_.joins_ != joinsBefore_;
    if (changed && list_.current > 0 && static_cast<size_t>(list_.current) <= list_.records.size()) {
        list_.records[static_cast<size_t>(list_.current - 1)].endOfGroup = 1;
    }
}

void CUndoList::Clear()
{
    records.clear();
    textPool.Clear();
    current = 0;
    saved = 0;
    lost = 0;
}

void CUndoList::ClearLineMarks(CEditDoc& doc)
{
    for (CLineState& state : doc.lineStates) {
        state.changeCounter = 0;
        state.savedMark = 0;
        state.modified = 0;
    }
    for (CUndoRecord& record : records) {
        if (record.detail) {
            record.detail->savedLineStates.clear();
        }
    }
}

void CUndoList::MarkSaved(CEditDoc& doc)
{
    saved = current;
    lost = 0;
    ClearLineMarks(doc);
}

// The current-line pointer goes to line y, walking from where the previous record of the
// same step left it (a change never moves the lines before its own, so their rows still add
// up) or else from the first line.
void CUndoList::WalkTo(CEditDoc& doc, CEditWndLink& window, LineWalk& walk, int32_t y)
{
    CDocLine* line = doc.lines.head;
    int32_t at = 0;
    int32_t row = 0;
    if (walk.line && walk.line == window.CurrentLine()) {
        line = walk.line;
        at = walk.y;
        row = walk.row;
    }
    while (at > y && line->prev) {
        line = line->prev;
        row -= line->rowCount;
        --at;
    }
    while (at < y && line->next && line->next->next) {
        row += line->rowCount;
        line = line->next;
        ++at;
    }
    window.CurrentLine() = line;
    walk = {line, at, row};
}

// With showCaret the caret goes to the start of the change and is scrolled into view.
void CUndoList::GoToRecord(CEditDoc& doc, CEditWndLink& window, const CUndoRecord& record, LineWalk& walk,
                           bool showCaret)
{
    WalkTo(doc, window, walk, record.y1);
    if (showCaret) {
        window.ShowCaretAt(record.x1, record.y1, walk.row);
    }
}

// Undo runs the edits last first, each putting the old units back in place of the new ones;
// redo runs them in order. The caret ends where the plain records of the same change would
// leave it: behind the first edit's old units after undo, behind the last edit's new units
// after redo.
void CUndoList::ApplyLineEdits(CEditDoc& doc, CEditWndLink& window, const CUndoRecord& record, LineWalk& walk,
                               bool undo, bool showCaret)
{
    const std::deque<CUndoLineEdit>& edits = record.detail->lineEdits;
    const size_t count = edits.size();
    for (size_t k = 0; k < count; ++k) {
        const CUndoLineEdit& edit = edits[undo ? count - 1 - k : k];
        WalkTo(doc, window, walk, edit.y);
        CDocLine* line = walk.line;
        size_t oldLength = 0;
        size_t newLength = 0;
        const wchar_t* units = textPool.PairUnits(edit.pair, oldLength, newLength);
        const wchar_t* put = undo ? units : units + oldLength;
        line->text.Replace(static_cast<size_t>(edit.x), undo ? newLength : oldLength, put,
                           undo ? oldLength : newLength);
        RelayoutChangedLine(doc.layoutRef, line, edit.y, &window, doc.TextMeasure());
        StepCounter(doc, edit.y, undo ? -1 : 1);
        RescanLine(doc, line, edit.y);
    }
    if (!showCaret || count == 0) {
        return;
    }
    const CUndoLineEdit& last = undo ? edits.front() : edits.back();
    window.ShowCaretAt(last.x, last.y, walk.row);
    size_t oldLength = 0;
    size_t newLength = 0;
    textPool.PairUnits(last.pair, oldLength, newLength);
    window.SetCaretPos(last.x + static_cast<int32_t>(undo ? oldLength : newLength), last.y);
    window.EnsureCaretVisible(undo ? kCmdUndo : kCmdRedo);
}

BasicString<wchar_t> CUndoList::TextOf(const CUndoRecord& record) const
{
    if (record.textLength > 1) {
        return textPool.At(record.text);
    }
    if (record.textLength == 1) {
        return BasicString<wchar_t>(1, static_cast<wchar_t>(record.text));
    }
    return BasicString<wchar_t>();
}

// Where the text must be cut so that a CR that ended one line and an LF that made the next
// line of its own do not read as one CR LF line end when the text is put back: the places the
// deletion noted, or, for a record made without them, the earliest CR LF pairs, as many as
// the record's range has line breaks beyond those of the text read with CR LF as one.
std::vector<size_t> CUndoList::SplitPairs(const CUndoRecord& record, const BasicString<wchar_t>& text)
{
    std::vector<size_t> cuts;
    if (record.HasSeparateLfs()) {
        for (const int32_t at : record.detail->separateLfs) {
            if (at > 0 && static_cast<size_t>(at) < text.Length()) {
                cuts.push_back(static_cast<size_t>(at));
            }
        }
        return cuts;
    }
    const int32_t surplus = record.y2 - record.y1 - CountLineBreaks(text);
    for (size_t k = 0; k + 1 < text.Length() && static_cast<int32_t>(cuts.size()) < surplus; ++k) {
        if (text[k] == L'\r' && text[k + 1] == L'\n') {
            cuts.push_back(k + 1);
            ++k;
        }
    }
    return cuts;
}

void CUndoList::ReinsertText(CEditDoc& doc, CEditWndLink& window, const CUndoRecord& record)
{
    const BasicString<wchar_t> text = TextOf(record);
    std::vector<size_t> cuts = SplitPairs(record, text);
    cuts.push_back(text.Length());
    CDocLine* line = window.CurrentLine();
    int32_t x = record.x1;
    int32_t y = record.y1;
    size_t from = 0;
    for (const size_t cut : cuts) {
        // Each piece but the last ends with a CR, so the next one starts a new line at column 0
        // of the line object that the relayout left holding the rest of the text.
        CInsert insert;
        insert.SetRange(x, y, record.x2, record.y2);
        insert.text = text.Substr(from, cut - from);
        insert.Execute(line, UNDO_INSERT);
        RelayoutLine(doc.layoutRef, insert, line, &window, doc.TextMeasure());
        y += CountLineBreaks(insert.text);
        x = 0;
        from = cut;
    }
}

void CUndoList::RemoveText(CEditDoc& doc, CEditWndLink& window, CUndoRecord& record)
{
    try {
        if (!record.HasSavedLineStates() && record.y2 > record.y1) {
            TakeLineStates(doc, record.y1, record.y2, &record.Detail().savedLineStates);
        } else {
            TakeLineStates(doc, record.y1, record.y2, nullptr);
        }
        CDelete erase;
        erase.SetRange(record.x1, record.y1, record.x2, record.y2);
        CDocLine* line = window.CurrentLine();
        erase.Execute(line, UNDO_DELETE);
        if (!erase.separateLfs.empty()) {
            record.Detail().separateLfs = erase.separateLfs;
        }
        if (erase.text.Length() > 0) {
            for (int32_t y = record.y1; y < record.y2; ++y) {
                JoinNextLine(doc.layoutRef, line, &window);
            }
        }
        RelayoutLine(doc.layoutRef, erase, line, &window, doc.TextMeasure());
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, kRemoveTextMemory);
    }
}
