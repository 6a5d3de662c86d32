#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CD2DContext.h"
#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CIniExt.h"
#include "tests/core/SharedD2DFixture.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"

namespace {

struct LineView {
    std::wstring text;
    EolKind kind;
    int eolLength;
};

void Fill(CMyString& target, const std::wstring& text)
{
    if (!text.empty()) {
        target.Append(BasicString<wchar_t>(text.data(), text.data() + text.size()));
    }
}

std::vector<LineView> Lines(const CEditDoc& doc)
{
    std::vector<LineView> lines;
    for (const CDocLine* line = doc.lines.head; line && line != doc.lines.tail; line = line->next) {
        lines.push_back({std::wstring(line->text.c_str(), line->text.Length()), line->eolKind, line->eolLength});
    }
    return lines;
}

int SumOfRows(const CEditDoc& doc)
{
    int rows = 0;
    for (const CDocLine* line = doc.lines.head; line && line != doc.lines.tail; line = line->next) {
        rows += line->rowCount;
    }
    return rows;
}

class EditDocTest : public testing::Test {
protected:
    void Load(const std::wstring& text)
    {
        CMyString source;
        Fill(source, text);
        doc.SetText(source);
    }

    RecordingSystemCalls calls;
    CFmtSettings settings;
    CEditDoc doc{settings, nullptr};
};

TEST_F(EditDocTest, ANewDocumentHasOneEmptyLastLineAndTheSentinel)
{
    ASSERT_NE(nullptr, doc.lines.head);
    EXPECT_EQ(EOL_NONE, doc.lines.head->eolKind);
    EXPECT_EQ(0, doc.lines.head->eolLength);
    ASSERT_EQ(doc.lines.tail, doc.lines.head->next);
    EXPECT_EQ(EOL_UNSET, doc.lines.tail->eolKind);
    EXPECT_EQ(1, doc.lines.tail->eolLength);
    EXPECT_EQ(1, doc.linesTotal);
    EXPECT_EQ(1, doc.rowsTotal);
    EXPECT_EQ(0, doc.encodingIndex);
    EXPECT_EQ(932u, doc.codePage);
    EXPECT_EQ(&doc, doc.layoutRef.doc);
    EXPECT_EQ(&doc.format, doc.layoutRef.format);
    EXPECT_EQ(&doc, doc.selection.document);
    EXPECT_EQ(nullptr, doc.TextFormat());
    EXPECT_TRUE(calls.boxes.empty());
}

struct SplitCase {
    const char* name;
    std::wstring text;
    std::vector<LineView> lines;
};

class EditDocSplitTest : public EditDocTest, public testing::WithParamInterface<SplitCase> {};

TEST_P(EditDocSplitTest, EachLineKeepsItsOwnEndOfLine)
{
    Load(GetParam().text);
    const std::vector<LineView> lines = Lines(doc);
    const std::vector<LineView>& expected = GetParam().lines;
    ASSERT_EQ(expected.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(expected[i].text, lines[i].text) << i;
        EXPECT_EQ(expected[i].kind, lines[i].kind) << i;
        EXPECT_EQ(expected[i].eolLength, lines[i].eolLength) << i;
    }
    EXPECT_EQ(static_cast<int>(expected.size()), doc.linesTotal);
    EXPECT_EQ(SumOfRows(doc), doc.rowsTotal);
    EXPECT_EQ(0, doc.bom);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EditDocSplitTest,
    testing::Values(
        SplitCase{"Empty", L"", {{L"", EOL_NONE, 0}}},
        SplitCase{"OneLineWithCrLf", L"a\r\n", {{L"a\r\n", EOL_CRLF, 2}, {L"", EOL_NONE, 0}}},
        SplitCase{"Mixed", L"ab\r\ncd\nef", {{L"ab\r\n", EOL_CRLF, 2}, {L"cd\n", EOL_LF, 1}, {L"ef", EOL_NONE, 0}}},
        SplitCase{"CrThenCr", L"a\r\rb", {{L"a\r", EOL_CR, 1}, {L"\r", EOL_CR, 1}, {L"b", EOL_NONE, 0}}},
        SplitCase{
            "LfCr", L"x\n\ry\r", {{L"x\n", EOL_LF, 1}, {L"\r", EOL_CR, 1}, {L"y\r", EOL_CR, 1}, {L"", EOL_NONE, 0}}},
        SplitCase{"NulEndsTheText", std::wstring(L"ab\ncd\0ef\ngh", 11), {{L"ab\n", EOL_LF, 1}, {L"cd", EOL_NONE, 0}}},
        SplitCase{"InnerByteOrderMarkStays", L"a\n\uFEFFb", {{L"a\n", EOL_LF, 1}, {L"\uFEFFb", EOL_NONE, 0}}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST_F(EditDocTest, LeadingByteOrderMarkIsDroppedAndRecorded)
{
    Load(L"\uFEFFab\ncd");
    const std::vector<LineView> lines = Lines(doc);
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(L"ab\n", lines[0].text);
    EXPECT_EQ(1, doc.bom);
}

TEST_F(EditDocTest, TheEndOfReadFlagBelongsToTheRead)
{
    // A read that stopped after its first NUL (as an exception would leave it) ...
    CMyString abandoned;
    Fill(abandoned, L"x");
    bool endReached = false;
    ASSERT_EQ(1, doc.ReadLine(abandoned, doc.lines.head, endReached));
    EXPECT_TRUE(endReached);
    ASSERT_EQ(0, doc.ReadLine(abandoned, doc.lines.head->next, endReached));
    EXPECT_FALSE(endReached);

    // ... leaves nothing behind for the next document.
    endReached = true;
    CEditDoc next(settings, nullptr);
    CMyString text;
    Fill(text, L"a\nb");
    next.SetText(text);
    EXPECT_EQ(2, next.linesTotal);
    EXPECT_EQ(2u, Lines(next).size());
}

TEST_F(EditDocTest, ResetGivesAFreshDocumentWithPathAndTitle)
{
    Load(L"a\nb\nc");
    doc.Reset(L"C:\\data\\memo.txt");
    EXPECT_EQ(1, doc.linesTotal);
    EXPECT_EQ(1, doc.rowsTotal);
    EXPECT_EQ(L"C:\\data\\memo.txt", doc.path);
    EXPECT_STREQ(L"memo.txt", doc.title);
    ASSERT_EQ(1u, Lines(doc).size());

    doc.Reset(L"");
    EXPECT_STREQ(L"", doc.title);
}

// "ab\r\ncd\nef" and the ranges the extraction must cut from it.
class EditDocExtractTest : public EditDocTest {
protected:
    void SetUp() override { Load(L"ab\r\ncd\nef"); }
};

TEST_F(EditDocExtractTest, WholeTextKeepsEveryEndOfLine)
{
    std::wstring out;
    doc.TextToCodeAll(out);
    EXPECT_EQ(L"ab\r\ncd\nef", out);
}

TEST_F(EditDocExtractTest, RangesAcrossLineEnds)
{
    std::wstring out;
    doc.TextToCode(out, 1, 0, 1, 2);
    EXPECT_EQ(L"b\r\ncd\ne", out);
    doc.TextToCode(out, 0, 1, 99, 1);
    EXPECT_EQ(L"cd\n", out) << "the end column is clipped to its line";
    doc.TextToCode(out, 2, 0, 0, 1);
    EXPECT_EQ(L"\r\n", out);

    doc.TextToString(out, 0, 0, 2, 2);
    EXPECT_EQ(L"ab\\r\\ncd\\nef", out);
    doc.TextToString(out, 1, 0, 1, 1);
    EXPECT_EQ(L"b\\r\\nc", out);
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(EditDocExtractTest, NewlineConversion)
{
    std::wstring out;
    doc.TextToCodeEx(out, 2, 2, L"\r\n");
    EXPECT_EQ(L"ab\r\ncd\r\nef", out);
    doc.TextToCodeEx(out, 1, 2, L"");
    EXPECT_EQ(L"ab\r\ncd\ne", out);
    doc.TextToCodeEx(out, 1, 1, L"\n");
    EXPECT_EQ(L"ab\nc", out);
}

TEST_F(EditDocExtractTest, PositionsOutsideTheDocumentGiveTheirMessageAndNothing)
{
    struct Case {
        std::function<void(std::wstring&)> extract;
        const wchar_t* message;
    };
    const std::vector<Case> cases = {
        {[&](std::wstring& out) { doc.TextToCode(out, 0, 3, 0, 3); }, L"エラー：TextToCode() で開始位置が不正です"},
        {[&](std::wstring& out) { doc.TextToCode(out, 0, 1, 0, 5); }, L"エラー：TextToCode() で終了位置が不正です"},
        {[&](std::wstring& out) { doc.TextToString(out, 0, -1, 0, 1); },
         L"エラー：TextToString() で開始位置が不正です"},
        {[&](std::wstring& out) { doc.TextToString(out, 0, 0, 0, 3); }, L"エラー：TextToString() で終了位置が不正です"},
        {[&](std::wstring& out) { doc.TextToCodeEx(out, 0, 3, L"\n"); },
         L"エラー：TextToCodeEx() で終了位置が不正です"},
    };
    for (const Case& c : cases) {
        calls.boxes.clear();
        std::wstring out = L"old";
        c.extract(out);
        EXPECT_TRUE(out.empty());
        ASSERT_EQ(1u, calls.boxes.size());
        EXPECT_EQ(c.message, calls.boxes[0].text);
        EXPECT_EQ(L"", calls.boxes[0].caption);
    }

    doc.linesTotal = 4;
    calls.boxes.clear();
    std::wstring out;
    doc.TextToCodeAll(out);
    EXPECT_TRUE(out.empty());
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"エラー：TextToCodeAll() で終了位置が不正です", calls.boxes[0].text);
    doc.linesTotal = 3;
}

TEST_F(EditDocExtractTest, StartColumnOutsideItsLineIsAnArgumentError)
{
    std::wstring out;
    EXPECT_THROW(doc.TextToCode(out, 9, 0, 1, 1), std::out_of_range);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"引数が許容範囲外です=8104", calls.boxes[0].text);
}

struct DigitsCase {
    int mode;
    int globalMode;
    int lines;
    int digits;
};

TEST_F(EditDocTest, LineNumberWidth)
{
    const DigitsCase cases[] = {
        {1, 1, 12345, 5}, {1, 1, 9, 4}, {0, 0, 100, 0}, {0, 1, 100, 4}, {2, 1, 5, 4}, {1, 1, 2000000000, 10},
    };
    for (const DigitsCase& c : cases) {
        settings.lineNumberMode = c.globalMode;
        doc.format.lineNumberMode = c.mode;
        doc.linesTotal = c.lines;
        doc.rowsTotal = c.lines;
        doc.UpdateLineNumberWidth();
        EXPECT_EQ(c.digits, doc.format.lineNumberDigits) << c.mode << " " << c.globalMode << " " << c.lines;
        EXPECT_EQ(c.digits > 0 ? 1 : 0, doc.format.lineNumbersShown);
    }
    doc.linesTotal = 1;
    doc.rowsTotal = 1;
}

TEST_F(EditDocTest, GridLayoutWrapsAtTheFormatsColumns)
{
    doc.format.wrapColumns = 10;
    Load(std::wstring(25, L'x') + L"\nab");
    const CDocLine* first = doc.lines.head;
    EXPECT_EQ(3, first->rowCount);
    EXPECT_EQ(1, first->next->rowCount);
    EXPECT_EQ(4, doc.rowsTotal);
}

// The Direct2D renderer: the document's text format, and the column grid when it has none.
class EditDocD2DTest : public SharedD2DFixture {
protected:
    void SetUp() override
    {
        SharedD2DFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        settings.renderer = 0;
    }

    CFmtSettings settings;
};

TEST_F(EditDocD2DTest, TheTextFormatIsTheContextsActiveOneWhileTheDocumentLives)
{
    {
        CEditDoc doc(settings, &context);
        ASSERT_NE(nullptr, doc.TextFormat());
        EXPECT_EQ(doc.TextFormat(), context.TextFormat());
        EXPECT_FLOAT_EQ(settings.tabWidth * settings.charWidth, doc.TextFormat()->GetIncrementalTabStop());
        EXPECT_FLOAT_EQ(static_cast<float>(settings.fontHeight), doc.TextFormat()->GetFontSize());
        EXPECT_NE(nullptr, doc.TextMeasure());

        CMyString text;
        Fill(text, L"abc\n\u304b\u306a\t\U00020B9F");
        doc.SetText(text);
        EXPECT_EQ(2, doc.linesTotal);
        EXPECT_EQ(SumOfRows(doc), doc.rowsTotal);
    }
    EXPECT_EQ(nullptr, context.TextFormat());
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(EditDocD2DTest, WithoutAContextTheDocumentReportsAndLaysOutOnTheGrid)
{
    CEditDoc doc(settings, nullptr);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"テキストフォーマットの作成に失敗しました", calls.boxes[0].text);
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
    EXPECT_EQ(nullptr, doc.TextFormat());
    EXPECT_EQ(nullptr, doc.TextMeasure());

    doc.format.wrapColumns = 10;
    CMyString text;
    Fill(text, std::wstring(25, L'x'));
    doc.SetText(text);
    EXPECT_EQ(3, doc.lines.head->rowCount);
}

TEST_F(EditDocD2DTest, AFontRecordWithTheDefaultWeightGivesANormalFormat)
{
    settings.logFont.lfWeight = 0;
    CEditDoc doc(settings, &context);
    ASSERT_NE(nullptr, doc.TextFormat());
    EXPECT_EQ(DWRITE_FONT_WEIGHT_NORMAL, doc.TextFormat()->GetFontWeight());
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(EditDocD2DTest, OtherRenderersMakeNoTextFormat)
{
    settings.renderer = 1;
    CEditDoc doc(settings, &context);
    EXPECT_EQ(nullptr, doc.TextFormat());
    EXPECT_EQ(nullptr, doc.TextMeasure());
    EXPECT_TRUE(calls.boxes.empty());
}

}  // namespace

namespace {

TEST(EditDocHighlightTest, AHighlightFileThatExistsIsLoadedAndScannedWithTheLineStates)
{
    RecordingSystemCalls calls;
    TempFolder folder;
    WriteFileBytes(folder.Path(L"c.hlt"), "1 /*\r\n2 */\r\n");
    CFmtSettings settings;
    settings.useHighlight = 1;
    wcscpy_s(settings.highlightPath, folder.Path(L"c.hlt").c_str());
    CEditDoc doc(settings, nullptr);
    ASSERT_NE(nullptr, doc.highlight);
    EXPECT_EQ(&doc, doc.highlight->GetOwner());

    CMyString text;
    Fill(text, L"a /* b\nc */ d\ne");
    doc.SetText(text);
    doc.InitLineStates();
    ASSERT_EQ(3u, doc.lineStates.size());
    EXPECT_EQ(0, doc.lineStates[0].scanStartState);
    EXPECT_NE(0, doc.lineStates[1].scanStartState) << "line 2 starts inside the comment";
    EXPECT_EQ(0, doc.lineStates[2].scanStartState);

    wcscpy_s(settings.highlightPath, folder.Path(L"missing.hlt").c_str());
    doc.Reset(L"");
    EXPECT_EQ(nullptr, doc.highlight);
    EXPECT_TRUE(calls.boxes.empty());
}

}  // namespace

namespace {

// "拡張子別設定.ini" maps "txt" to a format file; both live in a temporary folder.
class EditDocExtensionTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::wstring formatFile = folder.Path(L"テキスト用.ini");
        ::WritePrivateProfileStringW(L"標準", L"フォント高さ", L"20", formatFile.c_str());
        ::WritePrivateProfileStringW(L"標準", L"タブストップ", L"8", formatFile.c_str());
        const std::wstring lookup = folder.Path(L"拡張子別設定.ini");
        ::WritePrivateProfileStringW(L"拡張子", L"txt", formatFile.c_str(), lookup.c_str());
        extensions.SetPath(lookup.c_str());
        settings.tabWidth = 2;
    }

    RecordingSystemCalls calls;
    TempFolder folder;
    CIniExt extensions;
    CFmtSettings settings;
};

TEST_F(EditDocExtensionTest, AMappedExtensionGivesTheDocumentItsFormat)
{
    CEditDoc doc(settings, nullptr);
    doc.Reset(L"C:\\notes\\memo.TXT");
    ASSERT_EQ(2, doc.format.tabWidth);
    doc.ApplyExtensionFormat(1, extensions);
    EXPECT_EQ(8, doc.format.tabWidth);
    EXPECT_EQ(20, doc.format.fontHeight);
    EXPECT_EQ(10, doc.format.cellWidth);
}

TEST_F(EditDocExtensionTest, OtherwiseTheDocumentKeepsTheApplicationsFormat)
{
    const struct {
        const wchar_t* path;
        int apply;
    } cases[] = {{L"C:\\notes\\memo.md", 1}, {L"C:\\notes\\README", 1}, {L"", 1}, {L"C:\\notes\\memo.txt", 0}};
    for (const auto& c : cases) {
        CEditDoc doc(settings, nullptr);
        doc.Reset(c.path);
        doc.ApplyExtensionFormat(c.apply, extensions);
        EXPECT_EQ(2, doc.format.tabWidth) << c.path;
        EXPECT_EQ(settings.fontHeight, doc.format.fontHeight) << c.path;
    }
}

}  // namespace
