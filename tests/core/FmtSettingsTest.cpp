#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/CFmtSettings.h"
#include "core/CIniFmt.h"
#include "tests/support/TempFolder.h"

namespace {

const wchar_t kDefaultPattern[] = L"^(?:[A-Za-z0-9_&*:<>]+ +)*(([A-Za-z0-9_<>=]+::)?~?[A-Za-z0-9_]+)\\(.*\\)";

// A record built in zeroed storage, so that two records compare equal byte for byte.
struct ZeroedSettings {
    ZeroedSettings() : storage(new unsigned char[sizeof(CFmtSettings)]())
    {
        settings = new (storage.get()) CFmtSettings;
    }
    ~ZeroedSettings() { settings->~CFmtSettings(); }
    std::unique_ptr<unsigned char[]> storage;
    CFmtSettings* settings;
};

class FmtSettingsTest : public testing::Test {
protected:
    FmtSettingsTest() { ini_.SetPath(path_.c_str()); }

    void Store(const wchar_t* key, const wchar_t* value, const wchar_t* section = L"標準")
    {
        ASSERT_TRUE(::WritePrivateProfileStringW(section, key, value, path_.c_str()));
    }
    std::wstring Stored(const wchar_t* key, const wchar_t* section = L"標準")
    {
        wchar_t value[600] = {};
        ::GetPrivateProfileStringW(section, key, L"<absent>", value, 600, path_.c_str());
        return value;
    }

    TempFolder folder_;
    std::wstring path_ = folder_.Path(L"書式設定.ini");
    CIniFmt ini_;
};

using Stores = std::vector<std::pair<const wchar_t*, const wchar_t*>>;

struct KeyCase {
    const char* name;
    Stores stored;
    double (*field)(const CFmtSettings&);
    double expected;
};

class FmtKeyTest : public FmtSettingsTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(FmtKeyTest, StoredValueReadsAs)
{
    for (const auto& [key, value] : GetParam().stored) {
        Store(key, value);
    }
    CFmtSettings settings;
    ini_.Read(settings);
    EXPECT_NEAR(GetParam().expected, GetParam().field(settings), 1e-6);
}

#define FIELD(expr) [](const CFmtSettings& s) { return static_cast<double>(s.expr); }

INSTANTIATE_TEST_SUITE_P(
    Keys, FmtKeyTest,
    testing::Values(
        KeyCase{"NoFileFontHeight", {}, FIELD(fontHeight), 16}, KeyCase{"NoFileCellWidth", {}, FIELD(cellWidth), 8},
        KeyCase{"FontHeightBelowRange", {{L"フォント高さ", L"8"}}, FIELD(fontHeight), 10},
        KeyCase{"FontHeightAboveRange", {{L"フォント高さ", L"100"}}, FIELD(fontHeight), 96},
        KeyCase{"CellWidthOfClampedHeight", {{L"フォント高さ", L"100"}}, FIELD(cellWidth), 48},
        KeyCase{"CellWidthRoundsUpFromPointNine", {{L"フォント高さ", L"21"}}, FIELD(cellWidth), 11},
        KeyCase{"CharWidthIsHalfTheHeight", {{L"フォント高さ", L"21"}}, FIELD(charWidth), 10.5},
        KeyCase{"FontDescriptionHeight", {{L"フォント高さ", L"30"}}, FIELD(logFont.lfHeight), 30},
        KeyCase{"FixedWidthClampedLow", {{L"テキスト固定桁数", L"5"}}, FIELD(fixedTextWidth), 10},
        KeyCase{"FixedWidthClampedHigh", {{L"テキスト固定桁数", L"2000"}}, FIELD(fixedTextWidth), 1000},
        KeyCase{"WrapInvalidIsModeOne", {{L"折り返し固定", L"7"}}, FIELD(wrapMode), 1},
        KeyCase{"WrapInvalidUsesFixedWidth",
                {{L"折り返し固定", L"7"}, {L"テキスト固定桁数", L"120"}},
                FIELD(wrapColumns),
                120},
        KeyCase{"WrapZeroIsThousand", {{L"折り返し固定", L"0"}}, FIELD(wrapColumns), 1000},
        KeyCase{"WrapTwoIsThousand", {{L"折り返し固定", L"2"}}, FIELD(wrapColumns), 1000},
        KeyCase{"WrapTwoSetting", {{L"折り返し固定", L"2"}}, FIELD(wrapSetting), 2},
        KeyCase{"TabWidthLow", {{L"タブストップ", L"0"}}, FIELD(tabWidth), 1},
        KeyCase{"TabWidthHigh", {{L"タブストップ", L"9"}}, FIELD(tabWidth), 8},
        KeyCase{"DigitsRaisedToFour", {{L"行番号桁数", L"2"}}, FIELD(lineNumberDigits), 4},
        KeyCase{"DigitsCutToTen", {{L"行番号桁数", L"12"}}, FIELD(lineNumberDigits), 10},
        KeyCase{"FixedDigitsCutToTen", {{L"行番号固定桁数", L"11"}}, FIELD(fixedLineNumberDigits), 10},
        KeyCase{"NoLineNumbersNoDigits", {{L"行番号表示", L"0"}, {L"行番号桁数", L"6"}}, FIELD(lineNumberDigits), 0},
        KeyCase{"NoLineNumbersNoFixedDigits", {{L"行番号表示", L"0"}}, FIELD(fixedLineNumberDigits), 0},
        KeyCase{"NoLineNumbersNotShown", {{L"行番号表示", L"0"}}, FIELD(lineNumbersShown), 0},
        KeyCase{"LineNumbersShown", {{L"行番号表示", L"2"}}, FIELD(lineNumbersShown), 1},
        KeyCase{"LineNumberModeInvalid", {{L"行番号表示", L"5"}}, FIELD(lineNumberMode), 1},
        KeyCase{"RulerFourteenIsNone", {{L"ルーラ高さ", L"14"}}, FIELD(rulerHeight), 0},
        KeyCase{"RulerSixteenKept", {{L"ルーラ高さ", L"16"}}, FIELD(rulerHeight), 16},
        KeyCase{"FlagNonZeroIsOne", {{L"下線表示", L"7"}}, FIELD(underlineLine), 1},
        KeyCase{"FlagZero", {{L"改行/[EOF]の表示", L"0"}}, FIELD(showEol), 0},
        KeyCase{"LineSpacingHigh", {{L"行間", L"25"}}, FIELD(lineSpacing), 20},
        KeyCase{"WheelLow", {{L"マウスホイール量", L"0"}}, FIELD(wheelStep), 1},
        KeyCase{"FunctionKeysLow", {{L"ファンクションキー数", L"3"}}, FIELD(functionKeyCount), 8},
        KeyCase{"ClientWidthLow", {{L"クライアント領域幅", L"100"}}, FIELD(clientWidth), 320},
        KeyCase{"ClientHeightHigh", {{L"クライアント領域高さ", L"5000"}}, FIELD(clientHeight), 1080},
        KeyCase{"MarginRightHigh", {{L"移動余白右", L"9"}}, FIELD(marginRight), 3},
        KeyCase{"PanelWidthLow", {{L"パネルウィンドウ幅", L"10"}}, FIELD(panelWidth), 50},
        KeyCase{"OutlineGroupNegative", {{L"アウトラインマッチ位置", L"-3"}}, FIELD(outlineGroup), 0},
        KeyCase{"OutlineGroupKept", {{L"アウトラインマッチ位置", L"2"}}, FIELD(outlineGroup), 2},
        KeyCase{"OutlineColumnsHigh", {{L"アウトライン調査桁数", L"5000"}}, FIELD(outlineColumns), 1000},
        KeyCase{"OutlineLinesLow", {{L"アウトライン調査行数", L"0"}}, FIELD(outlineLines), 1},
        KeyCase{"OutlineIgnoredHigh", {{L"アウトライン無効行数", L"101"}}, FIELD(outlineIgnoredLines), 100},
        KeyCase{"HintFontLow", {{L"Ｑヒントフォント高さ", L"8"}}, FIELD(hintFontHeight), 12},
        KeyCase{"ToolButtonNineteenIsEmpty", {{L"ツールボタン(3)", L"19"}}, FIELD(toolButtons[3]), -1},
        KeyCase{"ToolButtonEighteenKept", {{L"ツールボタン(49)", L"18"}}, FIELD(toolButtons[49]), 18},
        KeyCase{"ToolButtonDefault", {}, FIELD(toolButtons[0]), -1},
        KeyCase{"BookmarkWidthHigh", {{L"ブックマーク幅", L"401"}}, FIELD(bookmarkWidth), 400},
        KeyCase{"BookmarkFolderLow", {{L"ブックマークDir高さ", L"49"}}, FIELD(bookmarkFolderHeight), 50},
        KeyCase{
            "SideViewsBothOneFirst", {{L"サイドビュー(0)", L"1"}, {L"サイドビュー(1)", L"1"}}, FIELD(sideViews[0]), 1},
        KeyCase{
            "SideViewsBothOneSecond", {{L"サイドビュー(0)", L"1"}, {L"サイドビュー(1)", L"1"}}, FIELD(sideViews[1]), 2},
        KeyCase{"SideViewsAbsentFirst", {}, FIELD(sideViews[0]), 1},
        KeyCase{"SideViewsAbsentSecond", {}, FIELD(sideViews[1]), 2},
        KeyCase{"SideViewsMinusTwoSecond",
                {{L"サイドビュー(0)", L"-2"}, {L"サイドビュー(1)", L"-2"}},
                FIELD(sideViews[1]),
                -1},
        KeyCase{"SideViewsMinusOneSecond",
                {{L"サイドビュー(0)", L"-1"}, {L"サイドビュー(1)", L"-1"}},
                FIELD(sideViews[1]),
                -2},
        KeyCase{"SideViewsTwoSecond", {{L"サイドビュー(0)", L"2"}, {L"サイドビュー(1)", L"2"}}, FIELD(sideViews[1]), 1},
        KeyCase{
            "SideViewFirstClamped", {{L"サイドビュー(0)", L"5"}, {L"サイドビュー(1)", L"0"}}, FIELD(sideViews[0]), 2},
        KeyCase{
            "SideViewSecondLow", {{L"サイドビュー(0)", L"0"}, {L"サイドビュー(1)", L"-7"}}, FIELD(sideViews[1]), -1},
        KeyCase{"SideViewSecondHighMeetsFirst",
                {{L"サイドビュー(0)", L"1"}, {L"サイドビュー(1)", L"3"}},
                FIELD(sideViews[1]),
                2},
        KeyCase{"NextWindowEncodingLow", {{L"次窓検索時エンコード", L"-5"}}, FIELD(nextWindowSearchEncoding), -1},
        KeyCase{"NextWindowEncodingHigh", {{L"次窓検索時エンコード", L"9"}}, FIELD(nextWindowSearchEncoding), 6},
        KeyCase{"ChangedLinePlaceInvalid", {{L"更新行の色変更場所", L"4"}}, FIELD(changedLineColorPlace), 1},
        KeyCase{"ChangedLinePlaceDefault", {}, FIELD(changedLineColorPlace), 2},
        KeyCase{"AutoIndentInvalid", {{L"自動インデント", L"4"}}, FIELD(autoIndent), 0},
        KeyCase{"RendererInvalid", {{L"描画モード", L"3"}}, FIELD(renderer), 1},
        KeyCase{"RendererDirect2D", {{L"描画モード", L"0"}}, FIELD(renderer), 0},
        KeyCase{"RenderingModeHigh", {{L"レンダリングモード", L"9"}}, FIELD(renderingMode), 6},
        KeyCase{"GammaTenths", {{L"ガンマ", L"22"}}, FIELD(gamma), 2.2f},
        KeyCase{"GammaLow", {{L"ガンマ", L"5"}}, FIELD(gamma), 1.0}, KeyCase{"GammaDefault", {}, FIELD(gamma), 2.0},
        KeyCase{"ContrastHigh", {{L"コントラスト", L"35"}}, FIELD(contrast), 3.0},
        KeyCase{"ContrastDefault", {}, FIELD(contrast), 1.5},
        KeyCase{"ClearTypeHigh", {{L"クリアタイプ", L"12"}}, FIELD(clearTypeLevel), 1.0},
        KeyCase{"ClearTypeNegative", {{L"クリアタイプ", L"-3"}}, FIELD(clearTypeLevel), 0.0},
        KeyCase{"DisplayColourAnyValue", {{L"色(5)", L"1193046"}}, FIELD(colors[5]), 0x123456},
        KeyCase{"DisplayColourDefault", {}, FIELD(colors[1]), 0xFF901E},
        KeyCase{"LastDisplayColourDefault", {}, FIELD(colors[27]), 0xFFFFFF},
        KeyCase{"HighlightColourStored", {{L"印刷色(18)", L"255"}}, FIELD(highlightColors[18]), 255},
        KeyCase{"HighlightColourDefault", {}, FIELD(highlightColors[13]), 0xB469FF},
        KeyCase{"TabModeDefault", {}, FIELD(tabMode), 1},
        KeyCase{"LargeToolbarOff", {{L"大きいツールバー", L"0"}}, FIELD(largeToolbar), 0},
        KeyCase{"FontWeightUntouched", {}, FIELD(logFont.lfWeight), 400},
        KeyCase{"FontCharSetShiftJis", {}, FIELD(logFont.lfCharSet), 128}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

struct TextCase {
    const char* name;
    Stores stored;
    const wchar_t* (*field)(const CFmtSettings&);
    std::wstring expected;
};

class FmtTextTest : public FmtSettingsTest, public testing::WithParamInterface<TextCase> {};

TEST_P(FmtTextTest, StoredTextReadsAs)
{
    for (const auto& [key, value] : GetParam().stored) {
        Store(key, value);
    }
    CFmtSettings settings;
    ini_.Read(settings);
    EXPECT_EQ(GetParam().expected, GetParam().field(settings));
}

#define TEXT_FIELD(expr) [](const CFmtSettings& s) { return static_cast<const wchar_t*>(s.expr); }

const std::wstring kLong(600, L'長');
const std::wstring kLongPattern(450, L'長');

INSTANTIATE_TEST_SUITE_P(
    Keys, FmtTextTest,
    testing::Values(
        TextCase{"FontNameDefault", {}, TEXT_FIELD(fontName), L"ＭＳ ゴシック"},
        TextCase{"FontFaceDefault", {}, TEXT_FIELD(logFont.lfFaceName), L"ＭＳ ゴシック"},
        TextCase{"FontNameCut", {{L"フォント名", kLong.c_str()}}, TEXT_FIELD(fontName), kLong.substr(0, 259)},
        TextCase{"FontFaceCut", {{L"フォント名", kLong.c_str()}}, TEXT_FIELD(logFont.lfFaceName), kLong.substr(0, 31)},
        TextCase{"WordCharsCut",
                 {{L"単語補完辞書拾得文字", L"abcdefghijkl"}},
                 TEXT_FIELD(completionWordChars),
                 L"abcdefghi"},
        TextCase{"PrefixCut",
                 {{L"単語補完_接頭辞(0)", L"123456789012345"}},
                 TEXT_FIELD(completionPrefixes[0]),
                 L"12345678901"},
        TextCase{"PrefixFourDefault", {}, TEXT_FIELD(completionPrefixes[4]), L"::"},
        TextCase{"PrefixThreeDefault", {}, TEXT_FIELD(completionPrefixes[3]), L""},
        TextCase{"OutlinePatternDefault", {}, TEXT_FIELD(outlinePattern), kDefaultPattern},
        TextCase{"LongOutlinePatternKeptWhole",
                 {{L"アウトライン解析文", kLongPattern.c_str()}},
                 TEXT_FIELD(outlinePattern),
                 kLongPattern},
        TextCase{"OutlinePatternCutToField",
                 {{L"アウトライン解析文", kLong.c_str()}},
                 TEXT_FIELD(outlinePattern),
                 kLong.substr(0, 499)},
        TextCase{"DictionaryTwo", {{L"単語補完辞書(2)", L"d.dic"}}, TEXT_FIELD(completionDicts[2]), L"d.dic"},
        TextCase{
            "AutoDictionaryZero", {{L"単語補完自動登録ファイル(0)", L"a.txt"}}, TEXT_FIELD(autoDictFiles[0]), L"a.txt"},
        TextCase{"HintDictionaryOne", {{L"Ｑヒント辞書(1)", L"h.txt"}}, TEXT_FIELD(hintDicts[1]), L"h.txt"},
        TextCase{"Kinsoku", {{L"行頭禁則処理文字", L"、。"}}, TEXT_FIELD(kinsokuLineStart), L"、。"},
        TextCase{"HighlightFileFromList",
                 {{L"強調定義体リスト(0)", L"a.hlt"}, {L"強調定義体パス(0)", L"old.hlt"}},
                 TEXT_FIELD(highlightFiles[0]),
                 L"a.hlt"},
        TextCase{
            "HighlightFileFromOlderKey", {{L"強調定義体パス(1)", L"b.hlt"}}, TEXT_FIELD(highlightFiles[1]), L"b.hlt"},
        TextCase{"HighlightFileDefault", {}, TEXT_FIELD(highlightFiles[2]), L".\\surface\\強調JAVA.hlt"},
        TextCase{"HighlightFileEmptiedStaysEmpty", {{L"強調定義体リスト(3)", L""}}, TEXT_FIELD(highlightFiles[3]), L""},
        TextCase{"HighlightFileFour", {{L"強調定義体リスト(4)", L"e.hlt"}}, TEXT_FIELD(highlightFiles[4]), L"e.hlt"},
        TextCase{"HighlightFileFourIgnoresOlderKey",
                 {{L"強調定義体パス(4)", L"e.hlt"}},
                 TEXT_FIELD(highlightFiles[4]),
                 L""}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// Sets a text field as the reader does: the units after the text are all NUL.
template <size_t N>
void Set(wchar_t (&field)[N], const std::wstring& text)
{
    std::fill(field, field + N, L'\0');
    text.copy(field, N - 1);
}

// A record with a value other than its default in every field that the file holds.
void FillWithOtherValues(CFmtSettings& s)
{
    s.fontHeight = 20;
    Set(s.fontName, L"Noto Sans Mono CJK JP");
    s.fixedTextWidth = 120;
    s.tabWidth = 8;
    s.lineNumberDigits = 6;
    s.fixedLineNumberDigits = 7;
    s.lineNumberDigitsFixed = 1;
    s.lineSpacing = 5;
    s.consoleCaret = 1;
    s.rulerHeight = 16;
    s.rulerGap = 4;
    s.wheelStep = 6;
    s.freeCursor = 1;
    s.indentCursor = 1;
    s.beforeIndent = 0;
    s.showEol = 0;
    s.showTab = 0;
    s.showWideSpace = 1;
    s.underlineLine = 0;
    s.exactScroll = 1;
    s.horzScrollBar = 0;
    s.vertScrollBar = 0;
    s.scrollInfo = 1;
    s.borderLine = 0;
    s.extendedEdge = 0;
    s.fixedWindowSize = 1;
    s.toolbar = 0;
    s.statusBar = 0;
    s.functionKeyBar = 0;
    s.functionKeyCount = 10;
    s.screenStatus = 1;
    s.splitterLocked = 1;
    s.splitterByChars = 1;
    s.clientSizeGiven = 1;
    s.clientWidth = 1000;
    s.clientHeight = 700;
    s.rememberClientSize = 1;
    s.marginLeft = 0;
    s.marginRight = 2;
    s.marginTopBottom = 1;
    s.useHighlight = 1;
    Set(s.highlightPath, L".\\surface\\強調HTML.hlt");
    for (int i = 0; i < CFmtSettings::kHighlightFiles; ++i) {
        Set(s.highlightFiles[i], i < 15 ? L"file" + std::to_wstring(i) + L".hlt" : L"");
    }
    s.bracketHighlight = 0;
    s.kinsoku = 1;
    Set(s.kinsokuLineEnd, L"（「");
    Set(s.kinsokuLineStart, L"）」、。");
    s.useDefaultBrowser = 0;
    Set(s.browserPath, L"C:\\browser\\b.exe");
    s.urlHighlight = 0;
    s.clickableUrl = 0;
    s.homeToTab = 0;
    s.panelWidth = 300;
    s.outlineOn = 0;
    Set(s.outlinePattern, L"^#+ (.*)$");
    s.outlineGroup = 1;
    s.outlineColumns = 80;
    s.outlineLines = 500;
    s.outlineIgnoredLines = 5;
    s.searchHighlight = 0;
    s.freeCursorTab = 1;
    s.virtualIndent = 1;
    s.groupDelimiters = 1;
    s.completionOn = 1;
    s.completionAuto = 1;
    for (int i = 0; i < CFmtSettings::kDictionaries; ++i) {
        Set(s.completionDicts[i], L"dict" + std::to_wstring(i) + L".txt");
        Set(s.autoDictFiles[i], L"auto" + std::to_wstring(i) + L".txt");
        Set(s.hintDicts[i], L"hint" + std::to_wstring(i) + L".txt");
    }
    Set(s.completionWordChars, L"_$");
    s.hintsOn = 1;
    s.hintsAuto = 1;
    s.hintFontHeight = 14;
    for (int i = 0; i < CFmtSettings::kCompletionPrefixes; ++i) {
        Set(s.completionPrefixes[i], L"p" + std::to_wstring(i) + L".");
    }
    for (int i = 0; i < CFmtSettings::kToolButtons; ++i) {
        s.toolButtons[i] = i % 20 == 19 ? -1 : i % 19;
    }
    s.tabMode = 0;
    s.bookmarkOn = 1;
    s.bookmarkWidth = 200;
    Set(s.bookmarkFile, L"ブックマーク(2).ini");
    s.bookmarkFolderHeight = 100;
    s.sideViews[0] = -1;
    s.sideViews[1] = 2;
    s.nextWindowSearchDialog = 0;
    s.nextWindowSearchEncoding = 3;
    s.lineNumberMode = 2;
    s.wrapSetting = 0;
    s.changedLineColorPlace = 3;
    s.autoIndent = 3;
    s.renderer = 0;
    s.renderingMode = 2;
    s.gamma = 23 / 10.0f;
    s.contrast = 7 / 10.0f;
    s.clearTypeLevel = 1 / 10.0f;
    s.colorEmoji = 1;
    for (int i = 0; i < CFmtSettings::kDisplayColors; ++i) {
        s.colors[i] = 0x010203u * static_cast<COLORREF>(i + 1);
    }
    for (int i = 0; i < CFmtSettings::kHighlightColors; ++i) {
        s.highlightColors[i] = 0xFFFFFFFFu - static_cast<COLORREF>(i);
    }
    s.largeToolbar = 0;
    s.DeriveFontFields();
    Set(s.logFont.lfFaceName, s.fontName);
    s.lineNumbersShown = 1;
    s.DeriveWrapFields();
}

}  // namespace

TEST_F(FmtSettingsTest, FreshRecordEqualsAReadOfNoFile)
{
    ZeroedSettings fresh;
    ZeroedSettings read;
    ini_.Read(*read.settings);
    EXPECT_EQ(0, std::memcmp(fresh.settings, read.settings, sizeof(CFmtSettings)));
}

TEST_F(FmtSettingsTest, WriteThenReadGivesTheSameRecord)
{
    ZeroedSettings written;
    FillWithOtherValues(*written.settings);
    ini_.Write(*written.settings);
    ZeroedSettings read;
    ini_.Read(*read.settings);
    const CFmtSettings& a = *written.settings;
    const CFmtSettings& b = *read.settings;
    EXPECT_EQ(a.fontHeight, b.fontHeight);
    EXPECT_EQ(std::wstring(a.highlightFiles[14]), b.highlightFiles[14]);
    EXPECT_EQ(std::wstring(a.highlightFiles[15]), b.highlightFiles[15]);
    EXPECT_EQ(a.toolButtons[19], b.toolButtons[19]);
    EXPECT_EQ(a.colors[27], b.colors[27]);
    EXPECT_EQ(a.highlightColors[18], b.highlightColors[18]);
    EXPECT_EQ(a.gamma, b.gamma);
    EXPECT_EQ(a.contrast, b.contrast);
    EXPECT_EQ(a.clearTypeLevel, b.clearTypeLevel);
    EXPECT_EQ(a.wrapColumns, b.wrapColumns);
    EXPECT_EQ(0, std::memcmp(&a, &b, sizeof(CFmtSettings)));
}

// A record written over a file that holds an earlier one leaves the file as a write into a new
// file makes it, though only the keys whose values changed are written again; a key of the
// section that the record does not know stays, and a key changed by hand is written back.
TEST_F(FmtSettingsTest, WritingOverAnEarlierRecordGivesTheFileOfAFreshWrite)
{
    ZeroedSettings earlier;
    ini_.Write(*earlier.settings);
    ZeroedSettings later;
    FillWithOtherValues(*later.settings);
    ini_.Write(*later.settings);
    CIniFmt fresh;
    const std::wstring freshPath = folder_.Path(L"fresh.ini");
    fresh.SetPath(freshPath.c_str());
    fresh.Write(*later.settings);
    EXPECT_EQ(ReadFileBytes(freshPath), ReadFileBytes(path_));

    Store(L"他の鍵", L"残る");
    Store(L"フォント高さ", L"50");
    Store(L"フォント名", L"");
    ini_.Write(*earlier.settings);
    EXPECT_EQ(L"残る", Stored(L"他の鍵"));
    EXPECT_EQ(L"16", Stored(L"フォント高さ"));
    EXPECT_EQ(L"ＭＳ ゴシック", Stored(L"フォント名"));
    ZeroedSettings read;
    ini_.Read(*read.settings);
    EXPECT_EQ(0, std::memcmp(earlier.settings, read.settings, sizeof(CFmtSettings)));
}

// A file as a person may have edited it reads and is written as the profile functions do it
// key by key: a quoted text is read without its quotes, and of two keys that differ in case
// alone the first is read and written.
TEST_F(FmtSettingsTest, EditedEntriesReadAsTheProfileFunctionsReadThem)
{
    const auto writeFile = [this](const std::wstring& text) {
        std::string bytes(static_cast<size_t>(::WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()),
                                                                    nullptr, 0, nullptr, nullptr)),
                          '\0');
        ::WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                              static_cast<int>(bytes.size()), nullptr, nullptr);
        WriteFileBytes(path_, bytes);
    };
    writeFile(L"[標準]\r\nフォント名=\"Quoted Face\"\r\nフォント高さ=20\r\n");
    ASSERT_EQ(L"Quoted Face", Stored(L"フォント名"));
    CFmtSettings quoted;
    ini_.Read(quoted);
    EXPECT_EQ(std::wstring(L"Quoted Face"), quoted.fontName);
    EXPECT_EQ(20, quoted.fontHeight);

    writeFile(L"[標準]\r\nHOMEキーでタブ位置=0\r\nHomeキーでタブ位置=1\r\nフォント高さ=20\r\n");
    ASSERT_EQ(L"0", Stored(L"Homeキーでタブ位置"));
    CFmtSettings twice;
    ini_.Read(twice);
    EXPECT_EQ(0, twice.homeToTab);
    EXPECT_EQ(20, twice.fontHeight);
    twice.homeToTab = 1;
    ini_.Write(twice);
    EXPECT_EQ(L"1", Stored(L"Homeキーでタブ位置"));
}

TEST_F(FmtSettingsTest, TenthsAreWrittenRounded)
{
    CFmtSettings settings;
    settings.gamma = 2.2f;
    settings.contrast = 0.7f;
    settings.clearTypeLevel = 0.3f;
    ini_.Write(settings);
    EXPECT_EQ(L"22", Stored(L"ガンマ"));
    EXPECT_EQ(L"7", Stored(L"コントラスト"));
    EXPECT_EQ(L"3", Stored(L"クリアタイプ"));
}

TEST_F(FmtSettingsTest, GammaReadsAndWritesBackUnchanged)
{
    Store(L"ガンマ", L"22");
    CFmtSettings settings;
    ini_.Read(settings);
    ini_.Write(settings);
    EXPECT_EQ(L"22", Stored(L"ガンマ"));
}

TEST_F(FmtSettingsTest, ToolButtonsOutsideTheirRangeAreWrittenEmpty)
{
    CFmtSettings settings;
    settings.toolButtons[0] = 19;
    settings.toolButtons[1] = 18;
    ini_.Write(settings);
    EXPECT_EQ(L"-1", Stored(L"ツールボタン(0)"));
    EXPECT_EQ(L"18", Stored(L"ツールボタン(1)"));
}

TEST_F(FmtSettingsTest, PushedHighlightFileSurvivesWriteAndRead)
{
    CFmtSettings settings;
    settings.AddHighlightFile(1, L".\\surface\\新しい.hlt");
    ini_.Write(settings);
    CFmtSettings read;
    ini_.Read(read);
    EXPECT_EQ(std::wstring(L".\\surface\\新しい.hlt"), read.highlightFiles[0]);
    EXPECT_EQ(std::wstring(L".\\surface\\強調CPP.hlt"), read.highlightFiles[1]);
    EXPECT_EQ(std::wstring(L".\\surface\\強調VB_NET.hlt"), read.highlightFiles[4]);
    EXPECT_EQ(std::wstring(), read.highlightFiles[5]);
}

TEST_F(FmtSettingsTest, OutlineKeysAloneAreReadAndWritten)
{
    CFmtSettings settings;
    wcscpy(settings.outlinePattern, L"^sub (\\w+)");
    settings.outlineGroup = 1;
    settings.outlineColumns = 2000;
    settings.fontHeight = 40;
    ini_.WriteOutline(settings);
    EXPECT_EQ(L"<absent>", Stored(L"フォント高さ"));
    EXPECT_EQ(L"^sub (\\w+)", Stored(L"アウトライン解析文"));
    CFmtSettings read;
    read.fontHeight = 33;
    ini_.ReadOutline(read);
    EXPECT_EQ(std::wstring(L"^sub (\\w+)"), read.outlinePattern);
    EXPECT_EQ(1, read.outlineGroup);
    EXPECT_EQ(1000, read.outlineColumns);
    EXPECT_EQ(33, read.fontHeight);
}

TEST_F(FmtSettingsTest, ColoursOfAColourLayout)
{
    const std::wstring layout = folder_.Path(L"青.color");
    ::WritePrivateProfileStringW(L"標準", L"色(0)", L"16711680", layout.c_str());
    ::WritePrivateProfileStringW(L"標準", L"印刷色(2)", L"65280", layout.c_str());
    CIniFmt colors;
    colors.SetPath(layout.c_str());
    CFmtSettings settings;
    settings.colors[3] = 1;
    settings.fontHeight = 33;
    colors.ReadColors(settings);
    EXPECT_EQ(0xFF0000u, settings.colors[0]);
    EXPECT_EQ(0xFFFFFFu, settings.colors[3]);  // absent: the slot's default
    EXPECT_EQ(0x00FF00u, settings.highlightColors[2]);
    EXPECT_EQ(33, settings.fontHeight);
}

TEST(ColorTableTest, SlotNames)
{
    const CColorTable table;
    EXPECT_EQ(std::wstring(L"テキスト"), table.names[0]);
    EXPECT_EQ(std::wstring(L"更新されていない行の文字背景色"), table.names[12]);
    EXPECT_EQ(std::wstring(L"単語補完　選択文字"), table.names[27]);
    EXPECT_EQ(std::wstring(L"テキスト"), table.names[28]);
    EXPECT_EQ(std::wstring(L"予約語５"), table.names[46]);
}

// ---- Recent highlight files ----

struct HighlightCase {
    const char* name;
    std::vector<std::wstring> before;
    int push;
    const wchar_t* path;
    std::vector<std::wstring> after;
};

class HighlightListTest : public testing::TestWithParam<HighlightCase> {};

TEST_P(HighlightListTest, AddHighlightFile)
{
    CFmtSettings settings;
    for (int i = 0; i < CFmtSettings::kHighlightFiles; ++i) {
        const std::wstring entry = i < static_cast<int>(GetParam().before.size()) ? GetParam().before[i] : L"";
        wcscpy(settings.highlightFiles[i], entry.c_str());
    }
    settings.AddHighlightFile(GetParam().push, GetParam().path);
    std::vector<std::wstring> after;
    for (const auto& entry : settings.highlightFiles) {
        if (entry[0] != L'\0' || after.size() < GetParam().after.size()) {
            after.push_back(entry);
        }
    }
    EXPECT_EQ(GetParam().after, after);
}

std::vector<std::wstring> Numbered(int count)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < count; ++i) {
        names.push_back(L"f" + std::to_wstring(i));
    }
    return names;
}

std::vector<std::wstring> PushedOnto(const std::wstring& first, std::vector<std::wstring> rest, size_t keep)
{
    rest.insert(rest.begin(), first);
    rest.resize(keep);
    return rest;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HighlightListTest,
    testing::Values(
        HighlightCase{"PushNew", {L"a", L"b"}, 1, L"c", {L"c", L"a", L"b"}},
        HighlightCase{"PushPresentMovesItUp", {L"a", L"b", L"c"}, 1, L"b", {L"b", L"a", L"c"}},
        HighlightCase{"NoPushClosesGapsAndRepeats", {L"a", L"", L"b", L"a", L"", L"c"}, 0, L"x", {L"a", L"b", L"c"}},
        HighlightCase{"ComparisonIsExact", {L"a"}, 1, L"A", {L"A", L"a"}},
        HighlightCase{"FullListLosesItsLast", Numbered(20), 1, L"new", PushedOnto(L"new", Numbered(20), 20)}),
    [](const testing::TestParamInfo<HighlightCase>& info) { return info.param.name; });

// ---- Settings-version upgrade ----

class UpgradeTest : public FmtSettingsTest {
protected:
    void Upgrade(std::vector<int> answers = {})
    {
        ini_.Upgrade({1206, 1206, 1400}, settings_, [&](const wchar_t* text, UINT type) {
            boxes_.push_back({text, type});
            if (answers.empty()) {
                return IDOK;
            }
            const int answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
    }

    void StoreCustomisedFile()
    {
        Store(L"アウトライン解析文", L"^custom");
        Store(L"単語補完_接頭辞(4)", L"->");
        Store(L"単語補完_接頭辞(3)", L"kept");
        Store(L"Cmd：0", L"10009", L"アクセラレータ");
    }

    CFmtSettings settings_;
    std::vector<std::pair<std::wstring, UINT>> boxes_;
};

const wchar_t kQuestion[] =
    L"バージョンアップを行うと設定ファイルのいくつかのデータが\n初期化されたり変更されたりする可能性があります";

TEST_F(UpgradeTest, CustomisedFileWithoutVersionIsUpgradedOnOk)
{
    StoreCustomisedFile();
    Upgrade();
    ASSERT_EQ(2u, boxes_.size());
    EXPECT_EQ(kQuestion, boxes_[0].first);
    EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL), boxes_[0].second);
    EXPECT_EQ(L"更新が終了しました", boxes_[1].first);
    EXPECT_EQ(L"<absent>", Stored(L"アウトライン解析文"));
    EXPECT_EQ(L"<absent>", Stored(L"単語補完_接頭辞(4)"));
    EXPECT_EQ(L"kept", Stored(L"単語補完_接頭辞(3)"));
    EXPECT_EQ(L"<absent>", Stored(L"Cmd：0", L"アクセラレータ"));
    EXPECT_EQ(L"1400", Stored(L"Version", L"管理"));
    EXPECT_EQ(std::wstring(kDefaultPattern), settings_.outlinePattern);
    EXPECT_EQ(std::wstring(L"::"), settings_.completionPrefixes[4]);
    EXPECT_EQ(std::wstring(L"kept"), settings_.completionPrefixes[3]);
}

TEST_F(UpgradeTest, CancelChangesNothing)
{
    StoreCustomisedFile();
    Upgrade({IDCANCEL});
    ASSERT_EQ(1u, boxes_.size());
    EXPECT_EQ(L"^custom", Stored(L"アウトライン解析文"));
    EXPECT_EQ(L"10009", Stored(L"Cmd：0", L"アクセラレータ"));
    EXPECT_EQ(L"<absent>", Stored(L"Version", L"管理"));
    EXPECT_EQ(std::wstring(kDefaultPattern), settings_.outlinePattern);  // not read
}

TEST_F(UpgradeTest, DefaultPatternOnlyRecordsTheVersion)
{
    Store(L"Cmd：0", L"10009", L"アクセラレータ");
    Upgrade();
    ASSERT_EQ(1u, boxes_.size());
    EXPECT_EQ(L"バージョンアップの必要はありません", boxes_[0].first);
    EXPECT_EQ(L"1400", Stored(L"Version", L"管理"));
    EXPECT_EQ(L"10009", Stored(L"Cmd：0", L"アクセラレータ"));
}

TEST_F(UpgradeTest, CurrentVersionIsNotUpgraded)
{
    StoreCustomisedFile();
    Store(L"Version", L"1400", L"管理");
    Upgrade();
    ASSERT_EQ(1u, boxes_.size());
    EXPECT_EQ(L"バージョンアップの必要はありません", boxes_[0].first);
    EXPECT_EQ(L"^custom", Stored(L"アウトライン解析文"));
}
