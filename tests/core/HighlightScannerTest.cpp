#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/CHighlight.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"

namespace {

// Lines held as plain strings with their scanner fields, as a document's line states hold them.
class TestLines : public CHighlightLines {
public:
    explicit TestLines(std::vector<std::wstring> visibleTexts)
    {
        for (const std::wstring& text : visibleTexts) {
            texts.push_back(text);
        }
        FixLineEnds();
        events.resize(texts.size());
        starts.assign(texts.size(), 0);
    }

    // Every line but the last ends with CR LF, as in a document.
    void FixLineEnds()
    {
        for (size_t y = 0; y < texts.size(); ++y) {
            std::wstring& text = texts[y];
            while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r')) {
                text.pop_back();
            }
            if (y + 1 < texts.size()) {
                text += L"\r\n";
            }
        }
    }

    int GetLineCount() override { return static_cast<int>(texts.size()); }
    const wchar_t* GetLineText(int y) override { return texts.at(static_cast<size_t>(y)).c_str(); }
    CScanEvents& GetScanEvents(int y) override
    {
        ++eventReads;
        readLines.push_back(y);
        return events.at(static_cast<size_t>(y));
    }
    HighlightKind GetStartState(int y) override { return starts.at(static_cast<size_t>(y)); }
    void SetStartState(int y, HighlightKind kind) override { starts.at(static_cast<size_t>(y)) = kind; }

    std::vector<std::wstring> texts;
    std::vector<CScanEvents> events;
    std::vector<HighlightKind> starts;
    int eventReads = 0;
    std::vector<int> readLines;
};

std::wstring Visible(const std::wstring& text)
{
    std::wstring visible = text;
    while (!visible.empty() && (visible.back() == L'\n' || visible.back() == L'\r')) {
        visible.pop_back();
    }
    return visible;
}

// The painters' protocol over one line: the kind of every visible character, the state
// left at the end of the line.
std::vector<HighlightKind> ColourLine(const CHighlight& highlight, const std::wstring& text, CHighlightState& state)
{
    const std::wstring visible = Visible(text);
    std::vector<HighlightKind> kinds;
    for (int i = 0; i < static_cast<int>(visible.size()); ++i) {
        if (!highlight_kind::IsLineComment(state.kind)) {
            highlight.MatchKeyword(text.c_str(), i, state);
        }
        kinds.push_back(state.kind);
        if (!highlight_kind::IsLineComment(state.kind)) {
            highlight.MatchClose(text.c_str(), i, state);
        }
    }
    return kinds;
}

char Letter(HighlightKind kind)
{
    switch (kind) {
    case 0:
        return '.';
    case 1:
        return 'C';
    case 3:
        return 'D';
    case 5:
        return 'E';
    case 7:
        return 'L';
    case 8:
        return 'M';
    case 10:
        return 'S';
    case 11:
        return 'T';
    case 13:
        return 'g';
    case 15:
        return 'a';
    case 16:
        return 'z';
    case 17:
        return 'h';
    case 18:
        return 'i';
    case 19:
        return 'j';
    case 20:
        return 'k';
    case 21:
        return '1';
    case 22:
        return '2';
    case 1010:
        return 's';
    case 1011:
        return 't';
    default:
        return '?';
    }
}

std::string Letters(const std::vector<HighlightKind>& kinds)
{
    std::string letters;
    for (HighlightKind kind : kinds) {
        letters.push_back(Letter(kind));
    }
    return letters;
}

// The kinds of every line coloured from its stored start state.
std::vector<std::string> ColourFromStoredStarts(const CHighlight& highlight, TestLines& lines)
{
    std::vector<std::string> result;
    for (int y = 0; y < lines.GetLineCount(); ++y) {
        CHighlightState state;
        highlight.SetState(lines.GetStartState(y), state);
        result.push_back(Letters(ColourLine(highlight, lines.texts[static_cast<size_t>(y)], state)));
    }
    return result;
}

// The reference: one state carried through the whole text from line 0, character by
// character, ending strings, tags and escapes at every line end.
std::vector<std::string> ColourContinuously(const CHighlight& highlight, const std::vector<std::wstring>& texts,
                                            std::vector<HighlightKind>* starts = nullptr)
{
    std::vector<std::string> result;
    CHighlightState state;
    for (const std::wstring& text : texts) {
        if (starts) {
            starts->push_back(state.kind);
        }
        result.push_back(Letters(ColourLine(highlight, text, state)));
        if (!highlight_kind::IsBlockComment(state.kind)) {
            state.Reset();
        }
    }
    return result;
}

class HighlightScannerTest : public testing::Test {
protected:
    void SetUp() override
    {
        Define("1 /*\r\n2 */\r\n3 (*\r\n4 *)\r\n7 //\r\n10 \"\r\n11 '\r\n1000 \\\r\n"
               "21 int\r\n21 if\r\n21 while\r\n22 #include\r\n");
    }

    void Define(const std::string& bytes)
    {
        const std::wstring path = folder_.Path(L"scan.hlt");
        WriteFileBytes(path, bytes);
        highlight_.Load(path.c_str());
        highlight_.Sort();
    }

    std::vector<std::string> Scan(const std::vector<std::wstring>& texts)
    {
        TestLines lines(texts);
        highlight_.RescanAll(lines);
        return ColourFromStoredStarts(highlight_, lines);
    }

    TempFolder folder_;
    CHighlight highlight_;
};

}  // namespace

TEST_F(HighlightScannerTest, KindsOfLines)
{
    struct Case {
        const char* name;
        std::vector<std::wstring> lines;
        std::vector<std::string> kinds;
    } cases[] = {
        {"a keyword", {L"int x;"}, {"111..."}},
        {"keywords only as whole words", {L"print int_ x int (int)"}, {".............111..111."}},
        {"a keyword beside a full-width character", {L"int\u3000x\u3042if"}, {"111...11"}},
        {"a block comment closes on its line", {L"/* a */ b"}, {"CCCCCCC.."}},
        {"a block comment across lines", {L"x /* a", L"b */ y", L"z"}, {"..CCCC", "CCCC..", "."}},
        {"slash asterisk slash does not close", {L"/*/", L"x"}, {"CCC", "C"}},
        {"a second block comment kind", {L"(* x", L"*) y"}, {"DDDD", "DD.."}},
        {"an escaped quote does not end a string", {L"\"a\\\"b\" c"}, {"SSssSS.."}},
        {"a comment opener in a string", {L"printf(\"/*\");", L"x"}, {".......SSSS..", "."}},
        {"a line comment", {L"x // int /* y", L"z"}, {"..LLLLLLLLLLL", "."}},
        {"a line comment word in a string", {L"\"//\" /*", L"a"}, {"SSSS.CC", "C"}},
        {"a line comment word in a block comment", {L"/*", L"// old */ int", L"x"}, {"CC", "CCCCCCCCC.111", "."}},
        {"a closer overlapped by a line comment word closes", {L"/* a *// b", L"c"}, {"CCCCCCC...", "."}},
        {"outside a comment the overlap is a line comment", {L"x *// y /*", L"c"}, {"...LLLLLLL", "."}},
        {"a second string kind holds the first", {L"'\"' x", L"y"}, {"TTT..", "."}},
        {"an escape at the line end ends with the line", {L"\"abc\\", L"x"}, {"SSSSs", "."}},
        {"an open string ends with its line", {L"\"abc", L"x /*"}, {"SSSS", "..CC"}},
        {"an empty line inside a comment", {L"/*", L"", L"*/x"}, {"CC", "", "CC."}},
        {"a keyword next to a delimiter", {L"if(x)//c"}, {"11...LLL"}},
        {"a keyword of another class", {L"#include <a>"}, {"22222222...."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.kinds, Scan(c.lines));
        std::vector<std::wstring> texts;
        for (const std::wstring& line : c.lines) {
            texts.push_back(line + L"\r\n");
        }
        EXPECT_EQ(c.kinds, ColourContinuously(highlight_, texts));
    }
}

TEST_F(HighlightScannerTest, HtmlTagAttributeAndStrings)
{
    Define("1 <!--\r\n2 -->\r\n13 <\r\n14 >\r\n16 >\r\n17 \"\r\n20 \"\r\n19 '\r\n18 '\r\n15 attribute\r\n21 &amp;\r\n");
    EXPECT_EQ(std::vector<std::string>({"ggaaaaaahhhz.gggg"}), Scan({L"<a href=\"x\">t</a>"}));
    EXPECT_EQ(std::vector<std::string>({"ggaaahiiihz"}), Scan({L"<p a=\"'x'\">"}));
    EXPECT_EQ(std::vector<std::string>({"ggaaajkkkjz"}), Scan({L"<p a='\"x\"'>"}));
    EXPECT_EQ(std::vector<std::string>({"CCCCCCCCCC11111"}), Scan({L"<!-- x -->&amp;"}));
    EXPECT_EQ(std::vector<std::string>({"CCCCC", "CCC."}), Scan({L"<!-- ", L"-->x"}));

    const std::wstring text = L"<a href=\"x\">";
    CHighlightState state;
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        highlight_.MatchKeyword(text.c_str(), i, state);
        if (i == 9) {
            EXPECT_EQ(17, state.kind);
            EXPECT_EQ(1u, state.saved.size());
        }
        highlight_.MatchClose(text.c_str(), i, state);
    }
    EXPECT_EQ(0, state.kind);
    EXPECT_EQ(-1, state.entry);
    EXPECT_TRUE(state.saved.empty());
}

TEST_F(HighlightScannerTest, CommentWithoutCloserStaysOpenToTheEnd)
{
    Define("7 //\r\n10 \"\r\n1 /*\r\n");
    EXPECT_EQ(std::vector<std::string>({"..CC", "CCC", "C"}), Scan({L"x /*", L"*/x", L"a"}));
}

TEST_F(HighlightScannerTest, AReservedWordHidesTheDelimitersInsideIt)
{
    Define("1 /*\r\n2 */\r\n21 x/*y\r\n");
    EXPECT_EQ(std::vector<std::string>({"1111..", "."}), Scan({L"x/*y z", L"a"}));
    EXPECT_EQ(std::vector<std::string>({".CCCCC", "C"}), Scan({L"w/*y z", L"a"}));
}

TEST_F(HighlightScannerTest, SetStateTakesTheOpenerOfABlockComment)
{
    CHighlightState state;
    highlight_.SetState(3, state);
    EXPECT_EQ(3, state.kind);
    EXPECT_EQ(highlight_.GetBlockCommentOpener(1), state.entry);
    EXPECT_EQ(std::wstring(L"(*"), state.word);
    EXPECT_EQ(2, state.counter);
    // No definition of block comment 3: nothing changes.
    highlight_.SetState(5, state);
    EXPECT_EQ(3, state.kind);
    for (HighlightKind other : {0, 7, 10, 13, 1010}) {
        highlight_.SetState(other, state);
        EXPECT_EQ(0, state.kind);
        EXPECT_EQ(-1, state.entry);
        EXPECT_EQ(L'\0', state.word[0]);
        EXPECT_EQ(-1, state.escape);
        EXPECT_TRUE(state.saved.empty());
        highlight_.SetState(1, state);
    }
}

TEST_F(HighlightScannerTest, InterleavedScansDoNotDisturbEachOther)
{
    // Two scans at once over one definition, as a paint re-entered during a print would run.
    const std::wstring a = L"x \"a\\\"b\" /* int */ if";
    const std::wstring b = L"/* long comment text */ while \"s\"";
    CHighlightState alone;
    const std::vector<HighlightKind> expectedA = ColourLine(highlight_, a, alone);
    CHighlightState aloneB;
    const std::vector<HighlightKind> expectedB = ColourLine(highlight_, b, aloneB);

    CHighlightState stateA;
    CHighlightState stateB;
    std::vector<HighlightKind> kindsA;
    std::vector<HighlightKind> kindsB;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (i < a.size()) {
            highlight_.MatchKeyword(a.c_str(), static_cast<int>(i), stateA);
            kindsA.push_back(stateA.kind);
        }
        if (i < b.size()) {
            highlight_.MatchKeyword(b.c_str(), static_cast<int>(i), stateB);
            kindsB.push_back(stateB.kind);
            highlight_.MatchClose(b.c_str(), static_cast<int>(i), stateB);
        }
        if (i < a.size()) {
            highlight_.MatchClose(a.c_str(), static_cast<int>(i), stateA);
        }
    }
    EXPECT_EQ(expectedA, kindsA);
    EXPECT_EQ(expectedB, kindsB);
}

TEST_F(HighlightScannerTest, ScanLineSummarisesTheEndForEveryStart)
{
    struct Case {
        const wchar_t* text;
        CScanEvents events;
    } cases[] = {
        // The definition has no block comment 3: a line "in" it starts as plain text.
        {L"plain text\r\n", {0, 1, 3, 0}}, {L"x /* y\r\n", {1, 1, 3, 1}}, {L"*/ x\r\n", {0, 0, 3, 0}},
        {L"*) /* x\r\n", {1, 1, 1, 1}},    {L"\"/*\"\r\n", {0, 1, 3, 0}}, {L"// /*", {0, 1, 3, 0}},
        {L"(* /* *)", {0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        CScanEvents events = {'x', 'y'};
        highlight_.ScanLine(c.text, events);
        EXPECT_EQ(c.events, events) << testing::PrintToString(std::wstring(c.text));
    }
}

TEST_F(HighlightScannerTest, ScanCharsScansALineWithoutSummaryAndReportsABadOne)
{
    TestLines lines({L"x /* y", L"z"});
    CHighlightState state;
    highlight_.ScanChars(lines, 0, state);
    EXPECT_EQ(1, state.kind);

    RecordingSystemCalls calls;
    lines.events[0] = {'A', 'P'};
    CHighlightState second;
    highlight_.ScanChars(lines, 0, second);
    EXPECT_EQ(1, second.kind);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"ＰＧエラー：予期されない強調定義です", calls.boxes[0].text);
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
}

TEST_F(HighlightScannerTest, PropagationStopsAtTheFirstUnchangedStartState)
{
    std::vector<std::wstring> texts(100, L"text");
    TestLines lines(texts);
    highlight_.RescanAll(lines);

    // An edit that changes no start state reads the summary of its own line only.
    lines.texts[10] = L"int x;\r\n";
    highlight_.ScanLine(lines.texts[10].c_str(), lines.events[10]);
    lines.readLines.clear();
    highlight_.PropagateState(lines, 10, 10);
    EXPECT_EQ(std::vector<int>({10}), lines.readLines);

    // Opening a comment walks to the end of the document.
    lines.texts[10] = L"/* x\r\n";
    highlight_.ScanLine(lines.texts[10].c_str(), lines.events[10]);
    lines.readLines.clear();
    highlight_.PropagateState(lines, 10, 10);
    EXPECT_EQ(89u, lines.readLines.size());
    EXPECT_EQ(1, lines.starts[99]);
    EXPECT_EQ(0, lines.starts[10]);

    // Closing it again two lines down walks from there to the end and leaves the lines
    // between in the comment.
    lines.texts[12] = L"*/\r\n";
    highlight_.ScanLine(lines.texts[12].c_str(), lines.events[12]);
    lines.readLines.clear();
    highlight_.PropagateState(lines, 12, 12);
    EXPECT_EQ(87u, lines.readLines.size());
    EXPECT_EQ(1, lines.starts[12]);
    EXPECT_EQ(0, lines.starts[13]);
    EXPECT_EQ(0, lines.starts[99]);
}

// After every random edit, with only the touched lines summarised again and the start
// states propagated from there, the kinds coloured from the stored start states equal a
// character-by-character scan of the whole text from line 0.
static void CheckRandomEdits(const CHighlight& highlight, const std::vector<std::wstring>& pieces, unsigned seed)
{
    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto randomText = [&] {
        std::wstring text;
        const int count = pick(8);
        for (int i = 0; i < count; ++i) {
            text += pieces[static_cast<size_t>(pick(static_cast<int>(pieces.size())))];
        }
        return text;
    };

    std::vector<std::wstring> start;
    for (int i = 0; i < 40; ++i) {
        start.push_back(randomText());
    }
    TestLines lines(start);
    highlight.RescanAll(lines);

    for (int step = 0; step < 400; ++step) {
        const int count = lines.GetLineCount();
        const int y = pick(count);
        const int action = pick(3);
        int last = y;  // the last touched line after the edit
        if (action == 0) {
            lines.texts[static_cast<size_t>(y)] = randomText();
        } else if (action == 1) {
            const int added = 1 + pick(3);
            for (int k = 0; k < added; ++k) {
                lines.texts.insert(lines.texts.begin() + y + 1, randomText());
                lines.events.insert(lines.events.begin() + y + 1, CScanEvents());
                lines.starts.insert(lines.starts.begin() + y + 1, 0);
            }
            last = y + added;
        } else if (count > 1) {
            // Join the lines y to y + removed into line y, as deleting across line ends does.
            const int removed = std::min(1 + pick(3), count - 1 - y);
            for (int k = 0; k < removed; ++k) {
                lines.texts[static_cast<size_t>(y)] = Visible(lines.texts[static_cast<size_t>(y)]) +
                                                      lines.texts[static_cast<size_t>(y + 1)];
                lines.texts.erase(lines.texts.begin() + y + 1);
                lines.events.erase(lines.events.begin() + y + 1);
                lines.starts.erase(lines.starts.begin() + y + 1);
            }
        }
        lines.FixLineEnds();
        for (int t = y; t <= last; ++t) {
            highlight.ScanLine(lines.texts[static_cast<size_t>(t)].c_str(), lines.events[static_cast<size_t>(t)]);
        }
        // The line before the edit lost or gained its line end when the last line changed.
        if (y > 0) {
            highlight.ScanLine(lines.texts[static_cast<size_t>(y - 1)].c_str(),
                               lines.events[static_cast<size_t>(y - 1)]);
        }
        highlight.PropagateState(lines, y > 0 ? y - 1 : 0, last);

        std::vector<HighlightKind> expectedStarts;
        const std::vector<std::string> expected = ColourContinuously(highlight, lines.texts, &expectedStarts);
        ASSERT_EQ(expectedStarts, lines.starts) << "after step " << step;
        ASSERT_EQ(expected, ColourFromStoredStarts(highlight, lines)) << "after step " << step;
    }
}

TEST_F(HighlightScannerTest, RandomEditsKeepStoredStartsEqualToAScanFromTheFirstLine)
{
    CheckRandomEdits(highlight_,
                     {L"/*", L"*/", L"//", L"\"", L"'", L"\\", L"x", L" ", L"int", L"if", L"\u3042", L"/", L"*", L"(*",
                      L"*)", L"*//"},
                     20261212);
}

TEST_F(HighlightScannerTest, RandomEditsOfHtmlKeepStoredStartsEqualToAScanFromTheFirstLine)
{
    Define("1 <!--\r\n2 -->\r\n13 <\r\n14 >\r\n16 >\r\n17 \"\r\n20 \"\r\n19 '\r\n18 '\r\n15 attribute\r\n"
           "3 <?\r\n4 ?>\r\n10 `\r\n1000 \\\r\n21 &amp;\r\n21 a\r\n");
    CheckRandomEdits(highlight_,
                     {L"<!--", L"-->", L"<", L">", L"\"", L"'", L" ", L"a", L"=", L"&amp;", L"<?", L"?>", L"`", L"\\",
                      L"-", L"!"},
                     7);
}

TEST(HighlightShippedScannerTest, ShippedCppDefinitionColoursASource)
{
    CHighlight highlight;
    highlight.Load(L".\\surface\\強調CPP.hlt");
    highlight.Sort();
    TestLines lines({L"#include <stdio.h>", L"int main() { /* start", L"  still */ return 0; // done",
                     L"printf(\"/*\");", L"char c = '\\'';", L"}"});
    highlight.RescanAll(lines);
    EXPECT_EQ(std::vector<std::string>({"22222222..........", "111..........CCCCCCCC", "CCCCCCCCCC.111111....LLLLLLL",
                                        ".......SSSS..", "1111.....TttT.", "."}),
              ColourFromStoredStarts(highlight, lines));
}
