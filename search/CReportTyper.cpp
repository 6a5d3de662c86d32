#include "search/CReportTyper.h"

#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CSystemCalls.h"
#include "core/CommandIds.h"
#include "search/CSearchHost.h"
#include "search/CSearchWindow.h"
#include "view/CEditView.h"
#include "view/CViewHost.h"
#include "view/CViewProgram.h"

namespace {

// How often a growing report is shown.
constexpr ULONGLONG kShowIntervalMs = 200;
// A gathered text longer than this is typed at once, so that what waits stays small.
constexpr size_t kGatherUnits = 1u << 20;
// The report is typed at the end of a new text, whose last line has no line end: there the
// Enter key inserts CR LF.
constexpr const wchar_t* kLineBreak = L"\r\n";

}  // namespace

CReportTyper::CReportTyper(CSearchWindow* window)
    : window_(window),
      settings_(window->SearchHost().FormatSettings()),
      keptAutoIndent_(settings_.autoIndent),
      gathers_(window->ActivePane()->owner->Program().InsertMode() && window->Document()->selection.boxMode == 0),
      shownAt_(CSystemCalls::Get().GetTickCount64())
{
    settings_.autoIndent = 0;
}

CReportTyper::~CReportTyper()
{
    settings_.autoIndent = keptAutoIndent_ >= 0 && keptAutoIndent_ <= 3 ? keptAutoIndent_ : 0;
}

void CReportTyper::Run(uint32_t command, LPARAM lParam)
{
    pending_ |= window_->ActivePane()->ExecEditCommand(command, 0, lParam, 0);
}

void CReportTyper::Flush()
{
    if (gathered_.empty()) {
        return;
    }
    Run(kCmdTypeText, reinterpret_cast<LPARAM>(gathered_.c_str()));
    gathered_.clear();
}

void CReportTyper::Type(const std::wstring& text)
{
    if (gathers_) {
        gathered_.append(text);
        if (gathered_.size() >= kGatherUnits) {
            Flush();
        }
        return;
    }
    Run(kCmdTypeText, reinterpret_cast<LPARAM>(text.c_str()));
}

void CReportTyper::Break()
{
    if (gathers_) {
        gathered_.append(kLineBreak);
        return;
    }
    Run(kCmdEnter, 0);
}

void CReportTyper::Show(bool now)
{
    if (!now && CSystemCalls::Get().GetTickCount64() - shownAt_ < kShowIntervalMs) {
        return;
    }
    Flush();
    UpdateFlags flags = pending_;
    pending_ = 0;
    window_->Update(flags);
    ::SendMessageW(window_->ActivePane()->hWnd, WM_PAINT, 0, 0);
    shownAt_ = CSystemCalls::Get().GetTickCount64();
}

void CReportTyper::Finish()
{
    Flush();
    UpdateFlags flags = pending_;
    pending_ = 0;
    window_->Update(flags);
    CEditDoc& report = *window_->Document();
    report.undoList.ClearLineMarks(report);
    report.undoList.Clear();
    window_->UpdateBits(UPD_CAPTION | UPD_LINENUMBERS, 0);
}
