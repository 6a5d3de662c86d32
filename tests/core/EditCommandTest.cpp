#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CDelete.h"
#include "core/CDocLine.h"
#include "core/CInsert.h"
#include "core/CList.h"
#include "core/CReplace.h"
#include "tests/support/RecordingSystemCalls.h"

namespace {

using String = BasicString<wchar_t>;

std::wstring Text(const String& s)
{
    return std::wstring(s.c_str(), s.Length());
}

EolKind KindOf(const std::wstring& text, int& eolLength)
{
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, L"\r\n") == 0) {
        eolLength = 2;
        return EOL_CRLF;
    }
    eolLength = text.empty() || (text.back() != L'\r' && text.back() != L'\n') ? 0 : 1;
    if (eolLength == 0) {
        return EOL_NONE;
    }
    return text.back() == L'\r' ? EOL_CR : EOL_LF;
}

// A line list as a document holds it: the lines, then the empty sentinel.
struct Lines {
    explicit Lines(const std::vector<std::wstring>& texts)
    {
        for (const std::wstring& text : texts) {
            String source(text.c_str(), text.c_str() + text.size());
            auto* line = new CDocLine(std::move(source));
            int eolLength = 0;
            line->eolKind = KindOf(text, eolLength);
            line->eolLength = static_cast<int8_t>(eolLength);
            list.Append(line);
        }
        list.Append(new CDocLine(String()));
    }
    CDocLine* At(int y)
    {
        CDocLine* line = list.head;
        while (y-- > 0) {
            line = line->next;
        }
        return line;
    }
    std::vector<std::wstring> Texts()
    {
        std::vector<std::wstring> texts;
        for (CDocLine* line = list.head; line->next; line = line->next) {
            texts.push_back(Text(line->text));
        }
        return texts;
    }
    CList<CDocLine> list;
};

}  // namespace

TEST(EditCommandTest, DeleteOverLineEndsEmptiesTheMiddleAndCutsTheLastLinesHead)
{
    Lines lines({L"ab\r\n", L"cdef\r\n", L"gh"});
    CDelete command;
    command.SetRange(2, 0, 1, 2);
    command.Execute(lines.At(0), UNDO_DELETE);
    EXPECT_EQ((std::vector<std::wstring>{L"ab", L"", L"h"}), lines.Texts());
    EXPECT_EQ(L"\r\ncdef\r\ng", Text(command.text));
    EXPECT_EQ(UNDO_DELETE, command.kind);
}

TEST(EditCommandTest, DeleteWithinOneLine)
{
    const struct Case {
        const char* name;
        int x1;
        int x2;
        std::wstring line;
        std::wstring removed;
    } cases[] = {
        {"middle", 1, 3, L"ad\r\n", L"bc"},
        {"past the end collects only what exists", 2, 40, L"ab", L"cd\r\n"},
        {"empty range", 2, 2, L"abcd\r\n", L""},
        {"end before start removes nothing", 3, 1, L"abcd\r\n", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lines lines({L"abcd\r\n", L"x"});
        CDelete command;
        command.SetRange(c.x1, 0, c.x2, 0);
        command.Execute(lines.At(0), UNDO_BACKDELETE);
        EXPECT_EQ(c.line, Text(lines.At(0)->text));
        EXPECT_EQ(c.removed, Text(command.text));
        EXPECT_EQ(L"x", Text(lines.At(1)->text));
    }
}

TEST(EditCommandTest, DeleteToTheEndOfTheDocumentStopsAtTheSentinel)
{
    Lines lines({L"ab\n", L"cd"});
    CDelete command;
    command.SetRange(1, 0, 5, 7);
    command.Execute(lines.At(0), UNDO_DELETE);
    EXPECT_EQ(L"b\ncd", Text(command.text));
    EXPECT_EQ((std::vector<std::wstring>{L"a", L""}), lines.Texts());
    EXPECT_EQ(nullptr, lines.At(2)->next);
}

TEST(EditCommandTest, RejectedStartsLeaveTheLineAndReportTheirCode)
{
    const struct Case {
        const char* name;
        std::function<void(CDocLine*)> run;
        const wchar_t* report;
    } cases[] = {
        {"delete",
         [](CDocLine* line) {
             CDelete c;
             c.SetRange(9, 0, 10, 0);
             c.Execute(line, UNDO_DELETE);
         },
         L"引数が許容範囲外です=8104"},
        {"insert",
         [](CDocLine* line) {
             CInsert c;
             c.text = String(L"x");
             c.SetRange(9, 0, 9, 0);
             c.Execute(line, UNDO_INSERT);
         },
         L"引数が許容範囲外です=8109"},
        {"replace",
         [](CDocLine* line) {
             CReplace c;
             c.text = String(L"x");
             c.SetRange(-1, 0, 0, 0);
             c.Execute(line, UNDO_INSERT);
         },
         L"引数が許容範囲外です=8111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSystemCalls calls;
        Lines lines({L"abc\r\n", L""});
        EXPECT_THROW(c.run(lines.At(0)), std::out_of_range);
        ASSERT_EQ(1u, calls.boxes.size());
        EXPECT_EQ(c.report, calls.boxes[0].text);
        EXPECT_EQ(L"abc\r\n", Text(lines.At(0)->text));
    }
}

TEST(EditCommandTest, InsertKeepsEveryUnitAndReplaceStopsAtTheFirstNul)
{
    const wchar_t withNul[] = {L'x', L'\r', L'\n', L'\0', L'y'};
    {
        Lines lines({L"ab"});
        CInsert command;
        command.text = String(withNul, withNul + 5);
        command.SetRange(1, 0, 1, 0);
        command.Execute(lines.At(0), UNDO_INSERT);
        EXPECT_EQ(std::wstring(L"ax\r\n") + L'\0' + L"yb", Text(lines.At(0)->text));
        EXPECT_EQ(UNDO_INSERT, command.kind);
    }
    {
        Lines lines({L"ab"});
        CReplace command;
        command.text = String(withNul, withNul + 5);
        command.SetRange(2, 0, 2, 0);
        command.Execute(lines.At(0), UNDO_BOXINSERT);
        EXPECT_EQ(L"abx\r\n", Text(lines.At(0)->text));
        EXPECT_EQ(L"x\r\n", Text(command.text));
        EXPECT_EQ(UNDO_BOXINSERT, command.kind);
    }
}

TEST(EditCommandTest, ReplaceTakesItsEndFromItsOwnText)
{
    const struct Case {
        const char* name;
        std::wstring text;
        int x1;
        int x2;
        int y2;
    } cases[] = {
        {"no break", L"abc", 3, 6, 7},
        {"one CR LF", L"ab\r\ncd", 3, 2, 8},
        {"two CR LF", L"a\r\nb\r\nxyz", 0, 3, 9},
        {"ends with a lone CR", L"x\r", 5, 0, 8},
        {"LF then CR count twice", L"a\n\rb", 1, 1, 9},
        {"stops at a NUL", std::wstring(L"ab\n") + L'\0' + L"\n\n", 4, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CReplace command;
        command.text = String(c.text.c_str(), c.text.c_str() + c.text.size());
        command.SetRange(c.x1, 7, -1, -1);
        command.TrackEnd(c.x1 + 5, 0, 7, 1);  // a character after the start: no effect
        EXPECT_EQ(-1, command.x2);
        command.TrackEnd(c.x1 - 1, 0, 7, 2);  // the character that holds the start
        EXPECT_EQ(c.x2, command.x2);
        EXPECT_EQ(c.y2, command.y2);
    }
}

TEST(EditCommandTest, InsertAndDeleteTrackNothing)
{
    CInsert insert;
    insert.text = String(L"abc");
    insert.SetRange(0, 1, 3, 1);
    insert.TrackEnd(0, 0, 1, 1);
    CDelete erase;
    erase.SetRange(0, 1, 3, 1);
    erase.TrackEnd(0, 0, 1, 1);
    EXPECT_EQ(3, insert.x2);
    EXPECT_EQ(1, insert.y2);
    EXPECT_EQ(3, erase.x2);
}

TEST(EditCommandTest, DeleteNotesLfsThatMadeLinesOfTheirOwnAfterACr)
{
    Lines lines({L"a\r", L"\n", L"b\r\n", L"c"});
    lines.At(0)->eolKind = EOL_CR;
    CDelete command;
    command.SetRange(0, 0, 1, 3);
    command.Execute(lines.At(0), UNDO_DELETE);
    EXPECT_EQ(L"a\r\nb\r\nc", Text(command.text));
    EXPECT_EQ((std::vector<int32_t>{2}), command.separateLfs);
}
