#include "core/MemoryRoom.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "core/BasicString.h"
#include "core/CLinePool.h"
#include "core/CLineState.h"
#include "core/CSystemCalls.h"

namespace {

constexpr uint64_t kLeastReserve = uint64_t{256} << 20;
constexpr uint64_t kReserveShare = 16;

constexpr uint32_t kUtf16Le = 1200;
constexpr uint32_t kUtf16Be = 1201;
constexpr uint32_t kJis = 50220;
constexpr uint32_t kUtf7 = 65000;

// What a document keeps, in bytes. A unit of text takes two bytes, and one more is counted
// for its share of row records: a line of two rows keeps three records of 12 bytes, for at
// least 36 characters of two columns each on a grid of 72 columns or more (a narrower grid or
// a line of TABs is left to the watch of the decoding, CMemoryWatch).
constexpr uint64_t kBytesPerUnit = sizeof(wchar_t) + 1;
// A line: its slot of the line pool, its state, and its text's NUL with the units by which the
// least capacity of a text may exceed a short line.
constexpr uint64_t kBytesPerLine = CLinePool::kSlotBytes + sizeof(CLineState) +
                                   BasicString<wchar_t>::kMinCapacity * sizeof(wchar_t);
// A line longer than the pieces the bytes are decoded in is gathered in a buffer that grows
// by doubling (up to four bytes a unit) while its row records grow in another.
constexpr uint64_t kLongestLineBytesPerUnit = 5;
// The document's own bookkeeping beside its lines, and the text of the first screen.
constexpr uint64_t kNeedBase = uint64_t{16} << 20;

bool IsUtf16(uint32_t codePage)
{
    return codePage == kUtf16Le || codePage == kUtf16Be;
}

// A set bit 7, 15, ... for each lane of v (of 8 or 16 bits) that is zero, and no other bit.
template <class Lane>
uint64_t ZeroLanes(uint64_t v)
{
    constexpr uint64_t kLaneOnes = ~uint64_t{0} / static_cast<Lane>(~Lane{0});
    constexpr uint64_t kLow = kLaneOnes * (static_cast<Lane>(~Lane{0}) >> 1);
    return ~(((v & kLow) + kLow) | v | kLow);
}

// Counts the lines of data in lanes of Lane (a byte or a UTF-16 unit, whose CR and LF are
// given as they lie in memory), eight bytes at a time where no lane of them ends a line.
template <class Lane>
TextShape CountLanes(const unsigned char* data, size_t size, Lane cr, Lane lf)
{
    constexpr size_t kLaneBytes = sizeof(Lane);
    constexpr size_t kLaneBits = 8 * kLaneBytes;
    constexpr uint64_t kLaneOnes = ~uint64_t{0} / static_cast<Lane>(~Lane{0});
    const size_t whole = size / kLaneBytes * kLaneBytes;
    auto laneAt = [&](size_t at) {
        Lane lane = 0;
        std::memcpy(&lane, data + at, kLaneBytes);
        return lane;
    };
    TextShape shape;
    shape.bytes = size;
    size_t lineStart = 0;
    // A line ends after the lane at `at`.
    auto endLine = [&](size_t at) {
        ++shape.lines;
        shape.longestLine = std::max<uint64_t>(shape.longestLine, at + kLaneBytes - lineStart);
        lineStart = at + kLaneBytes;
    };
    size_t at = 0;
    for (; at + 8 <= whole; at += 8) {
        uint64_t word = 0;
        std::memcpy(&word, data + at, sizeof word);
        const uint64_t lfs = ZeroLanes<Lane>(word ^ (kLaneOnes * lf));
        const uint64_t crs = ZeroLanes<Lane>(word ^ (kLaneOnes * cr));
        if ((lfs | crs) == 0) {
            continue;
        }
        // A CR followed by an LF ends its line with the LF.
        const bool lfNext = at + 8 < whole && laneAt(at + 8) == lf;
        const uint64_t lfAfter = lfs >> kLaneBits | (lfNext ? uint64_t{1} << 63 : 0);
        for (uint64_t ends = lfs | (crs & ~lfAfter); ends != 0; ends &= ends - 1) {
            endLine(at + static_cast<size_t>(__builtin_ctzll(ends)) / kLaneBits * kLaneBytes);
        }
    }
    for (; at < whole; at += kLaneBytes) {
        const Lane lane = laneAt(at);
        if (lane == lf || (lane == cr && !(at + kLaneBytes < whole && laneAt(at + kLaneBytes) == lf))) {
            endLine(at);
        }
    }
    shape.longestLine = std::max<uint64_t>(shape.longestLine, size - lineStart);
    return shape;
}

}  // namespace

MemoryRoom CurrentMemoryRoom()
{
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof status;
    MemoryRoom room;
    if (!CSystemCalls::Get().GlobalMemoryStatusEx(&status)) {
        return room;
    }
    room.known = true;
    room.available = std::min({status.ullAvailPhys, status.ullAvailPageFile, status.ullAvailVirtual});
    room.reserve = std::max(kLeastReserve, status.ullTotalPhys / kReserveShare);
    return room;
}

TextShape CountTextShape(const char* data, size_t size, uint32_t codePage)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    if (codePage == kUtf16Le) {
        return CountLanes<uint16_t>(bytes, size, 0x000D, 0x000A);
    }
    if (codePage == kUtf16Be) {
        // The units as they lie in memory, read as little-endian numbers.
        return CountLanes<uint16_t>(bytes, size, 0x0D00, 0x0A00);
    }
    return CountLanes<uint8_t>(bytes, size, '\r', '\n');
}

uint64_t DocumentMemoryNeed(const TextShape& shape, uint32_t codePage)
{
    // Counted in half bytes: a UTF-16 file makes one unit of two bytes, every other code page
    // at most one of each byte.
    const uint64_t bytes = shape.bytes;
    const uint64_t halfUnits = IsUtf16(codePage) ? bytes : 2 * bytes;
    const uint64_t longestHalfUnits = IsUtf16(codePage) ? shape.longestLine : 2 * shape.longestLine;
    // The bytes are given back as they are decoded while the lines grow: the peak is the whole
    // file or the whole text, whichever is larger.
    uint64_t halves = std::max(2 * bytes, kBytesPerUnit * halfUnits);
    if (codePage == kJis || codePage == kUtf7) {
        // The whole text is decoded first (ISO-2022-JP by way of Shift_JIS bytes beside the
        // file's), and the lines are made from it.
        halves = std::max(4 * bytes + 2 * halfUnits, (2 + kBytesPerUnit) * halfUnits);
    }
    halves += 2 * kBytesPerLine * shape.lines + kLongestLineBytesPerUnit * longestHalfUnits;
    return (halves + 1) / 2 + kNeedBase;
}

uint64_t LeastDocumentMemoryNeed(uint64_t fileBytes)
{
    TextShape oneLine;
    oneLine.bytes = fileBytes;
    return DocumentMemoryNeed(oneLine, kUtf16Le);
}
