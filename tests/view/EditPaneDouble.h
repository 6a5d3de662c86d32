#pragma once

#include <string>
#include <vector>

#include "core/CSelection.h"
#include "macro/CMacro.h"
#include "shell/CApp.h"
#include "shell/CPluginManager.h"
#include "tests/view/EditTargetDouble.h"
#include "tests/view/TextTestPane.h"
#include "view/CEditCommandPane.h"
#include "view/CExecutorSteps.h"
#include "view/CView_Move_GDI.h"
#include "view/EditExecutor.h"
#include "view/ExecutorFrame.h"

// What the recording hook of the macro engine was given.
struct RecordedCommand {
    uint32_t command;
    wchar_t character;
    std::wstring text;  // "<null>" for no text
    int number0;        // the recorder's number 0 at the call
    bool operator==(const RecordedCommand&) const = default;
};

// A macro engine that keeps what its recording hook receives.
class RecordingMacro : public CMacro {
public:
    RecordingMacro() : CMacro(GetApp()) {}
    void Record(uint32_t command, wchar_t character, const wchar_t* text) override
    {
        calls.push_back({command, character, text ? text : L"<null>", rec.recordedNumbers[0]});
        CMacro::Record(command, character, text);
    }
    std::vector<RecordedCommand> calls;
};

// A pane on the column grid with its text and moving parts, run through the edit executor's
// steps as the pane runs them: pre-command step, the command table and recording. The
// program-wide modes of the application object are put back when it goes.
class EditPaneDouble : public TextTestPane, public CEditCommandPane, public CExecutorSteps {
public:
    explicit EditPaneDouble(const std::wstring& text, int wrapColumns = 80) : TextTestPane(text, wrapColumns), target(t)
    {
        moving.view = &view;
        part.move = &moving;
        moving.SetCaretLine(0, 0);
        CApp& app = GetApp();
        savedInsertMode_ = app.insertMode;
        savedReadOnly_ = app.readOnlyMode;
        savedAutoIndent_ = app.fmt.autoIndent;
    }
    ~EditPaneDouble() override
    {
        CApp& app = GetApp();
        app.insertMode = savedInsertMode_;
        app.readOnlyMode = savedReadOnly_;
        app.fmt.autoIndent = savedAutoIndent_;
    }

    // One command as the edit executor runs it; interactive as the router's calls are.
    UpdateFlags Exec(uint32_t command, WPARAM wParam = 0, LPARAM lParam = 0, int interactive = 1)
    {
        wasSelecting_ = t.doc->selection.selecting != 0;
        insertMode_ = GetApp().insertMode != 0;
        interactive_ = interactive != 0;
        return RunExecutor(*this, ExecutorKind::Edit, command, wParam, lParam, interactive);
    }
    UpdateFlags ExecText(uint32_t command, const wchar_t* text)
    {
        return Exec(command, 0, reinterpret_cast<LPARAM>(text));
    }

    void CaretAt(int index, int line)
    {
        moving.SetCaretLine(index, line);
        moving.UpdateCaretX();
    }
    // A stream selection from (c1, y1) to (c2, y2) with the caret at its end, as the
    // keyboard makes it.
    void SelectStream(int c1, int y1, int c2, int y2)
    {
        CaretAt(c2, y2);
        Select(Pos(c1, y1), Pos(c2, y2));
        CSelection& s = t.doc->selection;
        s.first = s.start;
        s.second = s.end;
    }

    // CEditCommandPane
    CView& Context() override { return view; }
    CView_Text& Text() override { return part; }
    CView_Move& Move() override { return moving; }
    CView_Clip& Clip() override { throw L"Clip"; }
    bool HasClip() override { return hasClip; }
    CEditTarget& Target() override { return target; }
    HWND PaneWindow() override { return nullptr; }
    HWND FrameWindow() override { return frameWindow; }
    // Both interfaces ask the frame's composing flag.
    bool FrameComposing() override { return composing; }
    HWND SearchDialogWindow() override { return searchDialog; }
    int32_t& SearchHighlight() override { return searchHighlight; }
    std::wstring SettingsPath(const wchar_t* fileName) override { return settingsFolder + fileName; }
    CViewProgram& Program() override { return GetApp(); }
    CMacroRecorder* Macro() override { return macro; }
    UpdateFlags CallPlugin(int index) override { return plugins.Call(index, frameWindow); }
    // A pane of the tests has no frame, so no preview either.
    bool OpenPrintPreview() override { return false; }
    void BuildAutoDictionary() override { ++autoDictionaryBuilds; }
    int TagJump() override
    {
        ++tagJumps;
        return tagJumpResult;
    }

    // CExecutorSteps
    bool ReadOnly() override { return GetApp().readOnlyMode != 0; }
    void UpdateNow(UpdateFlags) override {}
    bool OnCompletionKey(uint32_t, WPARAM, UpdateFlags&) override { return false; }
    void RunCommand(uint32_t command, WPARAM wParam, LPARAM lParam, int selectionDeleted, UpdateFlags& flags) override
    {
        CCommandCall call;
        call.command = command;
        call.wParam = wParam;
        call.lParam = lParam;
        call.caretIndex = caret.index;
        call.selectionDeleted = selectionDeleted;
        call.wasSelecting = wasSelecting_;
        call.insertMode = insertMode_;
        call.interactive = interactive_;
        RunEditCommand(*this, call, flags);
    }
    bool MacroExists() override { return macro != nullptr; }
    void Record(uint32_t command, WPARAM wParam, LPARAM lParam) override
    {
        CCommandCall call;
        call.command = command;
        call.wParam = wParam;
        call.lParam = lParam;
        call.interactive = true;
        RecordEditCommand(*macro, call);
    }
    void OnQuickHint(uint32_t, WPARAM) override {}
    CSelection& Selection() override { return t.doc->selection; }
    int32_t CaretIndex() override { return caret.index; }
    bool FreeCursorTabs() override { return t.doc->format.freeCursorTab != 0; }
    int DeleteSelection(UpdateFlags& flags, uint32_t command) override
    {
        return part.DeleteSelection(&flags, static_cast<int>(command));
    }
    int DeleteBoxSelection(UpdateFlags& flags, uint32_t command) override
    {
        return part.DeleteBoxSelection(&flags, static_cast<int>(command));
    }
    void FillToCaretWithSpaces(UpdateFlags&) override { part.FillToCaretWithSpaces(); }
    void FillToCaretWithTabs(UpdateFlags&) override { part.FillToCaretWithTabs(); }

    CView_Move_GDI moving{nullptr, nullptr};
    EditTargetDouble target;
    CPluginManager plugins;
    int autoDictionaryBuilds = 0;
    // What a tag jump from the pane answers, and how many were asked for.
    int tagJumpResult = 0;
    int tagJumps = 0;
    CMacro* macro = nullptr;
    bool hasClip = true;
    bool composing = false;
    HWND frameWindow = nullptr;
    HWND searchDialog = nullptr;
    int32_t searchHighlight = 0;
    std::wstring settingsFolder;

private:
    bool wasSelecting_ = false;
    bool insertMode_ = true;
    bool interactive_ = false;
    int savedInsertMode_ = 1;
    int savedReadOnly_ = 0;
    int savedAutoIndent_ = 0;
};
