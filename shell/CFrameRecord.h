#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/CEditDoc.h"

class CFmtSettings;

// What a frame keeps of its tabs and display: the documents in tab order (document i belongs
// to tab i) and the frame's display flags. Owned by its frame and shared by its edit windows.
class CFrameRecord {
public:
    // The display flags as the format settings ask for them; not always on top.
    explicit CFrameRecord(const CFmtSettings& settings);

    std::vector<std::unique_ptr<CEditDoc>> documents;
    int32_t topmost = 0;
    int32_t outline = 0;
    int32_t bookmark = 0;
    int32_t toolbar = 0;
    int32_t statusBar = 0;
};
