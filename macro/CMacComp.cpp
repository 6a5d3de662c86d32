#include "macro/CMacComp.h"

void CMacComp::Reset()
{
    statements.clear();
    written_ = 0;
}

bool CMacComp::Write(uint16_t word)
{
    if (written_ >= kMaxLineWords) {
        return false;
    }
    line_[written_++] = word;
    return true;
}

bool CMacComp::EndLine()
{
    line_[written_++] = 0;
    const bool fits = written_ < kMaxLineWords;
    if (fits) {
        statements.emplace_back(line_, line_ + written_);
    }
    written_ = 0;
    return fits;
}
