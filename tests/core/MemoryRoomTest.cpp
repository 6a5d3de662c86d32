#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>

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

// The lines as the document cuts them: after CR LF, CR or LF, the last one ending with the
// bytes; in UTF-16 by units, where a byte 0x0A or 0x0D inside a character (上 is U+4E0A) ends
// nothing.
TEST(MemoryRoomTest, TheLinesOfAFileAreCountedAsTheDocumentCutsThem)
{
    struct Case {
        const char* name;
        std::string bytes;
        uint32_t codePage;
        uint64_t lines;
        uint64_t longestLine;
    };
    const std::string eightBytes = "abcdefgh";
    const Case cases[] = {
        {"an empty file is one empty line", "", 932, 1, 0},
        {"a line without an end", "abc", 932, 1, 3},
        {"CR LF, LF and CR each end a line", "a\r\nbb\nccc\rd", 932, 4, 4},
        {"a text that ends with a line end has an empty last line", "ab\r\n", 932, 2, 4},
        {"empty lines", "\r\n\r\n\r\n", 65001, 4, 2},
        {"CR CR LF is two lines", "\r\r\n", 932, 3, 2},
        {"LF CR is two lines", "\n\r", 932, 3, 1},
        {"a CR LF split between eight-byte words", "abcdefg\r\nxyz", 932, 2, 9},
        {"a CR at the end of a word before a letter", "abcdefg\rxyz", 932, 2, 8},
        {"a CR that ends the file", eightBytes + eightBytes + "\r", 932, 2, 17},
        {"a long line between short ones", "a\n" + std::string(1000, 'x') + "\r\nb", 932, 3, 1002},
        {"Shift_JIS lines", "\x8F\xE3\x89\xBA\r\n\x8D\xB6", 932, 2, 6},
        {"UTF-16LE", std::string("\x0A\x4E\x0D\x00\x0A\x00\x0D\x4E\x0A\x00", 10), 1200, 3, 6},
        {"UTF-16BE", std::string("\x4E\x0A\x00\x0D\x00\x0A\x4E\x0D\x00\x0A", 10), 1201, 3, 6},
        {"UTF-16LE CR LF between words", std::string("a\0b\0c\0\x0D\0\x0A\0d\0e\0f\0g\0h\0\x0D\0", 22), 1200, 3, 12},
        {"UTF-16LE odd last byte", std::string("a\0\x0A\0b", 5), 1200, 2, 4},
    };
    for (const Case& c : cases) {
        const TextShape shape = CountTextShape(c.bytes.data(), c.bytes.size(), c.codePage);
        EXPECT_EQ(c.bytes.size(), shape.bytes) << c.name;
        EXPECT_EQ(c.lines, shape.lines) << c.name;
        EXPECT_EQ(c.longestLine, shape.longestLine) << c.name;
    }
}

// Every arrangement of line ends and letters, at every offset in the words the count reads,
// counts as a walk over the bytes one by one counts it.
TEST(MemoryRoomTest, TheCountAgreesWithAWalkOverEachByte)
{
    const char alphabet[] = {'a', '\r', '\n'};
    uint32_t seed = 12345;
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        const size_t length = round % 70;
        for (size_t k = 0; k < length; ++k) {
            seed = seed * 1103515245u + 12345u;
            bytes += alphabet[(seed >> 16) % 3];
        }
        uint64_t lines = 1;
        uint64_t longest = 0;
        size_t start = 0;
        for (size_t k = 0; k < bytes.size(); ++k) {
            if (bytes[k] == '\n' || (bytes[k] == '\r' && (k + 1 == bytes.size() || bytes[k + 1] != '\n'))) {
                ++lines;
                longest = std::max<uint64_t>(longest, k + 1 - start);
                start = k + 1;
            }
        }
        longest = std::max<uint64_t>(longest, bytes.size() - start);
        const TextShape shape = CountTextShape(bytes.data(), bytes.size(), 932);
        ASSERT_EQ(lines, shape.lines) << bytes;
        ASSERT_EQ(longest, shape.longestLine) << bytes;
    }
}

// What a document of a file needs, against the peak of opening the file in the program
// (beyond an empty document, in bytes for each byte of the file; the larger of the working set
// and the commit) that the open-memory benchmark measured for 64 MB files, and the peak met
// with 1.5 GiB of manual pages: never less, and for text of lines not twice as much. The peak
// of short lines is their line objects, which a need counted from the bytes alone missed.
TEST(MemoryRoomTest, TheNeedCoversThePeakOfShortAndLongLines)
{
    struct Case {
        const char* name;
        uint32_t codePage;
        TextShape shape;
        double peakPerByte;
        double mostPerPeak;  // the need is at most this many times the peak
    };
    const Case cases[] = {
        {"1.5 GiB of manual pages in UTF-8, 23.5 bytes a line", 65001, {3 * kGiB / 2, 68600000, 600}, 4.78, 2.0},
        {"manual pages in Shift_JIS", 932, {64631588, 1903637, 395}, 3.88, 2.0},
        {"manual pages in UTF-8", 65001, {64544739, 1427728, 592}, 2.96, 2.0},
        {"manual pages in UTF-16LE", 1200, {64805160, 1427728, 470}, 2.96, 2.0},
        {"manual pages in JIS, decoded whole", 50220, {66500675, 1699676, 401}, 4.19, 2.0},
        {"manual pages cut into lines of 4 characters", 932, {64656384, 9257881, 9}, 13.24, 2.0},
        {"Japanese and program lines in Shift_JIS", 932, {65012926, 931418, 142}, 2.93, 2.0},
        {"Japanese and program lines in UTF-16LE", 1200, {65014640, 603104, 240}, 1.88, 2.0},
        {"short program lines", 932, {65013640, 3283517, 42}, 6.19, 2.0},
        {"empty lines", 932, {65011712, 32505857, 2}, 44.12, 2.0},
        // The one line is gathered in a buffer of up to twice its size first.
        {"manual pages in one line of Shift_JIS", 932, {64631588, 1, 64631588}, 3.03, 3.0},
        {"manual pages in one line of UTF-16LE", 1200, {64805160, 1, 64805160}, 2.28, 2.0},
    };
    for (const Case& c : cases) {
        const double need = static_cast<double>(DocumentMemoryNeed(c.shape, c.codePage));
        const double peak = c.peakPerByte * static_cast<double>(c.shape.bytes);
        EXPECT_GE(need, peak) << c.name;
        EXPECT_LE(need, c.mostPerPeak * peak) << c.name;
    }
}

// The same bytes need more the more lines they make, and more in the code pages that make
// more units of them or are decoded whole; the least need is below every need of the bytes.
TEST(MemoryRoomTest, TheNeedGrowsWithTheLinesAndTheUnits)
{
    constexpr uint64_t kBytes = 64 * kMiB;
    const uint32_t codePages[] = {932, 50220, 51932, 1200, 1201, 65001, 65000};
    for (uint32_t codePage : codePages) {
        uint64_t last = 0;
        for (uint64_t lines : {uint64_t{1}, uint64_t{1000}, kBytes / 80, kBytes / 20, kBytes / 2}) {
            const TextShape shape{kBytes, lines, lines == 1 ? 0 : kBytes / lines};
            const uint64_t need = DocumentMemoryNeed(shape, codePage);
            EXPECT_GT(need, last) << codePage << " " << lines;
            EXPECT_GE(need, LeastDocumentMemoryNeed(kBytes)) << codePage << " " << lines;
            last = need;
        }
    }
    const TextShape ordinary{kBytes, kBytes / 40, 200};
    EXPECT_LT(DocumentMemoryNeed(ordinary, 1200), DocumentMemoryNeed(ordinary, 932));
    EXPECT_EQ(DocumentMemoryNeed(ordinary, 932), DocumentMemoryNeed(ordinary, 65001));
    EXPECT_LT(DocumentMemoryNeed(ordinary, 932), DocumentMemoryNeed(ordinary, 50220));
    // One line of the whole file: it is gathered before it is made.
    EXPECT_GT(DocumentMemoryNeed(TextShape{kBytes, 1, kBytes}, 932), DocumentMemoryNeed(ordinary, 932));
    // An empty file: the document's own bookkeeping and one line.
    EXPECT_EQ(16 * kMiB + 88, DocumentMemoryNeed(TextShape{0, 1, 0}, 932));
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
