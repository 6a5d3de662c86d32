#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <utility>

#include "core/ProfileEx.h"
#include "tests/support/TempFolder.h"

// Damaged and random own-profile files must be read without a crash or a hang, and a write
// into any of them must read back while every other value stays as it was.
namespace {

const wchar_t* const kSections[] = {L"環境設定", L"S", L"ファイルＩＤ"};
const wchar_t* const kKeys[] = {L"k", L"検索(0)", L"12", L"a b"};

std::wstring Pick(std::mt19937& random, const wchar_t* const* items, size_t count)
{
    return items[random() % count];
}

// A plausible file: sections and key lines from a small vocabulary, with indentation,
// blank lines and values that hold separators.
std::wstring PlausibleFile(std::mt19937& random)
{
    std::wstring text;
    const int lines = static_cast<int>(random() % 30);
    for (int i = 0; i < lines; ++i) {
        switch (random() % 6) {
        case 0:
            text += L"[" + Pick(random, kSections, std::size(kSections)) + L"]";
            break;
        case 1:
            text += std::wstring(random() % 3, L' ') + std::wstring(random() % 2, L'\t');
            [[fallthrough]];
        case 2:
        case 3:
            text += Pick(random, kKeys, std::size(kKeys)) + L">" + std::to_wstring(random() % 1000);
            if (random() % 4 == 0) {
                text += L">[x]";
            }
            break;
        case 4:
            text += std::wstring(random() % 4, L' ');
            break;
        default:
            text += L"no separator";
            break;
        }
        static const wchar_t* const kEnds[] = {L"\r\n", L"\r\n", L"\n", L"\r"};
        text += kEnds[random() % 4];
    }
    return text;
}

void Mutate(std::mt19937& random, std::string& bytes)
{
    const int steps = static_cast<int>(random() % 6);
    for (int i = 0; i < steps; ++i) {
        switch (random() % 7) {
        case 0:  // truncated, possibly to an odd length
            bytes.resize(bytes.empty() ? 0 : random() % bytes.size());
            break;
        case 1:  // a random byte
            if (!bytes.empty()) {
                bytes[random() % bytes.size()] = static_cast<char>(random());
            }
            break;
        case 2:  // NUL units
            bytes.insert(bytes.empty() ? 0 : random() % bytes.size(), std::string(2 * (1 + random() % 3), '\0'));
            break;
        case 3: {  // a huge line
            const std::wstring huge = L"k>" + std::wstring(20000 + random() % 80000, L'x');
            bytes.append(reinterpret_cast<const char*>(huge.data()), huge.size() * 2);
            break;
        }
        case 4:  // no byte-order mark
            if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
                bytes.erase(0, 2);
            }
            break;
        case 5:  // one odd byte
            bytes.insert(bytes.empty() ? 0 : random() % bytes.size(), 1, static_cast<char>(random()));
            break;
        default: {  // random units
            std::string noise(2 * (random() % 40), '\0');
            for (char& c : noise) {
                c = static_cast<char>(random());
            }
            bytes += noise;
            break;
        }
        }
    }
}

std::string MakeFile(std::mt19937& random)
{
    const std::wstring text = L"\xFEFF" + PlausibleFile(random);
    std::string bytes(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    Mutate(random, bytes);
    return bytes;
}

std::wstring Read(const wchar_t* section, const wchar_t* key, const std::wstring& path)
{
    static wchar_t out[200000];
    GetProfileStringEx(section, key, L"\x1<default>", out, 200000, path.c_str());
    return out;
}

using Values = std::map<std::pair<std::wstring, std::wstring>, std::wstring>;

Values ReadAll(const std::wstring& path)
{
    Values values;
    for (const wchar_t* section : kSections) {
        for (const wchar_t* key : kKeys) {
            values[{section, key}] = Read(section, key, path);
        }
    }
    return values;
}

}  // namespace

TEST(ProfileExRobustnessTest, DamagedFilesAreReadWithoutCrashOrHang)
{
    TempFolder folder;
    const std::wstring path = folder.Path(L"p.ini");
    std::mt19937 random(20240611);
    static wchar_t keys[64];
    for (int i = 0; i < 3000; ++i) {
        WriteFileBytes(path, MakeFile(random));
        std::unique_ptr<wchar_t[]> text;
        const int length = ReadWholeFile(text, path.c_str());
        ASSERT_GE(length, 0) << "file " << i;
        ASSERT_EQ(L'\0', text[length]) << "file " << i;
        const wchar_t* section = kSections[i % std::size(kSections)];
        const wchar_t* key = kKeys[i % std::size(kKeys)];
        wchar_t small[4];
        EXPECT_LE(GetProfileStringEx(section, key, L"", small, 4, path.c_str()), 3);
        GetProfileIntEx(section, key, 0, path.c_str());
        const int placed = GetProfileKeysEx(section, keys, 64, path.c_str());
        ASSERT_GE(placed, 0);
        ASSERT_LT(placed, 64);
        EXPECT_EQ(L'\0', keys[placed]) << "file " << i;
    }
}

TEST(ProfileExRobustnessTest, WritesIntoDamagedFilesReadBackAndKeepTheRest)
{
    TempFolder folder;
    const std::wstring path = folder.Path(L"p.ini");
    std::mt19937 random(7);
    for (int i = 0; i < 400; ++i) {
        WriteFileBytes(path, MakeFile(random));
        Values expected = ReadAll(path);
        const wchar_t* section = kSections[random() % std::size(kSections)];
        const wchar_t* key = kKeys[random() % std::size(kKeys)];
        const std::wstring value = L"値>" + std::to_wstring(i);
        ASSERT_EQ(1, WriteProfileStringEx(section, key, value.c_str(), path.c_str())) << "file " << i;
        expected[{section, key}] = value;
        EXPECT_EQ(expected, ReadAll(path)) << "file " << i;
    }
}
