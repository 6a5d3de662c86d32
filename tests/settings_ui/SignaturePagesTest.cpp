#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/CIniSign.h"
#include "core/CSignTable.h"
#include "resources/resource.h"
#include "settings_ui/CDlgFmt8.h"
#include "settings_ui/CDlgFmt9.h"
#include "tests/settings_ui/FormatPageRunner.h"
#include "tests/support/RecordingSystemCalls.h"

namespace {

using namespace fmtpage;

// "署名.ini" as a test changes it; it comes back after.
class SignaturePagesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ::DeleteFileW(CIniSign().GetPath());
        WriteKey(L"タイトル：0", L"署名(&S)");
        WriteKey(L"内容：0", L"名前\\nメール");
        WriteKey(L"タイトル：50", L"マクロ(&M)");
        WriteKey(L"内容：50", L".\\surface\\署名.mac");
    }

    static void WriteKey(const wchar_t* key, const wchar_t* value)
    {
        ::WritePrivateProfileStringW(L"署名", key, value, CIniSign().GetPath());
    }

    // The value of a key, or "<none>" when the file lacks the key.
    static std::wstring FileValue(const wchar_t* key)
    {
        wchar_t value[4000] = {};
        ::GetPrivateProfileStringW(L"署名", key, L"<none>", value, 4000, CIniSign().GetPath());
        return value;
    }

    // Opens "署名" with entry item chosen, sets title and content and presses 登録; the
    // content field is read back after.
    std::wstring RegisterSignature(int item, const wchar_t* title, const wchar_t* content, int button)
    {
        CDlgFmt8 page(::GetModuleHandleW(nullptr));
        std::wstring shown;
        EXPECT_TRUE(runner.Run(
            page, nullptr,
            [&](HWND window) {
                ChooseComboRow(window, IDC_SIGN_LIST, item);
                ::SetDlgItemTextW(window, IDC_SIGN_TITLE, title);
                ::SetDlgItemTextW(window, IDC_SIGN_CONTENT, content);
                ClickItem(window, IDC_SIGN_REGISTER);
                ChooseComboRow(window, IDC_SIGN_LIST, item == 0 ? 1 : 0);
                ChooseComboRow(window, IDC_SIGN_LIST, item);
                shown = ItemTextOf(window, IDC_SIGN_CONTENT);
            },
            button));
        return shown;
    }

    ScopedSettingsFile signFile{CIniSign().GetPath()};
    RecordingSystemCalls calls;
    FormatPageRunner runner;
};

TEST_F(SignaturePagesTest, SignaturePageListsTheEntriesAndShowsTheFirst)
{
    CDlgFmt8 page(::GetModuleHandleW(nullptr));
    int rows = 0;
    int selected = -2;
    std::wstring first, second, last, title, content;
    ASSERT_TRUE(runner.Run(
        page, nullptr,
        [&](HWND window) {
            rows = static_cast<int>(::SendDlgItemMessageW(window, IDC_SIGN_LIST, CB_GETCOUNT, 0, 0));
            selected = ComboSelection(window, IDC_SIGN_LIST);
            first = ComboRowText(window, IDC_SIGN_LIST, 0);
            second = ComboRowText(window, IDC_SIGN_LIST, 1);
            last = ComboRowText(window, IDC_SIGN_LIST, 49);
            title = ItemTextOf(window, IDC_SIGN_TITLE);
            content = ItemTextOf(window, IDC_SIGN_CONTENT);
        },
        IDOK));
    EXPECT_EQ(50, rows);
    EXPECT_EQ(0, selected);
    EXPECT_EQ(L" 0：署名(&S)", first);
    EXPECT_EQ(L" 1：", second);
    EXPECT_EQ(L"49：", last);
    EXPECT_EQ(L"署名(&S)", title);
    EXPECT_EQ(L"名前\r\nメール", content);
}

TEST_F(SignaturePagesTest, ContentIsStoredEscapedAndShownAsTyped)
{
    struct Case {
        const wchar_t* typed;
        const wchar_t* stored;
    };
    const Case cases[] = {
        {L"a\r\nb", L"a\\nb"},    {L"C:\\dir", L"C:\\\\dir"}, {L"\\t", L"\\t"},
        {L"x\\\\ty", L"x\\\\ty"}, {L"lone\rcr", L"lone\rcr"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.stored, CDlgFmt8::EscapeContent(c.typed)) << c.stored;
    }
    const std::wstring shown = RegisterSignature(3, L"二行", L"a\r\nb", IDCANCEL);
    EXPECT_EQ(L"a\r\nb", shown);
    EXPECT_EQ(L"二行", FileValue(L"タイトル：3"));
    EXPECT_EQ(L"a\\nb", FileValue(L"内容：3"));
    EXPECT_EQ(L"C:\\dir", RegisterSignature(4, L"道", L"C:\\dir", IDOK));
    EXPECT_EQ(L"C:\\\\dir", FileValue(L"内容：4"));
    EXPECT_EQ(L"\\t", RegisterSignature(5, L"タブ", L"\\t", IDOK));
    EXPECT_EQ(L"\\t", FileValue(L"内容：5"));
}

TEST_F(SignaturePagesTest, RegisteringRefreshesTheListRow)
{
    CDlgFmt8 page(::GetModuleHandleW(nullptr));
    std::wstring row;
    int selected = -2;
    ASSERT_TRUE(runner.Run(
        page, nullptr,
        [&](HWND window) {
            ChooseComboRow(window, IDC_SIGN_LIST, 12);
            ::SetDlgItemTextW(window, IDC_SIGN_TITLE, L"挨拶");
            ::SetDlgItemTextW(window, IDC_SIGN_CONTENT, L"こんにちは");
            ClickItem(window, IDC_SIGN_REGISTER);
            row = ComboRowText(window, IDC_SIGN_LIST, 12);
            selected = ComboSelection(window, IDC_SIGN_LIST);
        },
        IDOK));
    EXPECT_EQ(L"12：挨拶", row);
    EXPECT_EQ(12, selected);
}

TEST_F(SignaturePagesTest, RegisteringWithAnEmptyFieldChangesNothing)
{
    const wchar_t* const fields[][2] = {{L"", L"本文"}, {L"題", L""}};
    for (const auto& field : fields) {
        calls.boxes.clear();
        RegisterSignature(7, field[0], field[1], IDOK);
        ASSERT_EQ(1u, calls.boxes.size());
        EXPECT_EQ(L"注意：全ての情報が入力されていません", calls.boxes[0].text);
        EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
        EXPECT_EQ(L"<none>", FileValue(L"タイトル：7"));
        EXPECT_EQ(L"<none>", FileValue(L"内容：7"));
    }
}

TEST_F(SignaturePagesTest, DeletingEmptiesTheEntryAndKeepsItsKeys)
{
    WriteKey(L"ファンクション：0", L"署名");
    CDlgFmt8 page(::GetModuleHandleW(nullptr));
    std::wstring row, title = L"<unset>", content = L"<unset>";
    ASSERT_TRUE(runner.Run(
        page, nullptr,
        [&](HWND window) {
            ClickItem(window, IDC_SIGN_DELETE);
            row = ComboRowText(window, IDC_SIGN_LIST, 0);
            title = ItemTextOf(window, IDC_SIGN_TITLE);
            content = ItemTextOf(window, IDC_SIGN_CONTENT);
        },
        IDOK));
    EXPECT_EQ(L" 0：", row);
    EXPECT_EQ(L"", title);
    EXPECT_EQ(L"", content);
    for (const wchar_t* key : {L"タイトル：0", L"ファンクション：0", L"内容：0"}) {
        EXPECT_EQ(L"", FileValue(key)) << key;
    }
    EXPECT_STREQ(L"", CDlgFmt8::Table().titles[0]);
}

TEST_F(SignaturePagesTest, CancelOfTheSheetKeepsARegisteredEntry)
{
    RegisterSignature(9, L"残る", L"内容", IDCANCEL);
    EXPECT_EQ(L"残る", FileValue(L"タイトル：9"));
    EXPECT_EQ(L"内容", FileValue(L"内容：9"));
}

TEST_F(SignaturePagesTest, MacroPageListsEntriesFromFiftyAndStoresThePathAsTyped)
{
    CDlgFmt9 page(::GetModuleHandleW(nullptr));
    std::wstring first, title, path, row;
    ASSERT_TRUE(runner.Run(
        page, nullptr,
        [&](HWND window) {
            first = ComboRowText(window, IDC_MACRO_LIST, 0);
            title = ItemTextOf(window, IDC_MACRO_TITLE);
            path = ItemTextOf(window, IDC_MACRO_PATH);
            ChooseComboRow(window, IDC_MACRO_LIST, 3);
            ::SetDlgItemTextW(window, IDC_MACRO_TITLE, L"整形");
            ::SetDlgItemTextW(window, IDC_MACRO_PATH, L"C:\\macros\\a\\nb.mac");
            ClickItem(window, IDC_MACRO_REGISTER);
            row = ComboRowText(window, IDC_MACRO_LIST, 3);
        },
        IDOK));
    EXPECT_EQ(L" 0：マクロ(&M)", first);
    EXPECT_EQ(L"マクロ(&M)", title);
    EXPECT_EQ(L".\\surface\\署名.mac", path);
    EXPECT_EQ(L" 3：整形", row);
    EXPECT_EQ(L"整形", FileValue(L"タイトル：53"));
    EXPECT_EQ(L"C:\\macros\\a\\nb.mac", FileValue(L"内容：53"));
    EXPECT_EQ(L"<none>", FileValue(L"タイトル：3"));
}

TEST_F(SignaturePagesTest, MacroPageDeletesItsOwnEntry)
{
    CDlgFmt9 page(::GetModuleHandleW(nullptr));
    ASSERT_TRUE(runner.Run(
        page, nullptr, [&](HWND window) { ClickItem(window, IDC_MACRO_DELETE); }, IDOK));
    EXPECT_EQ(L"", FileValue(L"タイトル：50"));
    EXPECT_EQ(L"", FileValue(L"内容：50"));
    EXPECT_EQ(L"署名(&S)", FileValue(L"タイトル：0"));
}

TEST_F(SignaturePagesTest, OpeningAMacroFileFillsThePathAndCancellingKeepsIt)
{
    OPENFILENAMEW seen = {};
    std::wstring filter, title, defaultExtension;
    calls.fileDialog = [&](OPENFILENAMEW& block) {
        seen = block;
        title = block.lpstrTitle;
        defaultExtension = block.lpstrDefExt;
        const wchar_t* part = block.lpstrFilter;
        while (*part) {
            filter += part;
            filter += L'|';
            part += wcslen(part) + 1;
        }
        wcscpy_s(block.lpstrFile, block.nMaxFile, L"C:\\m\\chosen.mac");
        return TRUE;
    };
    CDlgFmt9 page(::GetModuleHandleW(nullptr));
    std::wstring chosen, kept;
    HWND pageWindow = nullptr;
    ASSERT_TRUE(runner.Run(
        page, nullptr,
        [&](HWND window) {
            pageWindow = window;
            ClickItem(window, IDC_MACRO_OPEN);
            chosen = ItemTextOf(window, IDC_MACRO_PATH);
            calls.fileDialog = nullptr;
            ClickItem(window, IDC_MACRO_OPEN);
            kept = ItemTextOf(window, IDC_MACRO_PATH);
        },
        IDCANCEL));
    EXPECT_EQ(L"ファイルを開く", title);
    EXPECT_EQ(L"mac", defaultExtension);
    EXPECT_EQ(L"マクロファイル(*.mac)|*.mac|All files(*.*)|*.*|", filter);
    EXPECT_EQ(static_cast<DWORD>(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY), seen.Flags);
    EXPECT_EQ(static_cast<DWORD>(MAX_PATH), seen.nMaxFile);
    EXPECT_EQ(pageWindow, seen.hwndOwner);
    EXPECT_EQ(L"C:\\m\\chosen.mac", chosen);
    EXPECT_EQ(L"C:\\m\\chosen.mac", kept);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"読み込みませんでした", calls.boxes[0].text);
    EXPECT_EQ(L"情報", calls.boxes[0].caption);
    // Nothing was registered.
    EXPECT_EQ(L".\\surface\\署名.mac", FileValue(L"内容：50"));
}

}  // namespace
