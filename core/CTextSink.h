#pragma once

#include <cstddef>

// Where decoded text goes, piece by piece, in the order of the text.
class CTextSink {
public:
    virtual ~CTextSink() = default;
    virtual void Append(const wchar_t* units, size_t count) = 0;
};
