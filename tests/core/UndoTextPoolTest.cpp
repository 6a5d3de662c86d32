#include <gtest/gtest.h>

#include <string>

#include "core/CUndoTextPool.h"

using String = BasicString<wchar_t>;

TEST(UndoTextPoolTest, AddAlwaysAppendsACopy)
{
    CUndoTextPool pool;
    String text(L"abc");
    EXPECT_EQ(0, pool.Add(text));
    EXPECT_EQ(1, pool.Add(text));
    text.Append(L"d");
    EXPECT_TRUE(pool.At(0) == L"abc");
    EXPECT_EQ(2u, pool.Size());
}

TEST(UndoTextPoolTest, AddReuseSharesTheLastTextForTheSameKeyAndText)
{
    CUndoTextPool pool;
    const String paste(L"pasted text");
    const int64_t first = pool.AddReuse(paste, paste.Length());
    EXPECT_EQ(first, pool.AddReuse(paste, paste.Length()));
    EXPECT_EQ(first, pool.AddReuse(String(L"pasted text"), paste.Length()));
    EXPECT_EQ(1u, pool.Size());

    // The same length with other units, or another key, makes a new entry.
    EXPECT_NE(first, pool.AddReuse(String(L"pasted TEXT"), paste.Length()));
    const int64_t other = pool.AddReuse(String(L"pasted TEXT"), 99);
    EXPECT_EQ(3u, pool.Size());
    EXPECT_TRUE(pool.At(other) == L"pasted TEXT");

    // Add between does not change what AddReuse compares with.
    pool.Add(String(L"zz"));
    EXPECT_EQ(other, pool.AddReuse(String(L"pasted TEXT"), 99));
}

TEST(UndoTextPoolTest, ClearForgetsTheTextsAndTheLastKey)
{
    CUndoTextPool pool;
    pool.AddReuse(String(L"ab"), 2);
    pool.Clear();
    EXPECT_EQ(0u, pool.Size());
    EXPECT_EQ(0, pool.AddReuse(String(L"ab"), 2));
    EXPECT_EQ(1u, pool.Size());
}

// A pair equal to one of the last few kept shares its number; a pair that differs in a length,
// in a unit of either text, or where the texts split gets a number and copy of its own.
TEST(UndoTextPoolTest, KeepPairSharesARecentEqualPair)
{
    const auto pairText = [](const CUndoTextPool& pool, uint32_t pair) {
        size_t firstLength = 0;
        size_t secondLength = 0;
        const wchar_t* units = pool.PairUnits(pair, firstLength, secondLength);
        return std::wstring(units, firstLength) + L"|" + std::wstring(units + firstLength, secondLength);
    };
    CUndoTextPool pool;
    const uint32_t valueAmount = pool.KeepPair(L"value", 5, L"amount", 6);
    const uint32_t longer = pool.KeepPair(L"value > limit", 13, L"amount > limit", 14);
    EXPECT_NE(valueAmount, longer);
    EXPECT_EQ(valueAmount, pool.KeepPair(L"value", 5, L"amount", 6));
    EXPECT_EQ(longer, pool.KeepPair(L"value > limit", 13, L"amount > limit", 14));
    EXPECT_EQ(pairText(pool, valueAmount), L"value|amount");
    EXPECT_EQ(pairText(pool, longer), L"value > limit|amount > limit");

    const struct {
        const wchar_t* first;
        size_t firstLength;
        const wchar_t* second;
        size_t secondLength;
        const wchar_t* kept;
    } others[] = {
        {L"value", 5, L"amounT", 6, L"value|amounT"},
        {L"valuE", 5, L"amount", 6, L"valuE|amount"},
        {L"valuea", 6, L"mount", 5, L"valuea|mount"},
        {L"value", 5, L"", 0, L"value|"},
    };
    for (const auto& other : others) {
        const uint32_t kept = pool.KeepPair(other.first, other.firstLength, other.second, other.secondLength);
        EXPECT_NE(kept, valueAmount);
        EXPECT_EQ(pairText(pool, kept), other.kept);
    }
    // Four other pairs later the first is no longer among the last kept: it is kept anew.
    const uint32_t again = pool.KeepPair(L"value", 5, L"amount", 6);
    EXPECT_NE(again, valueAmount);
    EXPECT_EQ(pairText(pool, again), L"value|amount");
    pool.Clear();
    EXPECT_EQ(pool.KeepPair(L"ab", 2, L"c", 1), 0u);
}
