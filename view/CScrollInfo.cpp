#include "view/CScrollInfo.h"

#include <algorithm>

#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "view/CView.h"
#include "win/CSelectGuard.h"

namespace {

constexpr int kWindowFormColor = 9;
constexpr int kModifiedLineColor = 14;

bool LineModified(const CEditDoc& doc, size_t line)
{
    return line < doc.lineStates.size() && doc.lineStates[line].modified != 0;
}

class SolidBrush {
public:
    explicit SolidBrush(COLORREF color) : brush_(::CreateSolidBrush(color)) {}
    ~SolidBrush()
    {
        if (brush_) {
            ::DeleteObject(brush_);
        }
    }
    SolidBrush(const SolidBrush&) = delete;
    SolidBrush& operator=(const SolidBrush&) = delete;
    HBRUSH Get() const { return brush_; }

private:
    HBRUSH brush_;
};

}  // namespace

CScrollInfo::~CScrollInfo()
{
    OnDestroy();
}

std::vector<RECT> CScrollInfo::ComputeMarks(const CEditDoc& doc, int32_t drawRows, int barHeight, int arrowWidth,
                                            int arrowHeight)
{
    std::vector<RECT> marks;
    const int trackHeight = barHeight - 2 * arrowHeight;
    if (trackHeight <= 0) {
        return marks;
    }
    int64_t rangeRows = doc.rowsTotal;
    if (doc.format.exactScroll) {
        rangeRows = std::max<int64_t>(rangeRows, drawRows);
    } else {
        rangeRows += std::max(drawRows, 1) - 1;
    }
    const float rowsPerCell = static_cast<float>(rangeRows) / static_cast<float>(trackHeight) * kCellHeight;
    if (!(rowsPerCell > 0.0f)) {
        return marks;
    }
    const int bottom = barHeight - arrowHeight;
    int64_t startRow = 0;
    int previousCell = 0;
    int firstCell = 0;
    bool pending = false;
    // Cells up to this one (exclusive) are covered by the marks drawn so far.
    int coveredTo = 0;
    size_t lineNumber = 0;
    const CDocLine* line = doc.lines.head;
    for (bool first = true;; first = false) {
        const bool extraStep = !line || !line->next;
        if (extraStep) {
            startRow = doc.rowsTotal;
        }
        const int cell = static_cast<int>(static_cast<float>(startRow) / rowsPerCell + 0.99999f);
        if (!first && cell != previousCell && pending) {
            const int top = arrowHeight + firstCell * kCellHeight;
            const int end = std::min(top + kCellHeight * (cell - firstCell) + 1, bottom);
            marks.push_back(RECT{0, top, arrowWidth, end});
            pending = false;
            coveredTo = cell;
        }
        if (extraStep) {
            break;
        }
        // A modified line starts a mark unless one is pending or its cell is marked already.
        // A run of modified lines that goes on past the cell where its mark was drawn thus
        // starts the next mark, so a long modified block is marked over its whole height.
        const int lineCell = static_cast<int>(static_cast<float>(startRow) / rowsPerCell);
        if (LineModified(doc, lineNumber) && !pending && lineCell >= coveredTo) {
            firstCell = lineCell;
            pending = true;
        }
        startRow += line->rowCount;
        previousCell = cell;
        line = line->next;
        ++lineNumber;
    }
    return marks;
}

LRESULT CScrollInfo::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        OnCreate(window);
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_SIZE:
        if (lParam != 0) {
            width = static_cast<int16_t>(LOWORD(lParam));
            height = static_cast<int16_t>(HIWORD(lParam));
        }
        return 0;
    case WM_PAINT:
        OnPaint(window);
        return 0;
    default:
        return CWnd::WndProc(window, message, wParam, lParam);
    }
}

void CScrollInfo::OnCreate(HWND window)
{
    arrowWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    arrowHeight = ::GetSystemMetrics(SM_CYVSCROLL);
    buffer_.EnsureDesktopSized(window);
}

void CScrollInfo::OnDestroy()
{
    buffer_.Reset();
}

void CScrollInfo::OnPaint(HWND window)
{
    const HDC memoryDc = buffer_.Dc();
    if (memoryDc && view && view->doc) {
        const CEditDoc& doc = *view->doc;
        SolidBrush background(doc.format.colors[kWindowFormColor]);
        SolidBrush markBrush(doc.format.colors[kModifiedLineColor]);
        CSelectGuard pen(memoryDc, ::GetStockObject(NULL_PEN));
        {
            CSelectGuard brush(memoryDc, background.Get());
            ::Rectangle(memoryDc, -1, -1, width + 1, height + 1);
        }
        CSelectGuard brush(memoryDc, markBrush.Get());
        // With the null pen a rectangle fills its interior, one pixel short of its right and
        // bottom edges, as the marks are measured.
        for (const RECT& mark : ComputeMarks(doc, view->drawRows, height, arrowWidth, arrowHeight)) {
            ::Rectangle(memoryDc, mark.left, mark.top, mark.right, mark.bottom);
        }
    }
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(window, &paint);
    if (dc && memoryDc) {
        ::BitBlt(dc, paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right - paint.rcPaint.left,
                 paint.rcPaint.bottom - paint.rcPaint.top, memoryDc, paint.rcPaint.left, paint.rcPaint.top, SRCCOPY);
    }
    ::EndPaint(window, &paint);
}
