#include "view/InputRouter.h"

#include <cwctype>
#include <exception>
#include <string>

#include "core/CSystemCalls.h"
#include "core/CommandIds.h"
#include "view/CRouterTarget.h"
#include "view/CViewProgram.h"

namespace {

// To a frame from a plug-in: insert the text of lParam as typed text or as a stamp.
constexpr UINT kPluginTextMessage = 20000;
constexpr WPARAM kPluginWrite = 20001;
constexpr WPARAM kPluginStamp = 20002;

// Ranges of WM_COMMAND ids and where they go. An id of 0 passes the id on as it is; an
// lParam base other than 0 replaces lParam with the id minus the base.
struct CommandRange {
    uint32_t first;
    uint32_t last;
    RouteExecutor executor;
    uint32_t command;
    uint32_t lParamBase;
};

constexpr CommandRange kCommandRanges[] = {
    {kCmdTypeText, kCmdTypeText, RouteExecutor::Edit, 0, 0},
    {kCmdLineStart, kCmdSelectAll, RouteExecutor::Edit, 0, 0},
    {kCmdSelectLines, kCmdSelectLines, RouteExecutor::Dialog, 0, 0},
    {kCmdSelectWord, kCmdReadOnly, RouteExecutor::Edit, 0, 0},
    {kCmdNew, kCmdSaveAs, RouteExecutor::File, 0, 0},
    {kCmdFirstRecentFile, kCmdLastRecentFile, RouteExecutor::File, kCmdFileHistory, kCmdFirstRecentFile},
    {kCmdReloadAutoDetect, kCmdLastReloadEncoding, RouteExecutor::File, kCmdReload, 0},
    {kCmdPageSetup, kCmdPageSetup, RouteExecutor::Dialog, 0, 0},
    {kCmdPrintPreview, kCmdPrintPreview, RouteExecutor::Edit, 0, 0},
    {kCmdPrint, kCmdPrint, RouteExecutor::Dialog, 0, 0},
    {kCmdDelete, kCmdDeleteToRowEnd, RouteExecutor::Edit, 0, 0},
    {kCmdSpacesToTabs, kCmdSpacesToTabs, RouteExecutor::Dialog, 0, 0},
    {kCmdDateStamp, kCmdDateStamp, RouteExecutor::Edit, 0, 0},
    {kCmdToKatakana, kCmdCreateTable, RouteExecutor::Edit, 0, 0},
    {kCmdFind, kCmdReplacePrevious, RouteExecutor::Dialog, 0, 0},
    {kCmdClearHighlight, kCmdClearHighlight, RouteExecutor::Edit, 0, 0},
    {kCmdGrep, kCmdGoLine, RouteExecutor::Dialog, 0, 0},
    {kCmdTagJump, kCmdCloseSearchDialog, RouteExecutor::Edit, 0, 0},
    {kCmdOpenInBrowser, kCmdOpenInBrowser, RouteExecutor::Edit, 0, 0},
    {kCmdFont, kCmdFont, RouteExecutor::Dialog, 0, 0},
    {kCmdWrapWindowWidth, kCmdWrapMaximum, RouteExecutor::Edit, 0, 0},
    {kCmdStartCompletion, kCmdStartHint, RouteExecutor::Edit, 0, 0},
    {kCmdSignature, kCmdSignature, RouteExecutor::Edit, 0, 0},
    {kCmdHelp, kCmdHelp, RouteExecutor::Edit, 0, 0},
    // The macro-file items keep the numbering of the signature table: their first is entry 50.
    {kCmdFirstSignature, kCmdLastSignature, RouteExecutor::Edit, kCmdSignature, kCmdFirstSignature},
    {kCmdFirstMacroFile, kCmdLastMacroFile, RouteExecutor::Edit, kCmdMacroFile, kCmdFirstSignature},
    {kCmdFirstPlugin, kCmdLastPlugin, RouteExecutor::Edit, kCmdPlugin, kCmdFirstPlugin},
    {kCmdContinueSearch, kCmdContinueReplace, RouteExecutor::Dialog, 0, 0},
};

// What the router keeps between messages, for the whole process: the frame keeps the focus,
// so a key held down keeps counting across panes and frames.
struct RouterState {
    int32_t keyRepeat = 0;
    wchar_t pendingHigh = 0;
    // The two halves of a typed surrogate pair, terminated, for the executor to copy.
    wchar_t pair[3] = {};
};

RouterState& State()
{
    static RouterState state;
    return state;
}

bool IsHighSurrogate(WPARAM u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}

bool IsLowSurrogate(WPARAM u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

Route EditRoute(uint32_t command, WPARAM wParam, LPARAM lParam)
{
    return Route{RouteExecutor::Edit, command, wParam, lParam};
}

Route KeyRoute(WPARAM key, LPARAM lParam)
{
    switch (key) {
    case VK_LEFT:
        return EditRoute(kCmdLeft, key, lParam);
    case VK_RIGHT:
        return EditRoute(kCmdRight, key, lParam);
    case VK_UP:
        return EditRoute(kCmdUp, key, lParam);
    case VK_DOWN:
        return EditRoute(kCmdDown, key, lParam);
    default:
        return Route{};
    }
}

Route PluginRoute(WPARAM wParam, LPARAM lParam)
{
    if (wParam == kPluginWrite) {
        return EditRoute(kCmdTypeText, wParam, lParam);
    }
    if (wParam == kPluginStamp) {
        return EditRoute(kCmdInsertString, wParam, lParam);
    }
    return Route{};
}

std::wstring Widen(const char* text)
{
    std::wstring wide;
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length > 1) {
        wide.resize(static_cast<size_t>(length));
        ::MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
        wide.resize(static_cast<size_t>(length - 1));
    }
    return wide;
}

// A command failed with something else than a missing part: the user learns of it and the
// editor goes on with the command dropped.
void ReportFailure(CRouterTarget& target, const char* reason)
{
    std::wstring text = L"ＰＧエラー：コマンドの実行中に例外が発生しました";
    if (reason && *reason) {
        text += L"\n";
        text += Widen(reason);
    }
    CSystemCalls::Get().MessageBoxW(target.RouterWindow(), text.c_str(), target.Program().BoxCaption(),
                                    MB_OK | MB_ICONERROR);
}

UpdateFlags RunRoute(CRouterTarget& target, const Route& route)
{
    switch (route.executor) {
    case RouteExecutor::Edit:
        return target.ExecEditCommand(route.command, route.wParam, route.lParam, 1);
    case RouteExecutor::Dialog:
        return target.ExecDialogCommand(route.command, route.wParam, route.lParam);
    case RouteExecutor::File:
        return target.ExecFileCommand(route.command, route.wParam, route.lParam);
    case RouteExecutor::Focus:
        return target.FrameComposing() ? MakeUpdateFlags(UPD_FOCUS | UPD_IME_END, 0) : MakeUpdateFlags(UPD_FOCUS, 0);
    case RouteExecutor::None:
        break;
    }
    return 0;
}

// The passes of one key-down: two once the key has auto-repeated more than the threshold.
int KeyPasses(CRouterTarget& target, LPARAM lParam)
{
    RouterState& state = State();
    if (lParam & (1 << 30)) {
        if (state.keyRepeat < INT32_MAX) {
            ++state.keyRepeat;
        }
    } else {
        state.keyRepeat = 0;
    }
    return state.keyRepeat > target.Program().KeyRepeatThreshold() ? 2 : 1;
}

// The update step never lets an exception out to the window procedure either.
void RunUpdate(CRouterTarget& target, UpdateFlags& flags)
{
    try {
        target.Update(flags);
    } catch (const wchar_t*) {
        // A part the update needs is missing: the update ends early, as it should.
    } catch (const std::exception& error) {
        ReportFailure(target, error.what());
    } catch (...) {
        ReportFailure(target, nullptr);
    }
}

}  // namespace

Route RouteCommand(WPARAM wParam, LPARAM lParam)
{
    const uint32_t id = LOWORD(wParam);
    for (const CommandRange& range : kCommandRanges) {
        if (id >= range.first && id <= range.last) {
            const uint32_t command = range.command ? range.command : id;
            const LPARAM passed = range.lParamBase ? static_cast<LPARAM>(id - range.lParamBase) : lParam;
            return Route{range.executor, command, wParam, passed};
        }
    }
    return Route{};
}

Route RouteChar(WPARAM character, LPARAM lParam)
{
    RouterState& state = State();
    const wchar_t pendingHigh = state.pendingHigh;
    state.pendingHigh = 0;
    if (IsHighSurrogate(character)) {
        state.pendingHigh = static_cast<wchar_t>(character);
        return Route{};
    }
    if (IsLowSurrogate(character)) {
        if (!pendingHigh) {
            return Route{};
        }
        state.pair[0] = pendingHigh;
        state.pair[1] = static_cast<wchar_t>(character);
        state.pair[2] = L'\0';
        return EditRoute(kCmdTypeText, 0, reinterpret_cast<LPARAM>(state.pair));
    }
    if (character == L'\r') {
        return EditRoute(kCmdEnter, character, lParam);
    }
    if (character == L'\t') {
        return EditRoute(kCmdTab, character, lParam);
    }
    if (character <= 0xFFFF && std::iswprint(static_cast<wint_t>(character))) {
        return EditRoute(kCmdTypeChar, character, lParam);
    }
    return Route{};
}

bool RouteMessage(UINT message, WPARAM wParam, LPARAM lParam, Route& route)
{
    switch (message) {
    case WM_KEYDOWN:
        route = KeyRoute(wParam, lParam);
        return true;
    case WM_CHAR:
        route = RouteChar(wParam, lParam);
        return true;
    case WM_IME_COMPOSITION:
        route = EditRoute(kCmdTypeText, wParam, lParam);
        return true;
    case kPluginTextMessage:
        route = PluginRoute(wParam, lParam);
        return true;
    case WM_SETFOCUS:
        route = Route{RouteExecutor::Focus, 0, wParam, lParam};
        return true;
    case WM_COMMAND:
        route = RouteCommand(wParam, lParam);
        return true;
    default:
        route = Route{};
        return false;
    }
}

LRESULT RouteInput(CRouterTarget& target, HWND frameWindow, UINT message, WPARAM wParam, LPARAM lParam)
{
    UpdateFlags flags = 0;
    try {
        Route route;
        if (!RouteMessage(message, wParam, lParam, route)) {
            CSystemCalls::Get().MessageBoxW(target.RouterWindow(), L"ＰＧエラー：予期しないウィンドウメッセージです",
                                            target.Program().BoxCaption(), MB_OK);
            return ::DefWindowProcW(frameWindow, message, wParam, lParam);
        }
        const int passes = message == WM_KEYDOWN ? KeyPasses(target, lParam) : 1;
        for (int pass = 0; pass < passes; ++pass) {
            flags |= RunRoute(target, route);
            if (route.executor == RouteExecutor::None) {
                break;
            }
        }
        target.UpdateBracketMatch();
    } catch (const wchar_t*) {
        // The pane lacks the part the command needs (the web renderer): the command does
        // nothing, and the update runs with what the passes before gathered.
    } catch (const std::exception& error) {
        ReportFailure(target, error.what());
        flags |= UPD_REDRAW;
    } catch (...) {
        ReportFailure(target, nullptr);
        flags |= UPD_REDRAW;
    }
    RunUpdate(target, flags);
    return 1;
}
