#include "search/CReportTyper.h"

#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CommandIds.h"
#include "search/CSearchHost.h"
#include "search/CSearchWindow.h"
#include "view/CEditView.h"

namespace {

// How often a growing report is shown.
constexpr DWORD kShowIntervalMs = 200;

}  // namespace

CReportTyper::CReportTyper(CSearchWindow* window)
    : window_(window),
      settings_(window->SearchHost().FormatSettings()),
      keptAutoIndent_(settings_.autoIndent),
      shownAt_(::GetTickCount())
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

void CReportTyper::Type(const wchar_t* text)
{
    Run(kCmdTypeText, reinterpret_cast<LPARAM>(text));
}

void CReportTyper::Break()
{
    Run(kCmdEnter, 0);
}

void CReportTyper::Show(bool now)
{
    if (!now && ::GetTickCount() - shownAt_ < kShowIntervalMs) {
        return;
    }
    UpdateFlags flags = pending_;
    pending_ = 0;
    window_->Update(flags);
    ::SendMessageW(window_->ActivePane()->hWnd, WM_PAINT, 0, 0);
    shownAt_ = ::GetTickCount();
}

void CReportTyper::Finish()
{
    UpdateFlags flags = pending_;
    pending_ = 0;
    window_->Update(flags);
    CEditDoc& report = *window_->Document();
    report.undoList.ClearLineMarks(report);
    report.undoList.Clear();
    window_->UpdateBits(UPD_CAPTION | UPD_LINENUMBERS, 0);
}
