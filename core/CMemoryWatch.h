#pragma once

#include <cstdint>

#include "core/CProgressSink.h"

// Watches the memory while a file is decoded into lines, passing the progress on: when the
// memory the system can still give falls into what is left to the system and the other
// programs (MemoryRoom), the decoding stops as if memory had run out (std::bad_alloc), so that
// a file whose lines need more than foreseen fails alone instead of making the whole machine
// page. The check runs at every report; the system's answer costs next to nothing.
class CMemoryWatch : public CProgressSink {
public:
    // next may be null.
    explicit CMemoryWatch(CProgressSink* next) : next_(next) {}

    void Progress(uint64_t done, uint64_t total) override;

private:
    CProgressSink* next_;
};
