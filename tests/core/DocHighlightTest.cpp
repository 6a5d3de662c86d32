#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CMyString.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"

namespace {

class DocHighlightTest : public testing::Test {
protected:
    void SetUp() override
    {
        CMyString text;
        text.Append(L"a /* b\r\nc\r\nd */ e\r\nf");
        doc_ = std::make_unique<CEditDoc>(settings_, nullptr);
        doc_->SetText(text);
        doc_->InitLineStates();
        const std::wstring path = folder_.Path(L"c.hlt");
        WriteFileBytes(path, "1 /*\r\n2 */\r\n7 //\r\n");
        doc_->highlight = std::make_unique<CHighlight>();
        doc_->highlight->Load(path.c_str());
        doc_->highlight->SetOwner(doc_.get());
        doc_->highlight->Sort();
    }

    std::vector<HighlightKind> Starts() const
    {
        std::vector<HighlightKind> starts;
        for (const CLineState& state : doc_->lineStates) {
            starts.push_back(state.scanStartState);
        }
        return starts;
    }

    CDocLine* Line(int y) const
    {
        CDocLine* line = doc_->lines.head;
        for (int i = 0; i < y; ++i) {
            line = line->next;
        }
        return line;
    }

    CFmtSettings settings_;
    TempFolder folder_;
    std::unique_ptr<CEditDoc> doc_;
};

}  // namespace

TEST_F(DocHighlightTest, RescanAllStoresTheStartStateOfEveryLine)
{
    ASSERT_EQ(4, doc_->linesTotal);
    doc_->highlight->RescanAll();
    EXPECT_EQ(std::vector<HighlightKind>({0, 1, 1, 0}), Starts());
    for (const CLineState& state : doc_->lineStates) {
        EXPECT_EQ(4u, state.scanEvents.size());
    }
}

TEST_F(DocHighlightTest, AnEditRescansFromItsLine)
{
    doc_->highlight->RescanAll();
    CDocLine* line = Line(1);
    line->text = BasicString<wchar_t>(L"c */\r\n");
    doc_->highlight->ScanLine(line->text.c_str(), doc_->lineStates[1].scanEvents);
    doc_->highlight->PropagateState(line, 1, 1);
    EXPECT_EQ(std::vector<HighlightKind>({0, 1, 0, 0}), Starts());

    CDocLine* first = Line(0);
    first->text = BasicString<wchar_t>(L"a // b\r\n");
    doc_->highlight->ScanLine(first->text.c_str(), doc_->lineStates[0].scanEvents);
    doc_->highlight->PropagateState(first, 0, 0);
    EXPECT_EQ(std::vector<HighlightKind>({0, 0, 0, 0}), Starts());
}

TEST_F(DocHighlightTest, WithoutOwnerOrLineStatesNothingIsScanned)
{
    doc_->highlight->SetOwner(nullptr);
    doc_->highlight->RescanAll();
    EXPECT_EQ(std::vector<HighlightKind>({0, 0, 0, 0}), Starts());
    doc_->highlight->SetOwner(doc_.get());
    doc_->lineStates.clear();
    doc_->highlight->RescanAll();
    EXPECT_TRUE(doc_->lineStates.empty());
}

// A definition that exists but cannot be read (here a folder of that name) is told once for a
// document, however often the document loads it again: a new document and the text read into
// it load it twice. A definition that reads again is told again when it fails later.
TEST(DocHighlightDefinitionTest, AnUnreadableDefinitionIsToldOncePerDocument)
{
    TempFolder folder;
    const std::wstring path = folder.Path(L"強調.hlt");
    ASSERT_TRUE(::CreateDirectoryW(path.c_str(), nullptr));
    CFmtSettings settings;
    settings.useHighlight = 1;
    wcscpy(settings.highlightPath, path.c_str());
    RecordingSystemCalls calls;
    CEditDoc doc(settings, nullptr);
    doc.Reset(folder.Path(L"a.txt").c_str());
    doc.Reset(L"");
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"強調定義体ファイルが読み込めませんでした\n" + path, calls.boxes[0].text);
    EXPECT_EQ(0, doc.highlight->GetDelimiterCount());

    ASSERT_TRUE(::RemoveDirectoryW(path.c_str()));
    WriteFileBytes(path, "7 //\r\n");
    doc.Reset(L"");
    EXPECT_EQ(1, doc.highlight->GetDelimiterCount());
    ASSERT_TRUE(::DeleteFileW(path.c_str()));
    ASSERT_TRUE(::CreateDirectoryW(path.c_str(), nullptr));
    doc.Reset(L"");
    EXPECT_EQ(2u, calls.boxes.size());
    // Another document tells it as well.
    CEditDoc other(settings, nullptr);
    EXPECT_EQ(3u, calls.boxes.size());
    EXPECT_TRUE(::RemoveDirectoryW(path.c_str()));
}
