#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "core/CAccelTable.h"
#include "core/CEnvSettings.h"
#include "core/CFmtSettings.h"
#include "core/CGlobal.h"
#include "core/CSignTable.h"
#include "shell/CApp.h"
#include "tests/support/CountingProfileCalls.h"
#include "tests/support/TempFolder.h"

// The start of the program in a folder that holds no settings file yet, as after its
// installation, and the start after it: what each settings file costs, and what the start
// takes from the files and leaves in them.
namespace {

const wchar_t* const kSettingsFiles[] = {L"書式設定.ini", L"署名.ini", L"拡張子別設定.ini", L"環境設定.ini"};

// The program folder of a fresh installation for one test: the program's parts look for their
// files in a folder of the test's own.
class FreshProgramFolder {
public:
    FreshProgramFolder() { CSingleton<CGlobal>::GetInstance().SetModuleDir(folder_.Dir().c_str()); }
    ~FreshProgramFolder() { CSingleton<CGlobal>::GetInstance().SetModuleDir(nullptr); }
    FreshProgramFolder(const FreshProgramFolder&) = delete;
    FreshProgramFolder& operator=(const FreshProgramFolder&) = delete;

    std::wstring Path(const wchar_t* name) const { return folder_.Path(name); }

private:
    TempFolder folder_;
};

// What the start reads before the first frame shows: the settings at start-up, then the key
// bindings and signatures its menus are built from (written with their defaults where the
// files lack them).
void Start(CApp& app)
{
    app.Startup();
    app.menuSources.Refresh(app.accelerators);
}

void EndStart(CApp& app)
{
    if (app.accelerators) {
        ::DestroyAcceleratorTable(app.accelerators);
        app.accelerators = nullptr;
    }
}

TEST(FirstStartTest, ReadsEachSettingsFileAtMostOnceAndNoKeyOnItsOwn)
{
    FreshProgramFolder folder;
    CountingProfileCalls calls;
    CApp app;
    Start(app);
    for (const auto& [name, file] : calls.Files()) {
        SCOPED_TRACE(testing::PrintToString(name));
        EXPECT_LE(file.reads, 1);
        EXPECT_EQ(0, file.keyReads);
    }
    // The key bindings and signatures are written with their defaults, each file once.
    EXPECT_EQ(1, calls.Of(L"書式設定.ini").writes);
    EXPECT_EQ(1, calls.Of(L"署名.ini").writes);
    EXPECT_EQ(CAccelTable::kDefaultCount, app.menuSources.Accelerators().count);
    EXPECT_STREQ(L"署名(&S)", app.menuSources.Signatures().titles[0]);
    EXPECT_STREQ(L"マクロによる署名(&M)", app.menuSources.Signatures().titles[50]);
    EndStart(app);
}

TEST(FirstStartTest, TheNextStartReadsEachSectionOnceAndNoKeyOnItsOwn)
{
    FreshProgramFolder folder;
    {
        CApp first;
        Start(first);
        EndStart(first);
    }
    CountingProfileCalls calls;
    CApp app;
    Start(app);
    for (const wchar_t* name : kSettingsFiles) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        const ProfileFileCalls file = calls.Of(name);
        // "書式設定.ini" holds the format settings and the key bindings.
        EXPECT_LE(file.reads, std::wstring(name) == L"書式設定.ini" ? 2 : 1);
        EXPECT_EQ(0, file.keyReads);
        EXPECT_EQ(0, file.writes);
    }
    EXPECT_EQ(CAccelTable::kDefaultCount, app.menuSources.Accelerators().count);
    EndStart(app);
}

// What a first start took from its folder and left in it.
struct FirstStart {
    CFmtSettings fmt;
    int switches[3] = {};
    CEnvSettings env;
    CAccelTable bindings;
    CSignTable signatures;
    std::string formatFile;
    std::string signFile;
};

void StartFresh(FirstStart& start)
{
    FreshProgramFolder folder;
    {
        CApp app;
        Start(app);
        start.fmt = app.fmt;
        start.switches[0] = app.extensionApply;
        start.switches[1] = app.extensionReadFormat;
        start.switches[2] = app.extensionInitOnFormat;
        start.env = app.env;
        start.bindings = app.menuSources.Accelerators();
        start.signatures = app.menuSources.Signatures();
        EndStart(app);
    }
    start.formatFile = ReadFileBytes(folder.Path(L"書式設定.ini"));
    start.signFile = ReadFileBytes(folder.Path(L"署名.ini"));
}

// The settings and the files of a first start are those of a start that reads and writes every
// key on its own.
TEST(FirstStartTest, GivesTheSettingsAndFilesOfTheKeyByKeyStart)
{
    auto keyByKey = std::make_unique<FirstStart>();
    {
        KeyByKeyProfileCalls calls;
        StartFresh(*keyByKey);
    }
    auto start = std::make_unique<FirstStart>();
    StartFresh(*start);

    EXPECT_FALSE(keyByKey->formatFile.empty());
    EXPECT_FALSE(keyByKey->signFile.empty());
    EXPECT_EQ(keyByKey->formatFile, start->formatFile);
    EXPECT_EQ(keyByKey->signFile, start->signFile);

    const CFmtSettings& a = keyByKey->fmt;
    const CFmtSettings& b = start->fmt;
    EXPECT_EQ(a.fontHeight, b.fontHeight);
    EXPECT_STREQ(a.fontName, b.fontName);
    EXPECT_STREQ(a.outlinePattern, b.outlinePattern);
    for (int i = 0; i < CFmtSettings::kHighlightFiles; ++i) {
        EXPECT_STREQ(a.highlightFiles[i], b.highlightFiles[i]) << i;
    }
    for (int i = 0; i < CFmtSettings::kToolButtons; ++i) {
        EXPECT_EQ(a.toolButtons[i], b.toolButtons[i]) << i;
    }
    for (int i = 0; i < CFmtSettings::kDisplayColors; ++i) {
        EXPECT_EQ(a.colors[i], b.colors[i]) << i;
    }
    EXPECT_EQ(a.renderer, b.renderer);
    EXPECT_EQ(a.tabMode, b.tabMode);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(keyByKey->switches[i], start->switches[i]) << i;
    }
    EXPECT_STREQ(keyByKey->env.dateExtensions, start->env.dateExtensions);
    EXPECT_STREQ(keyByKey->env.dialogFilter, start->env.dialogFilter);
    EXPECT_EQ(keyByKey->env.backupInterval, start->env.backupInterval);

    ASSERT_EQ(keyByKey->bindings.count, start->bindings.count);
    for (int i = 0; i < start->bindings.count; ++i) {
        EXPECT_EQ(keyByKey->bindings.entries[i].cmd, start->bindings.entries[i].cmd) << i;
        EXPECT_EQ(keyByKey->bindings.entries[i].key, start->bindings.entries[i].key) << i;
        EXPECT_EQ(keyByKey->bindings.entries[i].fVirt, start->bindings.entries[i].fVirt) << i;
    }
    for (int i = 0; i < CSignTable::kEntries; ++i) {
        EXPECT_STREQ(keyByKey->signatures.titles[i], start->signatures.titles[i]) << i;
        EXPECT_STREQ(keyByKey->signatures.functions[i], start->signatures.functions[i]) << i;
        EXPECT_STREQ(keyByKey->signatures.contents[i].c_str(), start->signatures.contents[i].c_str()) << i;
    }
}

}  // namespace
