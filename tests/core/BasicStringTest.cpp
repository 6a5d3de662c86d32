#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "core/BasicString.h"
#include "core/CMyString.h"
#include "tests/support/RecordingSystemCalls.h"

namespace {

using String = BasicString<wchar_t>;

std::wstring Text(const String& s)
{
    return std::wstring(s.c_str(), s.Length());
}

// The invariants every operation keeps: room for the terminator, which is in place.
void ExpectTerminated(const String& s)
{
    EXPECT_LE(s.Length() + 1, s.Capacity());
    EXPECT_GE(s.Capacity(), String::kMinCapacity);
    EXPECT_EQ(L'\0', s[s.Length()]);
}

String WithCapacity(const wchar_t* text, size_t reserve)
{
    String s(text);
    s.Reserve(reserve);
    return s;
}

}  // namespace

TEST(BasicStringTest, ConstructorsTakeTheCapacityOfTheirText)
{
    const wchar_t abcdefg[] = L"abcdefg";
    const struct Case {
        const char* name;
        std::function<String()> make;
        std::wstring text;
        size_t capacity;
    } cases[] = {
        {"default", [] { return String(); }, L"", 4},
        {"fill 0", [] { return String(0, L'x'); }, L"", 4},
        {"fill 3", [] { return String(3, L'x'); }, L"xxx", 4},
        {"fill 4", [] { return String(4, L'x'); }, L"xxxx", 5},
        {"fill 10", [] { return String(10, L'あ'); }, std::wstring(10, L'あ'), 11},
        {"text empty", [] { return String(L""); }, L"", 4},
        {"text null", [] { return String(static_cast<const wchar_t*>(nullptr)); }, L"", 4},
        {"text 3", [] { return String(L"abc"); }, L"abc", 4},
        {"text 4", [] { return String(L"abcd"); }, L"abcd", 5},
        {"range empty", [&] { return String(abcdefg + 2, abcdefg + 2); }, L"", 4},
        {"range 5", [&] { return String(abcdefg + 1, abcdefg + 6); }, L"bcdef", 6},
        {"copy keeps capacity 64", [] { return String(WithCapacity(L"abc", 63)); }, L"abc", 64},
        {"copy of default", [] { return String(String()); }, L"", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const String s = c.make();
        EXPECT_EQ(c.text, Text(s));
        EXPECT_EQ(c.capacity, s.Capacity());
        ExpectTerminated(s);
    }
}

TEST(BasicStringTest, AssignmentTakesTheSourcesCapacity)
{
    const String big = WithCapacity(L"abc", 63);
    String small(L"xy");
    small = big;
    EXPECT_EQ(L"abc", Text(small));
    EXPECT_EQ(64u, small.Capacity());

    String large = WithCapacity(L"long text", 100);
    large = String(L"q");
    EXPECT_EQ(L"q", Text(large));
    EXPECT_EQ(4u, large.Capacity());

    String self = WithCapacity(L"self", 20);
    const String& alias = self;
    self = alias;
    EXPECT_EQ(L"self", Text(self));
    EXPECT_EQ(40u, self.Capacity());  // 5 doubled twice
}

TEST(BasicStringTest, ReserveDoublesUntilTheTextAndTerminatorFit)
{
    const struct Case {
        size_t startCapacityReserve;
        size_t reserve;
        size_t capacity;
    } cases[] = {
        {0, 0, 4},   {0, 3, 4}, {0, 4, 8}, {0, 7, 8}, {0, 8, 16}, {0, 100, 128}, {15, 16, 32},  // from 16
        {15, 3, 16},                                                                            // never shrinks
        {5, 20, 32},                                                                            // 8 -> 16 -> 32
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from reserve " << c.startCapacityReserve << " reserve " << c.reserve);
        String s(L"ab");
        s.Reserve(c.startCapacityReserve);
        s.Reserve(c.reserve);
        EXPECT_EQ(c.capacity, s.Capacity());
        EXPECT_EQ(L"ab", Text(s));
        ExpectTerminated(s);
    }
}

TEST(BasicStringTest, AppendingUnitByUnitDoublesTheCapacity)
{
    // Length after the append -> capacity: the smallest power of two above the length.
    const std::pair<size_t, size_t> steps[] = {{1, 4},   {3, 4},   {4, 8},   {7, 8},  {8, 16},
                                               {15, 16}, {16, 32}, {31, 32}, {32, 64}};
    String appended;
    String inserted;
    size_t step = 0;
    for (size_t length = 1; length <= 32; ++length) {
        appended.Append(L"x");
        inserted.Insert(0, String(L"y"));
        if (steps[step].first == length) {
            SCOPED_TRACE(testing::Message() << "length " << length);
            EXPECT_EQ(steps[step].second, appended.Capacity());
            EXPECT_EQ(steps[step].second, inserted.Capacity());
            ++step;
        }
        ExpectTerminated(appended);
        ExpectTerminated(inserted);
    }
    EXPECT_EQ(std::size(steps), step);
    EXPECT_EQ(std::wstring(32, L'x'), Text(appended));
    EXPECT_EQ(std::wstring(32, L'y'), Text(inserted));
}

TEST(BasicStringTest, EditsGiveTheExpectedText)
{
    const std::wstring withNul(L"x\0y", 3);
    const struct Case {
        const char* name;
        const wchar_t* initial;
        std::function<void(String&)> edit;
        std::wstring expected;
    } cases[] = {
        {"resize pads with blanks", L"ab", [](String& s) { s.Resize(5); }, L"ab   "},
        {"resize cuts", L"abcd", [](String& s) { s.Resize(1); }, L"a"},
        {"resize to zero", L"abcd", [](String& s) { s.Resize(0); }, L""},
        {"replace clips the count", L"abcd", [](String& s) { s.Replace(2, 100, L"x"); }, L"abx"},
        {"replace at the length appends", L"abcd", [](String& s) { s.Replace(4, 3, L"xy"); }, L"abcdxy"},
        {"replace by nothing deletes", L"abcd", [](String& s) { s.Replace(1, 2, L""); }, L"ad"},
        {"replace that grows", L"abcd", [](String& s) { s.Replace(1, 1, L"123456"); }, L"a123456cd"},
        {"replace with null text", L"abcd", [](String& s) { s.Replace(0, 1, nullptr); }, L"bcd"},
        {"delete to the end", L"abcd", [](String& s) { s.Delete(1, static_cast<size_t>(-1)); }, L"a"},
        {"delete at the length", L"abcd", [](String& s) { s.Delete(4, 1); }, L"abcd"},
        {"delete in the middle", L"abcd", [](String& s) { s.Delete(1, 2); }, L"ad"},
        {"delete nothing", L"abcd", [](String& s) { s.Delete(0, 0); }, L"abcd"},
        {"insert at the front", L"abcd", [](String& s) { s.Insert(0, String(L"xy")); }, L"xyabcd"},
        {"insert at the length appends", L"abcd", [](String& s) { s.Insert(4, String(L"xy")); }, L"abcdxy"},
        {"insert copies a NUL inside the source", L"abcd",
         [&](String& s) { s.Insert(2, String(withNul.data(), withNul.data() + 3)); }, std::wstring(L"abx\0ycd", 7)},
        {"insert empty", L"abcd", [](String& s) { s.Insert(2, String()); }, L"abcd"},
        {"append string", L"ab", [](String& s) { s.Append(String(L"cde")); }, L"abcde"},
        {"append text", L"ab", [](String& s) { s.Append(L"cde"); }, L"abcde"},
        {"append null text", L"ab", [](String& s) { s.Append(static_cast<const wchar_t*>(nullptr)); }, L"ab"},
        {"append to empty", L"", [](String& s) { s.Append(L"あい"); }, L"あい"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        String s(c.initial);
        c.edit(s);
        EXPECT_EQ(c.expected, Text(s));
        ExpectTerminated(s);
    }
}

// A string inserted or appended into itself, or a piece of itself, must be read before
// the buffer it lives in is moved or overwritten: with and without room to grow.
TEST(BasicStringTest, EditsWithTheStringItselfAsSource)
{
    const struct Case {
        const char* name;
        std::function<void(String&)> edit;
        std::wstring expected;
    } cases[] = {
        {"insert itself in the middle", [](String& s) { s.Insert(2, s); }, L"ababcdcd"},
        {"insert itself at the front", [](String& s) { s.Insert(0, s); }, L"abcdabcd"},
        {"insert itself at the end", [](String& s) { s.Insert(4, s); }, L"abcdabcd"},
        {"append itself", [](String& s) { s.Append(s); }, L"abcdabcd"},
        {"append its own text", [](String& s) { s.Append(s.c_str()); }, L"abcdabcd"},
        {"append its own tail", [](String& s) { s.Append(s.c_str() + 2); }, L"abcdcd"},
        {"replace by its own text", [](String& s) { s.Replace(1, 2, s.c_str()); }, L"aabcdd"},
        {"replace the front by its tail", [](String& s) { s.Replace(0, 1, s.c_str() + 2); }, L"cdbcd"},
        {"replace the tail by its front", [](String& s) { s.Replace(2, 2, s.c_str()); }, L"ababcd"},
    };
    for (const size_t reserve : {size_t{0}, size_t{40}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", reserved " << reserve);
            String s = WithCapacity(L"abcd", reserve);
            c.edit(s);
            EXPECT_EQ(c.expected, Text(s));
            ExpectTerminated(s);
        }
    }
}

TEST(BasicStringTest, CheckedReadsAndPieces)
{
    const String s(L"abcd");
    EXPECT_EQ(L'a', s.At(0));
    EXPECT_EQ(L'd', s.At(3));
    EXPECT_EQ(L'\0', s.At(4));
    EXPECT_EQ(s.c_str() + 4, s.PointerAt(4));
    EXPECT_EQ(L"bc", Text(s.Substr(1, 2)));
    EXPECT_EQ(L"cd", Text(s.Substr(2, 100)));
    EXPECT_EQ(L"", Text(s.Substr(4, 1)));
    EXPECT_TRUE(s == L"abcd");
    EXPECT_FALSE(s == L"abc");
    EXPECT_TRUE(s == String(L"abcd"));
    EXPECT_FALSE(s == String(L"abce"));
}

TEST(BasicStringTest, NumberedErrorsReportAndLeaveTheStringUnchanged)
{
    enum class Raises { OutOfRange, Length };
    const struct Case {
        const char* name;
        std::function<void(String&)> operation;
        const wchar_t* message;
        Raises raises;
    } cases[] = {
        {"read beyond the terminator", [](String& s) { s.At(5); }, L"引数が許容範囲外です=8103", Raises::OutOfRange},
        {"copy from beyond the end", [](String& s) { s.Substr(5, 1); }, L"引数が許容範囲外です=8104",
         Raises::OutOfRange},
        {"pointer beyond the end", [](String& s) { s.PointerAt(5); }, L"引数が許容範囲外です=8105", Raises::OutOfRange},
        {"reserve negative", [](String& s) { s.Reserve(static_cast<size_t>(-1)); }, L"引数が許容範囲外です=8106",
         Raises::OutOfRange},
        {"resize negative", [](String& s) { s.Resize(static_cast<size_t>(-2)); }, L"引数が許容範囲外です=8107",
         Raises::OutOfRange},
        {"delete beyond the end", [](String& s) { s.Delete(5, 1); }, L"引数が許容範囲外です=8108", Raises::OutOfRange},
        {"insert beyond the end", [](String& s) { s.Insert(5, String(L"x")); }, L"引数が許容範囲外です=8109",
         Raises::OutOfRange},
        {"replace insert position", [](String& s) { s.CheckIndex(5, kBadReplaceInsertPos); },
         L"引数が許容範囲外です=8111", Raises::OutOfRange},
        {"replace beyond the end", [](String& s) { s.Replace(5, 0, L"x"); }, L"引数が許容範囲外です=8117",
         Raises::OutOfRange},
        {"conversion too long",
         [](String& s) { CheckAppendLength(kMaxStringLength - 3, s.Length(), kConversionTooLong); },
         L"長すぎるオブジェクトです=8051", Raises::Length},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSystemCalls calls;
        String s = WithCapacity(L"abcd", 10);
        try {
            c.operation(s);
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(Raises::OutOfRange, c.raises);
            EXPECT_STREQ("", e.what());
        } catch (const std::length_error& e) {
            EXPECT_EQ(Raises::Length, c.raises);
            EXPECT_STREQ("", e.what());
        }
        ASSERT_EQ(1u, calls.boxes.size());
        EXPECT_EQ(c.message, calls.boxes[0].text);
        EXPECT_EQ(L"エラー", calls.boxes[0].caption);
        EXPECT_EQ(static_cast<UINT>(MB_OK), calls.boxes[0].type);
        EXPECT_TRUE(calls.exits.empty());
        EXPECT_EQ(L"abcd", Text(s));
        EXPECT_EQ(20u, s.Capacity());  // 5 doubled twice
    }
}

TEST(BasicStringTest, RangeWithLastBeforeFirstIsRefused)
{
    RecordingSystemCalls calls;
    const wchar_t text[] = L"abc";
    EXPECT_THROW(String(text + 2, text + 1), std::out_of_range);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"引数が許容範囲外です=8101", calls.boxes[0].text);
    EXPECT_EQ(L"エラー", calls.boxes[0].caption);
}

TEST(BasicStringTest, AppendLengthGuardAllowsExactlyTheLimit)
{
    const struct Case {
        size_t length;
        size_t added;
        bool refused;
    } cases[] = {
        {0, 0, false},
        {kMaxStringLength, 0, false},
        {kMaxStringLength - 1, 1, false},
        {0, kMaxStringLength, false},
        {kMaxStringLength, 1, true},
        {0, kMaxStringLength + 1, true},
        {static_cast<size_t>(-1), static_cast<size_t>(-1), true},  // a sum that would wrap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " + " << c.added);
        RecordingSystemCalls calls;
        if (c.refused) {
            EXPECT_THROW(CheckAppendLength(c.length, c.added, 8053), std::length_error);
            ASSERT_EQ(1u, calls.boxes.size());
            EXPECT_EQ(L"長すぎるオブジェクトです=8053", calls.boxes[0].text);
        } else {
            EXPECT_NO_THROW(CheckAppendLength(c.length, c.added, 8053));
            EXPECT_TRUE(calls.boxes.empty());
        }
    }
}

// An impossible size makes the allocator fail for real: the report is shown and the
// process ends with the fatal exit code.
TEST(BasicStringTest, AllocationFailureReportsAndEndsTheProcess)
{
    const size_t impossible = size_t{1} << 61;
    const struct Case {
        const char* name;
        std::function<void(String&)> operation;
        const wchar_t* message;
    } cases[] = {
        {"fill constructor", [&](String&) { String(impossible, L'x'); }, L"メモリを確保できませんでした=8002"},
        {"reserve", [&](String& s) { s.Reserve(impossible); }, L"メモリを確保できませんでした=8007"},
        {"resize", [&](String& s) { s.Resize(impossible); }, L"メモリを確保できませんでした=8007"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSystemCalls calls;
        String s(L"abcd");
        try {
            c.operation(s);
            ADD_FAILURE() << "the process went on";
        } catch (const RecordedExit& exit) {
            EXPECT_EQ(kFatalExitCode, exit.code);
        }
        ASSERT_EQ(1u, calls.boxes.size());
        EXPECT_EQ(c.message, calls.boxes[0].text);
        EXPECT_EQ(L"エラー", calls.boxes[0].caption);
        EXPECT_EQ(L"abcd", Text(s));
        EXPECT_EQ(5u, s.Capacity());
    }
}

TEST(BasicStringTest, SwapExchangesTextAndCapacity)
{
    String a = WithCapacity(L"abc", 30);
    String b(L"x");
    a.Swap(b);
    EXPECT_EQ(L"x", Text(a));
    EXPECT_EQ(4u, a.Capacity());
    EXPECT_EQ(L"abc", Text(b));
    EXPECT_EQ(32u, b.Capacity());
}

TEST(BasicStringTest, MyStringStartsUnreadWithItsGrowthStep)
{
    CMyString text;
    EXPECT_EQ(0, text.started);
    EXPECT_EQ(0, text.readMode);
    EXPECT_EQ(0u, text.gapStart);
    EXPECT_EQ(0u, text.readOffset);
    EXPECT_EQ(100u, text.growthStep);
    EXPECT_EQ(nullptr, text.secondary);
    EXPECT_EQ(0u, text.Length());
    EXPECT_EQ(4u, text.Capacity());
    text.Append(L"line\r\n");
    EXPECT_EQ(L"line\r\n", Text(text));
}

TEST(BasicStringTest, ReserveExactGrowsToTheLengthOnly)
{
    String text(L"abcdef");
    EXPECT_EQ(7u, text.Capacity());
    text.ReserveExact(9);
    EXPECT_EQ(10u, text.Capacity());
    EXPECT_TRUE(text == L"abcdef");
    text.ReserveExact(3);
    EXPECT_EQ(10u, text.Capacity()) << "never shrinks";
}
