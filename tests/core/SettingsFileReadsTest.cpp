#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <memory>
#include <new>
#include <ostream>
#include <string>

#include "core/CAccelTable.h"
#include "core/CFmtSettings.h"
#include "core/CIniAccel.h"
#include "core/CIniExt.h"
#include "core/CIniFmt.h"
#include "core/CIniSign.h"
#include "core/CSignTable.h"
#include "tests/support/CountingProfileCalls.h"
#include "tests/support/EncodedText.h"
#include "tests/support/TempFolder.h"

// The settings files read at start-up ("書式設定.ini" with its format settings and key
// bindings, "署名.ini", "拡張子別設定.ini") are read through one read of each section: every
// record must come out as the profile functions give it key by key, and a file that is not
// there, or that the program wrote itself, must need no read of a single key.
namespace {

constexpr wchar_t kFormatFile[] = L"書式設定.ini";
constexpr wchar_t kSignFile[] = L"署名.ini";
constexpr wchar_t kExtensionFile[] = L"拡張子別設定.ini";

void WriteShiftJis(const std::wstring& path, const std::wstring& text)
{
    WriteFileBytes(path, Encoded(932, text));
}

// A record built in zeroed storage, so that two records compare equal byte for byte.
struct ZeroedFormat {
    ZeroedFormat() : storage(new unsigned char[sizeof(CFmtSettings)]()) { settings = new (storage.get()) CFmtSettings; }
    ~ZeroedFormat() { settings->~CFmtSettings(); }
    std::unique_ptr<unsigned char[]> storage;
    CFmtSettings* settings;
};

// Everything the start-up reads take from the files of one folder.
struct StartupRecords {
    ZeroedFormat format;
    CAccelTable accelerators;
    std::unique_ptr<CSignTable> signatures = std::make_unique<CSignTable>();
    int switches[3] = {-1, -1, -1};
};

template <class Ini>
Ini In(const TempFolder& folder, const wchar_t* name)
{
    Ini ini;
    ini.SetPath(folder.Path(name).c_str());
    return ini;
}

void ReadAll(const TempFolder& folder, StartupRecords& records)
{
    In<CIniFmt>(folder, kFormatFile).Read(*records.format.settings);
    In<CIniAccel>(folder, kFormatFile).Read(records.accelerators);
    In<CIniSign>(folder, kSignFile).Read(*records.signatures);
    In<CIniExt>(folder, kExtensionFile).ReadSwitches(records.switches[0], records.switches[1], records.switches[2]);
}

void ExpectSameRecords(const StartupRecords& expected, const StartupRecords& actual)
{
    EXPECT_EQ(0, std::memcmp(expected.format.settings, actual.format.settings, sizeof(CFmtSettings)));
    EXPECT_EQ(std::wstring(expected.format.settings->fontName), actual.format.settings->fontName);
    EXPECT_EQ(std::wstring(expected.format.settings->highlightFiles[0]), actual.format.settings->highlightFiles[0]);
    EXPECT_EQ(expected.format.settings->fontHeight, actual.format.settings->fontHeight);
    EXPECT_EQ(expected.accelerators.count, actual.accelerators.count);
    EXPECT_EQ(0, std::memcmp(expected.accelerators.entries, actual.accelerators.entries,
                             sizeof(expected.accelerators.entries)));
    for (int i = 0; i < CSignTable::kEntries; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::wstring(expected.signatures->titles[i]), actual.signatures->titles[i]);
        EXPECT_EQ(std::wstring(expected.signatures->functions[i]), actual.signatures->functions[i]);
        EXPECT_EQ(std::wstring(expected.signatures->contents[i].c_str()), actual.signatures->contents[i].c_str());
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(expected.switches[i], actual.switches[i]) << "switch " << i;
    }
}

// ---- The folders of the cases ----

void NoFiles(const TempFolder&) {}

// What a first start leaves: the default key bindings and signatures.
void FilesOfAFirstStart(const TempFolder& folder)
{
    CAccelTable accelerators;
    In<CIniAccel>(folder, kFormatFile).WriteDefaults(accelerators);
    auto signatures = std::make_unique<CSignTable>();
    In<CIniSign>(folder, kSignFile).WriteDefaults(*signatures);
}

// Every record saved by the program: the format settings sheet, the key-assignment page, the
// signature page and the per-extension dialog.
void FilesOfEveryRecord(const TempFolder& folder)
{
    FilesOfAFirstStart(folder);
    ZeroedFormat format;
    format.settings->fontHeight = 20;
    wcscpy(format.settings->fontName, L"Noto Sans Mono CJK JP");
    wcscpy(format.settings->highlightFiles[6], L".\\surface\\独自.hlt");
    In<CIniFmt>(folder, kFormatFile).Write(*format.settings);
    const std::wstring signatures = folder.Path(kSignFile);
    ::WritePrivateProfileStringW(L"署名", L"タイトル：7", L"挨拶(&A)", signatures.c_str());
    ::WritePrivateProfileStringW(L"署名", L"内容：7", L"お世話になっております。\\n", signatures.c_str());
    const std::wstring extensions = folder.Path(kExtensionFile);
    ::WritePrivateProfileStringW(L"拡張子設定", L"適用する", L"0", extensions.c_str());
    ::WritePrivateProfileStringW(L"拡張子設定", L"書式設定を読込", L"1", extensions.c_str());
    ::WritePrivateProfileStringW(L"拡張子設定", L"書式設定時、初期化", L"0", extensions.c_str());
}

// Files as a person may have edited them: blanks around values, quotes, keys in another letter
// case, numbers the profile functions read in another base or not at all, values longer than
// their buffers, comments and empty lines.
void HandEditedFiles(const TempFolder& folder)
{
    const std::wstring longTitle(120, L'題');
    const std::wstring longContent(3200, L'文');
    WriteShiftJis(folder.Path(kFormatFile),
                  L"; 手で書いた\r\n[標準]\r\nフォント高さ = 20 \r\nフォント名=\"ＭＳ 明朝\"\r\nタブストップ=0x8\r\n"
                  L"行間=-3\r\n\r\nテキスト固定桁数=00120\r\nルーラ高さ=16abc\r\n強調定義体リスト(0)=\r\n"
                  L"強調定義体パス(1)=  ' b.hlt '\r\nＵＲＬ強調=0\r\nurl強調=1\r\nホイール=\r\n"
                  L"色(3)=4294967295\r\n印刷色(2)=12345678901\r\n[アクセラレータ]\r\nCmd：0=10009\r\nKEY：0=36\r\n"
                  L"Virt：0=  1\r\nCmd：1=010\r\nKey：1=35\r\nVirt：1=1\r\nCmd：2=10011\r\nKey：2=33\r\n"
                  L"Virt：2=\"3\"\r\n");
    WriteShiftJis(folder.Path(kSignFile), L"[署名]\r\nタイトル：0=挨拶\r\nタイトル：1=\"引用\"\r\n内容：1= 前に空白\r\n"
                                          L"ファンクション：2=後に空白 \r\nタイトル：3=" +
                                              longTitle + L"\r\n内容：4=" + longContent +
                                              L"\r\nタイトル：5=a=b\r\n;内容：6=注\r\n");
    WriteShiftJis(folder.Path(kExtensionFile),
                  L"[拡張子設定]\r\n適用する=0\r\n書式設定を読込=  7\r\n書式設定時、初期化=abc\r\n");
}

// Files of other sections only.
void FilesOfOtherSections(const TempFolder& folder)
{
    for (const wchar_t* name : {kFormatFile, kSignFile, kExtensionFile}) {
        WriteShiftJis(folder.Path(name), L"[他]\r\n鍵=値\r\n");
    }
}

void EmptyFiles(const TempFolder& folder)
{
    for (const wchar_t* name : {kFormatFile, kSignFile, kExtensionFile}) {
        WriteFileBytes(folder.Path(name), std::string());
    }
}

struct FilesCase {
    const char* name;
    void (*lay)(const TempFolder&);
    // Files the program left as a first start leaves them, or that hold none of the keys: every
    // key must come from the one read of its section.
    bool noKeyReads;
};

void PrintTo(const FilesCase& c, std::ostream* out)
{
    *out << c.name;
}

const FilesCase kFilesCases[] = {
    {"NoFiles", NoFiles, true},
    {"FilesOfAFirstStart", FilesOfAFirstStart, true},
    // Negative numbers are read key by key: not every system reads them as the same number.
    {"FilesOfEveryRecord", FilesOfEveryRecord, false},
    {"HandEditedFiles", HandEditedFiles, false},
    {"FilesOfOtherSections", FilesOfOtherSections, true},
    {"EmptyFiles", EmptyFiles, true},
};

class StartupReadsTest : public testing::TestWithParam<FilesCase> {};

TEST_P(StartupReadsTest, RecordsAreThoseOfTheKeyByKeyReads)
{
    TempFolder folder;
    GetParam().lay(folder);

    StartupRecords keyByKey;
    {
        KeyByKeyProfileCalls calls;
        ReadAll(folder, keyByKey);
    }
    StartupRecords sectionWise;
    CountingProfileCalls counted;
    ReadAll(folder, sectionWise);
    ExpectSameRecords(keyByKey, sectionWise);

    // "書式設定.ini" holds two sections: the format settings and the key bindings.
    const int sections[] = {2, 1, 1};
    const wchar_t* const files[] = {kFormatFile, kSignFile, kExtensionFile};
    for (int i = 0; i < 3; ++i) {
        const ProfileFileCalls calls = counted.Of(files[i]);
        const bool exists = ::GetFileAttributesW(folder.Path(files[i]).c_str()) != INVALID_FILE_ATTRIBUTES;
        if (GetParam().noKeyReads) {
            EXPECT_EQ(0, calls.keyReads) << testing::PrintToString(std::wstring(files[i]));
            EXPECT_EQ(exists ? sections[i] : 0, calls.reads) << testing::PrintToString(std::wstring(files[i]));
        }
        EXPECT_EQ(0, calls.writes);
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, StartupReadsTest, testing::ValuesIn(kFilesCases),
                         [](const testing::TestParamInfo<FilesCase>& info) { return std::string(info.param.name); });

// ---- Writing the defaults ----

// Writes the same thing into two copies of a folder, once one key at a time as the profile
// functions were called before and once as the program writes now, and gives both files.
struct WrittenTwice {
    std::string keyByKey;
    std::string now;
    ProfileFileCalls calls;
};

WrittenTwice WriteTwice(void (*lay)(const TempFolder&), const wchar_t* name, void (*write)(const TempFolder&))
{
    WrittenTwice written;
    TempFolder before;
    lay(before);
    {
        KeyByKeyProfileCalls calls;
        write(before);
    }
    written.keyByKey = ReadFileBytes(before.Path(name));
    TempFolder after;
    lay(after);
    {
        CountingProfileCalls calls;
        write(after);
        written.calls = calls.Of(name);
    }
    written.now = ReadFileBytes(after.Path(name));
    return written;
}

void WriteDefaultBindings(const TempFolder& folder)
{
    CAccelTable table;
    In<CIniAccel>(folder, kFormatFile).WriteDefaults(table);
}

void WriteDefaultSignatures(const TempFolder& folder)
{
    auto table = std::make_unique<CSignTable>();
    In<CIniSign>(folder, kSignFile).WriteDefaults(*table);
}

void FormatSettingsOnly(const TempFolder& folder)
{
    ZeroedFormat format;
    In<CIniFmt>(folder, kFormatFile).Write(*format.settings);
}

void CommentedBindings(const TempFolder& folder)
{
    WriteShiftJis(folder.Path(kFormatFile), L"[標準]\r\nフォント高さ=20\r\n[アクセラレータ]\r\n; 既定に戻す\r\n");
}

void BindingsOfAnotherTable(const TempFolder& folder)
{
    CAccelTable table;
    table.Add(10009, VK_HOME, FVIRTKEY);
    table.Add(10010, VK_END, FVIRTKEY);
    In<CIniAccel>(folder, kFormatFile).Write(table);
}

struct WriteCase {
    const char* name;
    void (*lay)(const TempFolder&);
    const wchar_t* file;
    void (*write)(const TempFolder&);
    int writes;  // profile writes now; 0 for the writes of one key at a time
};

void PrintTo(const WriteCase& c, std::ostream* out)
{
    *out << c.name;
}

const WriteCase kWriteCases[] = {
    {"BindingsIntoNoFile", NoFiles, kFormatFile, WriteDefaultBindings, 1},
    {"BindingsBesideTheFormatSettings", FormatSettingsOnly, kFormatFile, WriteDefaultBindings, 1},
    {"BindingsUnderAComment", CommentedBindings, kFormatFile, WriteDefaultBindings, 0},
    {"BindingsOverOthers", BindingsOfAnotherTable, kFormatFile, WriteDefaultBindings, 0},
    {"SignaturesIntoNoFile", NoFiles, kSignFile, WriteDefaultSignatures, 1},
    {"SignaturesBesideAnEmptyFile", EmptyFiles, kSignFile, WriteDefaultSignatures, 0},
};

class DefaultsWriteTest : public testing::TestWithParam<WriteCase> {};

TEST_P(DefaultsWriteTest, TheFileIsTheOneOfTheKeyByKeyWrites)
{
    const WriteCase& c = GetParam();
    const WrittenTwice written = WriteTwice(c.lay, c.file, c.write);
    EXPECT_EQ(written.keyByKey, written.now);
    if (c.writes > 0) {
        EXPECT_EQ(c.writes, written.calls.writes);
        EXPECT_EQ(0, written.calls.keyReads);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DefaultsWriteTest, testing::ValuesIn(kWriteCases),
                         [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

}  // namespace
