#pragma once

#include <cstddef>
#include <memory>

#include "core/BasicString.h"

// A whole decoded file on its way into a document: the text with a read cursor. The
// document reads it line by line from readOffset, writing a NUL after each line it takes,
// so a CMyString is consumed by being read and is not reused afterwards.
class CMyString : public BasicString<wchar_t> {
public:
    CMyString();
    ~CMyString();

    int started = 0;                       // set to 1 when the document starts reading
    int readMode = 0;                      // set to 2 together with started
    size_t gapStart = 0;                   // always 0
    size_t readOffset = 0;                 // index of the first unread unit
    size_t growthStep = 100;               // kept for the creators; the read path does not use it
    std::unique_ptr<wchar_t[]> secondary;  // never filled; freed before the text
};
