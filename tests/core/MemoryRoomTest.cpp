#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <new>

#include "core/CMemoryWatch.h"
#include "core/MemoryRoom.h"
#include "tests/support/RecordingSystemCalls.h"

// The memory an open counts on: what the system reports, less what is left to the rest of it,
// against what a document of the file needs.
namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;
constexpr uint64_t kGiB = uint64_t{1} << 30;

struct Report {
    uint64_t totalPhys;
    uint64_t availPhys;
    uint64_t availPageFile;
    uint64_t availVirtual;
};

void Fill(MEMORYSTATUSEX& status, const Report& report)
{
    status.ullTotalPhys = report.totalPhys;
    status.ullAvailPhys = report.availPhys;
    status.ullTotalPageFile = report.totalPhys * 2;
    status.ullAvailPageFile = report.availPageFile;
    status.ullTotalVirtual = uint64_t{128} << 40;
    status.ullAvailVirtual = report.availVirtual;
}

struct Counted : CProgressSink {
    void Progress(uint64_t done, uint64_t) override { last = done; }
    uint64_t last = 0;
};

}  // namespace

TEST(MemoryRoomTest, TheRoomIsTheLeastFreeMemoryLessTheSystemsShare)
{
    struct Case {
        const char* name;
        Report report;
        uint64_t available;
        uint64_t reserve;
    };
    const Case cases[] = {
        {"physical memory decides", {8 * kGiB, 3 * kGiB, 9 * kGiB, 100 * kGiB}, 3 * kGiB, 512 * kMiB},
        {"the commit decides", {8 * kGiB, 3 * kGiB, 2 * kGiB, 100 * kGiB}, 2 * kGiB, 512 * kMiB},
        {"the address space decides", {8 * kGiB, 3 * kGiB, 9 * kGiB, kGiB}, kGiB, 512 * kMiB},
        {"a small system keeps 256 MB", {2 * kGiB, kGiB, kGiB, kGiB}, kGiB, 256 * kMiB},
        {"a large one a sixteenth", {64 * kGiB, 40 * kGiB, 80 * kGiB, 100 * kGiB}, 40 * kGiB, 4 * kGiB},
    };
    RecordingSystemCalls calls;
    for (const Case& c : cases) {
        calls.memoryStatus = [&](MEMORYSTATUSEX& status) {
            Fill(status, c.report);
            return TRUE;
        };
        const MemoryRoom room = CurrentMemoryRoom();
        EXPECT_TRUE(room.known) << c.name;
        EXPECT_EQ(c.available, room.available) << c.name;
        EXPECT_EQ(c.reserve, room.reserve) << c.name;
        EXPECT_TRUE(room.Holds(c.available - c.reserve)) << c.name;
        EXPECT_FALSE(room.Holds(c.available - c.reserve + 1)) << c.name;
    }
    // Less free than the reserve holds nothing; a system that does not tell holds anything.
    calls.memoryStatus = [](MEMORYSTATUSEX& status) {
        Fill(status, {8 * kGiB, 100 * kMiB, 100 * kMiB, 100 * kGiB});
        return TRUE;
    };
    EXPECT_FALSE(CurrentMemoryRoom().Holds(0));
    calls.memoryStatus = [](MEMORYSTATUSEX&) { return FALSE; };
    EXPECT_FALSE(CurrentMemoryRoom().known);
    EXPECT_TRUE(CurrentMemoryRoom().Holds(uint64_t{1} << 60));
}

TEST(MemoryRoomTest, ADocumentNeedsThreeAndAHalfTimesItsFile)
{
    EXPECT_EQ(16 * kMiB, DocumentMemoryNeed(0));
    EXPECT_EQ(700 * kMiB + 16 * kMiB, DocumentMemoryNeed(200 * kMiB));
    EXPECT_EQ(uint64_t{0x7FFFFFFF} / 2 * 7 + 4 + 16 * kMiB, DocumentMemoryNeed(0x7FFFFFFF));
}

TEST(MemoryRoomTest, TheWatchPassesProgressOnUntilTheRoomIsGone)
{
    RecordingSystemCalls calls;
    uint64_t free = 4 * kGiB;
    calls.memoryStatus = [&](MEMORYSTATUSEX& status) {
        Fill(status, {8 * kGiB, free, free, 100 * kGiB});
        return TRUE;
    };
    Counted next;
    CMemoryWatch watch(&next);
    watch.Progress(10, 100);
    EXPECT_EQ(10u, next.last);
    free = 600 * kMiB;
    watch.Progress(20, 100);
    EXPECT_EQ(20u, next.last);
    free = 500 * kMiB;
    EXPECT_THROW(watch.Progress(30, 100), std::bad_alloc);
    EXPECT_EQ(20u, next.last);
    EXPECT_EQ(3, calls.memoryReports);
}
