#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CHighlight.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"

namespace {

struct Expected {
    std::wstring word;
    std::vector<int> kinds;
};

std::vector<Expected> Delimiters(const CHighlight& highlight)
{
    std::vector<Expected> list;
    for (int i = 0; i < highlight.GetDelimiterCount(); ++i) {
        const CHighlightEntry entry = highlight.GetDelimiter(i);
        list.push_back({std::wstring(entry.word, entry.length), {entry.kinds[0], entry.kinds[1], entry.kinds[2]}});
    }
    return list;
}

std::vector<std::wstring> Words(const CHighlight& highlight, CHighlightEntry (CHighlight::*get)(int) const, int count)
{
    std::vector<std::wstring> words;
    for (int i = 0; i < count; ++i) {
        const CHighlightEntry entry = (highlight.*get)(i);
        words.emplace_back(entry.word, entry.length);
    }
    return words;
}

std::vector<std::wstring> Keywords(const CHighlight& highlight)
{
    return Words(highlight, &CHighlight::GetKeyword, highlight.GetKeywordCount());
}

std::vector<std::wstring> Escapes(const CHighlight& highlight)
{
    return Words(highlight, &CHighlight::GetEscape, highlight.GetEscapeCount());
}

bool operator==(const Expected& a, const Expected& b)
{
    return a.word == b.word && a.kinds == b.kinds;
}

void PrintTo(const Expected& e, std::ostream* os)
{
    *os << "{";
    for (wchar_t c : e.word) {
        *os << (c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
    }
    *os << ": " << e.kinds[0] << "," << e.kinds[1] << "," << e.kinds[2] << "}";
}

// Writes the bytes as a definition file into a temporary folder and loads it.
class HighlightDefinitionTest : public testing::Test {
protected:
    void LoadBytes(const std::string& bytes)
    {
        const std::wstring path = folder_.Path(L"test.hlt");
        WriteFileBytes(path, bytes);
        highlight_.Load(path.c_str());
    }

    TempFolder folder_;
    CHighlight highlight_;
};

}  // namespace

TEST_F(HighlightDefinitionTest, PairsOnePerLineGiveDelimitersInFileOrder)
{
    LoadBytes("1 /*\r\n2 */\r\n7 //\r\n10 \"\r\n");
    const std::vector<Expected> expected = {
        {L"/*", {1, 0, 0}}, {L"*/", {2, 0, 0}}, {L"//", {7, 0, 0}}, {L"\"", {10, 0, 0}}};
    EXPECT_EQ(expected, Delimiters(highlight_));
    EXPECT_EQ(0, highlight_.GetBlockCommentOpener(0));
    EXPECT_EQ(-1, highlight_.GetBlockCommentOpener(1));
    EXPECT_EQ(-1, highlight_.GetBlockCommentOpener(2));
    EXPECT_EQ(nullptr, highlight_.GetOwner());
}

TEST_F(HighlightDefinitionTest, ReadingTable)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Expected> delimiters;
        std::vector<std::wstring> keywords;
        std::vector<std::wstring> escapes;
    } cases[] = {
        {"keywords are sorted", "21 int\n21 if\n", {}, {L"if", L"int"}, {}},
        {"unit order, prefix first", "22 b\n22 ab\n22 a\n22 B\n", {}, {L"B", L"a", L"ab", L"b"}, {}},
        {"duplicate keywords stay", "21 int 23 int", {}, {L"int", L"int"}, {}},
        {"a second kind joins the word's entry",
         "7 //\n10 \"\n8 //\n",
         {{L"//", {7, 8, 0}}, {L"\"", {10, 0, 0}}},
         {},
         {}},
        {"a fourth kind makes a new entry", "7 # 8 # 9 # 10 #", {{L"#", {7, 8, 9}}, {L"#", {10, 0, 0}}}, {}, {}},
        {"an attribute stores the blank",
         "13 < 14 > 15 anything 16 >",
         {{L"<", {13, 0, 0}}, {L">", {14, 16, 0}}, {L" ", {15, 0, 0}}},
         {},
         {}},
        {"a tab belongs to the word", "1\t/*", {{L"\t/*", {1, 0, 0}}}, {}, {}},
        {"a number ends at the first non-digit", "1/* 2*/", {{L"/*", {1, 0, 0}}, {L"*/", {2, 0, 0}}}, {}, {}},
        {"pairs run across line ends", "1\r\n\r\n  /*\r\n", {{L"/*", {1, 0, 0}}}, {}, {}},
        {"a word of 40 letters keeps 31 and drops the rest",
         "7 " + std::string(40, 'a') + "\n21 int",
         {{std::wstring(31, L'a'), {7, 0, 0}}},
         {L"int"},
         {}},
        {"a trailing number adds nothing", "21 int\n5\n", {}, {L"int"}, {}},
        {"a trailing number without a line end adds nothing", "21 int 5", {}, {L"int"}, {}},
        {"unknown numbers are dropped, the rest loads",
         "99 foo\n0 bar\n26 baz\n999 qux\n9999999999 big\n21 int",
         {},
         {L"int"},
         {}},
        {"eleven digits: ten are the number, the eleventh begins the word", "12345678901 x\n21 int", {}, {L"int"}, {}},
        {"a 0x1A byte does not end the file",
         "7 //\n\x1A\n21 int\n10 \x1A\"\n",
         {{L"//", {7, 0, 0}}, {L"\x1A\"", {10, 0, 0}}},
         {L"int"},
         {}},
        {"an over-long line without separators", std::string(5000, 'a') + "\r\n21 int\n", {}, {L"int"}, {}},
        {"an over-long run of digits", std::string(5000, '7') + " x\n21 int", {}, {L"int"}, {}},
        {"escapes are sorted", "1000 \\\\ 1000 \\ 1000 $", {}, {}, {L"$", L"\\", L"\\\\"}},
        {"bytes above 0x7F are units of the same value", "21 \xE9t\xE9", {}, {L"\u00E9t\u00E9"}, {}},
        {"an empty file", "", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadBytes(c.bytes);
        EXPECT_EQ(c.delimiters, Delimiters(highlight_));
        EXPECT_EQ(c.keywords, Keywords(highlight_));
        EXPECT_EQ(c.escapes, Escapes(highlight_));
    }
}

TEST_F(HighlightDefinitionTest, LastBlockCommentOpenerOfEachKindCounts)
{
    LoadBytes("1 /* 2 */ 3 (* 4 *) 1 {- 2 -} 5 <# 6 #>");
    EXPECT_EQ(4, highlight_.GetBlockCommentOpener(0));
    EXPECT_EQ(2, highlight_.GetBlockCommentOpener(1));
    EXPECT_EQ(6, highlight_.GetBlockCommentOpener(2));
}

TEST_F(HighlightDefinitionTest, LoadingAgainReplacesTheLists)
{
    LoadBytes("1 /* 2 */ 21 int 1000 \\");
    LoadBytes("7 //");
    EXPECT_EQ(std::vector<Expected>({{L"//", {7, 0, 0}}}), Delimiters(highlight_));
    EXPECT_TRUE(Keywords(highlight_).empty());
    EXPECT_TRUE(Escapes(highlight_).empty());
    EXPECT_EQ(-1, highlight_.GetBlockCommentOpener(0));
}

TEST_F(HighlightDefinitionTest, MissingFileShowsItsBoxOnceAndLeavesTheDefinitionEmpty)
{
    RecordingSystemCalls calls;
    const std::wstring path = folder_.Path(L"none.hlt");
    highlight_.Load(path.c_str());
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"強調定義体ファイルが読み込めませんでした\n" + path, calls.boxes[0].text);
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_OK), calls.boxes[0].type);
    EXPECT_EQ(0, highlight_.GetDelimiterCount());
    EXPECT_EQ(0, highlight_.GetKeywordCount());
    EXPECT_EQ(0, highlight_.GetEscapeCount());
    EXPECT_EQ(-1, highlight_.FindDelimiter(L"/* x"));
}

TEST_F(HighlightDefinitionTest, ReadFileAnswersWhetherTheFileWasRead)
{
    RecordingSystemCalls calls;
    const std::wstring path = folder_.Path(L"a.hlt");
    WriteFileBytes(path, "21 int");
    EXPECT_EQ(1, highlight_.ReadFile(path.c_str()));
    EXPECT_EQ(0, highlight_.ReadFile(folder_.Path(L"missing.hlt").c_str()));
    EXPECT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(1, highlight_.GetKeywordCount());
}

TEST_F(HighlightDefinitionTest, LoadsFromAFolderWithAJapaneseName)
{
    const std::wstring dir = folder_.Path(L"強調定義フォルダ");
    ASSERT_TRUE(::CreateDirectoryW(dir.c_str(), nullptr));
    const std::wstring path = dir + L"\\強調テスト.hlt";
    WriteFileBytes(path, "21 while\n1 /*\n2 */\n");
    highlight_.Load(path.c_str());
    EXPECT_EQ(std::vector<std::wstring>({L"while"}), Keywords(highlight_));
    EXPECT_EQ(2, highlight_.GetDelimiterCount());
}

TEST_F(HighlightDefinitionTest, EntriesOutsideTheListsAreEmpty)
{
    LoadBytes("7 // 21 int 1000 \\");
    for (const CHighlightEntry& entry :
         {highlight_.GetDelimiter(-1), highlight_.GetDelimiter(1), highlight_.GetKeyword(1), highlight_.GetEscape(5)}) {
        EXPECT_EQ(L'\0', entry.word[0]);
        EXPECT_EQ(0, entry.length);
        EXPECT_EQ(-1, entry.kinds[0]);
        EXPECT_EQ(0, entry.kinds[1]);
        EXPECT_EQ(0, entry.kinds[2]);
    }
}

TEST_F(HighlightDefinitionTest, FindDelimiterTakesTheFirstWordInFileOrder)
{
    LoadBytes("10 \" 7 / 8 // 1 /*");
    struct Case {
        const wchar_t* text;
        int expected;
    } cases[] = {
        {L"\"abc", 0}, {L"/ x", 1}, {L"// x", 1}, {L"/* x", 1}, {L"x/*", -1}, {L"", -1}, {L"\u3042", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, highlight_.FindDelimiter(c.text)) << testing::PrintToString(std::wstring(c.text));
    }
}

TEST_F(HighlightDefinitionTest, FindDelimiterDoesNotReadPastTheTextsEnd)
{
    LoadBytes("1 /* 2 */");
    EXPECT_EQ(-1, highlight_.FindDelimiter(L"/"));
    EXPECT_EQ(-1, highlight_.FindDelimiter(L"*"));
    EXPECT_EQ(1, highlight_.FindDelimiter(L"*/"));
}

TEST_F(HighlightDefinitionTest, FindEscapeTakesTheSmallerWordInSortOrder)
{
    LoadBytes("1000 \\\\ 1000 \\ 1000 ^^");
    // Sorted: "\\", "\\\\", "^^".
    EXPECT_EQ(0, highlight_.FindEscape(L"\\\\n"));
    EXPECT_EQ(L"\\", std::wstring(highlight_.GetEscape(highlight_.FindEscape(L"\\\\n")).word));
    EXPECT_EQ(2, highlight_.FindEscape(L"^^"));
    EXPECT_EQ(-1, highlight_.FindEscape(L"^"));
    EXPECT_EQ(-1, highlight_.FindEscape(L"n"));
}

TEST(HighlightDefinitionAddTest, AddingByHandAndSorting)
{
    CHighlight highlight;
    highlight.AddKeyword(21, L"while");
    highlight.AddKeyword(22, L"do");
    highlight.AddEscape(1000, L"\\");
    highlight.AddDelimiter(10, L"\"");
    highlight.AddDelimiter(11, L"\"");
    highlight.Sort();
    EXPECT_EQ(std::vector<std::wstring>({L"do", L"while"}), Keywords(highlight));
    EXPECT_EQ(22, highlight.GetKeyword(0).kinds[0]);
    EXPECT_EQ(std::vector<Expected>({{L"\"", {10, 11, 0}}}), Delimiters(highlight));
    highlight.AddDelimiter(7, std::wstring(40, L'x').c_str());
    EXPECT_EQ(31, highlight.GetDelimiter(1).length);
    highlight.Clear();
    EXPECT_EQ(0, highlight.GetDelimiterCount() + highlight.GetKeywordCount() + highlight.GetEscapeCount());
    EXPECT_EQ(-1, highlight.FindDelimiter(L"\""));
}

TEST(HighlightShippedDefinitionTest, DefaultDefinitionsLoadBesideTheProgram)
{
    struct Case {
        const wchar_t* path;
        const wchar_t* keyword;
        bool blockComment;
    } cases[] = {
        {L".\\surface\\強調CPP.hlt", L"while", true},
        {L".\\surface\\強調HTML.hlt", L"&amp;", true},
        {L".\\surface\\強調JAVA.hlt", L"synchronized", true},
        {L".\\surface\\強調VB_NET.hlt", L"Dim", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.path)));
        CHighlight highlight;
        highlight.Load(c.path);  // a missing file would show a box and fail the test
        EXPECT_GT(highlight.GetDelimiterCount(), 0);
        const std::vector<std::wstring> keywords = Keywords(highlight);
        EXPECT_TRUE(std::is_sorted(keywords.begin(), keywords.end()));
        EXPECT_NE(keywords.end(), std::find(keywords.begin(), keywords.end(), c.keyword));
        EXPECT_EQ(c.blockComment, highlight.GetBlockCommentOpener(0) >= 0);
    }
}
