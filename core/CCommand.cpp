#include "core/CCommand.h"

CCommand::~CCommand() = default;

void CCommand::SetRange(int32_t startColumn, int32_t startLine, int32_t endColumn, int32_t endLine)
{
    x1 = startColumn;
    y1 = startLine;
    x2 = endColumn;
    y2 = endLine;
}

void CCommand::TrackEnd(int32_t, int32_t, int32_t, int32_t) {}
