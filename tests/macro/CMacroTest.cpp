#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <vector>

#include "macro/CMacro.h"
#include "tests/support/StandInModalHost.h"

namespace {

TEST(MacroEngineTest, StartsIdleWithNoSourceFile)
{
    StandInModalHost host;
    CMacro macro{host};
    EXPECT_FALSE(macro.IsRecording());
    EXPECT_STREQ(L"", macro.sourcePath);
    EXPECT_EQ(1000u, macro.data.localStackReserve);
    EXPECT_EQ(nullptr, macro.data.targetEditWnd);
    EXPECT_EQ(0u, macro.data.lineCounter);
    EXPECT_EQ(-1, macro.data.currentStatement);
    EXPECT_EQ(0u, macro.rec.lastCommand);
    EXPECT_TRUE(macro.rec.pendingChars.IsEmpty());
}

TEST(MacroEngineTest, RecordingReplacesTheLoadedFileAndForgetsPendingCharacters)
{
    StandInModalHost host;
    CMacro macro{host};
    wcscpy(macro.sourcePath, L"C:\\macros\\loaded.mac");
    macro.data.lineCounter = 12;
    macro.data.currentStatement = 3;
    macro.rec.lastCommand = CMacRec::kTypedCharCommand;
    macro.rec.pendingChars.Append(L"abc");

    macro.StartRecord();

    EXPECT_TRUE(macro.IsRecording());
    EXPECT_STREQ(L"", macro.sourcePath);
    EXPECT_EQ(0u, macro.data.lineCounter);
    EXPECT_EQ(-1, macro.data.currentStatement);
    EXPECT_EQ(0u, macro.rec.lastCommand);
    EXPECT_TRUE(macro.rec.pendingChars.IsEmpty());
}

TEST(MacroEngineTest, StartingAgainWhileRecordingStartsAFreshRecording)
{
    StandInModalHost host;
    CMacro macro{host};
    macro.StartRecord();
    macro.rec.lastCommand = CMacRec::kTypedCharCommand;
    macro.rec.pendingChars.Append(L"x");
    macro.StartRecord();
    EXPECT_TRUE(macro.IsRecording());
    EXPECT_TRUE(macro.rec.pendingChars.IsEmpty());
}

}  // namespace

namespace {

TEST(MacroEngineTest, ARecordingStartsWithTheEmptyStatementZeroAndNoConstants)
{
    StandInModalHost host;
    CMacro macro{host};
    macro.run.AddString(L"old");
    macro.run.AddNumber(2.0);
    macro.comp.Write(173);
    macro.comp.EndLine();
    macro.run.startStatement = 7;
    macro.StartRecord();
    ASSERT_EQ(1u, macro.data.statements.size());
    EXPECT_EQ(std::vector<uint16_t>{0}, macro.data.statements[0]);
    EXPECT_TRUE(macro.run.strings.empty());
    EXPECT_TRUE(macro.run.numbers.empty());
    EXPECT_EQ(1, macro.run.startStatement);
}

TEST(MacroEngineTest, ConstantsAreInternedByValue)
{
    StandInModalHost host;
    CMacro macro{host};
    CMacRun& run = macro.run;
    EXPECT_EQ(0, run.AddString(L"a"));
    EXPECT_EQ(1, run.AddString(L"b"));
    EXPECT_EQ(0, run.AddString(L"a"));
    EXPECT_EQ(2, run.AddString(L"ab"));
    EXPECT_EQ(0, run.AddNumber(1.5));
    EXPECT_EQ(1, run.AddNumber(2.0));
    EXPECT_EQ(0, run.AddNumber(1.5));
}

}  // namespace
