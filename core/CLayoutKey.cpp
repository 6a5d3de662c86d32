#include "core/CLayoutKey.h"

#include "core/CDocFormat.h"

CLayoutKey CLayoutKey::Of(const CDocFormat& format, bool directWrite)
{
    CLayoutKey key;
    key.directWrite = directWrite;
    key.wrapColumns = format.wrapColumns;
    key.tabWidth = format.tabWidth;
    key.cellWidth = format.cellWidth;
    key.charWidth = format.charWidth;
    key.kinsoku = format.kinsoku;
    if (format.kinsoku) {
        key.kinsokuLineEnd = format.kinsokuLineEnd;
        key.kinsokuLineStart = format.kinsokuLineStart;
    }
    if (directWrite) {
        key.faceName = format.logFont.lfFaceName;
        key.fontHeight = format.logFont.lfHeight;
        key.fontWeight = format.logFont.lfWeight;
        key.fontItalic = format.logFont.lfItalic;
        key.lineSpacing = format.lineSpacing;
    }
    return key;
}
