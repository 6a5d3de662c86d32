#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The compiler part of the macro engine: the line buffer in which a statement's code words
// are written, and the statement list, one array of code words per statement, each ended by a
// 0 word. The recorder and the frame's stop-recording step write recorded statements the
// same way.
class CMacComp {
public:
    // A statement holds fewer words than this, its ending 0 word included.
    static constexpr size_t kMaxLineWords = 280;

    // Empties the statement list and the line buffer.
    void Reset();
    // Writes one code word into the line buffer; false when the buffer is full (the word is
    // not written, nothing is written past the buffer).
    bool Write(uint16_t word);
    // Ends the line buffer with a 0 word and moves it into the statement list as the next
    // statement; false when the line is too long (it is then dropped).
    bool EndLine();

    std::vector<std::vector<uint16_t>> statements;

private:
    uint16_t line_[kMaxLineWords + 1] = {};
    size_t written_ = 0;
};
