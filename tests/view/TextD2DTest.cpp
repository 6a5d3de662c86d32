#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>

#include "core/CD2DContext.h"
#include "core/CMyString.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/view/TextTestPane.h"
#include "view/CView_Text_D2D.h"

namespace {

// The Direct2D renderer's text part over a document measured with DirectWrite (the face
// that Wine's DirectWrite finds by its own name); one column is the advance of "a".
class TextD2DTest : public ::testing::Test {
protected:
    void Load(const std::wstring& text)
    {
        ASSERT_EQ(1, context.Create());
        settings.renderer = 0;
        wcscpy(settings.fontName, L"Noto Sans Mono CJK JP");
        wcscpy(settings.logFont.lfFaceName, L"Noto Sans Mono CJK JP");
        settings.wrapColumns = 80;
        settings.tabWidth = 4;
        settings.useHighlight = 0;
        settings.kinsoku = 0;
        doc = std::make_unique<CEditDoc>(settings, &context);
        ASSERT_NE(nullptr, doc->TextMeasure());
        CMyString source;
        source.Append(L"aaaa");
        doc->SetText(source);
        doc->InitLineStates();
        doc->format.charWidth = doc->RowWidth(doc->lines.head, 1) / 4;
        ASSERT_GT(doc->format.charWidth, 0.0f);
        CMyString real;
        real.Append(text.c_str());
        doc->SetText(real);
        doc->InitLineStates();

        view.doc = doc.get();
        view.caret = &caret;
        view.currentLine = &window.current;
        window.current = doc->lines.head;
        part.view = &view;
        part.move = &placer;
        part.window = &window;
        placer.SetCaretLine(0, 0);
    }

    void TearDown() override { view.currentLine = nullptr; }

    std::wstring Text() const
    {
        std::wstring text;
        for (CDocLine* line = doc->lines.head; line && line->next; line = line->next) {
            text.append(line->text.c_str(), line->text.Length());
        }
        return text;
    }

    float Column() const { return doc->format.charWidth; }

    RecordingSystemCalls calls;
    CD2DContext context;
    CFmtSettings settings;
    std::unique_ptr<CEditDoc> doc;
    FakeEditWnd window;
    CCaret caret{nullptr, 8};
    CView view;
    GridPlacer placer{view};
    CView_Text_D2D part{nullptr, nullptr};
};

TEST_F(TextD2DTest, OverwriteAHalfWidthLetterOverAFullWidthCharacter)
{
    Load(L"\x3042\x3044");
    UpdateFlags flags = 0;
    part.OverwriteText(1, L"a", &flags);
    EXPECT_EQ(Text(), L"a \x3044");
    EXPECT_EQ(caret.index, 1);
    EXPECT_EQ(doc->undoList.Undo(*doc, window), 1);
    EXPECT_EQ(Text(), L"\x3042\x3044");
}

TEST_F(TextD2DTest, OverwriteAStringReplacesOnlyWholeClusters)
{
    Load(L"\x3042\x3044\x3046");
    caret.column = 0;
    UpdateFlags flags = 0;
    part.OverwriteText(0, L"abc", &flags);
    // Three half widths cover one full-width character; the second would stick out.
    EXPECT_EQ(Text(), L"abc\x3044\x3046");
}

TEST_F(TextD2DTest, DeleteAndBackSpaceTakeWholeClusters)
{
    Load(L"x\xD83D\xDE00\xFE0Fy");
    placer.SetCaretLine(1, 0);
    UpdateFlags flags = 0;
    part.DeleteChar(&flags);
    EXPECT_EQ(Text(), L"xy");
    EXPECT_EQ(doc->undoList.Undo(*doc, window), 1);
    EXPECT_EQ(Text(), L"x\xD83D\xDE00\xFE0Fy");
    placer.SetCaretLine(4, 0);
    part.BackSpace(&flags);
    EXPECT_EQ(Text(), L"xy");
    EXPECT_EQ(caret.index, 1);
}

TEST_F(TextD2DTest, CombiningMarkGoesWithItsBase)
{
    Load(L"e\x0301x");
    UpdateFlags flags = 0;
    part.DeleteChar(&flags);
    EXPECT_EQ(Text(), L"x");
}

TEST_F(TextD2DTest, DeleteAtDocumentEndChangesNothing)
{
    Load(L"ab");
    placer.SetCaretLine(2, 0);
    UpdateFlags flags = 0;
    part.DeleteChar(&flags);
    placer.SetCaretLine(0, 0);
    part.BackSpace(&flags);
    EXPECT_EQ(Text(), L"ab");
    EXPECT_EQ(flags, 0u);
    EXPECT_TRUE(doc->undoList.records.empty());
}

TEST_F(TextD2DTest, TabFillMeasuresInCharacterWidths)
{
    Load(L"abc");
    doc->format.freeCursorTab = 1;
    caret.index = -1;
    caret.rowInLine = 0;
    caret.x = 13 * Column() + Column() / 2;  // the fraction is lost
    part.FillToCaretWithTabs();
    EXPECT_EQ(Text(), L"abc\t\t\t ");
    EXPECT_EQ(caret.index, 7);
}

TEST_F(TextD2DTest, SpaceFillMeasuresInCharacterWidths)
{
    Load(L"abc");
    caret.index = -1;
    caret.rowInLine = 0;
    caret.x = 7 * Column();
    part.FillToCaretWithSpaces();
    EXPECT_EQ(Text(), L"abc    ");
}

TEST_F(TextD2DTest, BoxTypingPadsTheShortLine)
{
    Load(L"abcdefg\nab\nabcdefg");
    CSelection& s = doc->selection;
    s.selecting = 1;
    s.boxMode = 1;
    s.start = CTextPos{5, 0, 5 * Column(), 0};
    s.end = CTextPos{5, 2, 5 * Column(), 2};
    UpdateFlags flags = 0;
    part.BoxInsert(L"xy\nz", &flags);
    EXPECT_EQ(Text(), L"abcdexyfg\nab   xy\nabcdexyfg");
    EXPECT_EQ(doc->undoList.Undo(*doc, window), 1);
    EXPECT_EQ(Text(), L"abcdefg\nab\nabcdefg");
}

}  // namespace
