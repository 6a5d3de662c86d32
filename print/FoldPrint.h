#pragma once

#include <vector>

#include "core/CFoldEntry.h"

// Folds the block under the k-th heading (0-based, in line order) of a document's fold
// records: the heading becomes a folded heading (2), the lines after it up to the line before
// the next heading are folded away (1, the last of them 3), never the document's last line.
// A heading with nothing to fold under it becomes 4, or stays 0 on the last line. A heading
// already folded, or a k with no heading, changes nothing.
void FoldHeading(std::vector<CFoldEntry>& entries, int k);
