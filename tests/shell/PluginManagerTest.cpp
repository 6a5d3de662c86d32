#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/CGlobal.h"
#include "shell/AppMessages.h"
#include "shell/CApp.h"
#include "shell/CPluginManager.h"
#include "tests/support/EncodedText.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWindows.h"

namespace {

std::wstring BuiltLibrary(const wchar_t* name)
{
    wchar_t dir[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetModuleDir(dir);
    return std::wstring(dir) + name;
}

std::string ToShiftJis(const std::wstring& text)
{
    const int bytes = ::WideCharToMultiByte(932, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                            nullptr);
    std::string out(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(932, 0, text.c_str(), static_cast<int>(text.size()), out.data(), bytes, nullptr, nullptr);
    return out;
}

// A plug-in folder whose libraries are copies of the test plug-in; each copy gives the menu
// texts written for it.
class PluginFolderTest : public testing::Test {
protected:
    // A copy of the test plug-in named name whose menu texts are texts (Shift_JIS lines).
    void AddPlugin(const std::wstring& name, const std::vector<std::string>& texts)
    {
        ASSERT_TRUE(::CopyFileW(BuiltLibrary(L"tarvel_test_plugin.dll").c_str(), folder_.Path(name).c_str(), FALSE));
        std::string lines;
        for (const std::string& text : texts) {
            lines += text + "\r\n";
        }
        WriteFileBytes(folder_.Path(name.substr(0, name.rfind(L'.')) + L".txt"), lines);
    }
    void AddBarePlugin(const std::wstring& name)
    {
        ASSERT_TRUE(
            ::CopyFileW(BuiltLibrary(L"tarvel_test_plugin_bare.dll").c_str(), folder_.Path(name).c_str(), FALSE));
    }
    std::vector<std::wstring> LibraryNames() const
    {
        std::vector<std::wstring> names;
        for (const std::wstring& path : manager_.libraryPaths) {
            names.push_back(path.substr(folder_.Dir().size()));
        }
        return names;
    }

    RecordingSystemCalls calls_;
    TempFolder folder_;
    CPluginManager manager_;
};

TEST_F(PluginFolderTest, ATextGivesOneEntryAndAnEmptyTextEndsTheLibrary)
{
    AddPlugin(L"x.dll", {ToShiftJis(L"版(&V);Out.x;Cfg.dlg;"), "", "Later;Out.x;"});
    EXPECT_EQ(1, manager_.LoadFrom(folder_.Dir()));
    ASSERT_EQ(1u, manager_.entries.size());
    const CPluginEntry& entry = manager_.entries[0];
    EXPECT_STREQ(L"版(&V)", entry.caption);
    EXPECT_EQ(folder_.Path(L"x.dll"), entry.libraryPath);
    ASSERT_EQ(2u, entry.functions.size());
    EXPECT_STREQ("Out", entry.functions[0].name);
    EXPECT_EQ(0u, entry.functions[0].isDialog);
    EXPECT_STREQ("Cfg", entry.functions[1].name);
    EXPECT_EQ(1u, entry.functions[1].isDialog);
    EXPECT_TRUE(calls_.boxes.empty());
}

TEST_F(PluginFolderTest, FieldsBeyondTheFifthAndTextAfterTheLastSemicolonAreIgnored)
{
    AddPlugin(L"x.dll", {"Six;A.x;B.x;C.x;D.DLG;E;F.x;", "Tail;A.x;rest", "Two;X.dlg;Y.dlgx;"});
    EXPECT_EQ(1, manager_.LoadFrom(folder_.Dir()));
    ASSERT_EQ(3u, manager_.entries.size());
    const auto& six = manager_.entries[0].functions;
    ASSERT_EQ(5u, six.size());
    EXPECT_STREQ("D", six[3].name);
    EXPECT_EQ(0u, six[3].isDialog);  // only "dlg" in lower case opens a dialog
    EXPECT_STREQ("E", six[4].name);  // a field without a dot is name and extension
    ASSERT_EQ(1u, manager_.entries[1].functions.size());
    EXPECT_EQ(1u, manager_.entries[2].functions[0].isDialog);
    EXPECT_EQ(0u, manager_.entries[2].functions[1].isDialog);
}

struct BrokenCase {
    const char* name;
    std::vector<std::string> texts;
    const wchar_t* box;  // the scan's box, or null when such a library is passed over silently
};

// A library that offers nothing usable gives no entry, and the good library beside it is
// listed all the same; one box names a broken library once.
TEST_F(PluginFolderTest, ABrokenLibraryGivesNoEntryAndTheOthersStillLoad)
{
    const BrokenCase cases[] = {
        {"caption and field without a final semicolon", {"Caption;Func"}, nullptr},
        {"empty first text", {""}, nullptr},
        {"empty field", {"Caption;;"}, L"p.dll: DLLに収められた関数名が異常です"},
        {"field ending in a dot", {"Good;F.x;", "Caption;Func.;"}, L"p.dll: DLLに収められた関数名が異常です"},
        {"caption that is not Shift_JIS", {"\x81;Func.x;"}, nullptr},
        {"text at an address where nothing is mapped", {"@unmapped"}, L"p.dll: DLLの読み込みに失敗しました"},
        {"text in memory that cannot be read", {"Good;F.x;", "@noaccess"}, L"p.dll: DLLの読み込みに失敗しました"},
        {"text without an end before unreadable memory", {"@unended"}, L"p.dll: DLLの読み込みに失敗しました"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSystemCalls boxes;
        TempFolder folder;
        for (const wchar_t* name : {L"p.dll", L"good.dll"}) {
            ASSERT_TRUE(::CopyFileW(BuiltLibrary(L"tarvel_test_plugin.dll").c_str(), folder.Path(name).c_str(), FALSE));
        }
        std::string lines;
        for (const std::string& text : c.texts) {
            lines += text + "\r\n";
        }
        WriteFileBytes(folder.Path(L"p.txt"), lines);
        WriteFileBytes(folder.Path(L"good.txt"), "Works;Stamp.x;\r\n");
        CPluginManager manager;
        EXPECT_EQ(1, manager.LoadFrom(folder.Dir()));
        ASSERT_EQ(1u, manager.entries.size()) << "only the good library's entry";
        EXPECT_STREQ(L"Works", manager.entries[0].caption);
        EXPECT_EQ(folder.Path(L"good.dll"), manager.entries[0].libraryPath);
        if (c.box) {
            ASSERT_EQ(1u, boxes.boxes.size());
            EXPECT_EQ(c.box, boxes.boxes[0].text);
            EXPECT_EQ(L"", boxes.boxes[0].caption);
            ASSERT_EQ(1u, manager.brokenLibraries.size());
            EXPECT_EQ(L"p.dll", manager.brokenLibraries[0].first);
        } else {
            EXPECT_TRUE(boxes.boxes.empty());
        }
    }
}

TEST(PluginTextCopyTest, ATextIsReadUpToItsEndOrItsBoundAndNeverPastReadableMemory)
{
    std::string out = "stale";
    EXPECT_TRUE(CPluginManager::CopyPluginText(nullptr, 259, out));
    EXPECT_EQ("", out);
    EXPECT_TRUE(CPluginManager::CopyPluginText("Caption;F.x;", 259, out));
    EXPECT_EQ("Caption;F.x;", out);
    const std::string longText(400, 'a');
    EXPECT_TRUE(CPluginManager::CopyPluginText(longText.c_str(), 259, out));
    EXPECT_EQ(std::string(259, 'a'), out);
    EXPECT_FALSE(CPluginManager::CopyPluginText(reinterpret_cast<const char*>(static_cast<uintptr_t>(0x10)), 259, out));
    EXPECT_EQ("", out);

    // Bytes without a NUL that run up to a page that cannot be read.
    SYSTEM_INFO system = {};
    ::GetSystemInfo(&system);
    const size_t page = system.dwPageSize;
    char* memory = static_cast<char*>(::VirtualAlloc(nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(nullptr, memory);
    std::memset(memory, 'b', 2 * page);
    DWORD old = 0;
    ASSERT_TRUE(::VirtualProtect(memory + page, page, PAGE_NOACCESS, &old));
    EXPECT_FALSE(CPluginManager::CopyPluginText(memory + page - 10, 259, out));
    EXPECT_FALSE(CPluginManager::CopyPluginText(memory + page, 259, out));
    // Ended in time, the same bytes are a text.
    memory[page - 1] = '\0';
    EXPECT_TRUE(CPluginManager::CopyPluginText(memory + page - 10, 259, out));
    EXPECT_EQ(std::string(9, 'b'), out);
    ::VirtualFree(memory, 0, MEM_RELEASE);
}

TEST_F(PluginFolderTest, OnlyNamesWithOneDotAndTheExtensionDllAreLibraries)
{
    AddPlugin(L"a.dll", {"A;F.x;"});
    AddPlugin(L"B.DLL", {"B;F.x;"});
    AddPlugin(L"c.b.dll", {"C;F.x;"});
    WriteFileBytes(folder_.Path(L"nodot"), "x");
    ASSERT_TRUE(::CreateDirectoryW(folder_.Path(L"d.dll").c_str(), nullptr));
    EXPECT_EQ(1, manager_.FindDlls(folder_.Dir()));
    std::vector<std::wstring> names = LibraryNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::wstring>{L"B.DLL", L"a.dll"}), names);
}

TEST_F(PluginFolderTest, EntriesFollowTheOrderOfTheLibrariesFound)
{
    AddPlugin(L"one.dll", {"One;F.x;", "One-2;F.x;"});
    AddPlugin(L"two.dll", {"Two;F.x;"});
    EXPECT_EQ(1, manager_.LoadFrom(folder_.Dir()));
    ASSERT_EQ(2u, manager_.libraryPaths.size());
    ASSERT_EQ(3u, manager_.entries.size());
    const bool oneFirst = LibraryNames()[0] == L"one.dll";
    const std::vector<std::wstring> expected = oneFirst ? std::vector<std::wstring>{L"One", L"One-2", L"Two"}
                                                        : std::vector<std::wstring>{L"Two", L"One", L"One-2"};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i], manager_.entries[i].caption);
        EXPECT_EQ(manager_.libraryPaths[oneFirst == (i < 2) ? 0 : 1], manager_.entries[i].libraryPath);
    }
}

TEST_F(PluginFolderTest, ALibraryWithoutTheTextExportsIsNamedWithTheSystemErrorAndTheOthersLoad)
{
    AddBarePlugin(L"bare.dll");
    AddPlugin(L"good.dll", {"Good;F.x;"});
    EXPECT_EQ(1, manager_.LoadFrom(folder_.Dir()));
    ASSERT_EQ(1u, calls_.boxes.size());
    const std::wstring& text = calls_.boxes[0].text;
    EXPECT_EQ(0u, text.find(L"bare.dll: ")) << text;
    EXPECT_GT(text.size(), std::wstring(L"bare.dll: ").size()) << "the system's text for the missing export";
    EXPECT_EQ(std::wstring::npos, text.find(L"good.dll"));
    ASSERT_EQ(1u, manager_.entries.size());
    EXPECT_STREQ(L"Good", manager_.entries[0].caption);
}

TEST_F(PluginFolderTest, SeveralBrokenFilesAreNamedInOneBox)
{
    WriteFileBytes(folder_.Path(L"x.dll"), "this is a text file, not a library\r\n");
    WriteFileBytes(folder_.Path(L"y.dll"), "");
    AddPlugin(L"good.dll", {"Good;F.x;"});
    EXPECT_EQ(1, manager_.LoadFrom(folder_.Dir()));
    ASSERT_EQ(1u, calls_.boxes.size());
    const std::wstring& text = calls_.boxes[0].text;
    EXPECT_NE(std::wstring::npos, text.find(L"x.dll: DLLの読み込みに失敗しました")) << text;
    EXPECT_NE(std::wstring::npos, text.find(L"y.dll: DLLの読み込みに失敗しました")) << text;
    EXPECT_EQ(1u, manager_.entries.size());
}

TEST_F(PluginFolderTest, TheFiftyFirstEntryStopsTheScanAndTheFirstFiftyStay)
{
    for (int i = 0; i < 11; ++i) {
        AddPlugin(L"p" + std::to_wstring(i) + L".dll", {"A;F.x;", "B;F.x;", "C;F.x;", "D;F.x;", "E;F.x;"});
    }
    EXPECT_EQ(0, manager_.LoadFrom(folder_.Dir()));
    EXPECT_EQ(50u, manager_.entries.size());
    EXPECT_TRUE(calls_.boxes.empty());
}

TEST_F(PluginFolderTest, NoFolderMeansNoPluginsAndNoMessage)
{
    EXPECT_EQ(0, manager_.LoadFrom(folder_.Path(L"missing\\")));
    EXPECT_TRUE(manager_.entries.empty());
    EXPECT_TRUE(calls_.boxes.empty());
}

// ---- A library that ended a start while the scan called it ----

const wchar_t kMarkFile[] = L"プラグイン読込中.ini";
const wchar_t kSkipListFile[] = L"除外プラグイン.ini";

std::wstring EndedStartText(const std::wstring& library)
{
    return L"エラー：前回の起動時、プラグイン" + library +
           L"の読み込み中に異常終了したため、このプラグインは差し替えられるまで読み込みません";
}

// A program folder of the test's own with a "plugin\" folder of copies of the test plug-in,
// scanned as the start scans the program's folder; the scan keeps its mark and its list of
// skipped libraries beside the program.
class ScannedProgramFolder {
public:
    ScannedProgramFolder() : testPlugin_(BuiltLibrary(L"tarvel_test_plugin.dll"))
    {
        ::CreateDirectoryW(folder_.Path(L"plugin").c_str(), nullptr);
        CSingleton<CGlobal>::GetInstance().SetModuleDir(folder_.Dir().c_str());
    }
    ~ScannedProgramFolder() { CSingleton<CGlobal>::GetInstance().SetModuleDir(nullptr); }
    ScannedProgramFolder(const ScannedProgramFolder&) = delete;
    ScannedProgramFolder& operator=(const ScannedProgramFolder&) = delete;

    std::wstring Path(const wchar_t* name) const { return folder_.Path(name); }
    std::wstring Library(const std::wstring& name) const { return folder_.Path(L"plugin\\" + name); }
    // A copy of the test plug-in with one menu text.
    void AddPlugin(const std::wstring& name, const std::string& text) const
    {
        ASSERT_TRUE(::CopyFileW(testPlugin_.c_str(), Library(name).c_str(), FALSE));
        WriteFileBytes(Library(name.substr(0, name.rfind(L'.')) + L".txt"), text + "\r\n");
    }
    // The mark that a start leaves behind when a library's call ends the process.
    void LeaveMark(const std::wstring& library) const { WriteFileBytes(Path(kMarkFile), Utf16Bytes(library)); }
    // The captions of the entries of a scan of the program folder, sorted.
    std::vector<std::wstring> Scan()
    {
        manager_.Load();
        std::vector<std::wstring> captions;
        for (const CPluginEntry& entry : manager_.entries) {
            captions.emplace_back(entry.caption);
        }
        std::sort(captions.begin(), captions.end());
        return captions;
    }

private:
    // Looked up before the program folder is moved to the test's own.
    std::wstring testPlugin_;
    TempFolder folder_;
    CPluginManager manager_;
};

// A library whose call ended the start before (its mark was left) is named in one box at the
// next start and passed over while the others load; later starts pass it over without a word
// until a new file takes its place.
TEST(PluginScanMarkTest, ALibraryThatEndedAStartIsNamedOnceAndPassedOverUntilItIsReplaced)
{
    RecordingSystemCalls calls;
    ScannedProgramFolder program;
    program.AddPlugin(L"ended.dll", "Ended;Stamp.x;");
    program.AddPlugin(L"good.dll", "Good;Stamp.x;");
    program.LeaveMark(program.Library(L"ended.dll"));

    EXPECT_EQ(std::vector<std::wstring>{L"Good"}, program.Scan());
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(EndedStartText(program.Library(L"ended.dll")), calls.boxes[0].text);
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
    EXPECT_FALSE(FileExists(program.Path(kMarkFile)));

    EXPECT_EQ(std::vector<std::wstring>{L"Good"}, program.Scan());
    EXPECT_EQ(1u, calls.boxes.size()) << "the box is shown once for the start that ended";

    // A new file of the same size in its place: only its time tells.
    const HANDLE library = ::CreateFileW(program.Library(L"ended.dll").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                         OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, library);
    FILETIME written = {};
    ASSERT_TRUE(::GetFileTime(library, nullptr, nullptr, &written));
    ULARGE_INTEGER later = {{written.dwLowDateTime, written.dwHighDateTime}};
    later.QuadPart += 24ULL * 60 * 60 * 10000000;
    written = {later.LowPart, later.HighPart};
    EXPECT_TRUE(::SetFileTime(library, nullptr, nullptr, &written));
    ::CloseHandle(library);
    EXPECT_EQ((std::vector<std::wstring>{L"Ended", L"Good"}), program.Scan());
    EXPECT_EQ(1u, calls.boxes.size());
    EXPECT_FALSE(FileExists(program.Path(kSkipListFile))) << "no library is skipped any more";
    EXPECT_FALSE(FileExists(program.Path(kMarkFile)));
}

// While a library is loaded and asked for its texts the mark names it; a scan that ends
// leaves no mark.
TEST(PluginScanMarkTest, TheMarkNamesTheLibraryWhileItsTextsAreReadAndGoesAfterIt)
{
    RecordingSystemCalls calls;
    ScannedProgramFolder program;
    program.AddPlugin(L"marked.dll", "@mark");
    EXPECT_EQ(std::vector<std::wstring>{program.Library(L"marked.dll")}, program.Scan());
    EXPECT_FALSE(FileExists(program.Path(kMarkFile)));
    EXPECT_FALSE(FileExists(program.Path(kSkipListFile)));
    EXPECT_TRUE(calls.boxes.empty());
}

// Where the list of skipped libraries cannot be written (a folder has its name), the library
// is still passed over, and the mark stays as it was left to tell the next start again.
TEST(PluginScanMarkTest, WhereTheListCannotBeWrittenTheMarkStaysForTheNextStart)
{
    RecordingSystemCalls calls;
    ScannedProgramFolder program;
    program.AddPlugin(L"ended.dll", "Ended;Stamp.x;");
    program.AddPlugin(L"good.dll", "Good;Stamp.x;");
    ASSERT_TRUE(::CreateDirectoryW(program.Path(kSkipListFile).c_str(), nullptr));
    program.LeaveMark(program.Library(L"ended.dll"));
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        EXPECT_EQ(std::vector<std::wstring>{L"Good"}, program.Scan());
        ASSERT_EQ(static_cast<size_t>(start), calls.boxes.size());
        EXPECT_EQ(EndedStartText(program.Library(L"ended.dll")), calls.boxes.back().text);
        EXPECT_EQ(Utf16Bytes(program.Library(L"ended.dll")), ReadFileBytes(program.Path(kMarkFile)));
    }
    ::RemoveDirectoryW(program.Path(kSkipListFile).c_str());
}

struct MarkCase {
    const char* name;
    // What the folder holds beside the program before the scan; may hand back a handle the
    // case holds open during the scan.
    std::function<HANDLE(const ScannedProgramFolder&)> before;
    bool markAfter;  // the mark file is still there after the scan
};

// What else a start may find where the mark goes: every library loads, nothing is said, and
// a mark left behind is cleared away, while the mark of a scan running in another copy of
// the program in the same folder is neither taken for one left behind nor written over.
TEST(PluginScanMarkTest, WhereNoLibraryEndedAStartEveryLibraryLoadsAndNothingIsSaid)
{
    const MarkCase cases[] = {
        {"no mark", [](const ScannedProgramFolder&) { return INVALID_HANDLE_VALUE; }, false},
        {"a mark naming a library that is gone",
         [](const ScannedProgramFolder& program) {
             program.LeaveMark(program.Library(L"gone.dll"));
             return INVALID_HANDLE_VALUE;
         },
         false},
        {"an empty mark",
         [](const ScannedProgramFolder& program) {
             WriteFileBytes(program.Path(kMarkFile), "");
             return INVALID_HANDLE_VALUE;
         },
         false},
        {"the mark of a running scan",
         [](const ScannedProgramFolder& program) {
             const HANDLE mark = ::CreateFileW(program.Path(kMarkFile).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                               CREATE_ALWAYS, 0, nullptr);
             const std::string bytes = Utf16Bytes(program.Library(L"a.dll"));
             DWORD written = 0;
             ::WriteFile(mark, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
             return mark;
         },
         true},
        {"a folder where the mark goes, so that none can be written",
         [](const ScannedProgramFolder& program) {
             ::CreateDirectoryW(program.Path(kMarkFile).c_str(), nullptr);
             return INVALID_HANDLE_VALUE;
         },
         true},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSystemCalls calls;
        ScannedProgramFolder program;
        program.AddPlugin(L"a.dll", "A;Stamp.x;");
        program.AddPlugin(L"b.dll", "B;Stamp.x;");
        const HANDLE held = c.before(program);
        EXPECT_EQ((std::vector<std::wstring>{L"A", L"B"}), program.Scan());
        EXPECT_TRUE(calls.boxes.empty());
        EXPECT_EQ(c.markAfter, FileExists(program.Path(kMarkFile)));
        EXPECT_FALSE(FileExists(program.Path(kSkipListFile)));
        if (held != INVALID_HANDLE_VALUE) {
            ::CloseHandle(held);
            EXPECT_EQ(Utf16Bytes(program.Library(L"a.dll")), ReadFileBytes(program.Path(kMarkFile)))
                << "the running scan's mark stays as it wrote it";
        }
        ::RemoveDirectoryW(program.Path(kMarkFile).c_str());
    }
}

// ---- Calling plug-in functions ----

struct ReceivedText {
    WPARAM kind;
    std::wstring text;
    int framesDisabled;
};

// A window standing in for the frame: it takes a plug-in text only when the host says it may.
class PluginCallTest : public PluginFolderTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window_.Create(0, 0, 200, 100));
        window_.onMessage = [this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
            if (message != WM_PLUGIN_TEXT) {
                return false;
            }
            if (CPluginManager::AcceptsPluginText()) {
                received_.push_back({wParam, reinterpret_cast<const wchar_t*>(lParam), GetApp().FramesDisabled()});
            } else {
                ++refused_;
            }
            result = 0;
            return true;
        };
    }
    void TearDown() override { GetApp().readOnlyMode = 0; }

    CRecordingWnd window_;
    std::vector<ReceivedText> received_;
    int refused_ = 0;
};

TEST_F(PluginCallTest, TheTextReachesTheFrameWhileTheFunctionRuns)
{
    AddPlugin(L"x.dll", {"Stamp;Stamp.x;Type.x;"});
    ASSERT_EQ(1, manager_.LoadFrom(folder_.Dir()));
    EXPECT_EQ(MakeUpdateFlags(UPD_FOCUS, 0), manager_.Call(0, window_.hWnd));
    ASSERT_EQ(2u, received_.size());
    EXPECT_EQ(PLUGIN_STAMP, received_[0].kind);
    EXPECT_EQ(L"stamp 0", received_[0].text);
    EXPECT_EQ(0, received_[0].framesDisabled);
    EXPECT_EQ(PLUGIN_WRITE, received_[1].kind);
    EXPECT_EQ(L"typed", received_[1].text);
    EXPECT_EQ(0, refused_);
    EXPECT_FALSE(CPluginManager::AcceptsPluginText());
    // The library is not kept loaded between calls.
    EXPECT_EQ(nullptr, ::GetModuleHandleW(folder_.Path(L"x.dll").c_str()));
}

// Two plug-in folders, each with one good library and one broken file beside it: a text file
// named as a library, and a library whose text is a bad pointer. The editor does not fall over,
// the broken file is named once, and the good library's item works.
TEST_F(PluginCallTest, TheGoodLibraryWorksBesideABrokenFile)
{
    struct Folder {
        const char* name;
        std::function<void(const TempFolder&)> addBroken;
    };
    const Folder folders[] = {
        {"a text file named x.dll",
         [](const TempFolder& folder) { WriteFileBytes(folder.Path(L"x.dll"), "not a library\r\n"); }},
        {"a library whose text is a bad pointer",
         [](const TempFolder& folder) {
             ASSERT_TRUE(
                 ::CopyFileW(BuiltLibrary(L"tarvel_test_plugin.dll").c_str(), folder.Path(L"x.dll").c_str(), FALSE));
             WriteFileBytes(folder.Path(L"x.txt"), "@unmapped\r\n");
         }},
    };
    for (const Folder& each : folders) {
        SCOPED_TRACE(each.name);
        TempFolder folder;
        RecordingSystemCalls boxes;
        ASSERT_TRUE(
            ::CopyFileW(BuiltLibrary(L"tarvel_test_plugin.dll").c_str(), folder.Path(L"good.dll").c_str(), FALSE));
        WriteFileBytes(folder.Path(L"good.txt"), "Stamp;Stamp.x;\r\n");
        each.addBroken(folder);
        CPluginManager manager;
        EXPECT_EQ(1, manager.LoadFrom(folder.Dir()));
        ASSERT_EQ(1u, boxes.boxes.size());
        EXPECT_EQ(L"x.dll: DLLの読み込みに失敗しました", boxes.boxes[0].text);
        ASSERT_EQ(1u, manager.entries.size());
        received_.clear();
        EXPECT_EQ(MakeUpdateFlags(UPD_FOCUS, 0), manager.Call(0, window_.hWnd));
        ASSERT_EQ(1u, received_.size());
        EXPECT_EQ(L"stamp 0", received_[0].text);
        EXPECT_EQ(1u, boxes.boxes.size()) << "the call itself shows nothing";
    }
}

TEST_F(PluginCallTest, InReadOnlyModeTheFunctionIsCalledWithTheReadOnlyValue)
{
    AddPlugin(L"x.dll", {"Stamp;Stamp.x;"});
    ASSERT_EQ(1, manager_.LoadFrom(folder_.Dir()));
    GetApp().readOnlyMode = 1;
    manager_.Call(0, window_.hWnd);
    ASSERT_EQ(1u, received_.size());
    EXPECT_EQ(L"stamp 1", received_[0].text);
    EXPECT_EQ(1, GetApp().pluginReadOnly);
}

TEST_F(PluginCallTest, ADialogFunctionRunsWithEveryFrameDisabled)
{
    AddPlugin(L"x.dll", {"Dialog;Stamp.dlg;"});
    ASSERT_EQ(1, manager_.LoadFrom(folder_.Dir()));
    const int before = GetApp().FramesDisabled();
    manager_.Call(0, window_.hWnd);
    ASSERT_EQ(1u, received_.size());
    EXPECT_EQ(before + 1, received_[0].framesDisabled);
    EXPECT_EQ(before, GetApp().FramesDisabled());
}

TEST_F(PluginCallTest, ATextSentFromAnotherThreadIsIgnored)
{
    AddPlugin(L"x.dll", {"Thread;Threaded.x;"});
    ASSERT_EQ(1, manager_.LoadFrom(folder_.Dir()));
    manager_.Call(0, window_.hWnd);
    EXPECT_TRUE(received_.empty());
    EXPECT_EQ(1, refused_);
}

TEST_F(PluginCallTest, ATextSentOutsideAPluginCallIsIgnored)
{
    ::SendMessageW(window_.hWnd, WM_PLUGIN_TEXT, PLUGIN_STAMP, reinterpret_cast<LPARAM>(L"stray"));
    std::thread other(
        [this] { ::SendMessageW(window_.hWnd, WM_PLUGIN_TEXT, PLUGIN_STAMP, reinterpret_cast<LPARAM>(L"stray")); });
    // The other thread's send is handled while this thread waits for messages.
    while (refused_ < 2) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_SENDMESSAGE);
        MSG message;
        ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    }
    other.join();
    EXPECT_TRUE(received_.empty());
}

TEST_F(PluginCallTest, AMissingExportSkipsTheLaterFunctions)
{
    AddPlugin(L"x.dll", {"Missing;Nope.x;Stamp.x;"});
    ASSERT_EQ(1, manager_.LoadFrom(folder_.Dir()));
    manager_.Call(0, window_.hWnd);
    EXPECT_TRUE(received_.empty());
    ASSERT_EQ(1u, calls_.boxes.size());
    EXPECT_EQ(L"タルベルエディタ", calls_.boxes[0].caption);
}

TEST_F(PluginCallTest, AnIndexBeyondTheEntriesDoesNothing)
{
    EXPECT_EQ(0u, manager_.Call(0, window_.hWnd));
    EXPECT_TRUE(calls_.boxes.empty());
}

TEST(PluginTextTest, KindsMapToTheInsertionCommands)
{
    EXPECT_EQ(10002, CPluginManager::PluginTextCommand(PLUGIN_WRITE));
    EXPECT_EQ(10216, CPluginManager::PluginTextCommand(PLUGIN_STAMP));
    EXPECT_EQ(0, CPluginManager::PluginTextCommand(0));
}

}  // namespace
