#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/macro/MacroRunFixture.h"
#include "tests/support/FaultVolumes.h"

namespace {

using Lines = std::vector<std::wstring>;

class MacroDataFileTest : public MacroRunFixture {
protected:
    // The data file "@in" that a macro reads.
    void WriteInput(const std::wstring& text) { WriteFileBytes(folder.Path(L"in.txt"), ToShiftJis(text)); }
};

TEST_F(MacroDataFileTest, SavesQuotedStringsAndNumbersEachFollowedByABlank)
{
    EXPECT_EQ(L"\"x\" 5 \r\n", Saved({L"mem_save 0 (\"x\", 5)"}));
    EXPECT_EQ("\"x\" 5 \r\n", ReadFileBytes(OutPath()));
}

TEST_F(MacroDataFileTest, SavesJapaneseTextInTheJapaneseCodePage)
{
    EXPECT_EQ(L"\"日本語\" \r\n", Saved({L"s = \"日本語\"", L"mem_save 0 (s)"}));
    EXPECT_EQ(ToShiftJis(L"\"日本語\" \r\n"), ReadFileBytes(OutPath()));
}

TEST_F(MacroDataFileTest, LargeNumbersAreSavedWithSixSignificantDigits)
{
    EXPECT_EQ(L"1e+06 1.23457e+07 0.25 \r\n", Saved({L"mem_save 0 (1000000, 12345678, 0.25)"}));
}

TEST_F(MacroDataFileTest, LoadGivesUntypedVariablesTheTypesOfTheItems)
{
    WriteInput(L"\"x\" 5 \r\n");
    EXPECT_EQ(L"\"x\" 5 \r\n", Saved({L"mem_open_in 1 (\"@in\")", L"mem_load 1 (s, n)", L"mem_save 0 (s, n)",
                                      L"n = n + 1", L"s = s + \"y\""}));
}

TEST_F(MacroDataFileTest, LoadReadsOneLineAfterTheOther)
{
    WriteInput(L"1\r\n2\r\n");
    EXPECT_EQ(L"1 2 0 \r\n", Saved({L"mem_open_in 1 (\"@in\")", L"mem_load 1 (a)", L"mem_load 1 (b)", L"c = 7",
                                    L"mem_load 1 (c)", L"mem_save 0 (a, b, c)"}));
}

TEST_F(MacroDataFileTest, LoadUnescapesStringsAndTakesOnlyDigitsAndMinus)
{
    WriteInput(L"\"a\\\"b\\\\c\" -12 5-3 1e+06\r\n");
    EXPECT_EQ(L"\"a\\\"b\\\\c\" -12 5 1 \r\n",
              Saved({L"mem_open_in 1 (\"@in\")", L"mem_load 1 (s, a, b, c)", L"mem_save 0 (s, a, b, c)"}));
}

TEST_F(MacroDataFileTest, AnItemOfAnotherTypeIsSkippedToTheNextOfTheVariablesType)
{
    WriteInput(L"\"skip\" 42\r\n");
    EXPECT_EQ(L"42 \r\n", Saved({L"n = 0", L"mem_open_in 1 (\"@in\")", L"mem_load 1 (n)", L"mem_save 0 (n)"}));
}

TEST_F(MacroDataFileTest, AVariableLeftWithoutAnItemStaysUnset)
{
    WriteInput(L"7\r\n");
    EXPECT_EQ(L"", Saved({L"mem_open_in 1 (\"@in\")", L"mem_load 1 (a, b)", L"mem_save 0 (a, b)"}));
    EXPECT_EQ(L"line:4 ERROR 初期化されていない変数が使用されました: b\n", ErrorText());
}

TEST_F(MacroDataFileTest, ALineLongerThanAThousandCharactersIsShortenedWithAWarning)
{
    WriteInput(L"\"" + std::wstring(998, L'a') + L"\"5\r\n");
    EXPECT_EQ(L"\"" + std::wstring(998, L'a') + L"\" \r\n",
              Saved({L"mem_open_in 1 (\"@in\")", L"mem_load 1 (s, n)", L"mem_save 0 (s)"}));
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"１行のデータサイズは 1000 文字までです。", calls.boxes[0].text);
    EXPECT_EQ(L"マクロ警告", calls.boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_OK), calls.boxes[0].type);
}

TEST_F(MacroDataFileTest, AClosedHandleReadsEmptyLinesAndWritesNothing)
{
    EXPECT_EQ(L"0 \r\n", Saved({L"n = 3", L"mem_load 2 (n)", L"mem_save 2 (1, 2)", L"mem_save 0 (n)"}));
}

TEST_F(MacroDataFileTest, AClosedHandleCanBeOpenedAgain)
{
    WriteInput(L"1\r\n");
    EXPECT_EQ(L"1 1 \r\n", Saved({L"mem_open_in 1 (\"@in\")", L"mem_load 1 (a)", L"mem_close 1",
                                  L"mem_open_in 1 (\"@in\")", L"mem_load 1 (b)", L"mem_save 0 (a, b)"}));
}

TEST_F(MacroDataFileTest, TheFileNameMayBeAStringExpression)
{
    WriteInput(L"9\r\n");
    const std::wstring folderText = Escaped(folder.Dir());
    EXPECT_EQ(L"9 \r\n", Saved({L"d = \"" + folderText + L"\"", L"mem_open_in 2 (d + \"in.txt\")", L"mem_load 2 (a)",
                                L"mem_save 0 (a)"}));
}

TEST_F(MacroDataFileTest, AWrittenFileReplacesTheOldOneWholeAndKeepsItsAttributes)
{
    WriteFileBytes(OutPath(), std::string(3000, 'o'));
    ASSERT_TRUE(::SetFileAttributesW(OutPath().c_str(), FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(L"1 \r\n", Saved({L"mem_save 0 (1)"}));
    EXPECT_TRUE(::GetFileAttributesW(OutPath().c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

TEST_F(MacroDataFileTest, TheOldFileStaysWholeUntilTheDataFileIsClosed)
{
    WriteFileBytes(OutPath(), "\"old\"\r\n");
    // Read while the new lines are being written, the file still holds its old line.
    EXPECT_EQ(L"1 \r\n\"old\" \r\n",
              Saved({L"mem_save 0 (1)", L"mem_open_in 1 (\"@out\")", L"mem_load 1 (s)", L"mem_save 0 (s)"}));
}

TEST_F(MacroDataFileTest, AReadOnlyFileIsNotOpenedForWritingAndStaysAsItWas)
{
    WriteFileBytes(OutPath(), "old\r\n");
    ASSERT_TRUE(::SetFileAttributesW(OutPath().c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(L"line:1 ERROR ファイルが開けませんでした。\n", PlayError({L"mem_open_out 0 (\"@out\")"}));
    EXPECT_EQ("old\r\n", ReadFileBytes(OutPath()));
    ::SetFileAttributesW(OutPath().c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(MacroDataFileTest, ADataFileThatDoesNotFitStopsThePlayAndTheOldFileStaysWhole)
{
    const std::wstring volume = SmallVolumeFolder();
    if (volume.empty()) {
        GTEST_SKIP() << "no small volume: tools/test could not mount one here";
    }
    const std::wstring path = volume + L"data.txt";
    WriteFileBytes(path, "old\r\n");
    {
        VolumeFiller filler(volume);
        ASSERT_TRUE(filler.Full());
        EXPECT_EQ(L"line:2 ERROR ファイルに書き込めませんでした。\n",
                  PlayError({L"mem_open_out 0 (\"" + Escaped(path) + L"\")", L"mem_save 0 (\"new\")"}));
        EXPECT_EQ("old\r\n", ReadFileBytes(path));
    }
    ::DeleteFileW(path.c_str());
}

struct FileErrorCase {
    const char* name;
    Lines lines;
    const wchar_t* text;
};

void PrintTo(const FileErrorCase& c, std::ostream* out)
{
    *out << c.name;
}

class MacroDataFileErrorTest : public MacroDataFileTest, public testing::WithParamInterface<FileErrorCase> {};

TEST_P(MacroDataFileErrorTest, StopsWithItsMessage)
{
    WriteInput(L"\"open\r\n");
    EXPECT_EQ(GetParam().text, PlayError(GetParam().lines));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, MacroDataFileErrorTest,
    testing::Values(FileErrorCase{"HandleOutsideTheRange",
                                  {L"mem_open_in 3 (\"@in\")"},
                                  L"line:1 ERROR ファイルハンドルは 0～2 の値を指定してください。\n"},
                    FileErrorCase{"NegativeHandle",
                                  {L"mem_close -1"},
                                  L"line:1 ERROR ファイルハンドルは 0～2 の値を指定してください。\n"},
                    FileErrorCase{"OpeningAnOpenHandle",
                                  {L"mem_open_out 0 (\"@out\")", L"mem_open_in 0 (\"@in\")"},
                                  L"line:2 ERROR ファイル 0 は既に開かれています。\n"},
                    FileErrorCase{"SavingToAFileForReading",
                                  {L"mem_open_in 1 (\"@in\")", L"mem_save 1 (1)"},
                                  L"line:2 ERROR 読み込み用ファイルです。\n書き込みできません。\n"},
                    FileErrorCase{"LoadingFromAFileForWriting",
                                  {L"mem_open_out 0 (\"@out\")", L"mem_load 0 (x)"},
                                  L"line:2 ERROR 書き込み用ファイルです。\n読み込みできません。\n"},
                    FileErrorCase{"AFileThatCannotBeOpened",
                                  {L"mem_open_in 0 (\"@in.missing\")"},
                                  L"line:1 ERROR ファイルが開けませんでした。\n"},
                    FileErrorCase{"AStringItemWithoutItsClosingQuote",
                                  {L"mem_open_in 0 (\"@in\")", L"mem_load 0 (s)"},
                                  L"line:2 ERROR データの文字列リテラルが閉じていない。\n"},
                    FileErrorCase{"AStringVariableWithoutAStringItem",
                                  {L"mem_open_out 0 (\"@out\")", L"mem_save 0 (5)", L"mem_close 0",
                                   L"mem_open_in 0 (\"@out\")", L"s = \"\"", L"mem_load 0 (s)"},
                                  L"line:6 ERROR データの文字列リテラルが閉じていない。\n"}),
    [](const testing::TestParamInfo<FileErrorCase>& info) { return info.param.name; });

}  // namespace
