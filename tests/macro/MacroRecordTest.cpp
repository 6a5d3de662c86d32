#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "macro/CMacro.h"
#include "tests/support/StandInModalHost.h"

namespace {

using Words = std::vector<uint16_t>;

// A recording macro engine and the statements it wrote after statement 0, each without its
// ending 0 word.
struct Recording {
    Recording() { macro.StartRecord(); }

    std::vector<Words> Statements() const
    {
        std::vector<Words> statements;
        for (size_t i = 1; i < macro.data.statements.size(); ++i) {
            Words words = macro.data.statements[i];
            if (!words.empty() && words.back() == 0) {
                words.pop_back();
            }
            statements.push_back(words);
        }
        return statements;
    }
    void Type(const std::wstring& text)
    {
        for (wchar_t c : text) {
            macro.Record(10001, c, nullptr);
        }
    }
    std::wstring String(uint16_t index) const { return macro.run.strings.at(index); }
    double Number(uint16_t index) const { return macro.run.numbers.at(index); }

    StandInModalHost host;
    CMacro macro{host};
};

TEST(MacroRecordTest, NothingIsWrittenWhileNotRecording)
{
    StandInModalHost host;
    CMacro macro{host};
    macro.Record(10006, 0, nullptr);
    EXPECT_TRUE(macro.data.statements.empty());
    EXPECT_EQ(macro.rec.lastCommand, 0u);
}

TEST(MacroRecordTest, TypedCharactersWaitUntilTheNextCommand)
{
    Recording r;
    r.Type(std::wstring(99, L'a'));
    EXPECT_TRUE(r.Statements().empty());
    r.macro.Record(10006, 0, nullptr);
    const std::vector<Words> statements = r.Statements();
    ASSERT_EQ(statements.size(), 2u);
    ASSERT_EQ(statements[0].size(), 3u);
    EXPECT_EQ(statements[0][0], 173);
    EXPECT_EQ(statements[0][1], 257);
    EXPECT_EQ(r.String(statements[0][2]), std::wstring(99, L'a'));
    EXPECT_EQ(statements[1], Words{180});
}

TEST(MacroRecordTest, AHundredTypedCharactersAreWrittenAtOnce)
{
    Recording r;
    r.Type(std::wstring(100, L'b'));
    std::vector<Words> statements = r.Statements();
    ASSERT_EQ(statements.size(), 1u);
    EXPECT_EQ(r.String(statements[0][2]), std::wstring(100, L'b'));
    EXPECT_EQ(r.macro.rec.lastCommand, 10001u);
    // The next command first ends the (now empty) typed text.
    r.macro.Record(10005, 0, nullptr);
    statements = r.Statements();
    ASSERT_EQ(statements.size(), 3u);
    EXPECT_EQ(statements[1][0], 173);
    EXPECT_EQ(r.String(statements[1][2]), L"");
    EXPECT_EQ(statements[2], Words{179});
}

TEST(MacroRecordTest, TextsAndPlainCommandsBecomeTheirBuiltIns)
{
    Recording r;
    r.macro.Record(10002, 0, L"typed");
    r.macro.Record(10216, 0, L"stamp");
    r.macro.Record(10004, L'\t', nullptr);
    r.macro.Record(10208, L'\t', nullptr);
    r.macro.Record(10351, 0, nullptr);
    r.macro.Record(10029, 0, nullptr);
    const std::vector<Words> statements = r.Statements();
    ASSERT_EQ(statements.size(), 6u);
    EXPECT_EQ(statements[0][0], 174);
    EXPECT_EQ(r.String(statements[0][2]), L"typed");
    EXPECT_EQ(statements[1][0], 220);
    EXPECT_EQ(r.String(statements[1][2]), L"stamp");
    EXPECT_EQ(statements[2], Words{176});
    EXPECT_EQ(statements[3], Words{177});
    EXPECT_EQ(statements[4], Words{242});
    // The free-cursor switch has no built-in: an empty statement.
    EXPECT_TRUE(statements[5].empty());
}

TEST(MacroRecordTest, ASignatureTakesTheRecordedNumberWhichIsThenEmptied)
{
    Recording r;
    r.macro.rec.recordedNumbers[0] = 7;
    r.macro.Record(10405, 0, nullptr);
    const std::vector<Words> statements = r.Statements();
    ASSERT_EQ(statements.size(), 1u);
    ASSERT_EQ(statements[0].size(), 3u);
    EXPECT_EQ(statements[0][0], 243);
    EXPECT_EQ(statements[0][1], 255);
    EXPECT_EQ(r.Number(statements[0][2]), 7.0);
    EXPECT_EQ(r.macro.rec.recordedNumbers[0], 0);
}

TEST(MacroRecordTest, ASearchIsThreeStatements)
{
    Recording r;
    r.macro.rec.recordedTexts[0].Append(L"needle");
    for (int i = 0; i < 6; ++i) {
        r.macro.rec.recordedNumbers[i] = i % 2;
    }
    r.macro.Record(10303, 0, nullptr);
    const std::vector<Words> statements = r.Statements();
    ASSERT_EQ(statements.size(), 3u);
    EXPECT_EQ(statements[0], Words{231});
    ASSERT_EQ(statements[1].size(), 2u);
    EXPECT_EQ(statements[1][0], 257);
    EXPECT_EQ(r.String(statements[1][1]), L"needle");
    ASSERT_EQ(statements[2].size(), 12u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(statements[2][2 * i], 255);
        EXPECT_EQ(r.Number(statements[2][2 * i + 1]), static_cast<double>(i % 2));
    }
    EXPECT_TRUE(r.macro.rec.recordedTexts[0].IsEmpty());
}

TEST(MacroRecordTest, AGrepIsFiveStatementsAndADateListFour)
{
    Recording r;
    r.macro.Record(10309, 0, nullptr);
    EXPECT_EQ(r.Statements().size(), 5u);
    r.macro.Record(10310, 0, nullptr);
    const std::vector<Words> statements = r.Statements();
    ASSERT_EQ(statements.size(), 9u);
    EXPECT_EQ(statements[5], Words{238});
    EXPECT_EQ(statements[8].size(), 14u);
}

TEST(MacroRecordTest, StoppingWritesTheWaitingCharacters)
{
    Recording r;
    r.Type(L"xy");
    r.macro.StopRecord();
    const std::vector<Words> statements = r.Statements();
    ASSERT_EQ(statements.size(), 1u);
    EXPECT_EQ(r.String(statements[0][2]), L"xy");
}

}  // namespace
