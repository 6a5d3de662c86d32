#include <gtest/gtest.h>
#include <windows.h>
#include <winioctl.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/CEditDoc.h"
#include "core/CMyString.h"
#include "core/UpdateFlags.h"
#include "resources/resource.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/shell/FileDialogUser.h"
#include "tests/support/FaultVolumes.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ProgressDialogWatch.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserActions.h"
#include "view/CEditView.h"
#include "view/CView_File.h"

namespace {

const std::wstring kTitle = L"タルベルエディタ";
const std::wstring kHeldByOther = L"エラー：ファイルにアクセスできません\n別のプロセスが使用中です";

std::string ReadBytes(const std::wstring& path)
{
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return "<missing>";
    }
    std::string bytes(static_cast<size_t>(::GetFileSize(file, nullptr)), '\0');
    DWORD done = 0;
    if (!bytes.empty()) {
        ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
    }
    ::CloseHandle(file);
    return bytes;
}

std::string ToShiftJis(const std::wstring& text)
{
    std::string bytes(static_cast<size_t>(::WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()),
                                                                nullptr, 0, nullptr, nullptr)),
                      '\0');
    ::WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                          static_cast<int>(bytes.size()), nullptr, nullptr);
    return bytes;
}

void SetDocumentText(CEditDoc& doc, const wchar_t* text)
{
    doc.Reset(L"");
    CMyString source;
    source.Append(text);
    doc.SetText(source);
    doc.InitLineStates();
}

class FileCommandsTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame = frames.Create(0, 0, 500, 400);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
        editWnd = frame->EditWnd(0);
        ASSERT_NE(nullptr, editWnd->activePane);
        file = editWnd->activePane->GetFile();
        doc = editWnd->doc;
    }

    std::vector<std::wstring> BoxTexts() const
    {
        std::vector<std::wstring> texts;
        for (const RecordedBox& box : calls.boxes) {
            texts.push_back(box.text);
        }
        return texts;
    }

    RecordingSystemCalls calls;
    ScopedFrames frames;
    TempFolder folder;
    CFrameWnd* frame = nullptr;
    CEditWnd* editWnd = nullptr;
    CView_File* file = nullptr;
    CEditDoc* doc = nullptr;
};

// "a日本\r\nb" in each of the seven encodings.
struct EncodedCase {
    int encoding;
    std::string bytes;     // as written without a byte-order mark
    std::string bomBytes;  // the mark of the encoding, empty when it takes none
};

const std::vector<EncodedCase>& EncodedCases()
{
    static const std::vector<EncodedCase> cases = {
        {0, std::string("a\x93\xFA\x96\x7B\r\nb"), ""},
        {1, std::string("a\x1B$BF|K\\\x1B(B\r\nb"), ""},
        {2, std::string("a\xC6\xFC\xCB\xDC\r\nb"), ""},
        {3, std::string("a\0\xE5\x65\x2C\x67\r\0\n\0b\0", 12), std::string("\xFF\xFE")},
        {4, std::string("\0a\x65\xE5\x67\x2C\0\r\0\n\0b", 12), std::string("\xFE\xFF")},
        {5, std::string("a\xE6\x97\xA5\xE6\x9C\xAC\r\nb"), std::string("\xEF\xBB\xBF")},
        {6, std::string("a+ZeVnLA-\r\nb"), ""},
    };
    return cases;
}

const wchar_t kSampleText[] = L"a日本\r\nb";

TEST_F(FileCommandsTest, EachEncodingLoadsIntoTheDocumentLines)
{
    for (const EncodedCase& sample : EncodedCases()) {
        for (bool withBom : {false, true}) {
            if (withBom && sample.bomBytes.empty()) {
                continue;
            }
            SCOPED_TRACE(sample.encoding * 10 + (withBom ? 1 : 0));
            const std::wstring path = folder.Path(L"load" + std::to_wstring(sample.encoding) + L".txt");
            WriteFileBytes(path, (withBom ? sample.bomBytes : std::string()) + sample.bytes);
            SetDocumentText(*doc, L"");
            ASSERT_EQ(1, file->LoadFile(path.c_str(), sample.encoding));
            EXPECT_EQ(kSampleText, DocumentText(*doc));
            EXPECT_EQ(2, doc->linesTotal);
            EXPECT_EQ(sample.encoding, doc->encodingIndex);
            EXPECT_EQ(CodePageOf(sample.encoding), doc->codePage);
            EXPECT_EQ(withBom ? 1 : 0, doc->bom);
            EXPECT_EQ(path, std::wstring(doc->path));
            EXPECT_FALSE(doc->undoList.IsModified());
        }
    }
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(FileCommandsTest, DetectionFindsTheEncodingOfAFile)
{
    const std::wstring path = folder.Path(L"detect.txt");
    WriteFileBytes(path, std::string("\xEF\xBB\xBF") + EncodedCases()[5].bytes);
    ASSERT_EQ(1, file->LoadFile(path.c_str(), -1));
    EXPECT_EQ(5, doc->encodingIndex);
    EXPECT_EQ(65001u, doc->codePage);
    EXPECT_EQ(1, doc->bom);
    EXPECT_EQ(kSampleText, DocumentText(*doc));
}

TEST_F(FileCommandsTest, NulCharactersBecomeBlanksWithAWarning)
{
    const std::wstring path = folder.Path(L"zeros.txt");
    WriteFileBytes(path, std::string("a\0b", 3));
    ASSERT_EQ(1, file->LoadFile(path.c_str(), 0));
    EXPECT_EQ(L"a b", DocumentText(*doc));
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"警告：NULL文字を半角空白に置き換えました", calls.boxes[0].text);
    EXPECT_EQ(L"", calls.boxes[0].caption);
}

TEST_F(FileCommandsTest, ALongOpenShowsItsProgressAndLaysEachLineOutOnce)
{
    // Long lines that wrap, short ones that do not, Japanese and ASCII.
    std::wstring text;
    for (int k = 0; k < 60000; ++k) {
        text +=
            k % 3 == 0
                ? L"吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗いじめじめした所でニャーニャー泣いていた事だけは記憶している。\r\n"
                : L"int main() { return 0; }\r\n";
    }
    std::string bytes(static_cast<size_t>(::WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()),
                                                                nullptr, 0, nullptr, nullptr)),
                      '\0');
    ::WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                          static_cast<int>(bytes.size()), nullptr, nullptr);
    const std::wstring path = folder.Path(L"long.txt");
    WriteFileBytes(path, bytes);

    ULONGLONG now = 0;
    calls.tickCount = [&now] { return now += 300; };
    {
        ProgressDialogWatch dialogs;
        ASSERT_EQ(1, file->LoadFile(path.c_str(), -1));
        ASSERT_EQ(1u, ProgressDialogWatch::Seen().size());
        EXPECT_EQ(L"long.txt", ProgressDialogWatch::Seen()[0]);
    }
    EXPECT_EQ(text, DocumentText(*doc));
    EXPECT_EQ(60001, doc->linesTotal);
    EXPECT_TRUE(doc->LayoutIsCurrent());
    int rows = 0;
    for (CDocLine* line = doc->lines.head; line != doc->lines.tail; line = line->next) {
        rows += line->rowCount;
    }
    EXPECT_EQ(rows, doc->rowsTotal);
    EXPECT_GT(doc->rowsTotal, doc->linesTotal);

    // The update that follows an open from the command line asks for a reformat: with
    // nothing changed, no line is laid out again and no progress is shown.
    {
        ProgressDialogWatch dialogs;
        editWnd->UpdateBits(0x3060257, 0);
        EXPECT_TRUE(ProgressDialogWatch::Seen().empty());
    }
    calls.tickCount = nullptr;
    EXPECT_TRUE(doc->LayoutIsCurrent());
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(FileCommandsTest, AFailedReadLeavesTheDocumentAsItWas)
{
    SetDocumentText(*doc, L"kept\r\ntext");
    const std::wstring path = folder.Path(L"missing.txt");
    EXPECT_EQ(0, file->LoadFile(path.c_str(), -1));
    EXPECT_EQ(std::vector<std::wstring>{L"エラー：ファイルを開けません"}, BoxTexts());
    EXPECT_EQ(kTitle, calls.boxes[0].caption);
    EXPECT_EQ(L"kept\r\ntext", DocumentText(*doc));
    EXPECT_EQ(std::wstring(), std::wstring(doc->path));
}

// A file of size bytes that takes no room on the disk: its bytes are all zero.
void WriteSparseFile(const std::wstring& path, uint64_t size)
{
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD ignored = 0;
    ::DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
    LARGE_INTEGER end = {};
    end.QuadPart = static_cast<LONGLONG>(size);
    EXPECT_TRUE(::SetFilePointerEx(file, end, nullptr, FILE_BEGIN));
    EXPECT_TRUE(::SetEndOfFile(file));
    ::CloseHandle(file);
}

// A system of 8 GiB with the given memory free.
std::function<BOOL(MEMORYSTATUSEX&)> MemoryFree(uint64_t freeBytes)
{
    return [freeBytes](MEMORYSTATUSEX& status) {
        status.dwMemoryLoad = 90;
        status.ullTotalPhys = uint64_t{8} << 30;
        status.ullAvailPhys = freeBytes;
        status.ullTotalPageFile = uint64_t{12} << 30;
        status.ullAvailPageFile = freeBytes + (uint64_t{1} << 30);
        status.ullTotalVirtual = uint64_t{128} << 40;
        status.ullAvailVirtual = uint64_t{127} << 40;
        return TRUE;
    };
}

// Whether the file can be opened for writing with no sharing: no handle of the program holds it.
bool NothingHolds(const std::wstring& path)
{
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    ::CloseHandle(file);
    return true;
}

// With only 100 MB free, a file of 200 MiB (its document needs at least 300 MB whatever its
// lines, beside the 512 MB left to the rest of an 8 GiB system) is refused before a byte of it
// is read: the box says why, and the document, its tab and the frame stay as they were.
TEST_F(FileCommandsTest, AFileTooLargeForTheFreeMemoryIsRefusedBeforeItIsRead)
{
    const std::wstring kept = folder.Path(L"kept.txt");
    WriteFileBytes(kept, "kept\r\ntext");
    ASSERT_EQ(1, file->LoadFile(kept.c_str(), -1));
    const std::wstring path = folder.Path(L"large.txt");
    WriteSparseFile(path, uint64_t{200} << 20);
    const std::wstring refusal = L"エラー：" + path +
                                 L"は大きすぎて開けません\n開くには約829MBのメモリが必要ですが、空きは約100MBです";
    calls.memoryStatus = MemoryFree(uint64_t{100} << 20);
    {
        ProgressDialogWatch dialogs;
        EXPECT_EQ(0, file->LoadFile(path.c_str(), -1));
        EXPECT_TRUE(ProgressDialogWatch::Seen().empty());
    }
    EXPECT_EQ(std::vector<std::wstring>{refusal}, BoxTexts());
    EXPECT_EQ(kTitle, calls.boxes[0].caption);
    EXPECT_EQ(L"kept\r\ntext", DocumentText(*doc));
    EXPECT_EQ(kept, std::wstring(doc->path));
    // Nothing holds the file: it was never opened.
    EXPECT_TRUE(NothingHolds(path));

    // Into a new tab: the refusal leaves the new tab empty, as any failed read does.
    calls.boxes.clear();
    EXPECT_EQ(1, file->OpenByMacro(path.c_str(), -1));
    EXPECT_EQ(std::vector<std::wstring>{refusal}, BoxTexts());
    ASSERT_EQ(2, frame->TabCount());
    EXPECT_EQ(L"", DocumentText(*frame->Document(1)));
    EXPECT_EQ(std::wstring(), std::wstring(frame->Document(1)->path));
    EXPECT_EQ(L"kept\r\ntext", DocumentText(*frame->Document(0)));

    // With the memory free the same file opens.
    calls.boxes.clear();
    calls.memoryStatus = MemoryFree(uint64_t{4} << 30);
    const std::wstring small = folder.Path(L"small.txt");
    WriteSparseFile(small, uint64_t{1} << 20);
    EXPECT_EQ(1, file->LoadFile(small.c_str(), 0));
    EXPECT_EQ(small, std::wstring(doc->path));
    calls.memoryStatus = nullptr;
}

// The lines of a file count as much as its bytes: with 100 MB free beyond the 512 MB left to
// the rest of the system, 4 MiB of empty lines (two million lines, whose document needs some
// 200 MB) are refused after the read with the box, and the file is let go; the same bytes in
// lines of a thousand characters (under 30 MB) open.
TEST_F(FileCommandsTest, AFileOfTooManyLinesForTheFreeMemoryIsRefusedWhereLongLinesOpen)
{
    const std::wstring kept = folder.Path(L"kept.txt");
    WriteFileBytes(kept, "kept\r\ntext");
    ASSERT_EQ(1, file->LoadFile(kept.c_str(), -1));
    constexpr size_t kBytes = 4u << 20;
    std::string emptyLines;
    std::string longLines;
    while (emptyLines.size() < kBytes) {
        emptyLines += "\r\n";
    }
    while (longLines.size() < kBytes) {
        longLines += std::string(1022, 'x') + "\r\n";
    }
    ASSERT_EQ(kBytes, longLines.size());
    const std::wstring shortPath = folder.Path(L"short.txt");
    const std::wstring longPath = folder.Path(L"long.txt");
    WriteFileBytes(shortPath, emptyLines);
    WriteFileBytes(longPath, longLines);
    calls.memoryStatus = MemoryFree(uint64_t{612} << 20);
    calls.boxes.clear();

    ASSERT_EQ(0, file->LoadFile(shortPath.c_str(), 0));
    EXPECT_EQ(
        std::vector<std::wstring>{L"エラー：" + shortPath +
                                  L"は大きすぎて開けません\n開くには約717MBのメモリが必要ですが、空きは約612MBです"},
        BoxTexts());
    EXPECT_EQ(L"kept\r\ntext", DocumentText(*doc));
    EXPECT_EQ(kept, std::wstring(doc->path));
    // The bytes read were given back with the file.
    EXPECT_TRUE(NothingHolds(shortPath));

    calls.boxes.clear();
    ASSERT_EQ(1, file->LoadFile(longPath.c_str(), 0));
    EXPECT_TRUE(calls.boxes.empty());
    EXPECT_EQ(longPath, std::wstring(doc->path));
    EXPECT_EQ(kBytes / 1024 + 1, static_cast<size_t>(doc->linesTotal));
    calls.memoryStatus = nullptr;
}

// Memory that runs low while the lines are made ends the read as memory running out does:
// its box, the read's failure, and the document as it was.
TEST_F(FileCommandsTest, MemoryRunningLowWhileReadingEndsTheReadAlone)
{
    const std::wstring kept = folder.Path(L"kept.txt");
    WriteFileBytes(kept, "kept\r\ntext");
    ASSERT_EQ(1, file->LoadFile(kept.c_str(), -1));
    std::string lines;
    while (lines.size() < (4u << 20)) {
        lines += "short line\r\n";
    }
    const std::wstring path = folder.Path(L"lines.txt");
    WriteFileBytes(path, lines);
    // Plenty at the start, then nothing beyond what the system keeps for itself.
    calls.memoryReports = 0;
    calls.memoryStatus = [&](MEMORYSTATUSEX& status) {
        return MemoryFree(calls.memoryReports <= 1 ? uint64_t{4} << 30 : uint64_t{300} << 20)(status);
    };
    calls.boxes.clear();
    EXPECT_EQ(0, file->LoadFile(path.c_str(), 0));
    EXPECT_GT(calls.memoryReports, 1);
    EXPECT_EQ((std::vector<std::wstring>{L"メモリを確保できませんでした=2514", L"エラー：読み込みに失敗しました"}),
              BoxTexts());
    EXPECT_EQ(L"kept\r\ntext", DocumentText(*doc));
    EXPECT_EQ(kept, std::wstring(doc->path));
    calls.memoryStatus = nullptr;
    // The file itself is whole: with memory it opens.
    calls.boxes.clear();
    ASSERT_EQ(1, file->LoadFile(path.c_str(), 0));
    EXPECT_EQ(lines.size() / 12 + 1, static_cast<size_t>(doc->linesTotal));
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(FileCommandsTest, AFileHeldByAnotherProcessIsNeitherReadNorWritten)
{
    const std::wstring path = folder.Path(L"held.txt");
    WriteFileBytes(path, "old");
    ASSERT_EQ(1, file->LoadFile(path.c_str(), 0));
    SetDocumentText(*doc, L"new");
    doc->path = path;
    doc->undoList.lost = 1;

    HANDLE held = ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    EXPECT_EQ(0, file->Save());
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(kHeldByOther, calls.boxes[0].text);
    EXPECT_EQ(L"", calls.boxes[0].caption);
    EXPECT_TRUE(doc->undoList.IsModified());

    // The save question's Yes with a failing save aborts: the text is never discarded.
    calls.boxes.clear();
    calls.QueueAnswer(IDYES);
    EXPECT_EQ(-1, file->QuerySave());
    ASSERT_EQ(2u, calls.boxes.size());
    EXPECT_EQ(L"確認：" + path + L"は更新されています\n保存しますか？", calls.boxes[0].text);
    EXPECT_EQ(kHeldByOther, calls.boxes[1].text);
    EXPECT_TRUE(doc->undoList.IsModified());

    calls.boxes.clear();
    EXPECT_EQ(0, file->Reload(0));
    EXPECT_EQ(std::vector<std::wstring>{kHeldByOther}, BoxTexts());
    EXPECT_EQ(L"new", DocumentText(*doc));
    ::CloseHandle(held);
    EXPECT_EQ("old", ReadBytes(path));
}

TEST_F(FileCommandsTest, TheSaveQuestionAnswers)
{
    SetDocumentText(*doc, L"x");
    EXPECT_EQ(0, file->QuerySave());  // not modified: no question
    EXPECT_TRUE(calls.boxes.empty());
    doc->undoList.lost = 1;
    calls.QueueAnswer(IDNO);
    EXPECT_EQ(0, file->QuerySave());
    EXPECT_EQ(L"確認：新規ファイルは更新されています\n保存しますか？", calls.boxes[0].text);
    calls.QueueAnswer(IDCANCEL);
    EXPECT_EQ(-1, file->QuerySave());
    // Yes on an untitled document asks for a name; a cancelled dialog aborts.
    calls.boxes.clear();
    calls.QueueAnswer(IDYES);
    EXPECT_EQ(-1, file->QuerySave());
    EXPECT_EQ(1, calls.fileDialogs);
    ASSERT_EQ(2u, calls.boxes.size());
    EXPECT_EQ(L"保存しませんでした", calls.boxes[1].text);
    EXPECT_EQ(L"情報", calls.boxes[1].caption);
    // Yes with a name writes and reports the save.
    const std::wstring path = folder.Path(L"named.txt");
    calls.fileDialog = [&path](OPENFILENAMEW& block) {
        wcscpy_s(block.lpstrFile, block.nMaxFile, path.c_str());
        return TRUE;
    };
    calls.QueueAnswer(IDYES);
    EXPECT_EQ(1, file->QuerySave());
    EXPECT_EQ("x", ReadBytes(path));
    EXPECT_EQ(path, std::wstring(doc->path));
}

TEST_F(FileCommandsTest, ReadOnlyModeOffersOnlyDiscardOrAbort)
{
    SetDocumentText(*doc, L"x");
    doc->undoList.lost = 1;
    GetApp().readOnlyMode = 1;
    calls.QueueAnswer(IDYES);
    const int discard = file->QuerySave();
    calls.QueueAnswer(IDNO);
    const int abort = file->QuerySave();
    GetApp().readOnlyMode = 0;
    EXPECT_EQ(0, discard);
    EXPECT_EQ(-1, abort);
    EXPECT_EQ(L"確認：新規ファイルは更新されていますが\n書き換え禁止のため保存しません\nよろしいですか？",
              calls.boxes[0].text);
    EXPECT_EQ(0, calls.fileDialogs);
}

TEST_F(FileCommandsTest, WritingGivesTheExactBytesOfEachEncodingAndMark)
{
    for (const EncodedCase& sample : EncodedCases()) {
        for (int bom : {0, 1}) {
            SCOPED_TRACE(sample.encoding * 10 + bom);
            SetDocumentText(*doc, kSampleText);
            const std::wstring path = folder.Path(L"save" + std::to_wstring(sample.encoding * 10 + bom) + L".txt");
            ASSERT_EQ(1, file->WriteFile(path.c_str(), sample.encoding, bom, CView_File::kKeep));
            // Shift_JIS, ISO-2022-JP and EUC-JP never carry a mark; UTF-7 keeps the document's.
            const bool marked = bom && sample.encoding >= 3 && sample.encoding <= 5;
            EXPECT_EQ((marked ? sample.bomBytes : std::string()) + sample.bytes, ReadBytes(path));
            EXPECT_EQ(sample.encoding, doc->encodingIndex);
            EXPECT_EQ(path, std::wstring(doc->path));
        }
    }
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(FileCommandsTest, LineEndsAreConvertedOnRequest)
{
    struct Case {
        int newline;
        std::string bytes;
    };
    const Case cases[] = {
        {CView_File::kKeepEachLine, "a\r\nb\nc\rd"},
        {CView_File::kKeep, "a\r\nb\nc\rd"},
        {CView_File::kCrLf, "a\r\nb\r\nc\r\nd"},
        {CView_File::kLf, "a\nb\nc\nd"},
        {CView_File::kCr, "a\rb\rc\rd"},
    };
    for (const Case& sample : cases) {
        SCOPED_TRACE(sample.newline);
        SetDocumentText(*doc, L"a\r\nb\nc\rd");
        const std::wstring path = folder.Path(L"eol.txt");
        ASSERT_EQ(1, file->WriteFile(path.c_str(), 0, 0, sample.newline));
        EXPECT_EQ(sample.bytes, ReadBytes(path));
    }
    EXPECT_EQ(0, file->WriteFile(folder.Path(L"bad.txt").c_str(), 0, 0, 5));
    EXPECT_EQ(std::vector<std::wstring>{L"エラー：改行コードの指定が不正です"}, BoxTexts());
    EXPECT_EQ("<missing>", ReadBytes(folder.Path(L"bad.txt")));
}

TEST_F(FileCommandsTest, OpenAndSaveWithoutAnEditGiveTheSameBytes)
{
    for (const EncodedCase& sample : EncodedCases()) {
        SCOPED_TRACE(sample.encoding);
        const std::wstring path = folder.Path(L"same" + std::to_wstring(sample.encoding) + L".txt");
        const std::string original = sample.bomBytes + sample.bytes;
        WriteFileBytes(path, original);
        SetDocumentText(*doc, L"");
        ASSERT_EQ(1, file->LoadFile(path.c_str(), sample.encoding));
        ASSERT_EQ(1, file->Save());
        EXPECT_EQ(original, ReadBytes(path));
    }
}

TEST_F(FileCommandsTest, ALargeFileOpensEditsAndSavesWithEveryByteInPlace)
{
    // Some 16 MB of Shift_JIS in lines of every kind the bulk reading handles: wrapped and
    // not, with TABs, half-width kana, an empty line, and the three line ends.
    const wchar_t* const lines[] = {
        L"吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗いじめじめした所でニャーニャー泣いていた事だけは記憶している。\r\n",
        L"\tfor (size_t i = 0; i < count; ++i) { total += values[i]; }\r\n",
        L"ｶﾀｶﾅ half-width kana\n",
        L"\r\n",
        L"// 設定ファイルを読み込んで、既定値と範囲を確かめる\r",
    };
    std::wstring text;
    for (size_t k = 0; text.size() < (10u << 20); ++k) {
        text += lines[(k * 7 + k / 5) % std::size(lines)];
    }
    text += L"最後の行";
    const std::string original = ToShiftJis(text);
    const std::wstring path = folder.Path(L"大きな文書.txt");
    WriteFileBytes(path, original);

    ASSERT_EQ(1, file->LoadFile(path.c_str(), -1));
    ASSERT_EQ(text, DocumentText(*doc));
    ASSERT_EQ(1, file->Save());
    EXPECT_EQ(original, ReadBytes(path));

    for (const wchar_t character : std::wstring(L"追記")) {
        ::SendMessageW(frame->hWnd, WM_CHAR, character, 1);
    }
    ASSERT_EQ(1, file->Save());
    EXPECT_EQ(ToShiftJis(L"追記") + original, ReadBytes(path));
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(FileCommandsTest, CharactersLostInTheCodePageAreAskedAbout)
{
    const std::wstring path = folder.Path(L"snow.txt");
    SetDocumentText(*doc, L"a\u2603");
    calls.QueueAnswer(IDNO);
    EXPECT_EQ(0, file->WriteFile(path.c_str(), 0, 0, CView_File::kKeep));
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"警告：現在の文字コードでは保存できない文字が含まれています\nこのまま保存してよろしいですか？",
              calls.boxes[0].text);
    EXPECT_EQ("<missing>", ReadBytes(path));
    EXPECT_EQ(std::wstring(), std::wstring(doc->path));
    calls.QueueAnswer(IDYES);
    EXPECT_EQ(1, file->WriteFile(path.c_str(), 0, 0, CView_File::kKeep));
    EXPECT_EQ(2u, calls.boxes.size());
    // Text that survives the code page is written without a question.
    calls.boxes.clear();
    SetDocumentText(*doc, L"日本");
    EXPECT_EQ(1, file->WriteFile(path.c_str(), 2, 0, CView_File::kKeep));
    EXPECT_TRUE(calls.boxes.empty());
}

// Files whose bytes the document cannot hold as they are: a save asks first, No by default,
// and No leaves the file's bytes and the document's modified state as they were.
namespace {

const std::wstring kUnreadableQuestion =
    L"には文字として読み込めなかったバイトがあるため\n元のとおりには保存できません\n保存しますか？";

struct UnreadableCase {
    const char* name;
    std::string bytes;
    int encoding;       // as opened, -1 detects
    int encodingIndex;  // the document's afterwards, -2 whichever detection gives
    bool nulWarning;    // the NUL warning comes first
};

constexpr int kAnyEncoding = -2;

// The first kilobytes of this test program: a real program file.
std::string ProgramHead()
{
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    return ReadBytes(self).substr(0, 4096);
}

// A small image file: its signature and header, then data that looks random.
std::string ImageFile()
{
    std::string bytes("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0\x1F\xF3\xFF\x61\0\0\x01\0IDAT",
                      41);
    uint32_t state = 4711;
    for (int k = 0; k < 256; ++k) {
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>(state >> 24);
    }
    return bytes;
}

std::string Utf8Of(const wchar_t* text)
{
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), length, nullptr, nullptr);
    bytes.pop_back();
    return bytes;
}

const std::vector<UnreadableCase>& UnreadableCases()
{
    static const std::vector<UnreadableCase> cases = {
        {"a file of the one byte 82", "\x82", -1, 0, false},
        {"a lone lead byte after Shift_JIS text", "\x93\xFA\x96\x7B\x8C\xEA\x82", -1, 0, false},
        {"a lead byte before a line end", "\x93\xFA\x96\x7B\x82\r\nb", -1, 0, false},
        {"UTF-8-encoded surrogates", Utf8Of(L"日本語の") + "\xED\xA0\x80" + Utf8Of(L"文章"), -1, 5, false},
        {"odd-length UTF-16 with a mark",
         std::string("\xFF\xFE"
                     "a\0\xE5\x65\x2C\x67\r\0\n\0b",
                     13),
         -1, 0, true},
        {"a program file", ProgramHead(), -1, kAnyEncoding, true},
        {"an image", ImageFile(), -1, kAnyEncoding, true},
        {"UTF-8 read as Shift_JIS", Utf8Of(L"日本語の文章です。\r\n改行の後"), 0, 0, false},
        {"NUL bytes in ASCII", std::string("a\0b", 3), -1, 0, true},
    };
    return cases;
}

}  // namespace

TEST_F(FileCommandsTest, AFileWithUnreadableBytesIsSavedOnlyWithConsent)
{
    ASSERT_EQ(4096u, ProgramHead().size());
    for (const UnreadableCase& sample : UnreadableCases()) {
        SCOPED_TRACE(sample.name);
        const std::wstring path = folder.Path(L"unreadable.txt");
        WriteFileBytes(path, sample.bytes);
        SetDocumentText(*doc, L"");
        calls.boxes.clear();
        ASSERT_EQ(1, file->LoadFile(path.c_str(), sample.encoding));
        if (sample.encodingIndex != kAnyEncoding) {
            EXPECT_EQ(sample.encodingIndex, doc->encodingIndex);
        }
        EXPECT_TRUE(doc->unreadableBytes);
        ASSERT_EQ(sample.nulWarning ? 1u : 0u, calls.boxes.size());
        calls.boxes.clear();

        // Not modified, and No: nothing written, still not modified.
        calls.QueueAnswer(IDNO);
        EXPECT_EQ(0, file->Save());
        ASSERT_EQ(1u, calls.boxes.size());
        EXPECT_EQ(L"確認：" + path + kUnreadableQuestion, calls.boxes[0].text);
        EXPECT_EQ(kTitle, calls.boxes[0].caption);
        EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_DEFBUTTON2), calls.boxes[0].type);
        EXPECT_EQ(sample.bytes, ReadBytes(path));
        EXPECT_FALSE(doc->undoList.IsModified());

        // Modified: the save question's Yes meets the same question; its No keeps the text.
        doc->undoList.lost = 1;
        calls.boxes.clear();
        calls.QueueAnswer(IDYES);
        calls.QueueAnswer(IDNO);
        EXPECT_EQ(-1, file->QuerySave());
        ASSERT_EQ(2u, calls.boxes.size());
        EXPECT_EQ(L"確認：" + path + kUnreadableQuestion, calls.boxes[1].text);
        EXPECT_EQ(sample.bytes, ReadBytes(path));
        EXPECT_TRUE(doc->undoList.IsModified());

        // Save As asks as well.
        const std::wstring other = folder.Path(L"other.txt");
        calls.boxes.clear();
        EXPECT_EQ(0, file->WriteFile(other.c_str(), 5, 0, CView_File::kKeep));
        EXPECT_EQ(std::vector<std::wstring>{L"確認：" + path + kUnreadableQuestion}, BoxTexts());
        EXPECT_EQ("<missing>", ReadBytes(other));
        EXPECT_EQ(path, std::wstring(doc->path));

        // Yes writes the text as it is (every character of it has a code in the encoding it
        // was read with); the file then holds what the text holds, so the next save asks
        // nothing.
        calls.boxes.clear();
        calls.QueueAnswer(IDYES);
        EXPECT_EQ(1, file->Save());
        EXPECT_EQ(1u, calls.boxes.size());
        EXPECT_NE(sample.bytes, ReadBytes(path));
        EXPECT_FALSE(doc->unreadableBytes);
        calls.boxes.clear();
        EXPECT_EQ(1, file->Save());
        EXPECT_TRUE(calls.boxes.empty());
    }
}

TEST_F(FileCommandsTest, AFileThatReadsCleanlySavesWithoutAQuestion)
{
    std::string head;
    while (head.size() < 20000) {
        head += ".\\\" Permission is granted to make and distribute verbatim copies.\n";
    }
    const std::string utf8 = head + Utf8Of(L"日本語の文章です。ひらがなとカタカナと漢字。\n");
    const std::wstring path = folder.Path(L"head.txt");
    WriteFileBytes(path, utf8);
    ASSERT_EQ(1, file->LoadFile(path.c_str(), -1));
    EXPECT_EQ(5, doc->encodingIndex);
    EXPECT_FALSE(doc->unreadableBytes);
    ASSERT_EQ(1, file->Save());
    EXPECT_EQ(utf8, ReadBytes(path));
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(FileCommandsTest, ReadingAgainInTheRightEncodingMendsTheDocument)
{
    const std::string utf8 = Utf8Of(L"日本語の文章です。\r\n改行の後");
    const std::wstring path = folder.Path(L"reread.txt");
    WriteFileBytes(path, utf8);
    ASSERT_EQ(1, file->LoadFile(path.c_str(), 0));
    ASSERT_TRUE(doc->unreadableBytes);
    ASSERT_EQ(1, file->Reload(5));
    EXPECT_EQ(5, doc->encodingIndex);
    EXPECT_FALSE(doc->unreadableBytes);
    EXPECT_EQ(L"日本語の文章です。\r\n改行の後", DocumentText(*doc));
    ASSERT_EQ(1, file->Save());
    EXPECT_EQ(utf8, ReadBytes(path));
    EXPECT_TRUE(calls.boxes.empty());

    // Odd-length UTF-16 read again as UTF-16 shows its text, and its odd byte still asks.
    const std::string odd("\xFF\xFE"
                          "a\0\xE5\x65\x2C\x67\r\0\n\0b",
                          13);
    WriteFileBytes(path, odd);
    ASSERT_EQ(1, file->Reload(-1));
    EXPECT_EQ(0, doc->encodingIndex);
    calls.boxes.clear();
    ASSERT_EQ(1, file->Reload(3));
    EXPECT_EQ(3, doc->encodingIndex);
    EXPECT_EQ(1, doc->bom);
    EXPECT_EQ(L"a日本\r\n\xFFFD", DocumentText(*doc));
    EXPECT_TRUE(doc->unreadableBytes);
    EXPECT_TRUE(calls.boxes.empty());
    calls.QueueAnswer(IDNO);
    EXPECT_EQ(0, file->Save());
    EXPECT_EQ(odd, ReadBytes(path));
}

TEST_F(FileCommandsTest, SavingAsJisACharacterJisCannotHoldAsks)
{
    // A user-defined character of Shift_JIS (F0 40) has no JIS form.
    const std::string sjis = "a\x93\xFA\xF0\x40\r\nb";
    const std::wstring path = folder.Path(L"gaiji.txt");
    WriteFileBytes(path, sjis);
    ASSERT_EQ(1, file->LoadFile(path.c_str(), 0));
    EXPECT_FALSE(doc->unreadableBytes);
    const std::wstring jis = folder.Path(L"gaiji-jis.txt");
    calls.QueueAnswer(IDNO);
    EXPECT_EQ(0, file->WriteFile(jis.c_str(), 1, 0, CView_File::kKeep));
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"警告：現在の文字コードでは保存できない文字が含まれています\nこのまま保存してよろしいですか？",
              calls.boxes[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_DEFBUTTON2), calls.boxes[0].type);
    EXPECT_EQ("<missing>", ReadBytes(jis));
    EXPECT_EQ(0, doc->encodingIndex);
    EXPECT_EQ(path, std::wstring(doc->path));
    // Shift_JIS holds it: the plain save asks nothing and gives the same bytes.
    EXPECT_EQ(1, file->Save());
    EXPECT_EQ(sjis, ReadBytes(path));
    EXPECT_EQ(1u, calls.boxes.size());
}

// Files saved without an edit through the real read and write path: either the very bytes
// come back, or the save asks first (No by default, No keeps the file); a file whose bytes the
// text cannot hold is asked about as before.
namespace {

const std::wstring kChangedQuestion =
    L"には読み込んだときとは別のバイトで書き戻される文字があるため\n元のとおりには保存できません\n保存しますか？";

enum class SaveOutcome { Same, AsksChanged, AsksUnreadable };

struct UneditedSaveCase {
    const char* name;
    std::string bytes;
    int encoding;  // as opened, -1 detects
    SaveOutcome outcome;
};

const std::vector<UneditedSaveCase>& UneditedSaveCases()
{
    using O = SaveOutcome;
    static const std::vector<UneditedSaveCase> cases = {
        {"Shift_JIS text", "a\x93\xFA\x96\x7B\r\nb", 0, O::Same},
        {"Shift_JIS NEC-selected 髙", "a\xEE\xE0\r\nb", 0, O::AsksChanged},
        {"Shift_JIS NEC-selected ED E0", "\xED\xE0", 0, O::AsksChanged},
        {"Shift_JIS IBM 髙", "a\xFB\xFC\r\nb", 0, O::Same},
        {"Shift_JIS because of NEC row 13", "\x87\x9A\r\n", 0, O::AsksChanged},
        {"Shift_JIS IBM not sign", "\xFA\x54", 0, O::AsksChanged},
        {"Shift_JIS IBM roman one", "\xFA\x4A", 0, O::AsksChanged},
        {"Shift_JIS circled one", "\x87\x40", 0, O::Same},
        {"Shift_JIS lone lead byte", "a\x82", 0, O::AsksUnreadable},
        {"EUC-JP text", "a\xC6\xFC\xCB\xDC\r\nb", 2, O::Same},
        {"EUC-JP NEC-selected 髙", "\xFC\xE2", 2, O::Same},
        {"EUC-JP because of NEC row 13", "\xAD\xFA", 2, O::AsksChanged},
        {"EUC-JP supplementary kanji", "\x8F\xA2\xB7", 2, O::AsksUnreadable},
        {"JIS text", "a\x1B$BF|K\\\x1B(B\r\nb", -1, O::Same},
        {"JIS ending in two-byte mode", "a\x1B$BF|K\\", -1, O::AsksChanged},
        {"JIS with the older kanji escape", "\x1B$@F|K\\\x1B(B", -1, O::AsksChanged},
        {"JIS with the Roman escape", "\x1B$BF|\x1B(Jb", -1, O::AsksChanged},
        {"JIS kanji mode across a line end", "\x1B$BF|\r\nK\\\x1B(B", -1, O::AsksChanged},
        {"JIS because of NEC row 13", "\x1B$B-z\x1B(B", 1, O::AsksChanged},
        {"UTF-8 with a mark",
         "\xEF\xBB\xBF"
         "a\xE6\x97\xA5\r\nb",
         -1, O::Same},
        {"UTF-8 surrogate", "a\xED\xA0\x80", 5, O::AsksUnreadable},
        {"UTF-16LE with a mark",
         std::string("\xFF\xFE"
                     "a\0\xE5\x65\r\0\n\0",
                     10),
         -1, O::Same},
        {"UTF-16BE with a lone surrogate", std::string("\0a\xD8\0", 4), 4, O::Same},
        {"odd UTF-16LE", std::string("a\0b", 3), 3, O::AsksUnreadable},
        {"UTF-7 kanji", "a+ZeVnLA-\r\nb", 6, O::Same},
        {"UTF-7 letters shifted for nothing", "+AGEAYgBj-", 6, O::AsksChanged},
    };
    return cases;
}

// What the converters make of the bytes read and written back in the document's encoding.
std::string WrittenBack(const std::string& bytes, int encoding)
{
    std::wstring text;
    std::string back;
    EXPECT_TRUE(ConvertToUnicode(CodePageOf(encoding), bytes.data(), bytes.size(), text));
    EXPECT_TRUE(ConvertFromUnicode(CodePageOf(encoding), text.data(), text.size(), back));
    return back;
}

}  // namespace

TEST_F(FileCommandsTest, AnUneditedSaveGivesTheSameBytesOrAsksFirst)
{
    for (const UneditedSaveCase& sample : UneditedSaveCases()) {
        SCOPED_TRACE(sample.name);
        const std::wstring path = folder.Path(L"unedited.txt");
        WriteFileBytes(path, sample.bytes);
        SetDocumentText(*doc, L"");
        calls.boxes.clear();
        ASSERT_EQ(1, file->LoadFile(path.c_str(), sample.encoding));
        ASSERT_TRUE(calls.boxes.empty());
        const int encoding = doc->encodingIndex;
        if (sample.outcome == SaveOutcome::Same) {
            EXPECT_EQ(1, file->Save());
            EXPECT_TRUE(calls.boxes.empty());
            EXPECT_EQ(sample.bytes, ReadBytes(path));
            continue;
        }
        const std::wstring question =
            L"確認：" + path + (sample.outcome == SaveOutcome::AsksChanged ? kChangedQuestion : kUnreadableQuestion);
        // No keeps the file's bytes.
        calls.QueueAnswer(IDNO);
        EXPECT_EQ(0, file->Save());
        ASSERT_EQ(1u, calls.boxes.size());
        EXPECT_EQ(question, calls.boxes[0].text);
        EXPECT_EQ(kTitle, calls.boxes[0].caption);
        EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_DEFBUTTON2), calls.boxes[0].type);
        EXPECT_EQ(sample.bytes, ReadBytes(path));
        EXPECT_FALSE(doc->undoList.IsModified());
        // Save As in the same encoding asks too; in another encoding only unreadable bytes are
        // asked about, since every byte is written anew.
        const std::wstring other = folder.Path(L"other.txt");
        ::DeleteFileW(other.c_str());
        calls.boxes.clear();
        calls.QueueAnswer(IDNO);
        EXPECT_EQ(0, file->WriteFile(other.c_str(), encoding, doc->bom, CView_File::kKeep));
        EXPECT_EQ(std::vector<std::wstring>{question}, BoxTexts());
        EXPECT_EQ("<missing>", ReadBytes(other));
        if (sample.outcome == SaveOutcome::AsksChanged) {
            const int another = encoding == 5 ? 3 : 5;
            calls.boxes.clear();
            EXPECT_EQ(1, file->WriteFile(other.c_str(), another, 0, CView_File::kKeep));
            EXPECT_TRUE(calls.boxes.empty());
            EXPECT_EQ(other, std::wstring(doc->path));
            ASSERT_EQ(1, file->LoadFile(path.c_str(), sample.encoding));
            ASSERT_TRUE(doc->bytesChangeOnSave);
        }
        // Yes writes what the encoder gives, and the next save asks nothing.
        calls.boxes.clear();
        calls.QueueAnswer(IDYES);
        EXPECT_EQ(1, file->Save());
        EXPECT_EQ(1u, calls.boxes.size());
        const std::string written = ReadBytes(path);
        EXPECT_NE(sample.bytes, written);
        if (sample.outcome == SaveOutcome::AsksChanged) {
            EXPECT_EQ(WrittenBack(sample.bytes, encoding), written);
        }
        calls.boxes.clear();
        EXPECT_EQ(1, file->Save());
        EXPECT_TRUE(calls.boxes.empty());
        EXPECT_EQ(written, ReadBytes(path));
    }
}

TEST_F(FileCommandsTest, TheCommandLineOpensEachFileOnceInATabOfItsOwn)
{
    const std::wstring first = folder.Path(L"with blanks.txt");
    const std::wstring second = folder.Path(L"second.txt");
    WriteFileBytes(first, "one");
    WriteFileBytes(second, "two");
    std::wstring upper = second;
    for (wchar_t& ch : upper) {
        ch = static_cast<wchar_t>(::towupper(ch));
    }
    const std::wstring line = L"\"" + first + L"\" \"" + second + L"\" \"" + first + L"\" \"" + upper + L"\"";
    ASSERT_EQ(1, GetApp().OpenCommandLine(line.c_str(), 0));
    ASSERT_EQ(3, frame->TabCount());
    EXPECT_EQ(first, std::wstring(frame->Document(1)->path));
    EXPECT_EQ(L"one", DocumentText(*frame->Document(1)));
    EXPECT_EQ(second, std::wstring(frame->Document(2)->path));
    EXPECT_EQ(L"two", DocumentText(*frame->Document(2)));
    EXPECT_EQ(2u, frame->activeTab);
    EXPECT_TRUE(calls.boxes.empty());
    // Files already open are not opened again, whatever their letter case.
    EXPECT_EQ(0, GetApp().OpenCommandLine(line.c_str(), 0));
    EXPECT_EQ(3, frame->TabCount());
    EXPECT_TRUE(calls.boxes.empty());
}

// Six files named with room for two more edit windows: two open, the limit is told once, and
// the other four are not tried (each would have shown the same box).
TEST_F(FileCommandsTest, ACommandLineBeyondTheLimitShowsTheLimitOnceAndOpensNoMore)
{
    std::wstring line;
    for (int i = 0; i < 6; ++i) {
        const std::wstring path = folder.Path(L"many" + std::to_wstring(i) + L".txt");
        WriteFileBytes(path, "x");
        line += L"\"" + path + L"\" ";
    }
    CApp& app = GetApp();
    const int savedTabMode = app.fmt.tabMode;
    app.fmt.tabMode = 1;
    const int taken = CApp::kMaxEditWindows - 2 - app.openEditWindows;
    app.openEditWindows += taken;
    EXPECT_EQ(1, app.OpenCommandLine(line.c_str(), 0));
    app.openEditWindows -= taken;
    app.fmt.tabMode = savedTabMode;
    EXPECT_EQ(std::vector<std::wstring>{L"これ以上、ウィンドウを開けません"}, BoxTexts());
    ASSERT_EQ(3, frame->TabCount());
    EXPECT_EQ(folder.Path(L"many0.txt"), frame->Document(1)->path);
    EXPECT_EQ(folder.Path(L"many1.txt"), frame->Document(2)->path);
}

TEST_F(FileCommandsTest, ACommandLinePathLongerThanMaxPathIsOpenedWhole)
{
    const std::wstring path = MakeLongFolder(folder.Dir(), 300) + L"長い.txt";
    WriteFileBytes(path, "long");
    ASSERT_EQ(1, GetApp().OpenCommandLine((L"\"" + path + L"\"").c_str(), 1));
    EXPECT_EQ(path, frame->Document(0)->path);
    EXPECT_EQ(L"long", DocumentText(*frame->Document(0)));
    EXPECT_EQ(L"長い.txt", std::wstring(frame->Document(0)->title));
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(FileCommandsTest, AtStartUpTheFirstFileGoesIntoTheEmptyFirstTab)
{
    const std::wstring path = folder.Path(L"start.txt");
    WriteFileBytes(path, "start");
    ASSERT_EQ(1, GetApp().OpenCommandLine((L"\"" + path + L"\"").c_str(), 1));
    EXPECT_EQ(1, frame->TabCount());
    EXPECT_EQ(L"start", DocumentText(*frame->Document(0)));
}

TEST_F(FileCommandsTest, LoadingAFileOpenInAnotherTabBringsThatTabForward)
{
    const std::wstring path = folder.Path(L"open.txt");
    WriteFileBytes(path, "open");
    ASSERT_EQ(1, file->LoadFile(path.c_str(), -1));
    ASSERT_EQ(1, frame->NewTab());
    CView_File* other = frame->EditWnd(1)->activePane->GetFile();
    std::wstring lower = path;
    for (wchar_t& ch : lower) {
        ch = static_cast<wchar_t>(::towlower(ch));
    }
    EXPECT_EQ(0, other->LoadFile(lower.c_str(), -1));
    EXPECT_EQ(std::vector<std::wstring>{L"警告：指定されたファイルは現在開かれています"}, BoxTexts());
    EXPECT_EQ(std::wstring(), std::wstring(frame->Document(1)->path));
    EXPECT_EQ(0u, frame->activeTab);
}

using Step = FileDialogUser::Step;

std::string Utf16Le(const std::string& ascii)
{
    std::string bytes;
    for (char ch : ascii) {
        bytes += ch;
        bytes += '\0';
    }
    return bytes;
}

TEST_F(FileCommandsTest, SaveAsWritesTheExactBytesOfTheDialogsChoices)
{
    // Mixed line ends, so that "変換しない" can be told from the conversions.
    const wchar_t text[] = L"a日本\r\nb\nc";
    const std::string sjis = "a\x93\xFA\x96\x7B";
    const std::string utf16le = std::string("a\0\xE5\x65\x2C\x67", 6);
    const std::string utf16be = std::string("\0a\x65\xE5\x67\x2C", 6);
    const std::string utf8 = "a\xE6\x97\xA5\xE6\x9C\xAC";
    struct Case {
        int encodingItem;  // -1: the dialog's start value
        bool tickBom;
        int newlineItem;  // -1: the dialog's start value
        std::string bytes;
        int bom;  // the document's mark afterwards
    };
    const Case cases[] = {
        {-1, true, -1, sjis + "\r\nb\nc", 0},
        {0, true, 1, sjis + "\r\nb\r\nc", 0},
        {1, false, 2, "a\x1B$BF|K\\\x1B(B\nb\nc", 0},
        {2, false, 3, "a\xC6\xFC\xCB\xDC\rb\rc", 0},
        {3, true, 1, "\xFF\xFE" + utf16le + Utf16Le("\r\nb\r\nc"), 1},
        {3, false, 0, utf16le + Utf16Le("\r\nb\nc"), 0},
        {4, true, 0, std::string("\xFE\xFF") + utf16be + std::string("\0\r\0\n\0b\0\n\0c", 10), 1},
        {5, false, 2, utf8 + "\nb\nc", 0},
        {5, true, 3, "\xEF\xBB\xBF" + utf8 + "\rb\rc", 1},
        {6, true, 1, "a+ZeVnLA-\r\nb\r\nc", 0},
    };
    FileDialogUser user;
    user.Install(calls);
    int row = 0;
    for (const Case& sample : cases) {
        SCOPED_TRACE(row);
        SetDocumentText(*doc, text);
        doc->undoList.lost = 1;
        user.path = folder.Path(L"saveas" + std::to_wstring(row++) + L".txt");
        user.steps.clear();
        if (sample.newlineItem >= 0) {
            user.steps.push_back({Step::kNewline, sample.newlineItem});
        }
        if (sample.encodingItem >= 0) {
            user.steps.push_back({Step::kEncoding, sample.encodingItem});
        }
        if (sample.tickBom) {
            user.steps.push_back({Step::kTickBom, 0});
        }
        ASSERT_EQ(1, file->OnSaveAs());
        EXPECT_EQ(sample.bytes, ReadBytes(user.path));
        EXPECT_EQ(sample.encodingItem < 0 ? 0 : sample.encodingItem, doc->encodingIndex);
        EXPECT_EQ(CodePageOf(doc->encodingIndex), doc->codePage);
        EXPECT_EQ(sample.bom, doc->bom);
        EXPECT_EQ(user.path, std::wstring(doc->path));
        // Marking the document saved is the caller's work.
        EXPECT_TRUE(doc->undoList.IsModified());
    }
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(FileCommandsTest, SaveAsAPathLongerThanMaxPathKeepsTheWholePath)
{
    const std::wstring longFolder = MakeLongFolder(folder.Dir(), 300);
    FileDialogUser user;
    user.Install(calls);
    user.path = longFolder + L"保存.txt";
    ASSERT_GT(user.path.size(), 300u);
    ASSERT_EQ(1, file->OnSaveAs());
    EXPECT_EQ(user.path, doc->path);
    EXPECT_EQ(L"保存.txt", std::wstring(doc->title));
    EXPECT_EQ("", ReadFileBytes(user.path));
    // The next save goes to the same whole path, and a new load of it finds it open.
    doc->path = user.path;
    EXPECT_EQ(1, file->Save());
    EXPECT_EQ(1, file->ActivateIfOpen(user.path.c_str()));
    EXPECT_EQ(1u, calls.boxes.size()) << "the warning that the file is open";
}

TEST_F(FileCommandsTest, TheSaveDialogOffersItsTemplateAndStartsFromShiftJis)
{
    const std::wstring path = folder.Path(L"utf8.txt");
    WriteFileBytes(path, "\xEF\xBB\xBF"
                         "abc");
    ASSERT_EQ(1, file->LoadFile(path.c_str(), -1));
    ASSERT_EQ(5, doc->encodingIndex);
    FileDialogUser user;
    user.Install(calls);
    user.path = folder.Path(L"plain.txt");
    ASSERT_EQ(1, file->OnSaveAs());
    EXPECT_EQ(L"名前を付けて保存", user.title);
    EXPECT_EQ(L"MY_NEWFILESAVEV2", user.templateName);
    EXPECT_EQ(0x80066u, user.flags);
    EXPECT_EQ(editWnd->hWnd, user.owner);
    EXPECT_EQ(L"txt", user.defaultExtension);
    // Room for the longest path the file calls take, so that a long name is never cut.
    EXPECT_EQ(32768u, user.fileChars);
    EXPECT_EQ(L"", user.offeredName);
    EXPECT_EQ(L"日本語 (Shift_JIS)|日本語 (JIS)|日本語 (EUC)|Unicode (UTF16)|Unicode (UTF16Big)|Unicode (UTF8)|"
              L"Unicode (UTF7)|",
              user.encodingTexts);
    EXPECT_EQ(L"変換しない|CR+LF (Windows)|LF (Unix)|CR (Macintosh)|", user.newlineTexts);
    EXPECT_FALSE(user.bomEnabled);
    // Whatever the document was read with: Shift_JIS without a mark.
    EXPECT_EQ("abc", ReadBytes(user.path));
    EXPECT_EQ(0, doc->encodingIndex);
}

TEST_F(FileCommandsTest, AMarkTickedForAnotherEncodingIsNotKept)
{
    SetDocumentText(*doc, L"abc");
    FileDialogUser user;
    user.Install(calls);
    user.path = folder.Path(L"nomark.txt");
    user.steps = {{Step::kEncoding, 5}, {Step::kTickBom, 0}, {Step::kEncoding, 0}, {Step::kEncoding, 5}};
    ASSERT_EQ(1, file->OnSaveAs());
    EXPECT_TRUE(user.bomEnabled);
    EXPECT_EQ("abc", ReadBytes(user.path));
    EXPECT_EQ(5, doc->encodingIndex);
    EXPECT_EQ(0, doc->bom);
}

TEST_F(FileCommandsTest, AFailedSaveAsKeepsTheDocumentsPathEncodingAndMark)
{
    const std::wstring path = folder.Path(L"own.txt");
    WriteFileBytes(path, "\xEF\xBB\xBF"
                         "abc");
    ASSERT_EQ(1, file->LoadFile(path.c_str(), -1));
    doc->undoList.lost = 1;
    FileDialogUser user;
    user.Install(calls);
    user.path = folder.Path(L"no such folder\\x.txt");
    user.steps = {{Step::kEncoding, 3}};
    EXPECT_EQ(0, file->OnSaveAs());
    EXPECT_EQ(std::vector<std::wstring>{L"エラー：ファイルを開けません"}, BoxTexts());
    EXPECT_EQ(path, std::wstring(doc->path));
    EXPECT_EQ(5, doc->encodingIndex);
    EXPECT_EQ(65001u, doc->codePage);
    EXPECT_EQ(1, doc->bom);
    EXPECT_TRUE(doc->undoList.IsModified());
}

TEST_F(FileCommandsTest, TheOpenDialogChoosesTheEncoding)
{
    const std::wstring path = folder.Path(L"euc.txt");
    WriteFileBytes(path, EncodedCases()[2].bytes);
    FileDialogUser user;
    user.Install(calls);
    user.path = path;
    user.steps = {{Step::kEncoding, 3}};  // item 0 is "自動判別": item 3 is EUC-JP
    UpdateFlags flags = 0;
    ASSERT_EQ(1, file->OnOpen(&flags));
    EXPECT_EQ(L"ファイルを開く", user.title);
    EXPECT_EQ(L"MY_NEWFILEOPENV2", user.templateName);
    EXPECT_EQ(0x81064u, user.flags);
    EXPECT_EQ(L"自動判別|日本語 (Shift_JIS)|日本語 (JIS)|日本語 (EUC)|Unicode (UTF16)|Unicode (UTF16Big)|"
              L"Unicode (UTF8)|Unicode (UTF7)|",
              user.encodingTexts);
    EXPECT_EQ(kSampleText, DocumentText(*doc));
    EXPECT_EQ(2, doc->encodingIndex);
    EXPECT_EQ(MakeUpdateFlags(0x1860257, UPDG_ALL), flags);
    EXPECT_EQ(path, std::wstring(GetApp().env.fileHistory[0]));
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(FileCommandsTest, ACancelledOpenAfterASaveStillReportsTheSave)
{
    const std::wstring path = folder.Path(L"saved first.txt");
    WriteFileBytes(path, "old");
    ASSERT_EQ(1, file->LoadFile(path.c_str(), 0));
    SetDocumentText(*doc, L"new");
    doc->path = path;
    doc->undoList.lost = 1;
    calls.QueueAnswer(IDYES);
    UpdateFlags flags = 0;
    // The save question's Yes writes; the cancelled dialog then opens nothing.
    ASSERT_EQ(1, file->OnOpen(&flags));
    EXPECT_EQ("new", ReadBytes(path));
    EXPECT_EQ(std::vector<std::wstring>(
                  {L"確認：" + path + L"は更新されています\n保存しますか？", L"読み込みませんでした"}),
              BoxTexts());
    EXPECT_EQ(L"情報", calls.boxes[1].caption);
    EXPECT_FALSE(doc->undoList.IsModified());
    EXPECT_EQ(MakeUpdateFlags(0x1820211, UPDG_ALL), flags);
    EXPECT_EQ(path, std::wstring(GetApp().env.fileHistory[0]));
    // Not modified and cancelled: nothing happened.
    flags = 0;
    EXPECT_EQ(0, file->OnOpen(&flags));
    EXPECT_EQ(0u, flags);
}

TEST_F(FileCommandsTest, NewEmptiesTheDocumentAfterTheSaveQuestion)
{
    const std::wstring path = folder.Path(L"before new.txt");
    WriteFileBytes(path, "text");
    ASSERT_EQ(1, file->LoadFile(path.c_str(), 0));
    doc->undoList.lost = 1;
    calls.QueueAnswer(IDCANCEL);
    UpdateFlags flags = 0;
    EXPECT_EQ(0, file->OnNew(&flags));
    EXPECT_EQ(L"text", DocumentText(*doc));
    EXPECT_EQ(0u, flags);

    calls.QueueAnswer(IDNO);
    EXPECT_EQ(1, file->OnNew(&flags));
    EXPECT_EQ(L"", DocumentText(*doc));
    EXPECT_EQ(1, doc->linesTotal);
    EXPECT_EQ(std::wstring(), std::wstring(doc->path));
    EXPECT_FALSE(doc->undoList.IsModified());
    EXPECT_EQ(MakeUpdateFlags(0x1840257, 0x802), flags);
    EXPECT_EQ("text", ReadBytes(path));

    // A macro's new asks nothing.
    SetDocumentText(*doc, L"more");
    doc->undoList.lost = 1;
    calls.boxes.clear();
    flags = 0;
    EXPECT_EQ(1, file->NewByMacro(&flags, 0));
    EXPECT_EQ(L"", DocumentText(*doc));
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(FileCommandsTest, OpeningFromTheHistory)
{
    CEnvSettings& env = GetApp().env;
    const CEnvSettings savedEnv = env;
    const std::wstring present = folder.Path(L"present.txt");
    const std::wstring gone = folder.Path(L"gone.txt");
    const std::wstring own = folder.Path(L"own.txt");
    WriteFileBytes(present, "here\r\n");
    WriteFileBytes(own, "mine");
    ASSERT_EQ(1, file->LoadFile(own.c_str(), 0));
    env.AddFileHistory(present.c_str());
    env.AddFileHistory(gone.c_str());

    // A file that is gone leaves the history; the document keeps its path.
    UpdateFlags flags = 0;
    EXPECT_EQ(0, file->OpenFromHistory(&flags, 0));
    EXPECT_EQ(std::vector<std::wstring>{L"エラー：ファイルを開けません"}, BoxTexts());
    EXPECT_EQ(present, std::wstring(env.fileHistory[0]));
    EXPECT_EQ(own, std::wstring(doc->path));
    EXPECT_EQ(L"mine", DocumentText(*doc));
    EXPECT_EQ(MakeUpdateFlags(0x1020210, UPDG_ALL), flags);

    calls.boxes.clear();
    flags = 0;
    EXPECT_EQ(1, file->OpenFromHistory(&flags, 0));
    EXPECT_EQ(L"here\r\n", DocumentText(*doc));
    EXPECT_EQ(present, std::wstring(doc->path));
    // The document's path first, the old one second.
    EXPECT_EQ(present, std::wstring(env.fileHistory[0]));
    EXPECT_EQ(own, std::wstring(env.fileHistory[1]));
    EXPECT_EQ(MakeUpdateFlags(0x1860257, UPDG_ALL), flags);
    EXPECT_TRUE(calls.boxes.empty());
    env = savedEnv;
}

// The descendant of window with control id, or null.
HWND FindControl(HWND window, int id)
{
    struct Request {
        int id;
        HWND found;
    } request = {id, nullptr};
    ::EnumChildWindows(
        window,
        [](HWND child, LPARAM lParam) -> BOOL {
            Request& wanted = *reinterpret_cast<Request*>(lParam);
            if (::GetDlgCtrlID(child) == wanted.id) {
                wanted.found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&request));
    return request.found;
}

TEST_F(FileCommandsTest, TheSystemSaveDialogShowsTheTemplateAndItsChoicesAreWritten)
{
    // The real dialog of the system, answered by a user who picks UTF-8 with a mark.
    calls.fileDialog = [](OPENFILENAMEW& block) { return ::GetSaveFileNameW(&block); };
    SetDocumentText(*doc, L"a日本");
    const std::wstring path = folder.Path(L"system dialog.txt");
    std::wstring encodings;
    CModalDriver driver({[&] {
        const HWND dialog = FindThreadWindow(L"#32770");
        const HWND list = dialog ? FindControl(dialog, IDC_FILE_ENCODING) : nullptr;
        if (!list) {
            return false;
        }
        const HWND hookDialog = ::GetParent(list);
        wchar_t item[100] = {};
        ::SendMessageW(list, CB_GETLBTEXT, 5, reinterpret_cast<LPARAM>(item));
        encodings = item;
        ::SendMessageW(list, CB_SETCURSEL, 5, 0);
        ::SendMessageW(hookDialog, WM_COMMAND, MAKEWPARAM(IDC_FILE_ENCODING, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(list));
        const HWND bom = FindControl(dialog, IDC_FILE_BOM);
        ::SendMessageW(bom, BM_SETCHECK, BST_CHECKED, 0);
        ::SendMessageW(hookDialog, WM_COMMAND, MAKEWPARAM(IDC_FILE_BOM, BN_CLICKED), reinterpret_cast<LPARAM>(bom));
        // The file name box of the Explorer-style dialog: a combo box (cmb13) or an edit (edt1).
        ::SetDlgItemTextW(dialog, cmb13, path.c_str());
        ::SetDlgItemTextW(dialog, edt1, path.c_str());
        ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        return true;
    }});
    const int written = file->OnSaveAs();
    EXPECT_FALSE(driver.bailedOut);
    TakeQuitMessage();
    EXPECT_EQ(L"Unicode (UTF8)", encodings);
    ASSERT_EQ(1, written);
    EXPECT_EQ("\xEF\xBB\xBF"
              "a\xE6\x97\xA5\xE6\x9C\xAC",
              ReadBytes(path));
    EXPECT_EQ(path, std::wstring(doc->path));
}

TEST_F(FileCommandsTest, TheSystemOpenDialogShowsTheTemplateAndItsEncodingIsRead)
{
    calls.fileDialog = [](OPENFILENAMEW& block) { return ::GetOpenFileNameW(&block); };
    const std::wstring path = folder.Path(L"system open.txt");
    // Plain ASCII, which detection would take as Shift_JIS.
    WriteFileBytes(path, "abc\r\n");
    CModalDriver driver({[&] {
        const HWND dialog = FindThreadWindow(L"#32770");
        const HWND list = dialog ? FindControl(dialog, IDC_FILE_ENCODING) : nullptr;
        if (!list) {
            return false;
        }
        ::SendMessageW(list, CB_SETCURSEL, 2, 0);  // ISO-2022-JP, after "自動判別"
        ::SendMessageW(::GetParent(list), WM_COMMAND, MAKEWPARAM(IDC_FILE_ENCODING, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(list));
        ::SetDlgItemTextW(dialog, cmb13, path.c_str());
        ::SetDlgItemTextW(dialog, edt1, path.c_str());
        ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        return true;
    }});
    UpdateFlags flags = 0;
    const int opened = file->OnOpen(&flags);
    EXPECT_FALSE(driver.bailedOut);
    TakeQuitMessage();
    ASSERT_EQ(1, opened);
    EXPECT_EQ(1, doc->encodingIndex);
    EXPECT_EQ(L"abc\r\n", DocumentText(*doc));
    EXPECT_EQ(path, std::wstring(doc->path));
}

TEST_F(FileCommandsTest, TheLossQuestionChecksTheTargetCodePage)
{
    // U+E000, user-defined, is in Shift_JIS but has no code in ISO-2022-JP or EUC-JP.
    struct Case {
        int encoding;
        bool asked;
    };
    const Case cases[] = {{0, false}, {1, true}, {2, true}, {3, false}, {5, false}, {6, false}};
    for (const Case& sample : cases) {
        SCOPED_TRACE(sample.encoding);
        calls.boxes.clear();
        SetDocumentText(*doc, L"a\uE000");
        const std::wstring path = folder.Path(L"circled" + std::to_wstring(sample.encoding) + L".txt");
        calls.QueueAnswer(IDNO);
        EXPECT_EQ(sample.asked ? 0 : 1, file->WriteFile(path.c_str(), sample.encoding, 0, CView_File::kKeep));
        EXPECT_EQ(sample.asked ? 1u : 0u, calls.boxes.size());
        EXPECT_EQ(sample.asked, ReadBytes(path) == "<missing>");
    }
}

TEST_F(FileCommandsTest, ThePartHasAHiddenWindowInTheEditWindow)
{
    ASSERT_NE(nullptr, file->hWnd);
    EXPECT_EQ(editWnd->hWnd, ::GetParent(file->hWnd));
    wchar_t className[32] = {};
    ::GetClassNameW(file->hWnd, className, 32);
    EXPECT_STREQ(L"EDITVIEW", className);
    EXPECT_FALSE(::IsWindowVisible(file->hWnd));
    const LONG_PTR style = ::GetWindowLongPtrW(file->hWnd, GWL_STYLE);
    EXPECT_EQ(static_cast<LONG_PTR>(WS_CHILD), style & (WS_CHILD | WS_VISIBLE | WS_POPUP));
    // The part's window goes with the part.
    HWND window = nullptr;
    {
        CView_File another(editWnd->activePane);
        window = another.hWnd;
        EXPECT_TRUE(::IsWindow(window));
    }
    EXPECT_FALSE(::IsWindow(window));
}

}  // namespace
