#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/LineLayout.h"
#include "tests/core/LayoutTestDoc.h"

namespace {

const wchar_t kNotToStart[] = L"。、";
const wchar_t kNotToEnd[] = L"（";

// Pieces of the random texts: narrow and wide characters, kinsoku characters, TAB, every
// kind of line break, a surrogate pair and a variation selector.
const std::vector<std::wstring> kPieces = {
    L"a", L"b", L" ", L"あ", L"。", L"（", L"\t", L"\r", L"\n", L"\r\n", L"\U0001F600", L"\uFE0F", L"xyz",
};

class RandomEdits {
public:
    explicit RandomEdits(unsigned seed) : random_(seed) {}

    int Below(int n) { return n <= 1 ? 0 : static_cast<int>(random_() % static_cast<unsigned>(n)); }

    std::wstring Text()
    {
        std::wstring text;
        for (int n = Below(8); n > 0; --n) {
            text += kPieces[static_cast<size_t>(Below(static_cast<int>(kPieces.size())))];
        }
        return text;
    }

private:
    std::mt19937 random_;
};

int Offset(const LayoutTestDoc& test, int y, int x)
{
    int offset = x;
    for (int k = 0; k < y; ++k) {
        offset += static_cast<int>(test.Line(k)->text.Length());
    }
    return offset;
}

// Every line is well formed, the totals and line states agree with the lines, and every
// line's rows are those of a fresh first layout of the line.
void ExpectConsistent(const LayoutTestDoc& test, LayoutTestDoc& scratch)
{
    ASSERT_EQ(test.CountLines(), test.doc->linesTotal);
    ASSERT_EQ(test.SumRows(), test.doc->rowsTotal);
    ASSERT_EQ(static_cast<size_t>(test.doc->linesTotal), test.doc->lineStates.size());
    for (CDocLine* line = test.doc->lines.head; line->next; line = line->next) {
        const std::wstring text(line->text.c_str(), line->text.Length());
        const bool last = line->next->next == nullptr;
        const std::wstring visible = text.substr(0, static_cast<size_t>(line->VisibleLength()));
        ASSERT_EQ(std::wstring::npos, visible.find_first_of(L"\r\n")) << "a line break inside a line";
        if (last) {
            ASSERT_EQ(EOL_NONE, line->eolKind);
            ASSERT_EQ(0, line->eolLength);
        } else {
            const std::wstring eol = text.substr(visible.size());
            const EolKind kind = eol == L"\r\n" ? EOL_CRLF : eol == L"\r" ? EOL_CR : eol == L"\n" ? EOL_LF : EOL_UNSET;
            ASSERT_EQ(kind, line->eolKind) << "line end of a middle line";
        }

        CDocLine fresh(BasicString<wchar_t>(line->text));
        fresh.eolKind = line->eolKind;
        fresh.eolLength = line->eolLength;
        LayoutLineGdiKinsoku(scratch.doc->layoutRef, &fresh, test.doc->format.wrapColumns);
        ASSERT_EQ(fresh.rowCount, line->rowCount);
        ASSERT_EQ(fresh.rows.size(), line->rows.size());
        for (size_t r = 0; r < fresh.rows.size(); ++r) {
            ASSERT_EQ(fresh.rows[r].start, line->rows[r].start) << "row " << r;
        }
    }
}

}  // namespace

TEST(LayoutPropertyTest, RandomEditsThenUndoingThemAllGiveTheOriginalText)
{
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        RandomEdits random(seed);
        LayoutTestDoc test(10, kNotToEnd, kNotToStart);
        LayoutTestDoc scratch(10, kNotToEnd, kNotToStart);
        const std::wstring original = L"あいうえお。かきくけこ\r\nabc\tdef（ghi\nshort\rlast line of text";
        test.Load(original);
        const std::vector<EolKind> originalKinds = test.Kinds();
        std::wstring model = original;

        for (int step = 0; step < 60; ++step) {
            const uint32_t endOfGroup = random.Below(4) == 0 ? 0 : 1;
            if (random.Below(2) == 0) {
                const int y = random.Below(test.doc->linesTotal);
                const int x = random.Below(test.Line(y)->VisibleLength() + 1);
                const std::wstring text = random.Text();
                model.insert(static_cast<size_t>(Offset(test, y, x)), text);
                test.Insert(x, y, text, endOfGroup);
            } else {
                const int y1 = random.Below(test.doc->linesTotal);
                const int y2 = std::min(y1 + random.Below(4), test.doc->linesTotal - 1);
                int x1 = random.Below(test.Line(y1)->VisibleLength() + 1);
                int x2 = random.Below(test.Line(y2)->VisibleLength() + 1);
                if (y1 == y2 && x2 < x1) {
                    std::swap(x1, x2);
                }
                const int from = Offset(test, y1, x1);
                model.erase(static_cast<size_t>(from), static_cast<size_t>(Offset(test, y2, x2) - from));
                const UndoKind kinds[] = {UNDO_DELETE, UNDO_BACKDELETE, UNDO_DELETESELECTION};
                test.Delete(x1, y1, x2, y2, kinds[random.Below(3)], endOfGroup);
            }
            ASSERT_EQ(model, test.Text()) << "step " << step;
            ExpectConsistent(test, scratch);
            if (HasFatalFailure()) {
                return;
            }
        }
        const std::wstring edited = test.Text();
        while (test.Undo()) {
            ExpectConsistent(test, scratch);
            ASSERT_FALSE(HasFatalFailure());
        }
        EXPECT_EQ(original, test.Text());
        EXPECT_EQ(originalKinds, test.Kinds());
        EXPECT_FALSE(test.doc->undoList.IsModified());
        while (test.Redo()) {
            ExpectConsistent(test, scratch);
            ASSERT_FALSE(HasFatalFailure());
        }
        EXPECT_EQ(edited, test.Text());
    }
}
