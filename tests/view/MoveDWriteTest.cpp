#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/CD2DContext.h"
#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CMyString.h"
#include "tests/support/RecordingSystemCalls.h"
#include "view/CCaret.h"
#include "view/CView.h"
#include "view/CView_Move_D2D.h"

namespace {

// The Direct2D moving part over the real measuring layer: DirectWrite's own hit tests where
// they exist, the cluster metrics where they do not (Wine).
class MoveDWriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings.renderer = 0;
        settings.wrapColumns = 40;
        ASSERT_EQ(1, context.Create());
        doc = std::make_unique<CEditDoc>(settings, &context);
        ASSERT_NE(nullptr, doc->TextMeasure());
        view.doc = doc.get();
        view.caret = &caret;
        view.currentLine = &current;
        view.fullRows = 10;
        view.fullColumns = 80;
        move.view = &view;
    }

    void Load(const std::wstring& text)
    {
        CMyString source;
        source.Append(text.c_str());
        doc->SetText(source);
        current = doc->lines.head;
        view.firstLine = doc->lines.head;
    }

    int Run(int id)
    {
        UpdateFlags flags = 0;
        move.DoCursorCommand(id, &flags);
        return caret.index;
    }

    RecordingSystemCalls calls;
    CFmtSettings settings;
    CD2DContext context;
    std::unique_ptr<CEditDoc> doc;
    CCaret caret{nullptr, 8};
    CDocLine* current = nullptr;
    CView view;
    CView_Move_D2D move{nullptr, nullptr};
};

TEST_F(MoveDWriteTest, StepsOverWholeCharacters)
{
    Load(L"a\U0001F600\uFE0Fb\u3042\t\r\nxyz");
    EXPECT_EQ(Run(10006), 1);
    EXPECT_EQ(Run(10006), 4);
    EXPECT_EQ(Run(10006), 5);
    EXPECT_EQ(Run(10006), 6);
    EXPECT_EQ(Run(10006), 7);
    EXPECT_EQ(Run(10006), 0);
    EXPECT_EQ(caret.line, 1);
    EXPECT_EQ(Run(10005), 7);
    EXPECT_EQ(caret.line, 0);
    EXPECT_EQ(Run(10005), 6);
    EXPECT_EQ(Run(10005), 5);
    EXPECT_EQ(Run(10005), 4);
    EXPECT_EQ(Run(10005), 1);
    EXPECT_GT(caret.x, 0.0f);
    EXPECT_EQ(Run(10005), 0);
    EXPECT_EQ(caret.x, 0.0f);
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(MoveDWriteTest, EndHomeAndRowsKeepTheCaretOnBoundaries)
{
    Load(L"abc\U0001F600\r\nabcdefg");
    EXPECT_EQ(Run(10010), 5);
    const float endX = caret.x;
    EXPECT_GT(endX, 0.0f);
    Run(10008);
    EXPECT_EQ(caret.line, 1);
    EXPECT_GE(caret.index, 3);
    EXPECT_LE(caret.index, 5);
    Run(10007);
    EXPECT_EQ(caret.line, 0);
    EXPECT_EQ(caret.index, 5);
    EXPECT_FLOAT_EQ(caret.x, endX);
    EXPECT_EQ(Run(10009), 0);
    EXPECT_TRUE(calls.boxes.empty());
}

}  // namespace
