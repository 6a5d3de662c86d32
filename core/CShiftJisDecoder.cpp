#include "core/CShiftJisDecoder.h"

#include "core/CShiftJisCodes.h"

CShiftJisDecoder::CShiftJisDecoder() : codes_(CShiftJisCodes::Get()) {}

size_t CShiftJisDecoder::Decode(const unsigned char* data, size_t count, bool last, wchar_t* out)
{
    constexpr uint32_t kMakesUnit = CShiftJisCodes::kMakesUnit;
    constexpr uint32_t kLead = CShiftJisCodes::kLead;
    constexpr uint32_t kTakesTwo = CShiftJisCodes::kTakesTwo;
    const CShiftJisCodes& codes = codes_;
    wchar_t* const first = out;
    uint32_t shared = shared_;
    size_t i = 0;
    auto emit = [&](uint32_t entry) {
        shared &= entry;
        if (entry & kMakesUnit) {
            *out++ = static_cast<wchar_t>(entry & CShiftJisCodes::kUnitMask);
        }
    };

    if (pendingLead_) {
        if (count > 0) {
            const uint32_t entry = codes.Pair(lead_, data[0]);
            emit(entry);
            i = (entry & kTakesTwo) ? 1 : 0;
            pendingLead_ = false;
        } else if (last) {
            emit(codes.Single(lead_));
            pendingLead_ = false;
        }
    }
    while (i < count) {
        const unsigned char byte = data[i];
        const uint32_t entry = codes.Single(byte);
        if (!(entry & kLead)) {
            emit(entry);
            ++i;
        } else if (i + 1 < count) {
            const uint32_t pair = codes.Pair(byte, data[i + 1]);
            emit(pair);
            i += (pair & kTakesTwo) ? 2 : 1;
        } else if (last) {
            emit(entry);
            ++i;
        } else {
            pendingLead_ = true;
            lead_ = byte;
            ++i;
        }
    }
    shared_ = shared;
    return static_cast<size_t>(out - first);
}
