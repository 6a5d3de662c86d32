#include "print/FoldPrint.h"

void FoldHeading(std::vector<CFoldEntry>& entries, int k)
{
    const int lines = static_cast<int>(entries.size());
    int h = -1;
    for (int y = 0, seen = 0; y < lines; ++y) {
        if (entries[static_cast<size_t>(y)].heading) {
            if (seen++ == k) {
                h = y;
                break;
            }
        }
    }
    if (h < 0 || entries[static_cast<size_t>(h)].foldState != 0) {
        return;
    }
    entries[static_cast<size_t>(h)].foldState = 2;
    int lastFolded = -1;
    for (int j = h + 1; j < lines - 1 && !entries[static_cast<size_t>(j)].heading; ++j) {
        entries[static_cast<size_t>(j)].foldState = 1;
        lastFolded = j;
    }
    if (lastFolded < 0) {
        entries[static_cast<size_t>(h)].foldState = h == lines - 1 ? 0 : 4;
    } else {
        entries[static_cast<size_t>(lastFolded)].foldState = 3;
    }
}
