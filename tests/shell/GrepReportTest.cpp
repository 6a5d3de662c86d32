#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <set>
#include <string>
#include <vector>

#include "core/CEditDoc.h"
#include "core/CEnvSettings.h"
#include "resources/resource.h"
#include "search/CDlgGrepState.h"
#include "search/CDlgSearch.h"
#include "search/CGrep.h"
#include "search/CSortDate.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserActions.h"
#include "view/CEditView.h"
#include "win/CDialog.h"

// Grep and the file list by date on a real frame: the report typed into a new tab from the
// files of a temporary folder tree.
namespace {

// The edit window that holds the report: every tab of the program is a CEditWnd.
CEditWnd* ReportOf(const CGrep& grep)
{
    return static_cast<CEditWnd*>(grep.reportWindow);
}

constexpr const wchar_t* kRule = L"// * - * - * - * - * - * - * - * - * - * - * - * - * - * - * - * - * - * - * //";

std::vector<std::wstring> Lines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(L"\r\n", start);
        lines.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos) {
            return lines;
        }
        start = end + 2;
    }
}

class GrepReportTest : public testing::Test {
protected:
    void SetUp() override
    {
        savedEnv_ = GetApp().env;
        savedTabMode_ = GetApp().fmt.tabMode;
        savedAutoIndent_ = GetApp().fmt.autoIndent;
        savedInsertMode_ = GetApp().insertMode;
        GetApp().fmt.tabMode = 1;
        frame = frames.Create(0, 0, 640, 480);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
        source = frame->EditWnd(0);
        ASSERT_NE(nullptr, source);
        UseGdiRenderer(*source);
    }
    void TearDown() override
    {
        GetApp().env = savedEnv_;
        GetApp().fmt.tabMode = savedTabMode_;
        GetApp().fmt.autoIndent = savedAutoIndent_;
        GetApp().insertMode = savedInsertMode_;
        EXPECT_FALSE(CDialog::HasModeless(nullptr, ModelessKind::GrepProgress));
    }

    // The tree every grep here searches: Japanese files in three encodings and line ends,
    // and files that the extension list leaves out.
    void MakeTree()
    {
        ::CreateDirectoryW(folder.Path(L"sub").c_str(), nullptr);
        WriteFileBytes(folder.Path(L"a.txt"), "\x88\xEA\x8Ds\x96\xDA\r\n\x8C\x9F\x8D\xF5\x82\xB7\x82\xE9\x8C\xEA\r\n"
                                              "\x8EO\x8Ds\x96\xDA \x8C\x9F\x8D\xF5\x82\xB7\x82\xE9\r\n");
        WriteFileBytes(folder.Path(L"b.txt"), "\xEF\xBB\xBFnone\n\xE6\xA4\x9C\xE7\xB4\xA2\n");
        WriteFileBytes(folder.Path(L"sub\\c.txt"),
                       "\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xA5\xC6\xA5\xAD\xA5\xB9\xA5\xC8\xA4\xC7\xA4\xB9\xA1\xA3\r"
                       "\xB8\xA1\xBA\xF7\xA4\xCF\xA4\xB3\xA4\xB3\r");
        WriteFileBytes(folder.Path(L"sub\\d.log"), "\xE6\xA4\x9C\xE7\xB4\xA2");
        WriteFileBytes(folder.Path(L"e"), "\xE6\xA4\x9C\xE7\xB4\xA2");
    }

    // The request of the settings for a search of the tree.
    void Request(const std::wstring& where, const wchar_t* text = L"検索", const wchar_t* extensions = L"txt")
    {
        CEnvSettings& env = GetApp().env;
        env.AddGrepHistory(1, text);
        env.AddGrepFolderHistory(1, where.c_str());
        wcscpy(env.grepExtensions, extensions);
        env.grepEncoding = -1;
        env.grepWholeWord = 0;
        env.grepMatchCase = 1;
        env.grepRegularExpression = 0;
        env.grepSubfolders = 1;
        env.grepProgress = 0;
    }

    std::vector<std::wstring> Header(const std::wstring& where, const wchar_t* text = L"検索") const
    {
        return {std::wstring(L"　検索文字列　：") + text,
                L"　検索フォルダ：" + where,
                L"　拡張子　　　：  txt",
                L"　文字コード　：自動判別",
                L"×単語単位で探す",
                L"○大文字・小文字を区別する",
                L"×正規表現を使う",
                L"○サブフォルダも検索する",
                kRule,
                L""};
    }

    // Header, hits and end of a report; the hits as a set, since the file system lists the
    // files in no fixed order.
    void ExpectReport(const CEditWnd* report, const std::vector<std::wstring>& header,
                      const std::set<std::wstring>& hits, const wchar_t* closing)
    {
        ASSERT_NE(nullptr, report);
        const std::vector<std::wstring> lines = Lines(DocumentText(*report->doc));
        ASSERT_EQ(header.size() + hits.size() + 2, lines.size()) << testing::PrintToString(lines);
        EXPECT_EQ(header, std::vector<std::wstring>(lines.begin(), lines.begin() + header.size()));
        const std::vector<std::wstring> found(lines.begin() + header.size(), lines.end() - 2);
        EXPECT_EQ(hits, std::set<std::wstring>(found.begin(), found.end()));
        EXPECT_EQ(closing, lines[lines.size() - 2]);
        EXPECT_EQ(L"", lines.back());
        EXPECT_FALSE(report->doc->undoList.IsModified());
        EXPECT_EQ(0, report->doc->undoList.Undo(*report->doc, const_cast<CEditWnd*>(report)->LinkObject()));
    }

    // A tree of small files in ten folders, each of lines "行 n" where every fifth also says
    // "hit".
    void MakeManyFiles(int files, int lines)
    {
        for (int f = 0; f < 10; ++f) {
            ::CreateDirectoryW(folder.Path(L"d" + std::to_wstring(f)).c_str(), nullptr);
        }
        for (int f = 0; f < files; ++f) {
            std::string text;
            for (int line = 1; line <= lines; ++line) {
                text += "\x8Ds " + std::to_string(line) + (line % 5 == 0 ? " hit\r\n" : "\r\n");
            }
            WriteFileBytes(folder.Path(L"d" + std::to_wstring(f % 10) + L"\\f" + std::to_wstring(f) + L".txt"), text);
        }
    }

    // Puts clock in place of the system's tick count, so that from now on only the test moves
    // the program's time, and gives it.
    ULONGLONG& TestClock()
    {
        calls.tickCount = [this] { return clock; };
        return clock;
    }

    const std::set<std::wstring> kTreeHits = {L"a.txt <2> :検索する語", L"a.txt <3> :三行目 検索する",
                                              L"b.txt <2> :検索", L"sub\\c.txt <2> :検索はここ"};

    // The program's time once TestClock() is called; declared before calls, which read it, so
    // that it outlives them.
    ULONGLONG clock = 1000;
    RecordingSystemCalls calls;
    TempFolder folder;
    ScopedFrames frames;
    CFrameWnd* frame = nullptr;
    CEditWnd* source = nullptr;

private:
    CEnvSettings savedEnv_;
    int savedTabMode_ = 1;
    int savedAutoIndent_ = 0;
    int savedInsertMode_ = 1;
};

TEST_F(GrepReportTest, TheReportOfATreeInSeveralEncodings)
{
    MakeTree();
    Request(folder.Dir());
    GetApp().fmt.autoIndent = 1;
    CGrep grep(source);
    grep.Configure(GetApp().env);
    ASSERT_EQ(1, grep.Run());
    EXPECT_TRUE(calls.boxes.empty());
    ASSERT_NE(source, ReportOf(grep));
    EXPECT_EQ(2, frame->TabCount());
    EXPECT_EQ(ReportOf(grep), frame->EditWnd(1));
    EXPECT_EQ(L"", DocumentText(*source->doc));
    ExpectReport(ReportOf(grep), Header(folder.Dir()), kTreeHits, L"終了しました");
    EXPECT_EQ(1, GetApp().fmt.autoIndent);
}

TEST_F(GrepReportTest, AFolderWithoutItsBackslashIsSearchedAndShownAsTyped)
{
    MakeTree();
    std::wstring typed = folder.Dir();
    typed.pop_back();
    Request(typed);
    CGrep grep(source);
    grep.Configure(GetApp().env);
    ASSERT_EQ(1, grep.Run());
    ExpectReport(ReportOf(grep), Header(typed), kTreeHits, L"終了しました");
}

// Frames that a test's command made beside those of ScopedFrames (a report without tab mode
// gets a frame of its own), destroyed with the test.
class NewFrames {
public:
    NewFrames() : before_(GetApp().frames) {}
    ~NewFrames()
    {
        CApp& app = GetApp();
        std::vector<CFrameWnd*> made;
        for (CFrameWnd* frame : app.frames) {
            if (std::find(before_.begin(), before_.end(), frame) == before_.end()) {
                made.push_back(frame);
            }
        }
        for (CFrameWnd* frame : made) {
            app.frames.erase(std::find(app.frames.begin(), app.frames.end(), frame));
            app.framesToDestroy.erase(std::remove(app.framesToDestroy.begin(), app.framesToDestroy.end(), frame),
                                      app.framesToDestroy.end());
            if (frame->hWnd && ::IsWindow(frame->hWnd)) {
                ::DestroyWindow(frame->hWnd);
            }
            delete frame;
        }
        DiscardQuitMessage();
    }
    NewFrames(const NewFrames&) = delete;
    NewFrames& operator=(const NewFrames&) = delete;

private:
    std::vector<CFrameWnd*> before_;
};

// Without tab mode the report gets a frame of its own, and goes into that frame's tab
// whichever frame the system takes for the active one; the user's document stays as it was.
TEST_F(GrepReportTest, TheReportGoesIntoTheTabThatWasMadeForIt)
{
    MakeTree();
    Request(folder.Dir());
    NewFrames made;
    GetApp().fmt.tabMode = 0;
    CGrep grep(source);
    grep.Configure(GetApp().env);
    ASSERT_EQ(1, grep.Run());
    EXPECT_EQ(1, frame->TabCount());
    EXPECT_EQ(L"", DocumentText(*source->doc));
    ASSERT_NE(frame, ReportOf(grep)->frame);
    EXPECT_EQ(1, ReportOf(grep)->frame->TabCount());
    ExpectReport(ReportOf(grep), Header(folder.Dir()), kTreeHits, L"終了しました");
}

TEST_F(GrepReportTest, AnEmptyFolderGivesTheHeaderAndTheEnd)
{
    Request(folder.Dir());
    CGrep grep(source);
    grep.Configure(GetApp().env);
    ASSERT_EQ(1, grep.Run());
    const std::vector<std::wstring> lines = Lines(DocumentText(*ReportOf(grep)->doc));
    ASSERT_EQ(12u, lines.size());
    EXPECT_EQ(L"", lines[9]);
    EXPECT_EQ(L"終了しました", lines[10]);
}

TEST_F(GrepReportTest, MatchCaseOffLowerCasesThePatternAndFindsEveryCase)
{
    WriteFileBytes(folder.Path(L"x.txt"), "Abc\r\nABC\r\nxyz\r\n");
    Request(folder.Dir(), L"ABC");
    GetApp().env.grepMatchCase = 0;
    CGrep grep(source);
    grep.Configure(GetApp().env);
    ASSERT_EQ(1, grep.Run());
    const std::vector<std::wstring> lines = Lines(DocumentText(*ReportOf(grep)->doc));
    ASSERT_EQ(14u, lines.size());
    EXPECT_EQ(L"　検索文字列　：abc", lines[0]);
    EXPECT_EQ(L"x.txt <1> :Abc", lines[10]);
    EXPECT_EQ(L"x.txt <2> :ABC", lines[11]);
}

// The progress dialog is on the screen while files are read, names each file and counts
// from 1 to N／N; Cancel stops the run after the line in hand. Reading a file takes readMs
// on the test's clock.
class WatchedGrep : public CGrep {
public:
    // clock: the test's clock, when it has one.
    explicit WatchedGrep(CEditWnd* window, ULONGLONG* clock = nullptr) : CGrep(window), clock_(clock) {}

    std::vector<std::wstring> counts;
    std::vector<std::wstring> names;
    bool shown = true;
    size_t cancelAfter = 0;
    ULONGLONG readMs = 0;
    // When Cancel was pressed and when the last file was read, on the test's clock.
    ULONGLONG pressedAt = 0;
    ULONGLONG lastReadAt = 0;
    size_t readAfterPress = 0;
    // The lines of the report as each file is about to be read.
    std::vector<size_t> reportLines;

protected:
    int ReadFile(const std::wstring& path, std::wstring& text) override
    {
        wchar_t count[32] = {};
        wchar_t name[MAX_PATH] = {};
        ::GetDlgItemTextW(progress->hDlg, IDC_GREP_STATE_COUNT, count, 32);
        ::GetDlgItemTextW(progress->hDlg, IDC_GREP_STATE_FILE, name, MAX_PATH);
        counts.emplace_back(count);
        names.emplace_back(name);
        RECT placed = {};
        ::GetWindowRect(progress->hDlg, &placed);
        shown = shown && ::IsWindowVisible(progress->hDlg) && placed.right > placed.left &&
                placed.left < ::GetSystemMetrics(SM_CXSCREEN) && placed.bottom > 0;
        if (pressed_) {
            ++readAfterPress;
        }
        reportLines.push_back(Lines(DocumentText(*static_cast<CEditWnd*>(reportWindow)->doc)).size());
        if (counts.size() == cancelAfter) {
            ::PostMessageW(::GetDlgItem(progress->hDlg, IDCANCEL), BM_CLICK, 0, 0);
            pressed_ = true;
            pressedAt = clock_ ? *clock_ : 0;
        }
        if (clock_) {
            *clock_ += readMs;
            lastReadAt = *clock_;
        }
        return CGrep::ReadFile(path, text);
    }

private:
    ULONGLONG* clock_;
    bool pressed_ = false;
};

TEST_F(GrepReportTest, TheProgressDialogCountsFromOneToTheNumberOfFiles)
{
    MakeTree();
    Request(folder.Dir());
    WatchedGrep grep(source, &TestClock());
    // Files slow enough that the dialog shows each.
    grep.readMs = CDlgGrepState::kRefreshEveryMs;
    grep.Configure(GetApp().env);
    ASSERT_EQ(1, grep.Run());
    EXPECT_TRUE(grep.shown);
    EXPECT_EQ((std::vector<std::wstring>{L"1／3", L"2／3", L"3／3"}), grep.counts);
    EXPECT_EQ((std::set<std::wstring>{L"a.txt", L"b.txt", L"sub\\c.txt"}),
              std::set<std::wstring>(grep.names.begin(), grep.names.end()));
}

// With "途中経過を表示する" on, the hits of the files read so far are in the report while the
// run goes on: the report is shown a few times a second, and each file here takes a quarter
// of a second to read.
TEST_F(GrepReportTest, WithProgressOnTheHitsShowWhileTheRunGoesOn)
{
    constexpr size_t kFiles = 10;
    constexpr size_t kHitsPerFile = 2;
    MakeManyFiles(kFiles, 5 * kHitsPerFile);
    Request(folder.Dir(), L"hit");
    GetApp().env.grepProgress = 1;
    WatchedGrep grep(source, &TestClock());
    grep.readMs = 250;
    grep.Configure(GetApp().env);
    ASSERT_EQ(1, grep.Run());
    ASSERT_EQ(kFiles, grep.reportLines.size());
    // The header and the empty line after it, then a line per hit: all hits of the files
    // before the one before are there.
    for (size_t i = 1; i < kFiles; ++i) {
        EXPECT_GE(grep.reportLines[i], 10 + (i - 1) * kHitsPerFile) << i;
    }
    const std::vector<std::wstring> lines = Lines(DocumentText(*ReportOf(grep)->doc));
    EXPECT_EQ(10 + kFiles * kHitsPerFile + 2, lines.size());
}

// Files read faster than the eye follows leave the texts as they were: the dialog changes by
// the clock, not once per file.
TEST_F(GrepReportTest, TheProgressTextsChangeByTimeNotPerFile)
{
    MakeTree();
    Request(folder.Dir());
    WatchedGrep grep(source, &TestClock());
    grep.readMs = CDlgGrepState::kRefreshEveryMs / 4;
    grep.Configure(GetApp().env);
    ASSERT_EQ(1, grep.Run());
    EXPECT_EQ((std::vector<std::wstring>{L"1／3", L"1／3", L"1／3"}), grep.counts);
    ASSERT_EQ(3u, grep.names.size());
    EXPECT_EQ(grep.names[0], grep.names[2]);
    ExpectReport(ReportOf(grep), Header(folder.Dir()), kTreeHits, L"終了しました");
}

TEST_F(GrepReportTest, CancelEndsTheReportWithTheHitsFoundSoFar)
{
    for (int i = 0; i < 3; ++i) {
        WriteFileBytes(folder.Path(L"f" + std::to_wstring(i) + L".txt"), "hit 1\r\nhit 2\r\nhit 3\r\n");
    }
    Request(folder.Dir(), L"hit");
    WatchedGrep grep(source);
    grep.cancelAfter = 1;
    grep.Configure(GetApp().env);
    ASSERT_EQ(1, grep.Run());
    EXPECT_EQ(1u, grep.counts.size());
    const std::vector<std::wstring> lines = Lines(DocumentText(*ReportOf(grep)->doc));
    // The click is taken before the first line is handled, so the file stops at once.
    ASSERT_EQ(12u, lines.size()) << testing::PrintToString(lines);
    EXPECT_EQ(L"中断されました", lines[10]);
    EXPECT_FALSE(ReportOf(grep)->doc->undoList.IsModified());
}

// However fast the lines come, the queue is looked at by the clock: a run over a thousand
// small files looks far fewer times than it reads lines.
TEST_F(GrepReportTest, ARunOverAThousandSmallFilesLooksAtTheQueueFarFewerTimesThanItReadsLines)
{
    constexpr int kFiles = 1000;
    constexpr int kLines = 20;
    MakeManyFiles(kFiles, kLines);
    Request(folder.Dir(), L"hit");
    WatchedGrep grep(source, &TestClock());
    grep.readMs = 1;
    grep.Configure(GetApp().env);
    ASSERT_EQ(1, grep.Run());
    const std::vector<std::wstring> lines = Lines(DocumentText(*ReportOf(grep)->doc));
    ASSERT_EQ(static_cast<size_t>(10 + kFiles * kLines / 5 + 2), lines.size());
    EXPECT_EQ(L"終了しました", lines[lines.size() - 2]);
    EXPECT_GT(calls.peeks, 0);
    EXPECT_LT(calls.peeks * 50, kFiles * kLines) << calls.peeks << " looks";
}

// Cancel pressed while files go by is noticed within a tenth of a second of the test's clock,
// on which every file takes 2 ms to read: the run stops, with the hits of the files before.
TEST_F(GrepReportTest, CancelDuringARunOverManyFilesEndsItWithinATenthOfASecond)
{
    constexpr int kFiles = 400;
    constexpr int kLines = 10;
    MakeManyFiles(kFiles, kLines);
    Request(folder.Dir(), L"hit");
    WatchedGrep grep(source, &TestClock());
    grep.readMs = 2;
    grep.cancelAfter = 100;
    grep.Configure(GetApp().env);
    ASSERT_EQ(1, grep.Run());
    ASSERT_GT(grep.counts.size(), grep.cancelAfter - 1);
    EXPECT_LE(grep.lastReadAt - grep.pressedAt, 100u) << grep.readAfterPress << " files read after the press";
    EXPECT_LT(grep.counts.size(), static_cast<size_t>(kFiles));
    const std::vector<std::wstring> lines = Lines(DocumentText(*ReportOf(grep)->doc));
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(L"中断されました", lines[lines.size() - 2]);
    // Every file read before the press was searched whole: two hits each.
    const size_t hits = lines.size() - 12;
    EXPECT_GE(hits, (grep.cancelAfter - 1) * kLines / 5);
    EXPECT_LE(hits, grep.counts.size() * kLines / 5);
    for (size_t i = 10; i < 10 + hits; ++i) {
        EXPECT_NE(std::wstring::npos, lines[i].find(L" hit")) << lines[i];
    }
    EXPECT_FALSE(ReportOf(grep)->doc->undoList.IsModified());
}

// In overwrite mode every text and line break of the report is typed as a command of its own,
// and the report is the same, also when it is shown as it grows.
TEST_F(GrepReportTest, TheReportIsTheSameInOverwriteMode)
{
    MakeTree();
    Request(folder.Dir());
    GetApp().env.grepProgress = 1;
    GetApp().insertMode = 0;
    WatchedGrep grep(source, &TestClock());
    grep.readMs = 1000;
    grep.Configure(GetApp().env);
    ASSERT_EQ(1, grep.Run());
    ExpectReport(ReportOf(grep), Header(folder.Dir()), kTreeHits, L"終了しました");
}

TEST_F(GrepReportTest, AnInvalidExpressionIsReportedAndTheReportStaysEmpty)
{
    MakeTree();
    Request(folder.Dir(), L"(ab");
    GetApp().env.grepRegularExpression = 1;
    CGrep grep(source);
    grep.Configure(GetApp().env);
    EXPECT_EQ(0, grep.Run());
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(0u, calls.boxes[0].text.find(L"エラー：不正な正規表現文字列です\nコード = "));
    EXPECT_EQ(L"", DocumentText(*ReportOf(grep)->doc));
}

// A minified file's one long line is more than the expression is matched against: it is
// skipped as the search skips it, the run goes on and says so once at its end.
TEST_F(GrepReportTest, ARegularExpressionSkipsTheLongLineOfAMinifiedFile)
{
    WriteFileBytes(folder.Path(L"min.txt"), "first x\r\n" + std::string(2'000'000, 'y') + "x\r\nyx\r\n");
    Request(folder.Dir(), L"y.*x");
    GetApp().env.grepRegularExpression = 1;
    CGrep grep(source);
    grep.Configure(GetApp().env);
    ASSERT_EQ(1, grep.Run());
    const std::vector<std::wstring> lines = Lines(DocumentText(*ReportOf(grep)->doc));
    ASSERT_EQ(13u, lines.size());
    EXPECT_EQ(L"min.txt <3> :yx", lines[10]);
    EXPECT_EQ(L"終了しました", lines[11]);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"警告：" + std::to_wstring(grep.skippedLimit) +
                  L" 文字を超える行は正規表現で検索できないため、飛ばしました",
              calls.boxes[0].text);
}

// An expression that would backtrack without end stops the run with the line that says so.
TEST_F(GrepReportTest, ARunawayExpressionEndsTheReport)
{
    WriteFileBytes(folder.Path(L"a.txt"), std::string(30, 'a') + "\r\nc\r\n");
    Request(folder.Dir(), L"(a+|b)*c");
    GetApp().env.grepRegularExpression = 1;
    CGrep grep(source);
    grep.Configure(GetApp().env);
    ASSERT_EQ(1, grep.Run());
    const std::vector<std::wstring> lines = Lines(DocumentText(*ReportOf(grep)->doc));
    ASSERT_EQ(13u, lines.size()) << testing::PrintToString(lines);
    EXPECT_EQ(L"正規表現文字列を取得出来ない箇所がありました", lines[10]);
    EXPECT_EQ(L"中断されました", lines[11]);
}

// A link from inside the tree back to its top is not followed, so the walk ends and lists
// each file once.
TEST_F(GrepReportTest, ALinkBackUpTheTreeEndsTheWalk)
{
    ::CreateDirectoryW(folder.Path(L"sub").c_str(), nullptr);
    WriteFileBytes(folder.Path(L"sub\\a.txt"), "hit\r\n");
    const std::wstring link = folder.Path(L"sub\\loop");
    std::wstring target = folder.Dir();
    target.pop_back();
    if (!::CreateSymbolicLinkW(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY)) {
        GTEST_SKIP() << "no directory link can be made here: " << ::GetLastError();
    }
    const DWORD attributes = ::GetFileAttributesW(link.c_str());
    Request(folder.Dir(), L"hit");
    CGrep grep(source);
    grep.Configure(GetApp().env);
    ASSERT_EQ(1, grep.Run());
    ::RemoveDirectoryW(link.c_str());
    const std::vector<std::wstring> lines = Lines(DocumentText(*ReportOf(grep)->doc));
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        EXPECT_EQ((std::vector<std::wstring>{L"sub\\a.txt <1> :hit", L"終了しました", L""}),
                  std::vector<std::wstring>(lines.begin() + 10, lines.end()));
    } else {
        // Where the system shows the link as a plain folder, the walk still ends: a path too
        // long for the system is skipped, never cut.
        EXPECT_EQ(L"終了しました", lines[lines.size() - 2]);
        for (size_t i = 10; i + 2 < lines.size(); ++i) {
            EXPECT_EQ(0u, lines[i].rfind(L"sub\\", 0)) << lines[i];
            EXPECT_LT(folder.Dir().size() + lines[i].find(L" <"), static_cast<size_t>(MAX_PATH));
        }
    }
}

// The macro road: the request of the statement, the report's tab marks the hits with the
// grep's pattern and switches.
TEST_F(GrepReportTest, TheMacroTwinRunsTheGrepAndMarksTheHits)
{
    MakeTree();
    const std::wstring where = folder.Dir();
    const wchar_t* texts[3] = {L"検索", where.c_str(), L"txt"};
    const int32_t numbers[10] = {-1, 0, 1, 0, 1, 0};
    const UpdateFlags flags = source->activePane->ExecDialogCommandFromMacro(10309, texts, numbers);
    EXPECT_EQ(MakeUpdateFlags(UPD_MENUSTATE | UPD_CARET | UPD_REDRAW, UPDG_HIGHLIGHT), flags);
    ASSERT_EQ(2, frame->TabCount());
    CEditWnd* report = frame->EditWnd(1);
    ExpectReport(report, Header(where), kTreeHits, L"終了しました");
    EXPECT_EQ(1, report->searchHighlight);
    EXPECT_STREQ(L"検索", frame->searchDialog->searchText);
    EXPECT_EQ(1u, frame->searchDialog->matchCase);
    EXPECT_EQ(0u, frame->searchDialog->escapeConversion);
    EXPECT_STREQ(where.c_str(), GetApp().env.grepFolderHistory[0]);
}

// ---------------------------------------------------------------------------------------
// The file list by date

// Local time nine hours east of UTC, whatever zone the machine is in.
class TokyoSortDate : public CSortDate {
public:
    explicit TokyoSortDate(CEditWnd* window) : CSortDate(window) {}

protected:
    void ToLocalTime(const FILETIME& time, SYSTEMTIME& local) const override
    {
        ULARGE_INTEGER value = {};
        value.LowPart = time.dwLowDateTime;
        value.HighPart = time.dwHighDateTime;
        value.QuadPart += 9ULL * 3600 * 10'000'000;
        const FILETIME shifted = {value.LowPart, value.HighPart};
        ::FileTimeToSystemTime(&shifted, &local);
    }
};

void SetWritten(const std::wstring& path, WORD year, WORD month, WORD day, WORD hour)
{
    const HANDLE file = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    SYSTEMTIME time = {};
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    time.wHour = hour;
    FILETIME written = {};
    ::SystemTimeToFileTime(&time, &written);
    EXPECT_TRUE(::SetFileTime(file, nullptr, nullptr, &written));
    ::CloseHandle(file);
}

TEST_F(GrepReportTest, TheDateListIsSortedByTheLastWriteTime)
{
    ::CreateDirectoryW(folder.Path(L"sub").c_str(), nullptr);
    WriteFileBytes(folder.Path(L"old.txt"), "a");
    WriteFileBytes(folder.Path(L"sub\\新しい.txt"), "b");
    WriteFileBytes(folder.Path(L"middle.txt"), "c");
    WriteFileBytes(folder.Path(L"skip.log"), "d");
    SetWritten(folder.Path(L"old.txt"), 2001, 2, 3, 4);
    SetWritten(folder.Path(L"sub\\新しい.txt"), 2024, 12, 31, 15);
    SetWritten(folder.Path(L"middle.txt"), 2010, 6, 7, 8);
    std::wstring typed = folder.Dir();
    typed.pop_back();
    CEnvSettings& env = GetApp().env;
    env.AddSortDateFolderHistory(1, typed.c_str());
    wcscpy(env.dateExtensions, L"txt");
    env.dateCreated = 0;
    env.dateAccessed = 0;
    env.dateModified = 1;
    env.dateSortKey = 2;
    env.dateSubfolders = 1;
    env.dateProgress = 1;
    for (int ascending : {0, 1}) {
        env.dateAscending = ascending;
        TokyoSortDate lister(source);
        lister.Configure(env);
        lister.Run();
        ASSERT_NE(source, lister.editWnd);
        std::vector<std::wstring> expected = {L"指定フォルダ：" + typed, L"━━━━━━━━━━┓ ", L"更新                ┃"};
        std::vector<std::wstring> files = {L"2025/ 1/ 1 00:00:00 ┃ <sub\\新しい.txt>",
                                           L"2010/ 6/ 7 17:00:00 ┃ <middle.txt>", L"2001/ 2/ 3 13:00:00 ┃ <old.txt>"};
        if (ascending) {
            std::reverse(files.begin(), files.end());
        }
        expected.insert(expected.end(), files.begin(), files.end());
        expected.insert(expected.end(), {L"終了しました", L""});
        EXPECT_EQ(expected, Lines(DocumentText(*static_cast<CEditWnd*>(lister.editWnd)->doc))) << ascending;
        EXPECT_FALSE(static_cast<CEditWnd*>(lister.editWnd)->doc->undoList.IsModified());
    }
    EXPECT_TRUE(calls.boxes.empty());
}

// Each line's time takes 1 ms on the test's clock.
class TimedSortDate : public TokyoSortDate {
public:
    TimedSortDate(CEditWnd* window, ULONGLONG& clock) : TokyoSortDate(window), clock_(clock) {}

protected:
    void ToLocalTime(const FILETIME& time, SYSTEMTIME& local) const override
    {
        ++clock_;
        TokyoSortDate::ToLocalTime(time, local);
    }

private:
    ULONGLONG& clock_;
};

TEST_F(GrepReportTest, TheDateListOfAThousandFilesLooksAtTheQueueByTime)
{
    constexpr int kFiles = 1000;
    MakeManyFiles(kFiles, 1);
    CEnvSettings& env = GetApp().env;
    env.AddSortDateFolderHistory(1, folder.Dir().c_str());
    wcscpy(env.dateExtensions, L"txt");
    env.dateCreated = 0;
    env.dateAccessed = 0;
    env.dateModified = 1;
    env.dateSortKey = 2;
    env.dateAscending = 1;
    env.dateSubfolders = 1;
    env.dateProgress = 0;
    TimedSortDate lister(source, TestClock());
    lister.Configure(env);
    lister.Run();
    const std::vector<std::wstring> lines = Lines(DocumentText(*static_cast<CEditWnd*>(lister.editWnd)->doc));
    ASSERT_EQ(static_cast<size_t>(3 + kFiles + 2), lines.size());
    EXPECT_EQ(L"終了しました", lines[lines.size() - 2]);
    EXPECT_GT(calls.peeks, 0);
    EXPECT_LT(calls.peeks * 10, kFiles) << calls.peeks << " looks";
}

TEST_F(GrepReportTest, TheDateListMacroTwinWritesTheListIntoANewTab)
{
    WriteFileBytes(folder.Path(L"one.txt"), "a");
    const std::wstring where = folder.Dir();
    const wchar_t* texts[3] = {where.c_str(), L"*", L""};
    const int32_t numbers[10] = {0, 0, 0, 5, 1, 0, 0};
    source->activePane->ExecDialogCommandFromMacro(10310, texts, numbers);
    ASSERT_EQ(2, frame->TabCount());
    EXPECT_EQ((std::vector<std::wstring>{L"指定フォルダ：" + where, L"", L"", L"<one.txt>", L"終了しました", L""}),
              Lines(DocumentText(*frame->EditWnd(1)->doc)));
    EXPECT_EQ(2, GetApp().env.dateSortKey);
}

TEST_F(GrepReportTest, ASecondProgressDialogForTheReportIsRefusedAndNothingIsWritten)
{
    WriteFileBytes(folder.Path(L"one.txt"), "a");
    GetApp().env.AddSortDateFolderHistory(1, folder.Dir().c_str());
    wcscpy(GetApp().env.dateExtensions, L"*");
    TokyoSortDate lister(source);
    lister.Configure(GetApp().env);
    lister.editWnd = source;
    lister.CollectFiles(folder.Dir());
    CDlgGrepState running;
    ASSERT_TRUE(running.Open(source->hWnd));
    lister.WriteReport();
    EXPECT_EQ(L"", DocumentText(*source->doc));
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"エラー：既にモードレスダイアログが作成されています", calls.boxes[0].text);
}

}  // namespace
