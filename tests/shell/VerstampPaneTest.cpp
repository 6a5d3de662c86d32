#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "core/CGlobal.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "shell/CPluginManager.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"
#include "view/CEditView.h"

namespace {

std::wstring ProgramFile(const wchar_t* name)
{
    wchar_t dir[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetModuleDir(dir);
    return std::wstring(dir) + name;
}

// The built version-stamp library listed by the plug-in host from a plug-in folder of its
// own and run on the first pane of a real frame, as the menu runs it. The library keeps its
// settings beside the program, where the test removes them before and after.
class VerstampPaneTest : public testing::Test {
protected:
    void SetUp() override
    {
        ::DeleteFileW(IniPath().c_str());
        frame = frames.Create(0, 0, 640, 480);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
        edit = frame->EditWnd(0);
        ASSERT_NE(nullptr, edit);
        UseGdiRenderer(*edit);
        pane = edit->panes[0];
        ASSERT_NE(nullptr, pane);
        savedEntries_ = plugins.entries;
        savedPaths_ = plugins.libraryPaths;
        ASSERT_TRUE(::CopyFileW(ProgramFile(L"verstamp.dll").c_str(), folder.Path(L"verstamp.dll").c_str(), FALSE));
        ASSERT_EQ(1, plugins.LoadFrom(folder.Dir()));
    }
    void TearDown() override
    {
        plugins.entries = savedEntries_;
        plugins.libraryPaths = savedPaths_;
        GetApp().readOnlyMode = 0;
        ::DeleteFileW(IniPath().c_str());
    }

    static std::wstring IniPath() { return ProgramFile(L"バージョン.ini"); }

    UpdateFlags Run(uint32_t command, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        UpdateFlags flags = pane->ExecEditCommand(command, wParam, lParam, 1);
        edit->Update(flags);
        return flags;
    }
    void RunItem(int index) { Run(10407, 0, index); }
    void Type(const wchar_t* text) { Run(10002, 0, reinterpret_cast<LPARAM>(text)); }

    std::wstring Text() const
    {
        std::wstring text;
        for (const CDocLine* line = edit->doc->lines.head; line && line->next; line = line->next) {
            text.append(line->text.c_str(), line->text.Length());
        }
        return text;
    }

    RecordingSystemCalls calls;
    ScopedFrames frames;
    TempFolder folder;
    CPluginManager& plugins = GetApp().plugins;
    CFrameWnd* frame = nullptr;
    CEditWnd* edit = nullptr;
    CEditView* pane = nullptr;

private:
    std::vector<CPluginEntry> savedEntries_;
    std::vector<std::wstring> savedPaths_;
};

TEST_F(VerstampPaneTest, TheHostListsTheFourItemsWithTheirFunctions)
{
    struct Item {
        const wchar_t* caption;
        std::vector<std::pair<std::string, uint32_t>> functions;
    };
    const Item items[] = {
        {L"バージョン出力(&U)", {{"OutVersion", 0}}},
        {L"バージョン更新なし(&N)", {{"OutVersion_NoCount", 0}}},
        {L"バージョン選択(&P)", {{"OutVersion_Select", 1}, {"OutVersion", 0}}},
        {L"バージョン設定(&C)", {{"ConfigVersion", 1}}},
    };
    ASSERT_EQ(plugins.entries.size(), 4u);
    for (size_t n = 0; n < 4; ++n) {
        const CPluginEntry& entry = plugins.entries[n];
        EXPECT_EQ(std::wstring(entry.caption), items[n].caption);
        std::vector<std::pair<std::string, uint32_t>> functions;
        for (const CPluginFunction& function : entry.functions) {
            functions.emplace_back(function.name, function.isDialog);
        }
        EXPECT_EQ(functions, items[n].functions) << n;
    }
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(VerstampPaneTest, OutputItemsStampTheVersionAtTheCaret)
{
    Type(L"[]");
    Run(10005);
    RunItem(0);
    Type(L",");
    RunItem(0);
    Type(L",");
    RunItem(1);
    EXPECT_EQ(Text(), L"[1,2,2]");
    wchar_t counted[16] = {};
    ::GetPrivateProfileStringW(L"ユーザ：0", L"Ver数[0]", L"", counted, 16, IniPath().c_str());
    EXPECT_EQ(std::wstring(counted), L"2");
}

TEST_F(VerstampPaneTest, ReadOnlyModeLeavesTheTextAndTheCountAlone)
{
    Type(L"x");
    GetApp().readOnlyMode = 1;
    RunItem(0);
    RunItem(1);
    GetApp().readOnlyMode = 0;
    EXPECT_EQ(Text(), L"x");
    EXPECT_EQ(::GetFileAttributesW(IniPath().c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
