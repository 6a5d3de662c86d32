#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CFoldInfo.h"
#include "core/CMyString.h"
#include "tests/support/RecordingSystemCalls.h"

namespace {

const HWND kEditWindow = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));

class FoldInfoTest : public testing::Test {
protected:
    // A document of the given lines (joined with CR LF) whose fold information knows its
    // edit window.
    std::unique_ptr<CEditDoc> MakeDocument(const std::vector<std::wstring>& texts)
    {
        auto doc = std::make_unique<CEditDoc>(settings_, nullptr);
        CMyString text;
        for (size_t i = 0; i < texts.size(); ++i) {
            text.Append(texts[i].c_str());
            if (i + 1 < texts.size()) {
                text.Append(L"\r\n");
            }
        }
        doc->SetText(text);
        doc->foldInfo.SetEditWindow(doc.get(), kEditWindow);
        return doc;
    }

    // Gives the lines the display rows listed, keeping the document's rows total.
    static void SetRows(CEditDoc& doc, const std::vector<int>& rows)
    {
        int total = 0;
        CDocLine* line = doc.lines.head;
        for (int count : rows) {
            line->rowCount = count;
            total += count;
            line = line->next;
        }
        doc.rowsTotal = total;
    }

    static std::vector<uint32_t> Headings(const CEditDoc& doc)
    {
        std::vector<uint32_t> flags;
        for (const CFoldEntry& entry : doc.foldInfo.entries) {
            flags.push_back(entry.heading);
        }
        return flags;
    }

    CFmtSettings settings_;
};

}  // namespace

TEST_F(FoldInfoTest, InitMakesZeroedEntries)
{
    auto doc = MakeDocument({L"a", L"b", L"c"});
    doc->foldInfo.entries.push_back({1, 3});
    doc->foldInfo.Init(doc->linesTotal);
    ASSERT_EQ(3u, doc->foldInfo.entries.size());
    for (const CFoldEntry& entry : doc->foldInfo.entries) {
        EXPECT_EQ(0u, entry.heading);
        EXPECT_EQ(0u, entry.foldState);
    }
    doc->foldInfo.Init(0);
    EXPECT_TRUE(doc->foldInfo.entries.empty());
}

TEST_F(FoldInfoTest, InitWithACountTheListCannotHoldEndsTheProcessWithAFailureCode)
{
    RecordingSystemCalls calls;
    CFoldInfo fold;
    fold.SetEditWindow(nullptr, kEditWindow);
    try {
        fold.Init(-1);
        FAIL() << "the process should have ended";
    } catch (const RecordedExit& exit) {
        EXPECT_NE(0u, exit.code);
    }
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"エラー：vector<T> too long\n code=2301", calls.boxes[0].text);
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
}

TEST_F(FoldInfoTest, DefaultExpressionMarksFunctionHeads)
{
    auto doc = MakeDocument({L"int main(int argc, char** argv)", L"// a comment(x)", L"{", L"void CFoo::Bar()",
                             L"    x = f(1);", L"static const char* name(void) {"});
    doc->foldInfo.Init(doc->linesTotal);
    std::vector<std::wstring> headings;
    doc->foldInfo.MarkHeadings(headings);
    EXPECT_EQ(std::vector<uint32_t>({1, 0, 0, 1, 0, 1}), Headings(*doc));
    EXPECT_EQ(std::vector<std::wstring>(
                  {L"int main(int argc, char** argv)", L"void CFoo::Bar()", L"static const char* name(void)"}),
              headings);
}

TEST_F(FoldInfoTest, OnlyTheExaminedColumnsCount)
{
    settings_.outlineColumns = 10;
    auto doc = MakeDocument({L"static int function_name(int a)", L"f(x)"});
    doc->foldInfo.Init(doc->linesTotal);
    std::vector<std::wstring> headings;
    doc->foldInfo.MarkHeadings(headings);
    EXPECT_EQ(std::vector<uint32_t>({0, 1}), Headings(*doc));
    EXPECT_EQ(std::vector<std::wstring>({L"f(x)"}), headings);
}

TEST_F(FoldInfoTest, MarkingStopsWhenTheHeadingsAreFull)
{
    settings_.outlineLines = 2;
    auto doc = MakeDocument({L"a()", L"b()", L"c()"});
    doc->foldInfo.Init(doc->linesTotal);
    std::vector<std::wstring> headings;
    doc->foldInfo.MarkHeadings(headings);
    EXPECT_EQ(std::vector<uint32_t>({1, 1, 0}), Headings(*doc));
    EXPECT_EQ(2u, headings.size());
}

TEST_F(FoldInfoTest, ABadExpressionShowsItsErrorAndMarksNothing)
{
    wcscpy(settings_.outlinePattern, L"([a-z]");
    auto doc = MakeDocument({L"a()"});
    doc->foldInfo.Init(doc->linesTotal);
    RecordingSystemCalls calls;
    std::vector<std::wstring> headings;
    doc->foldInfo.MarkHeadings(headings);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(0u, calls.boxes[0].text.find(L"エラー：不正な正規表現文字列です\nコード = "));
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
    EXPECT_TRUE(headings.empty());
    EXPECT_EQ(std::vector<uint32_t>({0}), Headings(*doc));
}

TEST_F(FoldInfoTest, ARunawayExpressionStopsWithTheMatchersErrorAndKeepsTheHeadingsBefore)
{
    // 30 "a" and no "c": the alternatives could split the run in 2^30 ways.
    wcscpy(settings_.outlinePattern, L"(a+|b)*c");
    auto doc = MakeDocument({L"ac", L"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", L"c"});
    doc->foldInfo.Init(doc->linesTotal);
    RecordingSystemCalls calls;
    std::vector<std::wstring> headings;
    doc->foldInfo.MarkHeadings(headings);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(0u, calls.boxes[0].text.find(L"エラー：正規表現文字列を取得出来ない箇所がありました\nコード = " +
                                           std::to_wstring(static_cast<int>(std::regex_constants::error_complexity))))
        << testing::PrintToString(calls.boxes[0].text);
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
    EXPECT_EQ(std::vector<std::wstring>({L"ac"}), headings);
    EXPECT_EQ(std::vector<uint32_t>({1, 0, 0}), Headings(*doc));
}

TEST_F(FoldInfoTest, CountRowsAddsTheRowsOfTheFoldStates)
{
    auto doc = MakeDocument({L"a", L"b", L"c"});
    SetRows(*doc, {3, 3, 5});
    doc->foldInfo.Init(doc->linesTotal);
    EXPECT_EQ(0, doc->foldInfo.CountRows());
    struct Case {
        std::vector<uint32_t> states;
        int rows;
    } cases[] = {
        {{1, 2, 0}, 5},
        {{3, 4, 1}, 3 + 2 + 5},
        {{0, 0, 2}, 4},
        {{7, 1, 0}, 3},
    };
    for (const Case& c : cases) {
        for (size_t y = 0; y < c.states.size(); ++y) {
            doc->foldInfo.entries[y].foldState = c.states[y];
        }
        EXPECT_EQ(c.rows, doc->foldInfo.CountRows()) << testing::PrintToString(c.states);
    }
}

TEST_F(FoldInfoTest, CountRowsWithoutAnEditWindowOrWithMissingRowsIsZero)
{
    auto doc = MakeDocument({L"a", L"b"});
    SetRows(*doc, {2, 2});
    doc->foldInfo.Init(doc->linesTotal);
    doc->foldInfo.entries[0].foldState = 1;
    EXPECT_EQ(2, doc->foldInfo.CountRows());
    doc->rowsTotal = 10;  // more rows than the lines hold
    EXPECT_EQ(0, doc->foldInfo.CountRows());
    doc->rowsTotal = 4;
    doc->foldInfo.SetEditWindow(nullptr, nullptr);
    EXPECT_EQ(0, doc->foldInfo.CountRows());
}

TEST_F(FoldInfoTest, CountRowsReportsLinesWithoutEntries)
{
    auto doc = MakeDocument({L"a", L"b", L"c"});
    SetRows(*doc, {1, 1, 1});
    doc->foldInfo.Init(1);
    doc->foldInfo.entries[0].foldState = 1;
    RecordingSystemCalls calls;
    EXPECT_EQ(1, doc->foldInfo.CountRows());
    ASSERT_EQ(2u, calls.boxes.size());
    EXPECT_EQ(L"ＰＧエラー：CFoldInfoで範囲外の値を取得しようとしました", calls.boxes[0].text);
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
}
