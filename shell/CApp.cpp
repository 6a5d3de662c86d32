#include "shell/CApp.h"

#include <algorithm>
#include <cwchar>
#include <new>
#include <string>

#include "core/CD2DContext.h"
#include "core/CEditDoc.h"
#include "core/CIniEnv.h"
#include "core/CIniExt.h"
#include "core/CIniFmt.h"
#include "core/CSystemCalls.h"
#include "core/FilePath.h"
#include "core/MemoryError.h"
#include "core/UpdateFlags.h"
#include "macro/CMacro.h"
#include "resources/resource.h"
#include "shell/CCmdLine.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameRecord.h"
#include "shell/CFrameWnd.h"
#include "view/CEditView.h"
#include "view/CView_File.h"
#include "win/CWnd.h"

namespace {

constexpr MemoryErrorCode kMacroMemoryError = 2001;
constexpr MemoryErrorCode kFrameMemoryError = 2003;
constexpr MemoryErrorCode kAddFrameMemoryError = 2004;
constexpr MemoryErrorCode kQueueFrameMemoryError = 2005;
constexpr MemoryErrorCode kD2DMemoryError = 2006;

// One window class of the table: its style, window extra bytes, icons and cursor.
struct ClassSpec {
    UINT style;
    int windowExtra;
    bool icons;
    HCURSOR cursor;
};

}  // namespace

CApp::CApp()
{
    static const LPCWSTR kSystemCursors[kCursorCount] = {IDC_ARROW,  IDC_IBEAM,   nullptr, IDC_SIZENS,
                                                         IDC_SIZEWE, IDC_SIZEALL, IDC_HAND};
    for (int i = 0; i < kCursorCount; ++i) {
        if (kSystemCursors[i]) {
            cursors[i] = ::LoadCursorW(nullptr, kSystemCursors[i]);
        }
    }
    macro = new (std::nothrow) CMacro(*this);
    if (!macro) {
        FatalMemoryError(nullptr, kMacroMemoryError);
    }
}

CApp::~CApp()
{
    Shutdown();
    delete macro;
    macro = nullptr;
    // Frames whose windows are gone; a frame is never deleted while its window lives on.
    for (CFrameWnd*& frame : frames) {
        delete frame;
        frame = nullptr;
    }
    CD2DContext::Destroy(d2d);
    if (comInitialized_) {
        ::CoUninitialize();
    }
}

CApp& GetApp()
{
    static CApp app;
    return app;
}

void CApp::Startup()
{
    if (started_) {
        return;
    }
    started_ = true;
    ReadFormatSettings();
    ReadExtensionSwitches();
    ReadEnvironmentSettings();
    InitCom();
    CreateD2DContext();
    plugins.Load();
}

void CApp::Shutdown()
{
    if (!started_ || shutDown_) {
        return;
    }
    shutDown_ = true;
    CIniEnv file;
    file.Write(env);
}

void CApp::ReadFormatSettings()
{
    CIniFmt file;
    file.Read(fmt);
}

void CApp::ReadExtensionSwitches()
{
    CIniExt file;
    file.ReadSwitches(extensionApply, extensionReadFormat, extensionInitOnFormat);
}

void CApp::ReadEnvironmentSettings()
{
    CIniEnv file;
    file.Read(env);
}

void CApp::InitCom()
{
    comInitialized_ = SUCCEEDED(::CoInitialize(nullptr));
    if (!comInitialized_) {
        CSystemCalls::Get().MessageBoxW(nullptr, L"COM の初期化に失敗しました", title, MB_OK);
    }
}

void CApp::CreateD2DContext()
{
    d2d = new (std::nothrow) CD2DContext;
    if (!d2d) {
        FatalMemoryError(nullptr, kD2DMemoryError);
    }
    d2d->renderingMode = static_cast<UINT32>(fmt.renderingMode);
    d2d->gamma = fmt.gamma;
    d2d->enhancedContrast = fmt.contrast;
    d2d->clearTypeLevel = fmt.clearTypeLevel;
    d2d->colorEmoji = static_cast<UINT32>(fmt.colorEmoji);
    // The factories and the render target are made when a Direct2D document first needs
    // them (a context that cannot be made reports itself then, and the renderers take the
    // column-grid path).
}

int CApp::RegisterClasses()
{
    if (::LoadStringW(hInstance, IDS_APP_TITLE, title, kNameChars) == 0) {
        return 0;
    }
    for (int i = 0; i < kWindowClassCount; ++i) {
        if (::LoadStringW(hInstance, IDS_FIRST_WINDOW_CLASS + i, windowClassNames[i], kNameChars) == 0) {
            return 0;
        }
    }
    cursors[kMarginCursor] = ::LoadCursorW(hInstance, MAKEINTRESOURCEW(IDC_MARGIN_ARROW));

    const HCURSOR arrow = cursors[kArrowCursor];
    const UINT redraw = CS_HREDRAW | CS_VREDRAW;
    // The property sheet registers its own class.
    const ClassSpec specs[kPropSheetClass] = {
        {redraw, 8, true, ::LoadCursorW(nullptr, IDC_ARROW)},
        {redraw, 0, false, nullptr},
        {redraw | CS_DBLCLKS, 0, false, nullptr},
        {redraw, 0, true, arrow},
        {redraw, 0, false, arrow},
        {redraw, 8, false, nullptr},
        {redraw, 0, false, nullptr},
        {redraw, 0, false, nullptr},
        {redraw, 0, false, nullptr},
        {redraw, 0, false, nullptr},
    };
    for (int i = 0; i < kPropSheetClass; ++i) {
        WNDCLASSEXW windowClass = {};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.style = specs[i].style;
        windowClass.lpfnWndProc = &CWnd::StaticWndProc;
        windowClass.cbWndExtra = specs[i].windowExtra;
        windowClass.hInstance = hInstance;
        if (specs[i].icons) {
            windowClass.hIcon = ::LoadIconW(hInstance, MAKEINTRESOURCEW(IDI_TARVEL));
            windowClass.hIconSm = static_cast<HICON>(::LoadImageW(hInstance, MAKEINTRESOURCEW(IDI_TARVEL_SMALL),
                                                                  IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                                                  ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
        }
        windowClass.hCursor = specs[i].cursor;
        windowClass.lpszClassName = windowClassNames[i];
        if (!::RegisterClassExW(&windowClass)) {
            return 0;
        }
    }
    return 1;
}

int CApp::CreateFrame()
{
    if (openEditWindows >= kMaxEditWindows) {
        CSystemCalls::Get().MessageBoxW(nullptr, L"これ以上、ウィンドウを開くことは出来ません=2011", title, MB_OK);
        return 0;
    }
    // The frames open now are counted, not the frames made in the run, so that closed windows
    // give their place back.
    if (FramesOpen() >= kMaxFrames) {
        CSystemCalls::Get().MessageBoxW(nullptr, L"これ以上、ウィンドウを開くことは出来ません=2012", title, MB_OK);
        return 0;
    }
    CFrameWnd* frame = new (std::nothrow) CFrameWnd;
    if (!frame) {
        FatalMemoryError(nullptr, kFrameMemoryError);
    }
    if (!frame->hWnd) {
        delete frame;
        CSystemCalls::Get().MessageBoxW(nullptr, L"メインウィンドウの作成に失敗しました=2013", title, MB_OK);
        return 0;
    }
    AddFrame(frame);
    return 1;
}

int CApp::FramesOpen()
{
    return static_cast<int>(LiveFrames().size());
}

int CApp::ShowFrame(size_t index, CEditDoc* document, CEditWnd* editWnd)
{
    CFrameWnd* frame = frames[index];
    frame->AddDocument(document);
    frame->AddEditWnd(editWnd);
    editWnd->frame = frame;
    editWnd->record = frame->record.get();
    ::ShowWindow(frame->hWnd, showCommand);
    ::UpdateWindow(frame->hWnd);
    return 1;
}

int CApp::MoveTabToFrame(size_t index, CEditDoc* document, CEditWnd* editWnd)
{
    if (!document || !editWnd) {
        return 0;
    }
    if (index >= frames.size()) {
        // The moved tab is no new edit window: it must not count against the limit.
        --openEditWindows;
        const int made = CreateFrame();
        ++openEditWindows;
        if (!made) {
            return 0;
        }
        index = frames.size() - 1;
    }
    CFrameWnd* frame = frames[index];
    // The outline list may stand in the old frame's outline page.
    editWnd->ReclaimOutline();
    ::SetParent(editWnd->hWnd, frame->hWnd);
    editWnd->hParent = frame->hWnd;
    return ShowFrame(index, document, editWnd);
}

void CApp::AddFrame(CFrameWnd* frame)
{
    try {
        frames.push_back(frame);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, kAddFrameMemoryError);
    }
}

void CApp::QueueFrameDestroy(CFrameWnd* frame)
{
    try {
        framesToDestroy.push_back(frame);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, kQueueFrameMemoryError);
    }
}

int CApp::DestroyQueuedFrames(CFrameWnd* spared)
{
    for (size_t i = 0; i < framesToDestroy.size();) {
        CFrameWnd* frame = framesToDestroy[i];
        const auto listed = std::find(frames.begin(), frames.end(), frame);
        if (frame == spared || listed == frames.end()) {
            ++i;
            continue;
        }
        if (frame->hWnd && ::IsWindow(frame->hWnd)) {
            ::DestroyWindow(frame->hWnd);
        }
        frameDisables_.erase(std::remove_if(frameDisables_.begin(), frameDisables_.end(),
                                            [frame](const std::pair<HWND, int>& e) { return e.first == frame->hWnd; }),
                             frameDisables_.end());
        frame->hWnd = nullptr;
        frames.erase(listed);
        framesToDestroy.erase(framesToDestroy.begin() + static_cast<ptrdiff_t>(i));
        delete frame;
    }
    framesToDestroy.shrink_to_fit();
    return 1;
}

void CApp::ToggleReadOnlyMode()
{
    readOnlyMode = readOnlyMode ? 0 : 1;
    UpdateAllFrames(UPDG_READONLY);
}

CMacroRecorder* CApp::MacroRecorder()
{
    return macro;
}

void CApp::ForgetCompletionWords()
{
    for (CFrameWnd* frame : frames) {
        frame->complement.ForgetWords();
    }
}

bool CApp::ActivateOpenDocument(const wchar_t* path)
{
    int frameIndex = -1;
    int tab = -1;
    if (!FindDocument(path, &frameIndex, &tab)) {
        return false;
    }
    CFrameWnd* frame = frames[static_cast<size_t>(frameIndex)];
    if (frame->TabMode()) {
        frame->tabStrip.SetCurSelNotify(tab);
    } else {
        ::SetForegroundWindow(frame->hWnd);
    }
    if (CEditWnd* first = frame->EditWnd(0)) {
        first->UpdateBits(UPD_ALLCAPTIONS, 0);
    }
    CSystemCalls::Get().MessageBoxW(frame->hWnd, L"警告：指定されたファイルは現在開かれています", title, MB_OK);
    return true;
}

CViewHost* CApp::NewFrameWithTab()
{
    if (!CreateFrame()) {
        return nullptr;
    }
    // A frame whose tab cannot be made stays hidden, as the limits' boxes have said why.
    CFrameWnd* created = frames.back();
    if (!created->NewTab()) {
        return nullptr;
    }
    ::ShowWindow(created->hWnd, showCommand);
    ::UpdateWindow(created->hWnd);
    return created->EditWnd(created->TabCount() - 1);
}

void CApp::UpdateAllFrames(uint32_t groups)
{
    for (CFrameWnd* frame : frames) {
        if (CEditWnd* first = frame->EditWnd(0)) {
            first->UpdateBits(UPD_MENUSTATE, groups);
        }
    }
}

int CApp::FrameIndex(const CFrameWnd* frame) const
{
    const auto found = std::find(frames.begin(), frames.end(), frame);
    return found == frames.end() ? -1 : static_cast<int>(found - frames.begin());
}

bool CApp::IsFrameWindow(HWND window) const
{
    return window && std::any_of(frames.begin(), frames.end(),
                                 [window](const CFrameWnd* frame) { return frame && frame->hWnd == window; });
}

int CApp::GetActiveFrameIndex()
{
    if (frames.size() == 1) {
        return 0;
    }
    HWND window = ::GetActiveWindow();
    while (window) {
        HWND parent = ::GetParent(window);
        if (!parent) {
            break;
        }
        window = parent;
    }
    for (size_t i = 0; window && i < frames.size(); ++i) {
        if (frames[i]->hWnd == window) {
            activeFrame = static_cast<INT_PTR>(i);
            return static_cast<int>(i);
        }
    }
    CSystemCalls::Get().MessageBoxW(nullptr, L"アクティブなメインウィンドウが存在しません", title, MB_OK);
    return -1;
}

void CApp::EnableAllFrames(BOOL enable)
{
    if (!enable) {
        ++framesDisabled_;
    } else if (framesDisabled_ > 0) {
        --framesDisabled_;
    } else {
        return;
    }
    for (CFrameWnd* frame : frames) {
        ApplyFrameState(frame);
    }
}

void CApp::EnableFrame(BOOL enable, HWND frameWindow)
{
    const auto frame = std::find_if(frames.begin(), frames.end(),
                                    [frameWindow](const CFrameWnd* f) { return f && f->hWnd == frameWindow; });
    if (frame == frames.end()) {
        return;
    }
    auto entry = std::find_if(frameDisables_.begin(), frameDisables_.end(),
                              [frameWindow](const std::pair<HWND, int>& e) { return e.first == frameWindow; });
    if (!enable) {
        if (entry == frameDisables_.end()) {
            frameDisables_.emplace_back(frameWindow, 1);
        } else {
            ++entry->second;
        }
    } else if (entry != frameDisables_.end()) {
        if (--entry->second == 0) {
            frameDisables_.erase(entry);
        }
    } else {
        return;
    }
    ApplyFrameState(*frame);
}

int CApp::FrameDisables(HWND frameWindow) const
{
    for (const auto& entry : frameDisables_) {
        if (entry.first == frameWindow) {
            return entry.second;
        }
    }
    return 0;
}

void CApp::ApplyFrameState(CFrameWnd* frame)
{
    if (frame) {
        frame->EnableWindows(framesDisabled_ == 0 && FrameDisables(frame->hWnd) == 0);
    }
}

int CApp::FindDocument(const wchar_t* path, int* frameIndex, int* tabIndex) const
{
    if (!path || path[0] == L'\0') {
        return 0;
    }
    for (size_t f = 0; f < frames.size(); ++f) {
        const CFrameWnd* frame = frames[f];
        if (std::find(framesToDestroy.begin(), framesToDestroy.end(), frame) != framesToDestroy.end()) {
            continue;
        }
        for (int tab = 0; tab < frame->TabCount(); ++tab) {
            const CEditDoc* document = frame->Document(tab);
            // File names on this system ignore case: the same file under another spelling
            // is the same document.
            if (document && ::CompareStringOrdinal(document->path.c_str(), -1, path, -1, TRUE) == CSTR_EQUAL) {
                if (frameIndex) {
                    *frameIndex = static_cast<int>(f);
                }
                if (tabIndex) {
                    *tabIndex = tab;
                }
                return 1;
            }
        }
    }
    return 0;
}

namespace {

// The names of a command line that are to be opened: each once, none that is open already.
std::vector<std::wstring> NamesToOpen(const CApp& app, const wchar_t* text)
{
    CCmdLine line;
    line.rest = text ? text : L"";
    line.Parse();
    std::vector<std::wstring> names;
    for (const std::wstring& name : line.files) {
        if (name.empty()) {
            continue;
        }
        const std::wstring file = FullFilePath(name);
        if (app.FindDocument(file.c_str(), nullptr, nullptr)) {
            continue;
        }
        const bool repeated = std::any_of(names.begin(), names.end(), [&file](const std::wstring& earlier) {
            return ::CompareStringOrdinal(earlier.c_str(), -1, file.c_str(), -1, TRUE) == CSTR_EQUAL;
        });
        if (!repeated) {
            names.push_back(file);
        }
    }
    return names;
}

}  // namespace

int CApp::OpenCommandLine(const wchar_t* text, int startup)
{
    const std::vector<std::wstring> names = NamesToOpen(*this, text);
    if (names.empty()) {
        return 0;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        const bool intoFirstTab = i == 0 && startup && !frames.empty() && frames.back()->TabCount() > 0;
        // A window or tab that cannot be made has said why in its one box; the names after
        // it would only meet the same limit, each with a box of its own.
        if (!intoFirstTab) {
            if (frames.empty() || !frames.back()->TabMode()) {
                if (!CreateFrame()) {
                    break;
                }
                if (!frames.back()->NewTab()) {
                    // A frame window without a tab could never be closed by the user.
                    CFrameWnd* empty = frames.back();
                    ::DestroyWindow(empty->hWnd);
                    QueueFrameDestroy(empty);
                    break;
                }
                ::ShowWindow(frames.back()->hWnd, showCommand);
                ::UpdateWindow(frames.back()->hWnd);
            } else if (!frames.back()->NewTab()) {
                break;
            }
        }
        CFrameWnd* frame = frames.back();
        const int last = frame->TabCount() - 1;
        CEditWnd* editWnd = frame->EditWnd(last);
        if (!editWnd || !editWnd->activePane) {
            continue;
        }
        try {
            editWnd->activePane->GetFile()->LoadFile(names[i].c_str(), -1);
        } catch (const wchar_t*) {
            // A pane without its file part opens nothing.
        }
        editWnd->UpdateBits(0x3060257, 0);
        frame->tabStrip.SetCurSelNotify(last);
    }
    // The last frame that is still shown (a frame given up above waits for deletion).
    CFrameWnd* lastFrame = nullptr;
    for (CFrameWnd* frame : frames) {
        if (std::find(framesToDestroy.begin(), framesToDestroy.end(), frame) == framesToDestroy.end()) {
            lastFrame = frame;
        }
    }
    if (!lastFrame) {
        return 1;
    }
    if (lastFrame->TabMode()) {
        if (CEditWnd* editWnd = lastFrame->EditWnd(lastFrame->TabCount() - 1)) {
            editWnd->UpdateBits(UPD_ALLCAPTIONS, 0);
        }
    } else {
        for (CFrameWnd* frame : frames) {
            if (CEditWnd* editWnd = frame->EditWnd(frame->TabCount() - 1)) {
                editWnd->UpdateBits(UPD_ALLCAPTIONS, 0);
            }
        }
    }
    if (startup) {
        for (CFrameWnd* frame : frames) {
            if (CEditWnd* editWnd = frame->EditWnd(0)) {
                editWnd->UpdateBits(0x1000210, UPDG_ALL);
            }
        }
    }
    if (::IsIconic(lastFrame->hWnd)) {
        ::ShowWindow(lastFrame->hWnd, SW_SHOWNORMAL);
    }
    ::SetForegroundWindow(lastFrame->hWnd);
    return 1;
}

std::vector<CSearchFrame*> CApp::ListedFrames()
{
    return std::vector<CSearchFrame*>(frames.begin(), frames.end());
}

std::vector<CSearchFrame*> CApp::LiveFrames()
{
    std::vector<CSearchFrame*> live;
    for (CFrameWnd* frame : frames) {
        if (std::find(framesToDestroy.begin(), framesToDestroy.end(), frame) == framesToDestroy.end()) {
            live.push_back(frame);
        }
    }
    return live;
}

CSearchWindow* CApp::ShowOpenDocument(const wchar_t* path)
{
    int frameIndex = -1;
    int tab = -1;
    if (!FindDocument(path, &frameIndex, &tab)) {
        return nullptr;
    }
    CFrameWnd* frame = frames[static_cast<size_t>(frameIndex)];
    if (frame->TabMode()) {
        frame->tabStrip.SetCurSelNotify(tab);
    } else {
        ::SetForegroundWindow(frame->hWnd);
    }
    return frame->EditWnd(tab);
}
