#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "core/CSearchEngine.h"
#include "tests/core/SearchTestPane.h"
#include "tests/support/RecordingSystemCalls.h"

// Replace-all: the same text and caret as replacing the matches one by one from a find, every
// change one undo step together, and each changed line changed once.
namespace {

struct Options {
    const wchar_t* pattern;
    const wchar_t* replacement;
    int regex;
    int matchCase;
    int wholeWord;
};

CSearchEngine Engine(SearchTestPane& pane, const Options& options)
{
    CSearchEngine engine;
    engine.pane = &pane;
    engine.SetPattern(options.pattern);
    engine.SetReplacement(options.replacement);
    engine.regex = options.regex;
    engine.matchCase = options.matchCase;
    engine.wholeWord = options.wholeWord;
    if (options.regex == 0) {
        engine.useEscapes = 1;
        engine.Unescape(0);
    }
    engine.Unescape(1);
    return engine;
}

struct Outcome {
    std::wstring text;
    int replaced = 0;
    int32_t caretIndex = 0;
    int32_t caretLine = 0;
};

// The replacement as it was made before: ReplaceNext from the start until it finds nothing.
Outcome OneByOne(const std::wstring& text, const Options& options)
{
    SearchTestPane pane(text);
    CSearchEngine engine = Engine(pane, options);
    Outcome outcome;
    while ((options.regex != 0 ? engine.ReplaceNextRegex(nullptr) : engine.ReplaceNext(nullptr)) == SEARCH_FOUND) {
        ++outcome.replaced;
    }
    outcome.text = pane.Text();
    outcome.caretIndex = pane.index;
    outcome.caretLine = pane.line;
    return outcome;
}

Outcome AllAtOnce(SearchTestPane& pane, const Options& options)
{
    CSearchEngine engine = Engine(pane, options);
    Outcome outcome;
    outcome.replaced = engine.ReplaceAll(nullptr);
    outcome.text = pane.Text();
    outcome.caretIndex = pane.index;
    outcome.caretLine = pane.line;
    return outcome;
}

// Patterns that take whole lines or none, look back before themselves, match empty texts,
// cross line ends, or fold case; replacements that are empty, longer, or make lines.
const Options kOptions[] = {
    {L"ab", L"x", 0, 1, 0},        {L"ab", L"", 0, 1, 0},      {L"AB", L"xyz", 0, 0, 0},
    {L"ab", L"b", 0, 1, 1},        {L"a", L"", 0, 1, 1},       {L"b\\r\\na", L"-", 0, 1, 0},
    {L"\\na", L"\\n\\n", 0, 1, 0}, {L"a", L"x\\ny", 0, 1, 0},  {L"a+", L"<$0>", 1, 1, 0},
    {L"^a", L"", 1, 1, 0},         {L"^a", L"z", 1, 1, 0},     {L"b$", L"", 1, 1, 0},
    {L"\\bab", L"b", 1, 1, 0},     {L"(?<=a)b", L"", 1, 1, 0}, {L"a*", L"x", 1, 1, 0},
    {L"b\\r?\\n", L";", 1, 1, 0},  {L"[ab]", L"ba", 1, 0, 1},  {L"B.", L"", 1, 0, 0},
    {L"\\r", L"", 1, 1, 0},
};

std::wstring RandomText(std::mt19937& random)
{
    const wchar_t* pieces[] = {L"a", L"b", L"ab", L" ", L"漢", L"\r\n", L"\n", L"\r", L"A", L"B", L"\t"};
    std::uniform_int_distribution<int> piece(0, static_cast<int>(std::size(pieces)) - 1);
    std::uniform_int_distribution<int> count(0, 40);
    std::wstring text;
    for (int n = count(random); n > 0; --n) {
        text += pieces[piece(random)];
    }
    return text;
}

TEST(ReplaceAll, GivesTheTextAndCaretOfReplacingOneByOne)
{
    RecordingSystemCalls calls;
    std::mt19937 random(26);
    for (int round = 0; round < 300; ++round) {
        const std::wstring text = RandomText(random);
        for (const Options& options : kOptions) {
            SCOPED_TRACE(testing::PrintToString(text) + " " + testing::PrintToString(std::wstring(options.pattern)) +
                         " -> " + testing::PrintToString(std::wstring(options.replacement)));
            const Outcome expected = OneByOne(text, options);
            SearchTestPane pane(text);
            const Outcome got = AllAtOnce(pane, options);
            ASSERT_EQ(got.text, expected.text);
            EXPECT_EQ(got.replaced, expected.replaced);
            EXPECT_EQ(got.caretIndex, expected.caretIndex);
            EXPECT_EQ(got.caretLine, expected.caretLine);

            // One undo step gives the text back, one redo the replaced text.
            if (got.replaced > 0) {
                EXPECT_EQ(pane.test.Undo(), 1);
                ASSERT_EQ(pane.Text(), text);
                EXPECT_EQ(pane.test.Undo(), 0);
                EXPECT_EQ(pane.test.Redo(), 1);
                EXPECT_EQ(pane.Text(), expected.text);
            }
        }
    }
    EXPECT_TRUE(calls.boxes.empty());
}

TEST(ReplaceAll, ChangesEachLineOnceInOneUndoStep)
{
    SearchTestPane pane(L"ab ab ab\r\nxx\r\nab-ab\r\n");
    const Outcome got = AllAtOnce(pane, {L"ab", L"c", 0, 1, 0});
    EXPECT_EQ(got.text, L"c c c\r\nxx\r\nc-c\r\n");
    EXPECT_EQ(got.replaced, 5);
    const auto& records = pane.Document().undoList.records;
    // One record of line edits, one edit for each of the two changed lines, closing its group.
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0].kind, kUndoLineEdits);
    const std::deque<CUndoLineEdit>& edits = records[0].detail->lineEdits;
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(edits[0].y, 0);
    EXPECT_EQ(edits[1].y, 2);
    EXPECT_EQ(records.back().endOfGroup, 1u);
    EXPECT_EQ(pane.ensured, std::vector<int32_t>{0}) << "the view is scrolled once, to the caret";
    EXPECT_EQ(pane.index, 3);
    EXPECT_EQ(pane.line, 2);
}

TEST(ReplaceAll, ItsUndoWalksTheLinesOnceAndPlacesTheCaretOnce)
{
    SearchTestPane pane(L"x ab\r\nab ab\r\nx\r\nab\r\n");
    AllAtOnce(pane, {L"ab", L"c", 0, 1, 0});
    FakeEditWnd& window = pane.test.window;
    window.shown.clear();
    ASSERT_EQ(pane.test.Undo(), 1);
    EXPECT_EQ(pane.Text(), L"x ab\r\nab ab\r\nx\r\nab\r\n");
    // The edits undone from the last line up; the caret goes once to where the first began.
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0].column, 2);
    EXPECT_EQ(window.shown[0].line, 0);
    EXPECT_EQ(window.caretRow, 0);
    window.shown.clear();
    ASSERT_EQ(pane.test.Redo(), 1);
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0].line, 3);
    EXPECT_EQ(window.caretRow, 3);
}

TEST(ReplaceAll, KeepsTheTextBetweenMatchesPastANul)
{
    const std::wstring text(L"a\0b a\0a\r\n", 9);
    // The document is loaded as a zero-terminated text; the NULs go in afterwards.
    SearchTestPane pane(L"a#b a#a\r\n");
    CDocLine* line = pane.Document().lines.head;
    line->text[1] = L'\0';
    line->text[5] = L'\0';
    ASSERT_EQ(pane.Text(), text);
    const Outcome got = AllAtOnce(pane, {L"a", L"xy", 0, 1, 0});
    EXPECT_EQ(got.text, std::wstring(L"xy\0b xy\0xy\r\n", 12));
    EXPECT_EQ(got.replaced, 3);
    pane.test.Undo();
    EXPECT_EQ(pane.Text(), text);
}

TEST(ReplaceAll, ARegexErrorKeepsTheChangesMadeSoFarAsOneClosedStep)
{
    RecordingSystemCalls calls;
    const std::wstring text = L"c c\r\n" + std::wstring(30, L'a') + L"\r\nc";
    SearchTestPane pane(text);
    CSearchEngine engine = Engine(pane, {L"(a+|b)*c", L"x", 1, 1, 0});
    EXPECT_THROW(engine.ReplaceAll(nullptr), std::regex_error);
    EXPECT_EQ(pane.Text(), L"x x\r\n" + std::wstring(30, L'a') + L"\r\nc");
    ASSERT_EQ(calls.boxes.size(), 1u);
    const auto& records = pane.Document().undoList.records;
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().endOfGroup, 1u);
    EXPECT_EQ(pane.test.Undo(), 1);
    EXPECT_EQ(pane.Text(), text);
}

TEST(ReplaceAll, AnEmptyPatternIsRefusedWithTheMessage)
{
    RecordingSystemCalls calls;
    SearchTestPane pane(L"ab");
    EXPECT_EQ(AllAtOnce(pane, {L"", L"x", 0, 1, 0}).replaced, SEARCH_INVALID);
    ASSERT_EQ(calls.boxes.size(), 1u);
    EXPECT_EQ(calls.boxes[0].text, L"情報：検索文字列が不正です");
    EXPECT_TRUE(pane.Document().undoList.records.empty());
}

// Replace-alls that grow lines (their texts move to the document's block) and shrink them
// (changed in place), with an ordinary edit between them: every undo gives the text before
// its step back and every redo the text after it, twice over.
TEST(ReplaceAll, UndoAndRedoAcrossOtherEditsGiveEachTextBack)
{
    const std::wstring original = L"value one\r\n\tvalue, value\r\nnone\nvalue";
    SearchTestPane pane(original);
    std::vector<std::wstring> texts{original};
    pane.PlaceCaret(0, 0);
    EXPECT_EQ(AllAtOnce(pane, {L"value", L"amount", 0, 1, 0}).replaced, 4);
    texts.push_back(pane.Text());
    pane.PlaceCaret(0, 1);
    pane.InsertBlock(L"typed ");
    texts.push_back(pane.Text());
    pane.PlaceCaret(0, 0);
    EXPECT_EQ(AllAtOnce(pane, {L"AMOUNT", L"v", 1, 0, 0}).replaced, 4);
    texts.push_back(pane.Text());
    EXPECT_EQ(texts[1], L"amount one\r\n\tamount, amount\r\nnone\namount");
    EXPECT_EQ(texts.back(), L"v one\r\ntyped \tv, v\r\nnone\nv");
    const std::vector<EolKind> kinds = pane.test.Kinds();

    CUndoList& undo = pane.Document().undoList;
    for (int round = 0; round < 2; ++round) {
        for (size_t k = texts.size() - 1; k > 0; --k) {
            ASSERT_EQ(pane.test.Undo(), 1) << round << " " << k;
            ASSERT_EQ(pane.Text(), texts[k - 1]) << round << " " << k;
            EXPECT_EQ(pane.Document().rowsTotal, pane.test.SumRows());
        }
        EXPECT_EQ(pane.test.Undo(), 0);
        EXPECT_FALSE(undo.IsModified());
        for (const CLineState& state : pane.Document().lineStates) {
            EXPECT_EQ(state.modified, 0u);
        }
        for (size_t k = 1; k < texts.size(); ++k) {
            ASSERT_EQ(pane.test.Redo(), 1) << round << " " << k;
            ASSERT_EQ(pane.Text(), texts[k]) << round << " " << k;
        }
        EXPECT_EQ(pane.test.Redo(), 0);
        EXPECT_EQ(pane.test.Kinds(), kinds);
        EXPECT_EQ(pane.Document().lineStates[1].modified, 1u);
        EXPECT_EQ(pane.Document().lineStates[2].modified, 0u);
    }
}

TEST(ReplaceAll, TheSavedStateFollowsItsUndoAndRedo)
{
    SearchTestPane pane(L"ab\r\nxx\r\nab ab");
    CUndoList& undo = pane.Document().undoList;
    AllAtOnce(pane, {L"ab", L"x", 0, 1, 0});
    undo.MarkSaved(pane.Document());
    EXPECT_FALSE(undo.IsModified());

    ASSERT_EQ(pane.test.Undo(), 1);
    EXPECT_TRUE(undo.IsModified());
    const std::vector<CLineState>& states = pane.Document().lineStates;
    EXPECT_EQ(states[0].modified, 1u);
    EXPECT_EQ(states[1].modified, 0u);
    EXPECT_EQ(states[2].modified, 1u);

    ASSERT_EQ(pane.test.Redo(), 1);
    EXPECT_FALSE(undo.IsModified());
    EXPECT_EQ(states[0].modified, 0u);
    EXPECT_EQ(states[2].modified, 0u);
    EXPECT_EQ(pane.Text(), L"x\r\nxx\r\nx x");
}

std::wstring ReplaceEvery(std::wstring text, const std::wstring& from, const std::wstring& to)
{
    for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Lines that replace-all lengthens one after another move into the rooms the lines before
// them left: each keeps its own text through the replace-all, its undo and redo, a second
// replace-all that moves them again, and typing.
TEST(ReplaceAll, LengthenedLinesMoveIntoTheRoomsOthersLeftAndKeepTheirTexts)
{
    std::wstring original;
    for (size_t k = 0; k < 300; ++k) {
        original += std::wstring(k % 7, L'-') + L"ab" + std::wstring(k % 5, L'.') + (k % 3 == 0 ? L" ab" : L"") +
                    L"\r\n";
    }
    SearchTestPane pane(original);
    // The texts read from the file lie one after another in one block.
    std::less<const wchar_t*> before;
    const wchar_t* roomsStart = pane.Document().lines.head->text.c_str();
    const wchar_t* roomsEnd = roomsStart;
    for (CDocLine* line = pane.Document().lines.head; line; line = line->next) {
        roomsStart = std::min(roomsStart, line->text.c_str(), before);
        roomsEnd = std::max(roomsEnd, line->text.c_str() + line->text.Capacity(), before);
    }
    const std::wstring once = ReplaceEvery(original, L"ab", L"xyz");
    EXPECT_EQ(AllAtOnce(pane, {L"ab", L"xyz", 0, 1, 0}).text, once);
    int moved = 0;
    for (CDocLine* line = pane.Document().lines.head; line; line = line->next) {
        const wchar_t* units = line->text.c_str();
        moved += !before(units, roomsStart) && before(units, roomsEnd) && !line->text.IsEmpty() ? 1 : 0;
    }
    EXPECT_GT(moved, 100) << "lines moved into rooms that other lines had";

    pane.PlaceCaret(0, 0);
    const std::wstring twice = ReplaceEvery(once, L"xyz", L"<xyz>");
    EXPECT_EQ(AllAtOnce(pane, {L"xyz", L"<xyz>", 0, 1, 0}).text, twice);
    ASSERT_EQ(pane.test.Undo(), 1);
    ASSERT_EQ(pane.Text(), once);
    ASSERT_EQ(pane.test.Undo(), 1);
    ASSERT_EQ(pane.Text(), original);
    ASSERT_EQ(pane.test.Redo(), 1);
    ASSERT_EQ(pane.test.Redo(), 1);
    ASSERT_EQ(pane.Text(), twice);
    EXPECT_EQ(pane.Document().rowsTotal, pane.test.SumRows());

    pane.test.Insert(0, 3, L"typed past the room ");
    pane.test.Insert(0, 4, L"+");
    std::wstring typed = twice;
    const size_t third = typed.find(L"\r\n", typed.find(L"\r\n", typed.find(L"\r\n") + 2) + 2) + 2;
    typed.insert(third, L"typed past the room ");
    typed.insert(typed.find(L"\r\n", third) + 2, L"+");
    EXPECT_EQ(pane.Text(), typed);
    ASSERT_EQ(pane.test.Undo(), 1);
    ASSERT_EQ(pane.test.Undo(), 1);
    ASSERT_EQ(pane.test.Undo(), 1);
    EXPECT_EQ(pane.Text(), once);
}

// Two replace-alls are two steps, each undone alone.
TEST(ReplaceAll, EachReplaceAllIsAStepOfItsOwn)
{
    SearchTestPane pane(L"ab\r\nab");
    AllAtOnce(pane, {L"a", L"c", 0, 1, 0});
    pane.PlaceCaret(0, 0);
    AllAtOnce(pane, {L"b", L"dd", 0, 1, 0});
    EXPECT_EQ(pane.Text(), L"cdd\r\ncdd");
    EXPECT_EQ(pane.Document().undoList.records.size(), 2u);
    ASSERT_EQ(pane.test.Undo(), 1);
    EXPECT_EQ(pane.Text(), L"cb\r\ncb");
    ASSERT_EQ(pane.test.Undo(), 1);
    EXPECT_EQ(pane.Text(), L"ab\r\nab");
}

}  // namespace
