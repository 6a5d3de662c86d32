#include <gtest/gtest.h>

#include <windows.h>

#include <cwchar>
#include <regex>
#include <string>
#include <vector>

#include "core/CEnvSettings.h"
#include "core/RegexSearch.h"
#include "search/CGrep.h"
#include "search/FolderWalk.h"
#include "search/ReadTextFile.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"

// The grep's own rules, without a report tab: the request, the matching of one line, the
// report's lines and the reading of files.
namespace {

struct ExtensionCase {
    const char* name;
    const wchar_t* text;
    std::vector<std::wstring> words;
};

class ParseExtensionsTest : public testing::TestWithParam<ExtensionCase> {};

TEST_P(ParseExtensionsTest, CutsTheTextIntoWords)
{
    CGrep grep(nullptr);
    grep.extensions = {L"stale"};
    grep.ParseExtensions(GetParam().text);
    EXPECT_EQ(GetParam().words, grep.extensions);
}

const ExtensionCase kExtensionCases[] = {
    {"Semicolons", L"txt ; htm", {L"txt", L"htm"}},
    {"Comma", L"txt,htm", {L"txt", L"htm"}},
    {"Blank", L"txt htm", {L"txt", L"htm"}},
    {"StarDotTxt", L"*.txt", {L"*", L"txt"}},
    {"UnderscoreAndDigits", L"c_1;h2", {L"c_1", L"h2"}},
    {"OnlySeparators", L" ; , ", {}},
    {"Empty", L"", {}},
    {"Japanese", L"テキスト;txt", {L"テキスト", L"txt"}},
    {"DotInsideAWordSplitsIt", L"tar.gz", {L"tar", L"gz"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ParseExtensionsTest, testing::ValuesIn(kExtensionCases),
                         [](const testing::TestParamInfo<ExtensionCase>& info) { return info.param.name; });

struct ListedCase {
    const char* name;
    const wchar_t* file;
    std::vector<std::wstring> words;
    bool listed;
};

class ExtensionListedTest : public testing::TestWithParam<ListedCase> {};

TEST_P(ExtensionListedTest, ComparesTheTextAfterTheFirstDotExactly)
{
    EXPECT_EQ(GetParam().listed, ExtensionListed(GetParam().file, GetParam().words));
}

const ListedCase kListedCases[] = {
    {"SameExtension", L"readme.txt", {L"txt"}, true},
    {"OtherCase", L"README.TXT", {L"txt"}, false},
    {"EntryInCapitals", L"a.txt", {L"TXT"}, false},
    {"SecondDotBelongsToTheExtension", L"archive.tar.txt", {L"txt"}, false},
    {"WholeDoubleExtension", L"a.tar.gz", {L"tar.gz"}, true},
    {"NoDot", L"Makefile", {L"txt"}, false},
    {"NoDotWithStar", L"Makefile", {L"*"}, true},
    {"StarTakesAll", L"a.bin", {L"txt", L"*"}, true},
    {"NoWords", L"a.txt", {}, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ExtensionListedTest, testing::ValuesIn(kListedCases),
                         [](const testing::TestParamInfo<ListedCase>& info) { return info.param.name; });

struct NormalizeCase {
    const char* name;
    std::wstring text;
    std::wstring normalized;
    std::vector<EolKind> kinds;
};

class NormalizeLineEndsTest : public testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeLineEndsTest, LeavesOneLineFeedPerLineAndItsKind)
{
    std::wstring text = GetParam().text;
    std::vector<EolKind> kinds = {EOL_UNSET};
    NormalizeLineEnds(text, kinds);
    EXPECT_EQ(GetParam().normalized, text);
    EXPECT_EQ(GetParam().kinds, kinds);
}

const NormalizeCase kNormalizeCases[] = {
    {"Empty", L"", L"", {}},
    {"OneLineWithoutEnd", L"abc", L"abc", {EOL_NONE}},
    {"CrLf", L"a\r\nb\r\n", L"a\nb\n", {EOL_CRLF, EOL_CRLF}},
    {"LoneCr", L"a\rb\r", L"a\nb\n", {EOL_CR, EOL_CR}},
    {"Lf", L"a\nb", L"a\nb", {EOL_LF, EOL_NONE}},
    {"Mixed", L"a\r\nb\rc\nd", L"a\nb\nc\nd", {EOL_CRLF, EOL_CR, EOL_LF, EOL_NONE}},
    {"CrThenCrLf", L"\r\r\n", L"\n\n", {EOL_CR, EOL_CRLF}},
    {"LfThenCr", L"\n\r", L"\n\n", {EOL_LF, EOL_CR}},
};

INSTANTIATE_TEST_SUITE_P(Cases, NormalizeLineEndsTest, testing::ValuesIn(kNormalizeCases),
                         [](const testing::TestParamInfo<NormalizeCase>& info) { return info.param.name; });

struct MatchCase {
    const char* name;
    const wchar_t* pattern;
    std::wstring copy;
    uint32_t wholeWord;
    uint32_t regex;
    int expected;
};

class MatchLineTest : public testing::TestWithParam<MatchCase> {};

// The copy is matched as the run hands it over: already lower-cased for a search that ignores
// case, so each case here states match case on.
TEST_P(MatchLineTest, FindsThePatternInTheCopyWithItsLineEnd)
{
    const MatchCase& c = GetParam();
    CGrep grep(nullptr);
    wcscpy(grep.searchText, c.pattern);
    grep.wholeWord = c.wholeWord;
    grep.matchCase = 1;
    grep.regularExpression = c.regex;
    if (c.regex != 0) {
        const auto expression = BuildSearchRegex(c.pattern, 1);
        EXPECT_EQ(c.expected, grep.MatchLineRegex(c.copy, expression));
    } else {
        EXPECT_EQ(c.expected, grep.MatchLine(c.copy));
    }
}

const MatchCase kMatchCases[] = {
    {"Found", L"foo", L"a foo b\r\n", 0, 0, 1},
    {"Missing", L"foo", L"a fo b\r\n", 0, 0, 0},
    {"EmptyLine", L"foo", L"", 0, 0, 0},
    {"EmptyPatternFindsNothing", L"", L"abc\n", 0, 0, 0},
    {"InsideAWordWithoutWholeWord", L"foo", L"foobar\n", 0, 0, 1},
    {"InsideAWordWithWholeWord", L"foo", L"foobar\n", 1, 0, 0},
    {"WordAtTheEndOfACrLfLine", L"foo", L"bar foo\r\n", 1, 0, 1},
    {"WordAtTheEndOfTheLastLine", L"foo", L"bar foo", 1, 0, 1},
    {"WordAtTheStart", L"foo", L"foo bar", 1, 0, 1},
    {"SecondOccurrenceIsAWord", L"foo", L"foobar foo\n", 1, 0, 1},
    {"KanjiBesideKana", L"漢字", L"漢字です\n", 1, 0, 1},
    {"KanjiInsideKanji", L"漢字", L"漢字列\n", 1, 0, 0},
    {"StopsAtANul", L"foo", std::wstring(L"ab\0foo", 6), 0, 0, 0},
    {"RegexFound", L"f.o", L"a fxo\n", 0, 1, 1},
    {"RegexMissing", L"f.o", L"a fo\n", 0, 1, 0},
    {"RegexEndAnchorBeforeTheLineEnd", L"o$", L"foo\r\n", 0, 1, 1},
    {"RegexStartAnchor", L"^b", L"ab\n", 0, 1, 0},
    {"RegexWholeWordSkipsThePartOfAWord", L"fo+", L"foox foo\n", 1, 1, 1},
    {"RegexWholeWordOnlyInsideAWord", L"o", L"foo\n", 1, 1, 0},
    {"RegexEmptyLine", L"x*", L"", 0, 1, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, MatchLineTest, testing::ValuesIn(kMatchCases),
                         [](const testing::TestParamInfo<MatchCase>& info) { return info.param.name; });

// A minified file's line longer than the matcher's bound on a subject is skipped, as the
// search skips it, and the bound is kept for the run's warning.
TEST(GrepMatchTest, ALineLongerThanTheBoundIsSkipped)
{
    CGrep grep(nullptr);
    wcscpy(grep.searchText, L"y.*x");
    grep.regularExpression = 1;
    grep.matchCase = 1;
    const auto expression = BuildSearchRegex(grep.searchText, 1);
    const int limit = RegexSubjectLimit(expression, grep.searchText);
    ASSERT_LT(limit, 50'000'000);
    EXPECT_EQ(1, grep.MatchLineRegex(std::wstring(static_cast<size_t>(limit) - 3, L'y') + L"x\r\n", expression));
    EXPECT_EQ(0, grep.skippedLimit);
    EXPECT_EQ(0, grep.MatchLineRegex(std::wstring(static_cast<size_t>(limit), L'y') + L"x", expression));
    EXPECT_EQ(limit, grep.skippedLimit);
}

// An expression that would backtrack without end is the matcher's error, for the run to
// report.
TEST(GrepMatchTest, ARunawayExpressionIsTheMatchersError)
{
    CGrep grep(nullptr);
    wcscpy(grep.searchText, L"(a+|b)*c");
    grep.regularExpression = 1;
    grep.matchCase = 1;
    const auto expression = BuildSearchRegex(grep.searchText, 1);
    EXPECT_THROW(grep.MatchLineRegex(std::wstring(30, L'a') + L"\r\n", expression), std::regex_error);
}

struct HitCase {
    const char* name;
    const wchar_t* folder;
    const wchar_t* path;
    int line;
    const wchar_t* text;
    const wchar_t* expected;
};

class HitLineTest : public testing::TestWithParam<HitCase> {};

TEST_P(HitLineTest, NamesThePathRelativeToTheFolderAndTheLine)
{
    const HitCase& c = GetParam();
    CGrep grep(nullptr);
    grep.folder = c.folder;
    EXPECT_EQ(c.expected, CGrep::HitLine(grep.RelativePath(c.path), c.line, c.text));
}

const HitCase kHitCases[] = {
    {"FolderWithSeparator", L"D:\\src\\", L"D:\\src\\sub\\a.txt", 12, L"text", L"sub\\a.txt <12> :text"},
    {"FolderWithoutSeparator", L"D:\\src", L"D:\\src\\sub\\a.txt", 12, L"text", L"sub\\a.txt <12> :text"},
    {"FirstLine", L"C:\\", L"C:\\a.txt", 1, L"", L"a.txt <1> :"},
    {"JapaneseText", L"C:\\日本\\", L"C:\\日本\\メモ.txt", 100000, L"　全角：", L"メモ.txt <100000> :　全角："},
    {"TextWithSigns", L"C:\\d\\", L"C:\\d\\x.c", 3, L"a <b> :c %s", L"x.c <3> :a <b> :c %s"},
};

INSTANTIATE_TEST_SUITE_P(Cases, HitLineTest, testing::ValuesIn(kHitCases),
                         [](const testing::TestParamInfo<HitCase>& info) { return info.param.name; });

TEST(GrepHeaderTest, NamesTheRequestInNineLines)
{
    CEnvSettings env;
    wcscpy(env.grepSearchHistory[0], L"abc");
    wcscpy(env.grepFolderHistory[0], L"C:\\src");
    wcscpy(env.grepExtensions, L"txt ; *.c");
    env.grepEncoding = 5;
    env.grepWholeWord = 1;
    env.grepMatchCase = 0;
    env.grepRegularExpression = 0;
    env.grepSubfolders = 1;
    CGrep grep(nullptr);
    grep.Configure(env);
    const std::vector<std::wstring> expected = {
        L"　検索文字列　：abc",
        L"　検索フォルダ：C:\\src",
        L"　拡張子　　　：  txt  *  c",
        L"　文字コード　：Unicode (UTF8)",
        L"○単語単位で探す",
        L"×大文字・小文字を区別する",
        L"×正規表現を使う",
        L"○サブフォルダも検索する",
        L"// * - * - * - * - * - * - * - * - * - * - * - * - * - * - * - * - * - * - * //",
    };
    EXPECT_EQ(expected, grep.HeaderLines());
    EXPECT_EQ(79u, expected[8].size());
}

TEST(GrepHeaderTest, DetectionAndEveryEncodingHaveTheirNames)
{
    const wchar_t* const names[] = {L"自動判別",        L"日本語 (Shift_JIS)", L"日本語 (JIS)",   L"日本語 (EUC)",
                                    L"Unicode (UTF16)", L"Unicode (UTF16Big)", L"Unicode (UTF8)", L"Unicode (UTF7)"};
    for (int encoding = -1; encoding <= 6; ++encoding) {
        CGrep grep(nullptr);
        grep.encoding = encoding;
        EXPECT_EQ(std::wstring(L"　文字コード　：") + names[encoding + 1], grep.HeaderLines()[3]) << encoding;
    }
}

TEST(GrepConfigureTest, AnEncodingOutOfRangeLeavesShiftJis)
{
    CEnvSettings env;
    env.grepEncoding = 9;
    CGrep grep(nullptr);
    grep.Configure(env);
    EXPECT_EQ(0, grep.encoding);
    env.grepEncoding = -1;
    grep.Configure(env);
    EXPECT_EQ(-1, grep.encoding);
}

// "日本語の行\r\n二行目a" in each encoding a grep reads (odd lengths where a byte count could
// pass for UTF-16); detection must find every one.
struct EncodedText {
    const char* name;
    int encoding;
    std::string bytes;
};

const EncodedText kEncodedTexts[] = {
    {"ShiftJis", 0,
     "\x93\xFA\x96{\x8C\xEA\x82\xCC\x8Ds\r\n\x93\xF1\x8Ds\x96\xDA"
     "a"},
    {"Jis", 1, "\x1B$BF|K\\8l$N9T\x1B(B\r\n\x1B$BFs9TL\\\x1B(Ba"},
    {"Euc", 2,
     "\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xB9\xD4\r\n\xC6\xF3\xB9\xD4\xCC\xDC"
     "a"},
    {"Utf16", 3,
     std::string("\xFF\xFE\xE5"
                 "e,g\x9E\x8An0L\x88\r\x00\n\x00\x8CNL\x88\xEEva\x00",
                 24)},
    {"Utf16Big", 4,
     std::string("\xFE\xFF"
                 "e\xE5g,\x8A\x9E"
                 "0n\x88L\x00\r\x00\nN\x8C\x88Lv\xEE\x00"
                 "a",
                 24)},
    {"Utf8", 5,
     "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE8\xA1\x8C\r\n\xE4\xBA\x8C\xE8\xA1\x8C\xE7\x9B\xAE"
     "a"},
    {"Utf7", 6, "+ZeVnLIqeMG6ITA-\r\n+ToyITHbu-a"},
};

class ReadTextFileTest : public testing::TestWithParam<EncodedText> {
protected:
    RecordingSystemCalls calls;
    TempFolder folder;
};

TEST_P(ReadTextFileTest, DecodesWithTheChosenAndTheDetectedEncoding)
{
    const std::wstring path = folder.Path(L"a.txt");
    WriteFileBytes(path, GetParam().bytes);
    for (int encoding : {GetParam().encoding, -1}) {
        std::wstring text = L"stale";
        ASSERT_EQ(1, ReadTextFile(path.c_str(), text, encoding)) << encoding;
        EXPECT_EQ(L"日本語の行\r\n二行目a", text) << encoding;
    }
    EXPECT_TRUE(calls.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Encodings, ReadTextFileTest, testing::ValuesIn(kEncodedTexts),
                         [](const testing::TestParamInfo<EncodedText>& info) { return info.param.name; });

TEST(ReadGrepFileTest, AMissingFileIsReportedWithTheReadersText)
{
    RecordingSystemCalls calls;
    TempFolder folder;
    std::wstring text;
    EXPECT_EQ(0, ReadGrepFile(folder.Path(L"missing.txt").c_str(), text, -1));
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"エラー：ファイルを開けません", calls.boxes[0].text);
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
}

TEST(ReadTextFileTest, AFileHeldByAnotherProgramIsNotReadAndSaysWhy)
{
    RecordingSystemCalls calls;
    TempFolder folder;
    const std::wstring path = folder.Path(L"held.txt");
    WriteFileBytes(path, "abc");
    const HANDLE held = ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    std::wstring text;
    std::wstring why;
    EXPECT_EQ(0, ReadTextFile(path.c_str(), text, -1, &why));
    ::CloseHandle(held);
    EXPECT_EQ(L"ファイルにアクセスできません\n別のプロセスが使用中です", why);
    EXPECT_TRUE(calls.boxes.empty());
}

TEST(ReadTextFileTest, TheTextEndsAtItsFirstNul)
{
    RecordingSystemCalls calls;
    TempFolder folder;
    const std::wstring path = folder.Path(L"zero.txt");
    WriteFileBytes(path, std::string("ab\0cd", 5));
    std::wstring text;
    ASSERT_EQ(1, ReadTextFile(path.c_str(), text, 0));
    EXPECT_EQ(L"ab", text);
}

TEST(FolderWithSeparatorTest, AddsABackslashOnlyWhereNoneEndsTheFolder)
{
    EXPECT_EQ(L"C:\\src\\", FolderWithSeparator(L"C:\\src"));
    EXPECT_EQ(L"C:\\src\\", FolderWithSeparator(L"C:\\src\\"));
    EXPECT_EQ(L"C:/src/", FolderWithSeparator(L"C:/src/"));
    EXPECT_EQ(L"C:\\", FolderWithSeparator(L"C:\\"));
    EXPECT_EQ(L"", FolderWithSeparator(L""));
}

}  // namespace
