#pragma once

#include <cstdint>

// Where long work reports how far it has come. The work calls it every so often (every piece
// of a file, every few thousand lines); the receiver decides by the clock whether anything is
// shown, so a report costs next to nothing.
class CProgressSink {
public:
    virtual ~CProgressSink() = default;
    virtual void Progress(uint64_t done, uint64_t total) = 0;
};
