#include "view/CView_Text_D2D.h"

#include <algorithm>

#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "core/CTextMeasure.h"
#include "view/CCaret.h"
#include "view/CView.h"

CTextMeasure* CView_Text_D2D::Measure() const
{
    return Doc().TextMeasure();
}

float CView_Text_D2D::Unit() const
{
    return Doc().format.charWidth;
}

float CView_Text_D2D::CellWidth() const
{
    return Doc().format.charWidth;
}

int CView_Text_D2D::PrevCharLen(const CDocLine* line, int pos) const
{
    // A cluster never splits a character: where DirectWrite parts a selector from its base
    // (Wine does), the character rule keeps them together.
    CTextMeasure* measure = Measure();
    const int character = line->GetPrevCharLen(pos);
    return measure ? std::max(character, line->GetPrevClusterLenDWrite(pos, *measure)) : character;
}

int CView_Text_D2D::NextCharLen(const CDocLine* line, int pos) const
{
    CTextMeasure* measure = Measure();
    const int length = static_cast<int>(line->text.Length());
    if (!measure || pos < 0 || pos >= length) {
        return line->GetCharLen(pos);
    }
    const int from = std::max(pos - kClusterReach, 0);
    const int to = std::min(pos + kClusterReach, length);
    ClusterHit hit;
    if (!measure->Layout(line->text.c_str() + from, static_cast<uint32_t>(to - from), kDeleteLayoutWidth) ||
        !measure->HitTestTextPosition(static_cast<uint32_t>(pos - from), false, nullptr, &hit)) {
        return line->GetCharLen(pos);
    }
    // The cluster may start before the caret only when the caret stands inside it; what
    // follows the caret within it goes.
    const int end = from + static_cast<int>(hit.position + std::max<uint32_t>(hit.length, 1));
    return std::max(line->GetCharLen(pos), std::min(end, line->VisibleLength()) - pos);
}

int CView_Text_D2D::GetOverwriteLength(int byCharacter, BasicString<wchar_t>* text)
{
    CTextMeasure* measure = Measure();
    const CDocLine* line = Current();
    const int x = Caret().index;
    const int visible = line->VisibleLength();
    if (!measure) {
        return CView_Text::GetOverwriteLength(byCharacter, text);
    }
    if (x < 0 || x >= visible) {
        return 0;
    }
    const float charWidth = Doc().format.charWidth;
    const float maxWidth = WrapColumns() * charWidth;

    float textWidth = 0.0f;
    const uint32_t typedLength = static_cast<uint32_t>(text->Length());
    if (typedLength > 0 && measure->Layout(text->c_str(), typedLength, maxWidth)) {
        for (uint32_t pos = 0; pos < typedLength;) {
            ClusterHit hit;
            if (!measure->HitTestTextPosition(pos, false, nullptr, &hit)) {
                break;
            }
            textWidth += hit.width;
            pos = hit.position + std::max<uint32_t>(hit.length, 1);
        }
    }

    const int start = line->GetRowStart(Caret().rowInLine);
    const int end = std::min(visible, start + kOverwriteReach);
    if (x < start || x >= end ||
        !measure->Layout(line->text.c_str() + start, static_cast<uint32_t>(end - start), maxWidth)) {
        return CView_Text::GetOverwriteLength(byCharacter, text);
    }
    float walked = 0.0f;
    int count = 0;
    int clusters = 0;
    int lastLength = 0;
    bool lastIsTab = false;
    for (int pos = x; pos < end && walked < textWidth;) {
        ClusterHit hit;
        if (!measure->HitTestTextPosition(static_cast<uint32_t>(pos - start), false, nullptr, &hit)) {
            break;
        }
        const int next = start + static_cast<int>(hit.position + std::max<uint32_t>(hit.length, 1));
        lastLength = std::max(1, next - pos);
        lastIsTab = line->text[static_cast<size_t>(pos)] == L'\t';
        walked += hit.width;
        count += lastLength;
        ++clusters;
        pos += lastLength;
    }
    if (walked <= textWidth) {
        return count;
    }
    if (lastIsTab || clusters > 1) {
        return count - lastLength;
    }
    // One cluster wider than the typed text: it goes, and blanks keep the following text
    // in its place.
    const int wide = static_cast<int>(walked / charWidth);
    if (wide - static_cast<int>(textWidth / charWidth) >= 1) {
        while (static_cast<int>(text->Length()) < wide) {
            text->Append(L" ");
        }
    }
    return count;
}

void CView_Text_D2D::FillToCaretWithTabs()
{
    if (Caret().index != -1) {
        return;
    }
    const float c = Doc().format.charWidth;
    if (c <= 0.0f) {
        return;
    }
    const float tabWidth = TabSize() * c;
    const float w = RowTextEndX(Caret().rowInLine);
    const float gap = Caret().x - w;
    const float first = (static_cast<int>(w / tabWidth) + 1) * tabWidth - w;
    int tabs = 0;
    int blanks = 0;
    if (gap >= first) {
        const float rest = gap - first;
        tabs = static_cast<int>(rest / tabWidth) + 1;
        blanks = static_cast<int>((rest - (tabs - 1) * tabWidth) / c);
    } else {
        blanks = std::max(0, static_cast<int>(gap / c));
    }
    tabs = std::min(tabs, kMaxFill);
    blanks = std::min(blanks, kMaxFill - tabs);
    FillGap(BasicString<wchar_t>(
        (std::wstring(static_cast<size_t>(tabs), L'\t') + std::wstring(static_cast<size_t>(blanks), L' ')).c_str()));
}
