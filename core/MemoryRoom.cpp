#include "core/MemoryRoom.h"

#include <windows.h>

#include <algorithm>

#include "core/CSystemCalls.h"

namespace {

constexpr uint64_t kLeastReserve = uint64_t{256} << 20;
constexpr uint64_t kReserveShare = 16;
// Bytes of memory for each byte of the file, as a fraction: 7 / 2.
constexpr uint64_t kNeedPerByteTimesTwo = 7;
// The document's own bookkeeping beside its lines, and the text of the first screen.
constexpr uint64_t kNeedBase = uint64_t{16} << 20;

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

uint64_t DocumentMemoryNeed(uint64_t fileBytes)
{
    return fileBytes / 2 * kNeedPerByteTimesTwo + fileBytes % 2 * 4 + kNeedBase;
}
