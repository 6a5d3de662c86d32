#include "shell/CFrameRecord.h"

#include "core/CFmtSettings.h"

CFrameRecord::CFrameRecord(const CFmtSettings& settings)
    : outline(settings.outlineOn),
      bookmark(settings.bookmarkOn),
      toolbar(settings.toolbar),
      statusBar(settings.statusBar)
{
}
