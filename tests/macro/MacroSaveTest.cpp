#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "macro/CMacro.h"
#include "tests/macro/MacroSourceFixture.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"

namespace {

class MacroSaveTest : public MacroSourceFixture {
protected:
    // The user's part in the save dialog: the file chosen, and the block as it was shown.
    void ChooseFile(const std::wstring& path)
    {
        calls.fileDialog = [this, path](OPENFILENAMEW& block) {
            shown = block;
            wcscpy_s(block.lpstrFile, block.nMaxFile, path.c_str());
            return TRUE;
        };
    }
    // Saves the macro in memory to a file of the folder and returns the file's bytes.
    std::string SavedBytes()
    {
        const std::wstring path = folder.Path(L"saved.mac");
        ChooseFile(path);
        EXPECT_EQ(1, macro.SaveAs());
        return ReadFileBytes(path);
    }
    void Type(const std::wstring& text)
    {
        for (const wchar_t c : text) {
            macro.Record(10001, c, nullptr);
        }
    }

    OPENFILENAMEW shown = {};
};

TEST_F(MacroSaveTest, ARecordingOfTypedTextSavesAsOneWritechLine)
{
    macro.StartRecord();
    Type(L"abc");
    macro.StopRecord();
    EXPECT_EQ("writech \"abc\"\r\n", SavedBytes());
    EXPECT_TRUE(calls.boxes.empty());
    EXPECT_STREQ(L"名前を付けて保存", shown.lpstrTitle);
    EXPECT_STREQ(L"マクロ(*.mac)", shown.lpstrFilter);
    EXPECT_STREQ(L"*.mac", shown.lpstrFilter + wcslen(shown.lpstrFilter) + 1);
    EXPECT_STREQ(L"mac", shown.lpstrDefExt);
    EXPECT_EQ(static_cast<DWORD>(OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY), shown.Flags);
    EXPECT_EQ(static_cast<DWORD>(MAX_PATH), shown.nMaxFile);
    EXPECT_EQ(static_cast<DWORD>(MAX_PATH), shown.nMaxFileTitle);
    EXPECT_EQ(nullptr, shown.hwndOwner);
}

TEST_F(MacroSaveTest, SavedLinesQuoteTextsAndWriteNumbersWithSixDigits)
{
    macro.StartRecord();
    macro.Record(10002, 0, L"ab\"c\\");
    macro.rec.recordedTexts[0].Append(L"日本語");
    macro.rec.recordedNumbers[1] = 1;
    macro.rec.recordedNumbers[5] = 2;
    macro.Record(10303, 0, nullptr);
    macro.rec.recordedNumbers[0] = 1000000;
    macro.Record(10311, 0, nullptr);
    macro.Record(10029, 0, nullptr);
    macro.Record(10006, 0, nullptr);
    macro.StopRecord();
    EXPECT_EQ(ToShiftJis(L"write \"ab\\\"c\\\\\"\r\n"
                         L"search_next\r\n"
                         L" \"日本語\"\r\n"
                         L" 0 1 0 0 0 2\r\n"
                         L"goline 1e+06 0\r\n"
                         L"\r\n"
                         L"right\r\n"),
              SavedBytes());
}

TEST_F(MacroSaveTest, ATextOfSeveralLinesKeepsItsBreakInsideTheQuotes)
{
    macro.StartRecord();
    macro.Record(10002, 0, L"a\nb");
    macro.StopRecord();
    EXPECT_EQ("write \"a\r\nb\"\r\n", SavedBytes());
}

TEST_F(MacroSaveTest, ASavedRecordingCompilesBackToTheSameStatements)
{
    macro.StartRecord();
    macro.rec.recordedTexts[0].Append(L"needle \"quoted\" \\ end");
    macro.rec.recordedTexts[1].Append(L"C:\\src");
    macro.rec.recordedTexts[2].Append(L"*.cpp");
    macro.rec.recordedNumbers[2] = 1;
    macro.Record(10309, 0, nullptr);
    Type(L"typed");
    macro.Record(10003, 0, nullptr);
    macro.StopRecord();
    const std::vector<std::vector<uint16_t>> recorded = macro.data.statements;
    const std::wstring path = folder.Path(L"grep.mac");
    ChooseFile(path);
    macro.SaveAs();
    macro.comp.Compile(path.c_str());
    macro.lex.Close();
    EXPECT_EQ(recorded, macro.data.statements);
}

TEST_F(MacroSaveTest, ARecordingWithNothingAfterStatementZeroSavesAnEmptyFile)
{
    macro.StartRecord();
    macro.StopRecord();
    EXPECT_EQ("", SavedBytes());
}

TEST_F(MacroSaveTest, CodeWithoutASourceFormStopsTheSaveAndLeavesTheOldFile)
{
    macro.StartRecord();
    macro.Record(10005, 0, nullptr);
    macro.StopRecord();
    macro.data.statements.push_back({152, 0, 255, 0, 0});
    macro.data.statements.push_back({179, 0});
    const std::wstring path = folder.Path(L"saved.mac");
    WriteFileBytes(path, "right\r\nleft\r\n");
    ChooseFile(path);
    EXPECT_EQ(1, macro.SaveAs());
    EXPECT_EQ("right\r\nleft\r\n", ReadFileBytes(path)) << "the old file is not cut short";
    ASSERT_EQ(2u, calls.boxes.size());
    EXPECT_EQ(L"line:2 ERROR ＰＧエラー：記述していない識別子です: if\n", calls.boxes[0].text);
    EXPECT_EQ(L"エラー終了", calls.boxes[1].text);
    EXPECT_EQ(-1, macro.data.currentStatement);
    // A new file is not made at all.
    ChooseFile(folder.Path(L"new.mac"));
    EXPECT_EQ(1, macro.SaveAs());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(folder.Path(L"new.mac").c_str()));
}

TEST_F(MacroSaveTest, ASaveReplacesTheOldFileWholeAndKeepsItsAttributes)
{
    macro.StartRecord();
    macro.Record(10005, 0, nullptr);
    macro.StopRecord();
    const std::wstring path = folder.Path(L"saved.mac");
    WriteFileBytes(path, std::string(5000, 'x'));
    ASSERT_TRUE(::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
    ChooseFile(path);
    EXPECT_EQ(1, macro.SaveAs());
    EXPECT_EQ("left\r\n", ReadFileBytes(path));
    EXPECT_TRUE(::GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(MacroSaveTest, AFileThatCannotBeMadeIsReportedWithoutAnError)
{
    macro.StartRecord();
    macro.StopRecord();
    ChooseFile(folder.Path(L"missing\\folder.mac"));
    EXPECT_EQ(1, macro.SaveAs());
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"ファイルを開けません", calls.boxes[0].text);
    EXPECT_EQ(L"マクロエラー", calls.boxes[0].caption);
}

TEST_F(MacroSaveTest, ACancelledSaveWritesNothing)
{
    macro.StartRecord();
    macro.StopRecord();
    EXPECT_EQ(0, macro.SaveAs());
    EXPECT_EQ(1, calls.fileDialogs);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"保存しませんでした", calls.boxes[0].text);
    EXPECT_EQ(L"情報", calls.boxes[0].caption);
}

TEST_F(MacroSaveTest, LoadingChoosesTheSourceFileAndACancelKeepsThePreviousOne)
{
    ChooseFile(L"C:\\macros\\first.mac");
    EXPECT_EQ(1, macro.Load());
    EXPECT_STREQ(L"C:\\macros\\first.mac", macro.sourcePath);
    EXPECT_STREQ(L"ファイルを開く", shown.lpstrTitle);
    EXPECT_EQ(static_cast<DWORD>(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY), shown.Flags);
    EXPECT_TRUE(calls.boxes.empty());

    calls.fileDialog = nullptr;
    EXPECT_EQ(0, macro.Load());
    EXPECT_STREQ(L"C:\\macros\\first.mac", macro.sourcePath);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"読み込みませんでした", calls.boxes[0].text);
    EXPECT_EQ(L"情報", calls.boxes[0].caption);
}

}  // namespace
