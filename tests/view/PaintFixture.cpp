#include "tests/view/PaintFixture.h"

#include <cwchar>
#include <memory>

#include "win/CWnd.h"

void PaintFixture::RegisterPaneClass()
{
    WNDCLASSEXW existing = {};
    existing.cbSize = sizeof existing;
    if (::GetClassInfoExW(::GetModuleHandleW(nullptr), L"EDITVIEW", &existing)) {
        return;
    }
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = CWnd::StaticWndProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"EDITVIEW";
    ::RegisterClassExW(&windowClass);
}

PaintFixture::PaintFixture(int renderer, CD2DContext* d2d) : doc(settings, d2d)
{
    RegisterPaneClass();
    CDocFormat& f = doc.format;
    f.renderer = renderer;
    f.cellWidth = kCell;
    f.charWidth = static_cast<float>(kCell);
    f.fontHeight = 16;
    f.lineSpacing = 4;
    f.rulerHeight = 13;
    f.rulerGap = 3;
    f.lineNumberDigits = 3;
    f.lineNumbersShown = 1;
    f.lineNumberMode = 1;
    f.wrapColumns = 40;
    f.tabWidth = 4;
    f.showEol = 1;
    f.showTab = 1;
    f.showWideSpace = 1;
    f.useHighlight = 0;
    f.urlHighlight = 0;
    f.bracketHighlight = 0;
    f.underlineLine = 0;
    for (int i = 0; i < CDocFormat::kDisplayColors; ++i) {
        f.colors[i] = RGB(10 + i * 8, 200 - i * 5, 30 + i * 7);
    }
    for (int i = 0; i < CDocFormat::kHighlightColors; ++i) {
        f.highlightColors[i] = RGB(250 - i * 9, 20 + i * 3, 240 - i * 11);
    }
    f.logFont = {};
    f.logFont.lfHeight = 16;
    f.logFont.lfCharSet = SHIFTJIS_CHARSET;
    f.logFont.lfQuality = NONANTIALIASED_QUALITY;
    f.logFont.lfPitchAndFamily = FIXED_PITCH;
    std::wcscpy(f.logFont.lfFaceName, L"Noto Sans Mono CJK JP");
    editWindow = ::CreateWindowExW(0, L"STATIC", L"edit", WS_POPUP, 0, 0, 420, 320, nullptr, nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr);
    paneWindow = ::CreateWindowExW(0, L"STATIC", L"pane", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr);
    view.doc = &doc;
    view.drawColumns = 40;
    view.drawRows = 13;
    view.fullColumns = 39;
    view.fullRows = 12;
    context.doc = &doc;
    context.format = &doc.format;
    context.view = &view;
    SetText(L"");
}

PaintFixture::~PaintFixture()
{
    ::DestroyWindow(paneWindow);
    ::DestroyWindow(editWindow);
}

void PaintFixture::SetText(const std::wstring& text)
{
    doc.Clear();
    doc.lines.Append(new CDocLine(BasicString<wchar_t>()));
    doc.lines.Append(new CDocLine(BasicString<wchar_t>()));
    doc.lines.head->eolKind = EOL_NONE;
    doc.lines.head->eolLength = 0;
    doc.lines.tail->eolKind = EOL_UNSET;
    doc.linesTotal = 1;
    doc.rowsTotal = 1;
    doc.CreateTextFormat();
    CMyString source;
    source.Append(text.c_str());
    doc.SetText(source);
    doc.InitLineStates();
    view.firstLine = doc.lines.head;
    view.firstRowInLine = 0;
    view.firstLineNumber = 0;
    view.firstRow = 0;
    view.scrollColumn = 0;
}

void PaintFixture::AddKeyword(const wchar_t* word)
{
    if (!doc.highlight) {
        doc.highlight = std::make_unique<CHighlight>();
        doc.highlight->SetOwner(&doc);
    }
    doc.highlight->AddKeyword(21, word);
    doc.highlight->Sort();
    doc.format.useHighlight = 1;
}

void PaintFixture::SelectOnFirstLine(int column1, int column2)
{
    CSelection& s = doc.selection;
    s.selecting = 1;
    s.boxMode = 0;
    s.start.column = column1;
    s.start.line = 0;
    s.start.x = static_cast<float>(column1 * kCell);
    s.start.row = 0;
    s.end.column = column2;
    s.end.line = 0;
    s.end.x = static_cast<float>(column2 * kCell);
    s.end.row = 0;
}
