#include <gtest/gtest.h>

#include <cwchar>

#include "macro/CMacro.h"

namespace {

TEST(MacroEngineTest, StartsIdleWithNoSourceFile)
{
    CMacro macro;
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
    CMacro macro;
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
    CMacro macro;
    macro.StartRecord();
    macro.rec.lastCommand = CMacRec::kTypedCharCommand;
    macro.rec.pendingChars.Append(L"x");
    macro.StartRecord();
    EXPECT_TRUE(macro.IsRecording());
    EXPECT_TRUE(macro.rec.pendingChars.IsEmpty());
}

}  // namespace
