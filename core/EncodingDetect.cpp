#include <algorithm>
#include <cstring>

#include "core/Encoding.h"
#include "core/Utf8Sequence.h"

// Each scorer weighs the bytes of a sample: 1 for a plain 7-bit byte, 2 per byte of a
// well-formed group (4 per UTF-16 unit). Guards that look at the bytes after a position test
// against the whole data, so a group may run past the sample's end.
namespace {

constexpr int64_t kSampleLength = 1000;
// When the first sample leaves the best encodings equal, a second sample of this length is
// scored from the file's first 8-bit byte or escape (in 7-bit text, its first "+"): files
// often open with kilobytes of ASCII (a licence, a header, markup), or show a word or two of
// Japanese among them, before their text.
constexpr int64_t kFurtherSampleLength = 8 * kSampleLength;
constexpr int64_t kCertain = 9999;

using Bytes = const unsigned char*;

// The bytes [start, end) of the data that a scorer walks.
struct Sample {
    int64_t start;
    int64_t end;

    int64_t Length() const { return end - start; }
};

Sample FirstSample(int64_t length)
{
    return {0, std::min(length, kSampleLength)};
}

int64_t Score(int64_t weight, const Sample& sample)
{
    const int64_t n = sample.Length();
    return n == 0 ? 0 : weight * 100 / (2 * n);
}

bool InRange(unsigned char byte, unsigned char low, unsigned char high)
{
    return byte >= low && byte <= high;
}

struct JisResult {
    bool escapeFound;
    int64_t score;
};

// Only 7-bit bytes count; a known escape sequence decides at once.
JisResult ScoreJis(Bytes data, int64_t length, const Sample& sample)
{
    int64_t weight = 0;
    for (int64_t i = sample.start; i < sample.end; ++i) {
        const unsigned char byte = data[i];
        if (byte == 0x1B) {
            if (i + 2 < length) {
                const unsigned char set = data[i + 1];
                const unsigned char final = data[i + 2];
                if ((set == '(' && (final == 'B' || final == 'I' || final == 'J')) ||
                    (set == '$' && (final == 0x40 || final == 'B' || final == 'D'))) {
                    return {true, 0};
                }
            }
        } else if (byte <= 0x7F) {
            weight += 1;
        }
    }
    return {false, Score(weight, sample)};
}

enum class UnitVerdict { Weigh, Refuse, Certain };

// A UTF-16 unit is refused where its high byte lies in a range that Japanese text does not
// use or that would be a line break in a byte encoding; a high surrogate followed by a low
// byte below 0x20 is taken as certain.
UnitVerdict JudgeUtf16Unit(unsigned char high, unsigned char low)
{
    if (high == 0x00) {
        return InRange(low, 0xD8, 0xDF) ? UnitVerdict::Refuse : UnitVerdict::Weigh;
    }
    if (high == 0x0A || high == 0x0D) {
        return UnitVerdict::Refuse;
    }
    if (high <= 0x33 || InRange(high, 0x4E, 0x9F) || high >= 0xF8) {
        return UnitVerdict::Weigh;
    }
    if (InRange(high, 0xD8, 0xDF)) {
        return low >= 0x20 ? UnitVerdict::Weigh : UnitVerdict::Certain;
    }
    return UnitVerdict::Refuse;
}

// Whether the unit at i is a high surrogate followed by a low surrogate within the sample.
bool HighSurrogateOfAPair(Bytes data, const Sample& sample, int64_t i, bool bigEndian)
{
    if (i + 3 >= sample.end) {
        return false;
    }
    const unsigned char high = bigEndian ? data[i] : data[i + 1];
    const unsigned char nextHigh = bigEndian ? data[i + 2] : data[i + 3];
    return InRange(high, 0xD8, 0xDB) && InRange(nextHigh, 0xDC, 0xDF);
}

struct Utf16Result {
    bool certain;
    int64_t score;
};

// The sample starts at an even offset, so that its units are the file's.
Utf16Result ScoreUtf16(Bytes data, int64_t length, const Sample& sample, bool bigEndian)
{
    const unsigned char mark0 = bigEndian ? 0xFE : 0xFF;
    const unsigned char mark1 = bigEndian ? 0xFF : 0xFE;
    // A byte-order mark counts only at the start of the file.
    if (sample.start == 0 && length >= 2 && data[0] == mark0 && data[1] == mark1) {
        return {true, 0};
    }
    int64_t weight = 0;
    bool zeroHighByte = false;
    for (int64_t i = sample.start; i + 1 < sample.end; i += 2) {
        const unsigned char high = bigEndian ? data[i] : data[i + 1];
        const unsigned char low = bigEndian ? data[i + 1] : data[i];
        zeroHighByte = zeroHighByte || high == 0x00;
        UnitVerdict verdict = JudgeUtf16Unit(high, low);
        if (verdict == UnitVerdict::Certain && !HighSurrogateOfAPair(data, sample, i, bigEndian)) {
            // Only a well-formed pair is proof: byte text can hold the same two bytes (an
            // EUC-JP character before a carriage return).
            verdict = UnitVerdict::Weigh;
        }
        switch (verdict) {
        case UnitVerdict::Weigh:
            weight += 4;
            break;
        case UnitVerdict::Refuse:
            return {false, 0};
        case UnitVerdict::Certain:
            return {true, 0};
        }
    }
    // Unmarked UTF-16 text holds a line break or a Latin character, whose high byte is 0;
    // without one, byte text of an even length (plain ASCII above all) would be read as
    // UTF-16 and saved back corrupted.
    if (!zeroHighByte) {
        return {false, 0};
    }
    return {false, Score(weight, sample)};
}

int64_t ScoreShiftJis(Bytes data, int64_t length, const Sample& sample)
{
    int64_t weight = 0;
    int64_t i = sample.start;
    while (i < sample.end) {
        const unsigned char byte = data[i];
        if (InRange(byte, 0x81, 0x9F) || InRange(byte, 0xE0, 0xEF)) {
            if (i + 1 < length && (InRange(data[i + 1], 0x40, 0x7E) || InRange(data[i + 1], 0x80, 0xFC))) {
                weight += 4;
                i += 2;
                continue;
            }
        } else if (byte <= 0x7F || InRange(byte, 0xA1, 0xDF)) {
            weight += 1;
        }
        ++i;
    }
    return Score(weight, sample);
}

int64_t ScoreEucJp(Bytes data, int64_t length, const Sample& sample)
{
    int64_t weight = 0;
    int64_t i = sample.start;
    while (i < sample.end) {
        const unsigned char byte = data[i];
        if (byte == 0x8E) {
            if (i + 1 < length && InRange(data[i + 1], 0xA1, 0xDF)) {
                weight += 4;
                i += 2;
                continue;
            }
        } else if (byte == 0x8F) {
            if (i + 2 < length && InRange(data[i + 1], 0xA1, 0xFE) && InRange(data[i + 2], 0xA1, 0xFE)) {
                weight += 6;
                i += 3;
                continue;
            }
        } else if (InRange(byte, 0xA1, 0xFE)) {
            if (i + 1 < length && InRange(data[i + 1], 0xA1, 0xFE)) {
                weight += 4;
                i += 2;
                continue;
            }
        } else if (byte <= 0x7F) {
            weight += 1;
        }
        ++i;
    }
    return Score(weight, sample);
}

// Value of a base64 character of UTF-7, or -1.
int Base64Value(unsigned char c)
{
    if (InRange(c, 'A', 'Z')) {
        return c - 'A';
    }
    if (InRange(c, 'a', 'z')) {
        return c - 'a' + 26;
    }
    if (InRange(c, '0', '9')) {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

int64_t ScoreUtf8In(Bytes data, int64_t length, const Sample& sample)
{
    int64_t weight = 0;
    int64_t i = sample.start;
    while (i < sample.end) {
        const unsigned char byte = data[i];
        // A byte-order mark anywhere in the sample makes UTF-8 certain.
        if (byte == 0xEF && i + 2 < length && data[i + 1] == 0xBB && data[i + 2] == 0xBF) {
            return kCertain;
        }
        if (byte <= 0x7F) {
            weight += 1;
            ++i;
            continue;
        }
        // Only what the converter reads as a character weighs: bytes it would turn into
        // U+FFFD weigh nothing, so that text in another encoding is not taken for UTF-8.
        const size_t sequence = WellFormedUtf8Length(data, static_cast<size_t>(length), static_cast<size_t>(i));
        if (sequence > 0) {
            weight += 2 * static_cast<int64_t>(sequence);
            i += static_cast<int64_t>(sequence);
            continue;
        }
        ++i;
    }
    return Score(weight, sample);
}

int64_t ScoreUtf7In(Bytes data, const Sample& sample)
{
    int64_t weight = 0;
    bool inRun = false;
    int64_t runLength = 0;  // counts the opening "+"
    int bits = 0;
    int mask = 0;
    int lastValue = 0;
    for (int64_t i = sample.start; i < sample.end; ++i) {
        const unsigned char byte = data[i];
        if (!inRun) {
            if (byte == '+') {
                inRun = true;
                runLength = 1;
            } else if (byte <= 0x7F) {
                weight += 1;
            }
            continue;
        }
        if (byte == '-') {
            if (runLength == 1) {
                weight += 4;  // "+-", the encoded plus sign
            } else if (runLength - 1 >= 3 && bits < 6 && (lastValue & mask) == 0) {
                // A well-formed run leaves its unused low bits zero.
                weight += 2 * runLength + 2;
            }
            inRun = false;
            continue;
        }
        const int value = Base64Value(byte);
        if (value < 0) {
            inRun = false;
            continue;
        }
        bits = static_cast<int>((6 * runLength) % 8);
        mask = (1 << bits) - 1;
        lastValue = value;
        ++runLength;
    }
    return Score(weight, sample);
}

bool HasByte(uint64_t word, unsigned char byte)
{
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    const uint64_t matches = word ^ (kOnes * byte);
    return ((matches - kOnes) & ~matches & kHighBits) != 0;
}

// Where a file's evidence begins: its first 8-bit byte or escape, and, for 7-bit text, its
// first "+", which may open a run of UTF-7 (the length when there is none). A long ASCII file
// is walked once, eight bytes at a time.
struct Evidence {
    int64_t eightBitOrEscape;
    int64_t plus;
};

Evidence FindEvidence(Bytes data, int64_t length)
{
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    Evidence found = {length, length};
    int64_t i = 0;
    for (; i + 8 <= length; i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, data + i, sizeof word);
        if ((word & kHighBits) != 0 || HasByte(word, 0x1B)) {
            break;
        }
        if (found.plus == length && HasByte(word, '+')) {
            found.plus = static_cast<Bytes>(std::memchr(data + i, '+', 8)) - data;
        }
    }
    for (; i < length; ++i) {
        if (data[i] >= 0x80 || data[i] == 0x1B) {
            found.eightBitOrEscape = i;
            break;
        }
        if (data[i] == '+' && found.plus == length) {
            found.plus = i;
        }
    }
    return found;
}

struct Verdict {
    uint32_t codePage;
    // The result was chosen by the order of the table among equal best scores.
    bool tied;
};

// Scores one sample in every encoding and chooses, in the steps and order of the first
// sample; a sample elsewhere in the file only skips the UTF-16 byte-order marks.
Verdict DetectInSample(Bytes data, int64_t length, const Sample& sample)
{
    const JisResult jis = ScoreJis(data, length, sample);
    if (jis.escapeFound) {
        return {50220, false};
    }
    int64_t utf16le = 0;
    int64_t utf16be = 0;
    if (length % 2 == 0) {
        const Utf16Result le = ScoreUtf16(data, length, sample, false);
        if (le.certain) {
            return {1200, false};
        }
        const Utf16Result be = ScoreUtf16(data, length, sample, true);
        if (be.certain) {
            return {1201, false};
        }
        utf16le = le.score;
        utf16be = be.score;
    }
    const int64_t utf8 = ScoreUtf8In(data, length, sample);
    if (utf8 >= kCertain) {
        return {65001, false};
    }
    const int64_t utf7 = ScoreUtf7In(data, sample);
    const int64_t shiftJis = ScoreShiftJis(data, length, sample);
    const int64_t eucJp = ScoreEucJp(data, length, sample);

    // The first of the highest scores wins, so ties go to the earlier code page.
    struct Candidate {
        int64_t score;
        uint32_t codePage;
    };
    const Candidate candidates[] = {
        {shiftJis, 932}, {utf16le, 1200}, {utf16be, 1201}, {jis.score, 50220},
        {utf7, 65000},   {utf8, 65001},   {eucJp, 51932},
    };
    const Candidate* best = &candidates[0];
    int bestCount = 0;
    for (const Candidate& candidate : candidates) {
        if (candidate.score > best->score) {
            best = &candidate;
            bestCount = 1;
        } else if (candidate.score == best->score) {
            ++bestCount;
        }
    }
    return {best->codePage, bestCount > 1};
}

}  // namespace

int64_t ScoreUtf8(const char* text, int64_t length)
{
    return ScoreUtf8In(reinterpret_cast<Bytes>(text), length, FirstSample(std::max<int64_t>(length, 0)));
}

int64_t ScoreUtf7(const char* text, int64_t length)
{
    return ScoreUtf7In(reinterpret_cast<Bytes>(text), FirstSample(std::max<int64_t>(length, 0)));
}

uint32_t DetectCodePage(const char* text, int64_t length)
{
    const Bytes data = reinterpret_cast<Bytes>(text);
    if (length < 0) {
        length = 0;
    }
    const Sample first = FirstSample(length);
    const Verdict verdict = DetectInSample(data, length, first);
    if (!verdict.tied || first.end == length) {
        return verdict.codePage;
    }
    // The first sample left the best encodings equal, as it does when it holds only ASCII or
    // a word or two of Japanese: the file's first 8-bit byte or escape shows where its
    // evidence is, or in 7-bit text the first "+" that may open a run of UTF-7. A file
    // without either has none, and keeps what the first sample gave.
    const Evidence found = FindEvidence(data, length);
    const int64_t evidence = found.eightBitOrEscape < length ? found.eightBitOrEscape : found.plus;
    if (evidence == length) {
        return verdict.codePage;
    }
    const int64_t start = evidence - evidence % 2;
    const Sample further = {start, std::min(length, start + kFurtherSampleLength)};
    return DetectInSample(data, length, further).codePage;
}
