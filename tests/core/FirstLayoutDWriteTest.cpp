#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CMyString.h"
#include "core/LineLayout.h"
#include "tests/core/SharedD2DFixture.h"

namespace {

struct Case {
    const char* name;
    std::wstring text;
};

// Lines at, around and below a wrap width of 20 columns, as DirectWrite measures them.
std::vector<Case> Cases()
{
    std::vector<Case> cases = {
        {"empty", L""},
        {"short ASCII", L"abc def"},
        {"full-width", L"日本語の文章です"},
        {"tabs", L"a\tbc\tdef\tg"},
        {"tabs to the width", L"\t\t\t\t\tx"},
        {"combining", L"cafe\u0301 e\u0301e\u0301"},
        {"combining to the width", std::wstring(10, L'e') + L"\u0301\u0301" + std::wstring(10, L'e')},
        {"mixed", L"ASCII と日本語\tと、句読点。"},
        {"long", std::wstring(70, L'x')},
        {"long full-width", std::wstring(30, L'あ')},
    };
    for (int n = 16; n <= 22; ++n) {
        cases.push_back({"ASCII near the width", std::wstring(n, L'm')});
    }
    for (int n = 8; n <= 11; ++n) {
        cases.push_back({"full-width near the width", std::wstring(n, L'漢')});
    }
    return cases;
}

std::vector<int> RowStarts(const CDocLine& line)
{
    std::vector<int> starts;
    for (int r = 0; r <= line.rowCount; ++r) {
        starts.push_back(line.GetRowStart(r));
    }
    return starts;
}

class FirstLayoutDWriteTest : public SharedD2DFixture {
protected:
    void SetUp() override
    {
        SharedD2DFixture::SetUp();
        settings.renderer = 1;
        settings.wrapColumns = 20;
    }

    // A document that holds the text on the column grid, switched to Direct2D: it has its
    // text format, and its lines wait for LayoutAll.
    std::unique_ptr<CEditDoc> SwitchedDocument(const std::wstring& all)
    {
        auto doc = std::make_unique<CEditDoc>(settings, &context);
        CMyString text;
        text.Append(all.c_str());
        doc->SetText(text);
        doc->InitLineStates();
        doc->format.renderer = 0;
        doc->CreateTextFormat();
        return doc;
    }

    CFmtSettings settings;
};

}  // namespace

// A document switched to Direct2D lays out every line at once: the lines that certainly fit
// get their one row unmeasured, and every line has the rows, widths and columns that laying
// it out with DirectWrite on its own gives.
TEST_F(FirstLayoutDWriteTest, ASwitchedDocumentHasTheRowsOfAFullMeasure)
{
    const std::vector<Case> cases = Cases();
    std::wstring all;
    for (int copy = 0; copy < 50; ++copy) {
        for (const Case& c : cases) {
            all += c.text + L"\r\n";
        }
    }
    const std::unique_ptr<CEditDoc> switched = SwitchedDocument(all);
    CEditDoc& doc = *switched;
    ASSERT_NE(nullptr, doc.TextMeasure());
    ASSERT_TRUE(doc.LayoutAll(nullptr));

    int rows = 0;
    int unmeasured = 0;
    size_t k = 0;
    for (CDocLine* line = doc.lines.head; line != doc.lines.tail; line = line->next, ++k) {
        const Case& c = cases[k % cases.size()];
        SCOPED_TRACE(testing::Message() << c.name << " (" << c.text.size() << " units)");
        rows += line->rowCount;
        CDocLine full{BasicString<wchar_t>(line->text)};
        full.eolKind = line->eolKind;
        full.eolLength = line->eolLength;
        const int32_t total = doc.rowsTotal;
        LayoutLineDWrite(doc.layoutRef, &full, doc.format.wrapColumns, *doc.TextMeasure());
        doc.rowsTotal = total;

        EXPECT_EQ(full.rowCount, line->rowCount);
        EXPECT_EQ(RowStarts(full), RowStarts(*line));
        if (line->rows.size() == 2 && line->rows[1].width == CDocLine::kUnmeasuredWidth) {
            ++unmeasured;
        }
        for (int r = 1; r <= full.rowCount && r <= line->rowCount; ++r) {
            EXPECT_FLOAT_EQ(full.GetRowWidth(r), doc.RowWidth(line, r));
            EXPECT_EQ(full.GetRowColumns(r), doc.RowColumns(line, r));
        }
        EXPECT_NE(CDocLine::kUnmeasuredWidth, line->GetRowWidth(1));
    }
    EXPECT_EQ(rows, doc.rowsTotal);
    // The short lines were not laid out one by one; the long ones were.
    EXPECT_GE(unmeasured, 50 * 5);
    EXPECT_LT(unmeasured, static_cast<int>(50 * cases.size()));
    EXPECT_TRUE(calls.boxes.empty());
}

// Without wrapping (a wrap width far past any line) no line needs a text layout.
TEST_F(FirstLayoutDWriteTest, WithoutWrappingNoLineIsMeasuredAtTheSwitch)
{
    settings.wrapColumns = 10240;
    std::wstring all;
    for (const Case& c : Cases()) {
        if (c.text.find(L'\u0301') == std::wstring::npos) {
            all += c.text + L"\n";
        }
    }
    const std::unique_ptr<CEditDoc> switched = SwitchedDocument(all);
    CEditDoc& doc = *switched;
    ASSERT_TRUE(doc.LayoutAll(nullptr));
    for (CDocLine* line = doc.lines.head; line != doc.lines.tail; line = line->next) {
        EXPECT_EQ(1, line->rowCount);
        EXPECT_EQ(CDocLine::kUnmeasuredWidth, line->GetRowWidth(1));
    }
    EXPECT_EQ(doc.linesTotal, doc.rowsTotal);
}
