#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/LayoutTestDoc.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"
#include "view/CWordList.h"

namespace {

struct Entry {
    std::wstring word;
    int32_t kind;
    bool operator==(const Entry& other) const { return word == other.word && kind == other.kind; }
};

std::vector<Entry> Entries(const CWordList& list)
{
    std::vector<Entry> result;
    for (const CWordEntry& entry : list.entries) {
        result.push_back({entry.word, entry.kind});
    }
    return result;
}

void PrintTo(const Entry& entry, std::ostream* out)
{
    *out << '{' << std::string(entry.word.begin(), entry.word.end()) << ", " << entry.kind << '}';
}

struct WordFileCase {
    const char* name;
    std::string bytes;
    int result;
    std::vector<Entry> expected;
};

class WordFileTest : public ::testing::TestWithParam<WordFileCase> {};

TEST_P(WordFileTest, ReadsRecordsOfKindAndWord)
{
    RecordingSystemCalls calls;
    TempFolder folder;
    const std::wstring path = folder.Path(L"words.txt");
    WriteFileBytes(path, GetParam().bytes);
    CWordList list;
    EXPECT_EQ(list.LoadWordFile(path.c_str()), GetParam().result);
    EXPECT_EQ(Entries(list), GetParam().expected);
    EXPECT_TRUE(calls.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordFileTest,
    ::testing::Values(
        WordFileCase{"OneRecordALine", "1 printf\r\n2 while\r\n", 1, {{L"printf", 1}, {L"while", 2}}},
        WordFileCase{
            "AnyWhiteSpaceSeparates", "1\tprintf 2\r\n\r\nwhile   3 x", 1, {{L"printf", 1}, {L"while", 2}, {L"x", 3}}},
        WordFileCase{
            "SortedWithoutRegardToCase", "1 ABD\r\n1 abc\r\n1 Abc\r\n", 1, {{L"Abc", 1}, {L"abc", 1}, {L"ABD", 1}}},
        WordFileCase{"SameWordUnderTwoKindsStaysTwice", "2 Foo\r\n1 Foo\r\n1 Foo\r\n", 1, {{L"Foo", 1}, {L"Foo", 2}}},
        WordFileCase{"KindWithoutWordIsDropped", "1 a\r\n5", 1, {{L"a", 1}}},
        WordFileCase{
            "NonNumberKindStopsWithTheRecordsBeforeIt", "1 b\r\n1 a\r\nx c\r\n1 d\r\n", 0, {{L"a", 1}, {L"b", 1}}},
        WordFileCase{"KindTooLargeStops", "1 a\r\n99999999999 b\r\n", 0, {{L"a", 1}}},
        WordFileCase{"NegativeKind", "-3 a\r\n", 1, {{L"a", -3}}},
        WordFileCase{"ShiftJisWord", "1 \x93\xFA\x96\x7B\r\n", 1, {{L"日本", 1}}},
        WordFileCase{"Utf8WithByteOrderMark",
                     "\xEF\xBB\xBF"
                     "1 \xE6\x97\xA5\xE6\x9C\xAC\r\n",
                     1,
                     {{L"日本", 1}}},
        WordFileCase{"EmptyFile", "", 1, {}}),
    [](const ::testing::TestParamInfo<WordFileCase>& info) { return std::string(info.param.name); });

TEST(WordListTest, MissingFilesAddNothingAndShowNothing)
{
    RecordingSystemCalls calls;
    TempFolder folder;
    CWordList list;
    EXPECT_EQ(list.LoadWordFile(folder.Path(L"none.txt").c_str()), 0);
    EXPECT_EQ(list.LoadAutoDictionaryFile(folder.Path(L"none.txt").c_str()), 0);
    EXPECT_EQ(list.LoadAutoDictionaryFile(L""), 0);
    EXPECT_TRUE(list.entries.empty());
    EXPECT_TRUE(calls.boxes.empty());
}

struct CollectCase {
    const char* name;
    const wchar_t* extra;
    std::wstring text;
    std::vector<Entry> expected;
};

class CollectWordsTest : public ::testing::TestWithParam<CollectCase> {};

TEST_P(CollectWordsTest, IdentifiersBecomeAutomaticWords)
{
    CWordList list;
    list.SetExtraWordChars(GetParam().extra);
    list.CollectWords(GetParam().text.data(), GetParam().text.size(), 4102);
    list.Sort();
    EXPECT_EQ(Entries(list), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollectWordsTest,
    ::testing::Values(CollectCase{"PunctuationEndsWords", L"", L"a_b1 c-d", {{L"a_b1", 7}, {L"c", 7}, {L"d", 7}}},
                      CollectCase{"ExtraCharacterJoins", L"-", L"a_b1 c-d", {{L"a_b1", 7}, {L"c-d", 7}}},
                      CollectCase{"WordAtTheEndIsEnded", L"", L"x y", {{L"x", 7}, {L"y", 7}}},
                      CollectCase{"RepeatedWordOnce", L"", L"go go GO", {{L"GO", 7}, {L"go", 7}}},
                      CollectCase{"NonAsciiLettersSeparate", L"", L"日本abc語", {{L"abc", 7}}},
                      CollectCase{"OnlyNineExtraCharacters", L"123456789-", L"a-b", {{L"a", 7}, {L"b", 7}}}),
    [](const ::testing::TestParamInfo<CollectCase>& info) { return std::string(info.param.name); });

TEST(WordListTest, AutomaticCopyOfAKnownWordIsDropped)
{
    CWordList list;
    list.entries = {{L"Foo", 1}, {L"Foo", 2}, {L"Bar", 3}};
    const std::wstring text = L"Foo Bar Baz";
    list.CollectWords(text.data(), text.size(), 4102);
    list.Sort();
    EXPECT_EQ(Entries(list), (std::vector<Entry>{{L"Bar", 3}, {L"Baz", 7}, {L"Foo", 1}, {L"Foo", 2}}));
}

TEST(WordListTest, AutoDictionaryFileIsDecodedInItsOwnEncoding)
{
    RecordingSystemCalls calls;
    TempFolder folder;
    const std::wstring path = folder.Path(L"auto.c");
    // UTF-16 LE with its byte-order mark; the last word has no line end after it.
    const std::wstring text = L"\xFEFFint main(void)\r\n{ return x_1;";
    std::string bytes(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    WriteFileBytes(path, bytes);
    CWordList list;
    EXPECT_EQ(list.LoadAutoDictionaryFile(path.c_str()), 1);
    EXPECT_EQ(Entries(list),
              (std::vector<Entry>{{L"int", 7}, {L"main", 7}, {L"return", 7}, {L"void", 7}, {L"x_1", 7}}));
    EXPECT_EQ(ReadFileBytes(path), bytes);
}

TEST(WordListTest, DocumentWordsEndAtEveryLineEnd)
{
    LayoutTestDoc test(80);
    test.Load(L"alpha\r\nbeta\ngamma");
    CWordList list;
    list.entries = {{L"beta", 2}};
    list.BuildAutoDictionary(*test.doc);
    EXPECT_EQ(Entries(list), (std::vector<Entry>{{L"alpha", 7}, {L"beta", 2}, {L"gamma", 7}}));
}

TEST(WordListTest, LessNoCaseOrdersCaseFoldedThenCodeUnitsThenKind)
{
    struct Row {
        CWordEntry a;
        CWordEntry b;
        bool less;
    };
    const Row rows[] = {
        {{L"abc", 1}, {L"ABD", 1}, true}, {{L"Abc", 1}, {L"abc", 1}, true}, {{L"abc", 1}, {L"Abc", 1}, false},
        {{L"ab", 1}, {L"AB_", 1}, true},  {{L"x", 1}, {L"x", 2}, true},     {{L"x", 2}, {L"x", 1}, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CWordList::LessNoCase(row.a, row.b), row.less)
            << std::string(row.a.word.begin(), row.a.word.end()) << " "
            << std::string(row.b.word.begin(), row.b.word.end());
    }
}

}  // namespace
