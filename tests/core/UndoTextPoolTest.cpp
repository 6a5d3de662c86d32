#include <gtest/gtest.h>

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
