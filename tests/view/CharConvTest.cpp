#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/UpdateFlags.h"
#include "tests/core/LayoutTestDoc.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/view/EditTargetDouble.h"
#include "view/CCharConv.h"

namespace {

constexpr int kKanjiMode = -1;  // the cases below run ToKanjiNumerals for this mode

// A document on the column grid with a pane double, and the conversions run on it.
struct ConvFixture {
    explicit ConvFixture(const std::wstring& text, int wrapColumns = 80) : test(wrapColumns), target(test)
    {
        test.Load(text);
    }

    void Run(int mode)
    {
        CCharConv conv;
        if (mode == kKanjiMode) {
            conv.ToKanjiNumerals(flags, target);
        } else if (mode >= CCharConv::kKatakanaToFullWidth) {
            conv.ConvertKatakanaWidth(mode, flags, target);
        } else {
            conv.Convert(mode, flags, target);
        }
    }

    // Selects the whole document and runs the conversion.
    void RunOnAll(int mode)
    {
        const int last = test.CountLines() - 1;
        target.Select(0, 0, test.Line(last)->VisibleLength(), last);
        Run(mode);
    }

    LayoutTestDoc test;
    EditTargetDouble target;
    UpdateFlags flags = 0;
};

struct ConvCase {
    const char* name;
    int mode;
    const wchar_t* before;
    const wchar_t* after;
};

std::ostream& operator<<(std::ostream& out, const ConvCase& c)
{
    return out << c.name;
}

const ConvCase kConvCases[] = {
    {"HiraganaToKatakana", 0, L"あいう", L"アイウ"},
    {"HiraganaSmallAndVoiced", 0, L"ぁがぱゔゕゖ", L"ァガパヴヵヶ"},
    {"HiraganaIterationMarksStay", 0, L"ゝゞー・", L"ゝゞー・"},
    {"HiraganaModeLeavesOthers", 0, L"abc漢アｱ", L"abc漢アｱ"},
    {"KatakanaToHiragana", 1, L"アイウ", L"あいう"},
    {"KatakanaVuAndSmallKe", 1, L"ヴヵヶ", L"ゔゕゖ"},
    {"KatakanaBeyondKeStays", 1, L"ヷヸヹヺ・ー", L"ヷヸヹヺ・ー"},
    {"HalfWidthKatakanaIsNoKatakanaForMode1", 1, L"ｱｲｳ", L"ｱｲｳ"},
    {"AsciiToFullWidth", 2, L"Abc~1", L"Ａｂｃ~１"},
    {"FullWidthKeepsBlankAndTilde", 2, L" !}~", L" ！｝~"},
    {"FullWidthSymbols", 2, L"#$%&()*+,-./:;<=>?@[\\]^_`{|", L"＃＄％＆（）＊＋，－．／：；＜＝＞？＠［＼］＾＿｀｛｜"},
    {"FullWidthToAscii", 3, L"Ａｂｃ~１", L"Abc~1"},
    {"FullWidthTildeAndIdeographicSpaceStay", 3, L"！｝～　", L"!}～　"},
    {"LowerCase", 4, L"AbＣｄ", L"abｃｄ"},
    {"LowerCaseLeavesDigitsAndSymbols", 4, L"Z@[`1１Ｚ", L"z@[`1１ｚ"},
    {"UpperCase", 5, L"AbＣｄ", L"ABＣＤ"},
    {"UpperCaseLeavesOthers", 5, L"z{`あａ", L"Z{`あＡ"},
    {"KatakanaToHalfWidth", 9, L"ガッコウ・ヴ", L"ｶﾞｯｺｳ･ｳﾞ"},
    {"SemiVoicedToHalfWidth", 9, L"パピプペポヷヺ", L"ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟﾜﾞｦﾞ"},
    {"KatakanaWithoutHalfWidthFormStay", 9, L"ヮヰヱヵヶヸヹ", L"ヮヰヱヵヶヸヹ"},
    {"HalfWidthModeLeavesHiraganaAndAscii", 9, L"あA?", L"あA?"},
    {"KatakanaToFullWidth", 8, L"ｶﾞｯｺｳ", L"ガッコウ"},
    {"VoicedMarksCombine", 8, L"ｳﾞﾜﾞｦﾞﾊﾟﾎﾟ", L"ヴヷヺパポ"},
    {"MarkWithoutCombinedLetterStays", 8, L"ｱﾞﾝﾟ", L"アﾞンﾟ"},
    {"LoneMarksAndPunctuationStay", 8, L"ﾞﾟ｡｢｣､", L"ﾞﾟ｡｢｣､"},
    {"MiddleDotAndLongVowel", 8, L"･ｰｦﾝｧ", L"・ーヲンァ"},
    {"NumbersToKanji", kKanjiMode, L"x12345y", L"x一万二千三百四十五y"},
    {"ZeroStays", kKanjiMode, L"0", L"0"},
    {"ZerosStay", kKanjiMode, L"000", L"000"},
    {"LeadingZeros", kKanjiMode, L"05 0012", L"五 十二"},
    {"FullWidthDigitsStay", kKanjiMode, L"１２", L"１２"},
    {"SeveralRuns", kKanjiMode, L"1a20b300", L"一a二十b三百"},
    {"LongestRun", kKanjiMode, L"100000000000000000000000", L"千垓"},
    {"RestAfterTheLongestRunStays", kKanjiMode, L"1000000000000000000000005 7", L"千垓5 7"},
};

class CharConvTableTest : public ::testing::TestWithParam<ConvCase> {};

TEST_P(CharConvTableTest, ConvertsTheSelectionAndUndoesInOneStep)
{
    const ConvCase& c = GetParam();
    ConvFixture fixture(c.before);
    fixture.RunOnAll(c.mode);
    EXPECT_EQ(c.after, fixture.test.Text());
    EXPECT_EQ(MakeUpdateFlags(UPD_EDIT, 0), fixture.flags);
    EXPECT_EQ(0u, fixture.test.doc->selection.selecting);

    const bool changed = std::wstring(c.before) != c.after;
    EXPECT_EQ(changed, fixture.test.doc->undoList.IsModified());
    EXPECT_EQ(changed ? 1 : 0, fixture.test.Undo());
    EXPECT_EQ(c.before, fixture.test.Text());
    EXPECT_EQ(0, fixture.test.Undo());
    if (changed) {
        EXPECT_EQ(1, fixture.test.Redo());
        EXPECT_EQ(c.after, fixture.test.Text());
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, CharConvTableTest, ::testing::ValuesIn(kConvCases),
                         [](const ::testing::TestParamInfo<ConvCase>& info) { return std::string(info.param.name); });

TEST(CharConvTest, EveryKatakanaWithAHalfWidthFormComesBack)
{
    int withoutForm = 0;
    for (wchar_t u = 0x30A1; u <= 0x30FC; ++u) {
        const std::wstring letter(1, u);
        ConvFixture fixture(letter);
        fixture.RunOnAll(CCharConv::kKatakanaToHalfWidth);
        const std::wstring half = fixture.test.Text();
        if (half == letter) {
            ++withoutForm;
            continue;
        }
        for (wchar_t h : half) {
            EXPECT_TRUE(h >= 0xFF65 && h <= 0xFF9F) << std::hex << static_cast<int>(u);
        }
        fixture.RunOnAll(CCharConv::kKatakanaToFullWidth);
        EXPECT_EQ(letter, fixture.test.Text()) << std::hex << static_cast<int>(u);
    }
    EXPECT_EQ(7, withoutForm);  // ヮ ヰ ヱ ヵ ヶ ヸ ヹ
}

TEST(CharConvTest, HalfWidthFormsTable)
{
    CCharConv conv;
    EXPECT_STREQ(L"ｧ", conv.halfWidthForms[0]);
    EXPECT_STREQ(L"ｶﾞ", conv.halfWidthForms[0x30AC - 0x30A1]);
    EXPECT_STREQ(L"ﾎﾟ", conv.halfWidthForms[0x30DD - 0x30A1]);
    EXPECT_STREQ(L"ﾝ", conv.halfWidthForms[0x30F3 - 0x30A1]);
    EXPECT_STREQ(L"", conv.halfWidthForms[0x30F6 - 0x30A1]);
    EXPECT_STREQ(L"ｰ", conv.halfWidthForms[CCharConv::kKatakanaCount - 1]);
    EXPECT_EQ(0x3000, conv.groupUnits[0]);
    EXPECT_EQ(L'垓', conv.groupUnits[5]);
    EXPECT_EQ(0, conv.groupUnits[6]);
    EXPECT_STREQ(L"〇", conv.digits[0]);
    EXPECT_STREQ(L"九", conv.digits[9]);
}

struct KanjiCase {
    const wchar_t* digits;
    const wchar_t* kanji;
};

TEST(CharConvTest, NumberToKanji)
{
    const KanjiCase cases[] = {
        {L"12345", L"一万二千三百四十五"},
        {L"10000", L"一万"},
        {L"100000000", L"一億"},
        {L"1111", L"千百十一"},
        {L"20", L"二十"},
        {L"05", L"五"},
        {L"1", L"一"},
        {L"0", L""},
        {L"0000", L""},
        {L"100010001", L"一億一万一"},
        {L"200000003", L"二億三"},
        {L"10000000", L"千万"},
        {L"1000000000000", L"一兆"},
        {L"10000000000000000", L"一京"},
        {L"100000000000000000000", L"一垓"},
        {L"999999999999999999999999",
         L"九千九百九十九垓九千九百九十九京九千九百九十九兆九千九百九十九億九千九百九十九万九千九百九十九"},
        {L"1234567890", L"十二億三千四百五十六万七千八百九十"},
        // Not a run of 1 to 24 ASCII digits: nothing.
        {L"", L""},
        {L"1000000000000000000000000", L""},
        {L"12a", L""},
        {L"１", L""},
    };
    CCharConv conv;
    for (const KanjiCase& c : cases) {
        EXPECT_EQ(c.kanji, conv.NumberToKanji(c.digits)) << c.digits;
    }
}

TEST(CharConvTest, ThreeLinesConvertAndUndoInOneStep)
{
    ConvFixture fixture(L"abc\r\ndef\nghi");
    fixture.RunOnAll(CCharConv::kToUpperCase);
    EXPECT_EQ(L"ABC\r\nDEF\nGHI", fixture.test.Text());
    EXPECT_EQ((std::vector<EolKind>{EOL_CRLF, EOL_LF, EOL_NONE}), fixture.test.Kinds());
    // One deletion and one insertion per line; the last insertion closes the group.
    const auto& records = fixture.test.doc->undoList.records;
    ASSERT_EQ(6u, records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[0].group, records[i].group);
        EXPECT_EQ(i + 1 == records.size() ? 1u : 0u, records[i].endOfGroup);
    }
    EXPECT_EQ(UNDO_INSERT, records[5].kind);
    EXPECT_EQ(3, records[5].x2);
    EXPECT_EQ(2, records[5].y2);

    EXPECT_EQ(1, fixture.test.Undo());
    EXPECT_EQ(L"abc\r\ndef\nghi", fixture.test.Text());
    EXPECT_FALSE(fixture.test.doc->undoList.IsModified());
    EXPECT_EQ(1, fixture.test.Redo());
    EXPECT_EQ(L"ABC\r\nDEF\nGHI", fixture.test.Text());
    EXPECT_EQ(fixture.test.CountLines(), fixture.test.doc->linesTotal);
    EXPECT_EQ(fixture.test.SumRows(), fixture.test.doc->rowsTotal);
}

TEST(CharConvTest, UnchangedLinesGetNoRecord)
{
    ConvFixture fixture(L"ABC\nabc\nXYZ");
    fixture.RunOnAll(CCharConv::kToUpperCase);
    EXPECT_EQ(L"ABC\nABC\nXYZ", fixture.test.Text());
    EXPECT_EQ(2u, fixture.test.doc->undoList.records.size());
    EXPECT_EQ(1, fixture.test.doc->undoList.records[0].y1);
}

TEST(CharConvTest, AChangedLineGetsOneRecordPairOverItsChangedUnits)
{
    ConvFixture fixture(L"aガbッc\nxyz\nﾊﾟ");
    fixture.RunOnAll(CCharConv::kKatakanaToHalfWidth);
    EXPECT_EQ(L"aｶﾞbｯc\nxyz\nﾊﾟ", fixture.test.Text());
    const auto& records = fixture.test.doc->undoList.records;
    ASSERT_EQ(2u, records.size());
    EXPECT_EQ(UNDO_DELETE, records[0].kind);
    EXPECT_EQ(1, records[0].x1);
    EXPECT_EQ(4, records[0].x2);  // ガbッ
    EXPECT_EQ(UNDO_INSERT, records[1].kind);
    EXPECT_EQ(1, records[1].x1);
    EXPECT_EQ(5, records[1].x2);  // ｶﾞbｯ
    // The caret goes behind the last changed character.
    EXPECT_EQ((std::vector<EditTargetDouble::Place>{{5, 0}}), fixture.target.caretToCommandCalls);
    EXPECT_EQ(1, fixture.test.Undo());
    EXPECT_EQ(L"aガbッc\nxyz\nﾊﾟ", fixture.test.Text());
}

TEST(CharConvTest, KanjiNumeralsEndTheCaretBehindTheLastNumber)
{
    ConvFixture fixture(L"a12b3c");
    fixture.RunOnAll(kKanjiMode);
    EXPECT_EQ(L"a十二b三c", fixture.test.Text());
    EXPECT_EQ((std::vector<EditTargetDouble::Place>{{5, 0}}), fixture.target.caretToCommandCalls);
}

TEST(CharConvTest, TheCaretGoesToTheRangeStartAndThenBehindTheLastReplacement)
{
    ConvFixture fixture(L"xx abc def yy");
    fixture.target.Select(3, 0, 10, 0);
    fixture.Run(CCharConv::kToUpperCase);
    EXPECT_EQ(L"xx ABC DEF yy", fixture.test.Text());
    EXPECT_EQ((std::vector<EditTargetDouble::Place>{{3, 0}}), fixture.target.caretLineCalls);
    EXPECT_EQ((std::vector<EditTargetDouble::Place>{{10, 0}}), fixture.target.caretToCommandCalls);
    EXPECT_EQ(std::vector<int32_t>{0}, fixture.target.ensured);
    EXPECT_EQ(1, fixture.target.deficitsCleared);
}

TEST(CharConvTest, NothingToConvertLeavesTheCaretAtTheStartWithTheEditFlags)
{
    ConvFixture fixture(L"ABC");
    fixture.target.Select(1, 0, 3, 0);
    fixture.Run(CCharConv::kToUpperCase);
    EXPECT_TRUE(fixture.test.doc->undoList.records.empty());
    EXPECT_TRUE(fixture.target.caretToCommandCalls.empty());
    EXPECT_EQ(1, fixture.target.caretColumn);
    EXPECT_EQ(MakeUpdateFlags(UPD_EDIT, 0), fixture.flags);
    EXPECT_EQ(1, fixture.target.deficitsCleared);
}

TEST(CharConvTest, ASelectionFromBeyondALineEndStartsOnTheNextLine)
{
    ConvFixture fixture(L"l0\nl1\nl2\nabc\ndef\nghij\nlast");
    fixture.target.Select(-1, 3, 2, 5);
    fixture.Run(CCharConv::kToUpperCase);
    EXPECT_EQ(L"l0\nl1\nl2\nabc\nDEF\nGHij\nlast", fixture.test.Text());
    EXPECT_EQ((std::vector<EditTargetDouble::Place>{{0, 4}}), fixture.target.caretLineCalls);
}

TEST(CharConvTest, ASelectionEndingBeyondALineEndTakesThatLineWhole)
{
    ConvFixture fixture(L"abc\ndef\nghi");
    fixture.target.Select(1, 0, -1, 1);
    fixture.Run(CCharConv::kToUpperCase);
    EXPECT_EQ(L"aBC\nDEF\nghi", fixture.test.Text());
}

TEST(CharConvTest, ASelectionEndingBeyondTheLastLineConvertsToItsEnd)
{
    ConvFixture fixture(L"abc\ndef");
    fixture.target.Select(1, 1, -1, 1);
    fixture.Run(CCharConv::kToUpperCase);
    EXPECT_EQ(L"abc\ndEF", fixture.test.Text());
}

TEST(CharConvTest, BothEndsBeyondTheirLinesStayInsideTheDocument)
{
    {
        ConvFixture fixture(L"abc\ndef\nghi");
        fixture.target.Select(-1, 1, -1, 1);  // nothing between them
        fixture.Run(CCharConv::kToUpperCase);
        EXPECT_EQ(L"abc\ndef\nghi", fixture.test.Text());
        EXPECT_EQ((std::vector<EditTargetDouble::Place>{{0, 2}}), fixture.target.caretLineCalls);
    }
    {
        ConvFixture fixture(L"abc\ndef");
        fixture.target.Select(-1, 1, -1, 1);  // beyond the end of the last line
        fixture.Run(CCharConv::kToUpperCase);
        EXPECT_EQ(L"abc\ndef", fixture.test.Text());
        EXPECT_EQ((std::vector<EditTargetDouble::Place>{{3, 1}}), fixture.target.caretLineCalls);
    }
    {
        ConvFixture fixture(L"abc\ndef\nghi");
        fixture.target.Select(-1, 0, -1, 1);  // line 1 whole
        fixture.Run(CCharConv::kToUpperCase);
        EXPECT_EQ(L"abc\nDEF\nghi", fixture.test.Text());
    }
}

TEST(CharConvTest, BoxModeOrNoSelectionChangesNothing)
{
    for (int box = 0; box < 2; ++box) {
        ConvFixture fixture(L"abc");
        fixture.target.Select(0, 0, 3, 0);
        if (box) {
            fixture.test.doc->selection.boxMode = 1;
        } else {
            fixture.test.doc->selection.selecting = 0;
        }
        fixture.Run(CCharConv::kToUpperCase);
        fixture.Run(CCharConv::kKatakanaToHalfWidth);
        fixture.Run(kKanjiMode);
        EXPECT_EQ(L"abc", fixture.test.Text());
        EXPECT_EQ(0u, fixture.flags);
        EXPECT_TRUE(fixture.target.caretLineCalls.empty());
        EXPECT_EQ(box ? 1u : 0u, fixture.test.doc->selection.boxMode);
    }
}

TEST(CharConvTest, ARunOfDigitsIsCutAtTheSelection)
{
    ConvFixture fixture(L"12345");
    fixture.target.Select(2, 0, 4, 0);
    fixture.Run(kKanjiMode);
    EXPECT_EQ(L"12三十四5", fixture.test.Text());
}

TEST(CharConvTest, AHalfWidthMarkOutsideTheSelectionIsNotTaken)
{
    ConvFixture fixture(L"ｶﾞｶﾞ");
    fixture.target.Select(0, 0, 3, 0);
    fixture.Run(CCharConv::kKatakanaToFullWidth);
    EXPECT_EQ(L"ガカﾞ", fixture.test.Text());
}

TEST(CharConvTest, WrappedLinesAreLaidOutAgainAfterAChangeOfLength)
{
    ConvFixture fixture(L"ガガガガガガガガ", 10);  // 16 columns: two rows
    ASSERT_EQ(2, fixture.test.doc->rowsTotal);
    fixture.RunOnAll(CCharConv::kKatakanaToHalfWidth);
    EXPECT_EQ(L"ｶﾞｶﾞｶﾞｶﾞｶﾞｶﾞｶﾞｶﾞ", fixture.test.Text());
    EXPECT_EQ(2, fixture.test.doc->rowsTotal);  // 16 half-width units on rows of 10
    fixture.RunOnAll(CCharConv::kKatakanaToFullWidth);
    EXPECT_EQ(L"ガガガガガガガガ", fixture.test.Text());
    EXPECT_EQ(fixture.test.SumRows(), fixture.test.doc->rowsTotal);
    EXPECT_EQ(1, fixture.test.Undo());
    EXPECT_EQ(1, fixture.test.Undo());
    EXPECT_EQ(L"ガガガガガガガガ", fixture.test.Text());
    EXPECT_EQ(fixture.test.SumRows(), fixture.test.doc->rowsTotal);
}

TEST(CharConvTest, AStartBeyondTheLineIsReportedBeforeAnythingChanges)
{
    RecordingSystemCalls calls;
    ConvFixture fixture(L"abc\ndef");
    fixture.target.Select(5, 0, 2, 1);
    EXPECT_THROW(fixture.Run(CCharConv::kToUpperCase), std::out_of_range);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"引数が許容範囲外です=8104", calls.boxes[0].text);
    EXPECT_EQ(L"abc\ndef", fixture.test.Text());
    EXPECT_TRUE(fixture.test.doc->undoList.records.empty());
}

}  // namespace
