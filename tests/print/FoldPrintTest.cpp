#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/CFoldEntry.h"
#include "print/FoldPrint.h"

namespace {

std::vector<CFoldEntry> Entries(int lines, std::initializer_list<int> headings)
{
    std::vector<CFoldEntry> entries(static_cast<size_t>(lines));
    for (int h : headings) {
        entries[static_cast<size_t>(h)].heading = 1;
    }
    return entries;
}

std::vector<unsigned> States(const std::vector<CFoldEntry>& entries)
{
    std::vector<unsigned> states;
    for (const CFoldEntry& entry : entries) {
        states.push_back(entry.foldState);
    }
    return states;
}

TEST(FoldHeading, EachBlockRunsToTheLineBeforeTheNextHeadingAndNeverTakesTheLastLine)
{
    std::vector<CFoldEntry> entries = Entries(30, {2, 9, 19});
    for (int k = 0; k < 3; ++k) {
        FoldHeading(entries, k);
    }
    std::vector<unsigned> expected(30, 0);
    for (const auto& [h, last] : {std::pair{2, 8}, std::pair{9, 18}, std::pair{19, 28}}) {
        expected[static_cast<size_t>(h)] = 2;
        for (int j = h + 1; j < last; ++j) {
            expected[static_cast<size_t>(j)] = 1;
        }
        expected[static_cast<size_t>(last)] = 3;
    }
    EXPECT_EQ(expected, States(entries));
}

TEST(FoldHeading, AHeadingRightAboveAnotherFoldsNothingButKeepsItsMarker)
{
    std::vector<CFoldEntry> entries = Entries(5, {1, 2});
    FoldHeading(entries, 0);
    EXPECT_EQ((std::vector<unsigned>{0, 4, 0, 0, 0}), States(entries));
}

TEST(FoldHeading, AHeadingOnTheLastLineStaysUnfolded)
{
    std::vector<CFoldEntry> entries = Entries(4, {3});
    FoldHeading(entries, 0);
    EXPECT_EQ((std::vector<unsigned>{0, 0, 0, 0}), States(entries));
}

TEST(FoldHeading, AFoldedHeadingAndAMissingHeadingChangeNothing)
{
    std::vector<CFoldEntry> entries = Entries(6, {0, 3});
    FoldHeading(entries, 1);
    const std::vector<unsigned> once = States(entries);
    EXPECT_EQ((std::vector<unsigned>{0, 0, 0, 2, 3, 0}), once);
    FoldHeading(entries, 1);
    FoldHeading(entries, 2);
    EXPECT_EQ(once, States(entries));
}

}  // namespace
