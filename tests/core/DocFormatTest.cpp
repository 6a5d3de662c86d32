#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/CDocFormat.h"
#include "core/CFmtSettings.h"
#include "core/CIniFmt.h"
#include "tests/support/TempFolder.h"

namespace {

// Application settings that differ from every default a format file can give.
CFmtSettings UnusualSettings()
{
    CFmtSettings settings;
    settings.fontHeight = 24;
    settings.DeriveFontFields();
    wcscpy_s(settings.fontName, L"Global Face");
    wcscpy_s(settings.logFont.lfFaceName, L"Global Face");
    settings.tabWidth = 8;
    settings.lineSpacing = 7;
    settings.showTab = 0;
    settings.kinsoku = 1;
    wcscpy_s(settings.kinsokuLineStart, L"。、");
    settings.wrapSetting = 0;
    settings.DeriveWrapFields();
    settings.renderer = 0;
    settings.colors[3] = 0x123456;
    settings.freeCursor = 1;
    return settings;
}

class DocFormatTest : public testing::Test {
protected:
    // A format file in the temporary folder with the given keys of section "標準".
    std::wstring WriteFormatFile(const std::vector<std::pair<std::wstring, std::wstring>>& keys)
    {
        const std::wstring path = folder.Path(L"ext.ini");
        for (const auto& [key, value] : keys) {
            ::WritePrivateProfileStringW(L"標準", key.c_str(), value.c_str(), path.c_str());
        }
        return path;
    }

    void ReadExt(const std::wstring& path, int globalLineNumberMode)
    {
        CIniFmt reader;
        reader.SetPath(path.c_str());
        reader.ReadExt(format, globalLineNumberMode);
    }

    TempFolder folder;
    CFmtSettings global = UnusualSettings();
    CDocFormat format{global};
};

TEST_F(DocFormatTest, ConstructionCopiesTheDisplayFieldsAndTheRenderer)
{
    EXPECT_EQ(24, format.fontHeight);
    EXPECT_EQ(12, format.cellWidth);
    EXPECT_FLOAT_EQ(12.0f, format.charWidth);
    EXPECT_EQ(8, format.tabWidth);
    EXPECT_EQ(7, format.lineSpacing);
    EXPECT_EQ(0, format.showTab);
    EXPECT_EQ(1, format.kinsoku);
    EXPECT_STREQ(L"。、", format.kinsokuLineStart);
    EXPECT_EQ(1000, format.wrapColumns);
    EXPECT_EQ(0, format.renderer);
    EXPECT_EQ(0x123456u, format.colors[3]);
    EXPECT_EQ(24, format.logFont.lfHeight);
    EXPECT_STREQ(L"Global Face", format.logFont.lfFaceName);
    EXPECT_EQ(1, format.freeCursor);
    EXPECT_EQ(1, format.freeCursorSetting);
    EXPECT_STREQ(L"", format.fontName) << "set only by a per-extension file";
    EXPECT_EQ(0, format.fixedTextWidth);
    EXPECT_STREQ(global.colorNames.names[0], format.colorNames.names[0]);
}

TEST_F(DocFormatTest, RefreshKeepsTheDocumentsRendererAndItsOwnFontName)
{
    ReadExt(WriteFormatFile({{L"フォント名", L"Ext Face"}}), 1);
    format.renderer = 2;
    global.tabWidth = 2;
    format.CopyFromGlobal(global);
    EXPECT_EQ(2, format.renderer);
    EXPECT_EQ(2, format.tabWidth);
    EXPECT_STREQ(L"Ext Face", format.fontName);
    EXPECT_STREQ(L"Global Face", format.logFont.lfFaceName);
}

TEST_F(DocFormatTest, AFileWithOnlyTheFontHeightGivesDefaultsNotGlobalValues)
{
    ReadExt(WriteFormatFile({{L"フォント高さ", L"20"}}), 1);
    EXPECT_EQ(20, format.fontHeight);
    EXPECT_EQ(10, format.cellWidth);
    EXPECT_FLOAT_EQ(10.0f, format.charWidth);
    EXPECT_EQ(20, format.logFont.lfHeight);
    EXPECT_STREQ(L"ＭＳ ゴシック", format.fontName);
    EXPECT_STREQ(L"ＭＳ ゴシック", format.logFont.lfFaceName);
    EXPECT_EQ(4, format.tabWidth);
    EXPECT_EQ(2, format.lineSpacing);
    EXPECT_EQ(1, format.showTab);
    EXPECT_EQ(0, format.kinsoku);
    EXPECT_STREQ(L"", format.kinsokuLineStart);
    EXPECT_EQ(80, format.fixedTextWidth);
    EXPECT_EQ(1, format.wrapMode);
    EXPECT_EQ(80, format.wrapColumns);
    EXPECT_EQ(13, format.rulerHeight);
    EXPECT_EQ(CFmtSettings::kDefaultColors[3], format.colors[3]);
    EXPECT_EQ(CFmtSettings::kDefaultHighlightColors[1], format.highlightColors[1]);
    EXPECT_EQ(0, format.renderer) << "a format file does not choose the renderer";
}

TEST_F(DocFormatTest, ValuesAreClampedIntoTheirRanges)
{
    ReadExt(WriteFormatFile({{L"フォント高さ", L"200"},
                             {L"タブストップ", L"0"},
                             {L"行間", L"50"},
                             {L"ルーラ高さ", L"14"},
                             {L"テキスト固定桁数", L"5"},
                             {L"移動余白左", L"9"},
                             {L"行番号表示", L"5"},
                             {L"タブの表示", L"7"},
                             {L"色(3)", L"255"}}),
            1);
    EXPECT_EQ(96, format.fontHeight);
    EXPECT_EQ(48, format.cellWidth);
    EXPECT_EQ(1, format.tabWidth);
    EXPECT_EQ(20, format.lineSpacing);
    EXPECT_EQ(0, format.rulerHeight);
    EXPECT_EQ(10, format.fixedTextWidth);
    EXPECT_EQ(10, format.wrapColumns);
    EXPECT_EQ(3, format.marginLeft);
    EXPECT_EQ(1, format.lineNumberMode);
    EXPECT_EQ(1, format.showTab);
    EXPECT_EQ(255u, format.colors[3]);
}

TEST_F(DocFormatTest, LineNumberDigitsFollowTheApplicationsLineNumberDisplay)
{
    const std::wstring path = WriteFormatFile({{L"行番号桁数", L"2"}});
    ReadExt(path, 0);
    EXPECT_EQ(2, format.lineNumberDigits);
    EXPECT_EQ(1, format.lineNumbersShown);
    ReadExt(path, 1);
    EXPECT_EQ(4, format.lineNumberDigits);
}

TEST_F(DocFormatTest, WrapSetting)
{
    const std::pair<const wchar_t*, std::pair<int, int>> cases[] = {
        {L"0", {0, 1000}}, {L"2", {2, 1000}}, {L"1", {1, 120}}, {L"7", {1, 120}}, {L"-1", {1, 120}}};
    for (const auto& [value, expected] : cases) {
        ReadExt(WriteFormatFile({{L"折り返し固定", value}, {L"テキスト固定桁数", L"120"}}), 1);
        EXPECT_EQ(expected.first, format.wrapMode) << value;
        EXPECT_EQ(expected.second, format.wrapColumns) << value;
    }
}

}  // namespace
