#include "view/FileExecutor.h"

#include <windows.h>

#include <shlwapi.h>

#include <algorithm>
#include <string>

#include "core/CEditDoc.h"
#include "core/CEnvSettings.h"
#include "core/CGlobal.h"
#include "core/CSingleton.h"
#include "core/CSystemCalls.h"
#include "core/CommandIds.h"
#include "view/CEditView.h"
#include "view/CViewHost.h"
#include "view/CViewProgram.h"
#include "view/CView_File.h"

namespace {

// The first encoding item of the reload menu: the items before and after it give the
// encoding index as their distance from it (the detection item gives -1).

constexpr uint32_t kSavedLow = 0x1820213;
constexpr uint32_t kSavedAsLow = 0x1820217;
constexpr uint32_t kReloadedLow = 0x1840257;
constexpr uint32_t kOpenedLow = 0x1860257;
constexpr uint32_t kSavedFirstLow = 0x1820211;
constexpr uint32_t kNewTabLow = 0x1840217;
constexpr uint32_t kNewTabHigh = UPDG_ENCODING | UPDG_MACRO;

// A path and the program folder before it must leave room for the terminator and the
// longest form the file calls take.
constexpr size_t kMaxMacroPath = 259;

// The macro statement's numbers as the file commands take them.
struct MacroArguments {
    EncodingIndex encoding = 0;
    int bom = 0;
    int newline = CView_File::kCrLf;
    bool ask = false;
    int destination = 0;
    bool relative = false;
};

int32_t Number(const int32_t* numbers, int index)
{
    return numbers ? numbers[index] : 0;
}

MacroArguments ReadMacroArguments(uint32_t command, const int32_t* numbers)
{
    MacroArguments arguments;
    int32_t encoding = Number(numbers, 0);
    // A save is never written with detection.
    if (command == kCmdSaveAs && encoding < 0) {
        encoding = 0;
    }
    arguments.encoding = std::clamp<int32_t>(encoding, -1, kEncodingCount - 1);
    arguments.bom = Number(numbers, 1) != 0 ? 1 : 0;
    const int32_t newline = Number(numbers, 2);
    arguments.newline = newline >= CView_File::kCrLf && newline <= CView_File::kCr ? newline : CView_File::kCrLf;
    arguments.ask = Number(numbers, 3) != 0;
    arguments.destination = std::clamp<int32_t>(Number(numbers, 4), 0, 2);
    arguments.relative = Number(numbers, 5) != 0;
    return arguments;
}

std::wstring ProgramFolder()
{
    wchar_t folder[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetModuleDir(folder);
    return folder;
}

std::wstring MacroPath(const wchar_t* path, const MacroArguments& arguments)
{
    return arguments.relative ? ProgramFolder() + path : std::wstring(path);
}

void MarkSaved(CEditDoc& doc)
{
    doc.undoList.MarkSaved(doc);
}

// After a written file: the document saved, its path first in the file history.
void AfterWrite(CEditView& pane, UpdateFlags& flags, uint32_t low)
{
    CEditDoc& doc = *pane.owner->Document();
    MarkSaved(doc);
    pane.owner->Program().EnvironmentSettings().AddFileHistory(doc.path.c_str());
    flags |= MakeUpdateFlags(low, UPDG_ALL);
}

void NewWindow(CEditView& pane)
{
    if (CViewHost* created = pane.GetFile()->CreateTabHost(true)) {
        created->UpdateBits(kNewTabLow, kNewTabHigh);
    }
}

void Save(CEditView& pane, UpdateFlags& flags)
{
    CViewProgram& app = pane.owner->Program();
    CView_File* file = pane.GetFile();
    CEditDoc& doc = *pane.owner->Document();
    int written = 0;
    if (doc.path.empty()) {
        app.MessageBoxF(pane.hWnd, MB_OK, app.BoxCaption(), L"%ls", L"情報：ファイル名が付けられていません");
        written = file->OnSaveAs();
    } else {
        written = file->Save();
    }
    if (written) {
        AfterWrite(pane, flags, kSavedLow);
    }
}

void Reload(CEditView& pane, WPARAM wParam, UpdateFlags& flags)
{
    CView_File* file = pane.GetFile();
    if (pane.owner->Document()->path.empty()) {
        CSystemCalls::Get().MessageBoxW(pane.hWnd, L"警告：ファイル名が付けられていません",
                                        pane.owner->Program().BoxCaption(), MB_OK);
        return;
    }
    if (file->QuerySave() == -1) {
        return;
    }
    const int32_t item = LOWORD(wParam);
    file->Reload(item - static_cast<int32_t>(kCmdFirstReloadEncoding));
    flags |= MakeUpdateFlags(kReloadedLow, UPDG_ALL);
}

void ShowPathTooLong(CEditView& pane)
{
    CSystemCalls::Get().MessageBoxW(pane.hWnd, L"エラー：ファイルパスが長すぎます", pane.owner->Program().BoxCaption(),
                                    MB_OK);
}

void OpenHereByMacro(CEditView& pane, const std::wstring& path, const MacroArguments& arguments, UpdateFlags& flags)
{
    CView_File* file = pane.GetFile();
    CEditDoc& doc = *pane.owner->Document();
    CEnvSettings& env = pane.owner->Program().EnvironmentSettings();
    int saved = 0;
    if (arguments.ask) {
        saved = file->QuerySave();
        if (saved == -1) {
            return;
        }
        if (saved == 1) {
            MarkSaved(doc);
        }
    }
    if (file->LoadFile(path.c_str(), arguments.encoding)) {
        env.AddFileHistory(doc.path.c_str());
        flags |= MakeUpdateFlags(kOpenedLow, UPDG_ALL);
    } else if (saved == 1) {
        env.AddFileHistory(doc.path.c_str());
        flags |= MakeUpdateFlags(kSavedFirstLow, UPDG_ALL);
    }
}

void SaveByMacro(CEditView& pane, const std::wstring& path, const MacroArguments& arguments, UpdateFlags& flags)
{
    CView_File* file = pane.GetFile();
    if (arguments.ask && ::PathFileExistsW(path.c_str())) {
        const HWND owner = file->hWnd ? file->hWnd : pane.hWnd;
        const int answer = CSystemCalls::Get().MessageBoxW(owner, L"ファイルは既に存在します。上書きしますか？",
                                                           pane.owner->Program().BoxCaption(), MB_YESNO);
        if (answer != IDYES) {
            return;
        }
    }
    if (file->WriteFile(path.c_str(), arguments.encoding, arguments.bom, arguments.newline)) {
        AfterWrite(pane, flags, kSavedAsLow);
    }
}

}  // namespace

void RunFileCommand(CEditView& pane, const CCommandCall& call, UpdateFlags& flags)
{
    CView_File* file = pane.GetFile();
    switch (call.command) {
    case kCmdNew:
        file->OnNew(&flags);
        break;
    case kCmdOpen:
        file->OnOpen(&flags);
        break;
    case kCmdNewInTab:
        file->NewInTab();
        break;
    case kCmdOpenInTab:
        file->OpenInTab();
        break;
    case kCmdNewInWindow:
        NewWindow(pane);
        break;
    case kCmdOpenInWindow:
        file->OpenInWindow();
        break;
    case kCmdSave:
        Save(pane, flags);
        break;
    case kCmdSaveAs:
        if (file->OnSaveAs()) {
            AfterWrite(pane, flags, kSavedAsLow);
        }
        break;
    case kCmdFileHistory:
        file->OpenFromHistory(&flags, static_cast<int>(call.lParam));
        break;
    case kCmdReload:
        Reload(pane, call.wParam, flags);
        break;
    default:
        break;
    }
}

uint32_t FileMacroCommand(uint32_t command, const int32_t* numbers)
{
    const int destination = ReadMacroArguments(command, numbers).destination;
    if (command == kCmdNew && destination > 0) {
        return destination == 1 ? kCmdNewInTab : kCmdNewInWindow;
    }
    if (command == kCmdOpen && destination > 0) {
        return destination == 1 ? kCmdOpenInTab : kCmdOpenInWindow;
    }
    return command;
}

bool FileMacroRefused(CEditView& pane, uint32_t command, const wchar_t* path, const int32_t* numbers)
{
    const size_t length = path ? wcslen(path) : 0;
    if (length >= kMaxMacroPath) {
        ShowPathTooLong(pane);
        return true;
    }
    if (ReadMacroArguments(command, numbers).relative && ProgramFolder().size() + length >= kMaxMacroPath) {
        ShowPathTooLong(pane);
        return true;
    }
    return false;
}

void RunFileCommandFromMacro(CEditView& pane, const CCommandCall& call, const wchar_t* path, const int32_t* numbers,
                             UpdateFlags& flags)
{
    CView_File* file = pane.GetFile();
    const MacroArguments arguments = ReadMacroArguments(call.command, numbers);
    const std::wstring fullPath = MacroPath(path ? path : L"", arguments);
    switch (call.command) {
    case kCmdNew:
        file->NewByMacro(&flags, arguments.ask ? 1 : 0);
        break;
    case kCmdOpen:
        OpenHereByMacro(pane, fullPath, arguments, flags);
        break;
    case kCmdNewInTab:
        file->NewInTab();
        break;
    case kCmdOpenInTab:
        file->OpenByMacro(fullPath.c_str(), arguments.encoding);
        break;
    case kCmdNewInWindow:
        NewWindow(pane);
        break;
    case kCmdOpenInWindow:
        file->OpenInNewTab(fullPath.c_str(), arguments.encoding, true);
        break;
    case kCmdSaveAs:
        SaveByMacro(pane, fullPath, arguments, flags);
        break;
    default:
        break;
    }
}
