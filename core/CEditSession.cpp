#include "core/CEditSession.h"

#include <cwchar>
#include <new>
#include <string>

#include "core/CDelete.h"
#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "core/CEditWndLink.h"
#include "core/LineLayout.h"
#include "core/MemoryError.h"

namespace {

// The reports a line's string gives when its text cannot grow.
constexpr MemoryErrorCode kGrowLineMemory = 8007;
constexpr int kLineTooLong = 8052;

// The kind the command itself is executed as: an insertion that may share the pool's last
// text is an insertion, and so is a box row's for the command.
UndoKind ExecutedKind(UndoKind kind)
{
    return kind == UNDO_INSERTREUSE ? UNDO_INSERT : kind;
}

}  // namespace

bool CEditSession::ReadOnly() const
{
    return window_ && window_->ReadOnly();
}

void CEditSession::Record(const CCommand& command, UndoKind kind)
{
    const auto* deletion = dynamic_cast<const CDelete*>(&command);
    doc_.undoList.Record(doc_, kind, command.x1, command.y1, command.x2, command.y2, command.text, window_,
                         deletion ? &deletion->separateLfs : nullptr);
}

bool CEditSession::Insert(CCommand& command, CDocLine* line, UndoKind kind, int32_t* rowsChange)
{
    if (ReadOnly()) {
        return false;
    }
    command.Execute(line, ExecutedKind(kind));
    const int32_t change = RelayoutLine(doc_.layoutRef, command, line, window_, doc_.TextMeasure());
    if (rowsChange) {
        *rowsChange = change;
    }
    Record(command, kind);
    return true;
}

bool CEditSession::Delete(CDelete& command, CDocLine* line, UndoKind kind, bool dropEmpty)
{
    if (ReadOnly()) {
        return false;
    }
    command.Execute(line, kind);
    if (command.text.Length() == 0 && dropEmpty) {
        return false;
    }
    if (command.text.Length() > 0) {
        for (int32_t y = command.y1; y < command.y2; ++y) {
            JoinNextLine(doc_.layoutRef, line, window_);
        }
    }
    RelayoutLine(doc_.layoutRef, command, line, window_, doc_.TextMeasure());
    Record(command, kind);
    return true;
}

bool CEditSession::Replace(CDelete& deletion, CCommand& insertion, CDocLine* line, UndoKind deletionKind,
                           UndoKind insertionKind, bool dropEmptyDeletion)
{
    if (ReadOnly()) {
        return false;
    }
    CUndoList::GroupScope step(doc_.undoList);
    deletion.Execute(line, deletionKind);
    insertion.Execute(line, ExecutedKind(insertionKind));
    RelayoutLine(doc_.layoutRef, insertion, line, window_, doc_.TextMeasure());
    if (deletion.text.Length() > 0 || !dropEmptyDeletion) {
        Record(deletion, deletionKind);
    }
    Record(insertion, insertionKind);
    return true;
}

bool CEditSession::ReplaceWithinLine(CDocLine* line, int32_t y, int32_t x1, int32_t x2, const wchar_t* text)
{
    if (ReadOnly()) {
        return false;
    }
    if (x1 < 0 || x2 < x1 || x2 > line->VisibleLength()) {
        ThrowStringOutOfRange(kBadCopyStart);
    }
    // The removed units are kept until they are recorded; edits run on the user-interface
    // thread only, so one buffer serves every line of every replace-all.
    static std::wstring removed;
    BasicString<wchar_t>& units = line->text;
    const size_t start = static_cast<size_t>(x1);
    const size_t count = static_cast<size_t>(x2 - x1);
    const size_t length = std::wcslen(text);
    const size_t oldLength = units.Length();
    removed.assign(units.c_str() + start, count);
    CheckAppendLength(oldLength - count, length, kLineTooLong);
    const size_t newLength = oldLength - count + length;
    if (newLength + 1 > units.Capacity()) {
        // A heap block for each of a million lines would cost more than the changes: the line
        // borrows room from the document's block of edited texts instead.
        wchar_t* room = nullptr;
        try {
            room = doc_.LineTextRoom(newLength);
        } catch (const std::bad_alloc&) {
            FatalMemoryError(nullptr, kGrowLineMemory);
        }
        std::wmemcpy(room, units.c_str(), start);
        std::wmemcpy(room + start, text, length);
        // The units after the range, the line end and the NUL included.
        std::wmemcpy(room + start + length, units.c_str() + start + count, oldLength - start - count + 1);
        BasicString<wchar_t> grown(BasicString<wchar_t>::Borrowed{room, newLength});
        units.Swap(grown);
        // A line's lent room is only ever lent by its document, to this line alone.
        if (grown.IsBorrowed()) {
            doc_.GiveBackLineTextRoom(grown.Data(), grown.Capacity());
        }
    } else {
        units.Replace(start, count, text, length);
    }
    RelayoutChangedLine(doc_.layoutRef, line, y, window_, doc_.TextMeasure());
    CUndoList::GroupScope step(doc_.undoList);
    doc_.undoList.RecordWithinLine(doc_, line, y, x1, removed.c_str(), count, text, length);
    return true;
}
