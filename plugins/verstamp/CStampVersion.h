#pragma once

#include <windows.h>

#include <string>

#include "core/CIni.h"

// One numbered version: up to four components (major, minor, revision, build number), each
// shown zero-padded to its digits; the first component with digits 0 ends the number.
struct CVersionSet {
    int value[4];
    int digits[4];
    // The component that counting raises; -1 counts nothing.
    int countPosition;
};

// The four version sets of "バージョン.ini" and the one in use. Every setter holds its value
// to the range the file allows, so the sets are always valid whatever the file or a dialog
// gives.
class CStampVersion : public CIni {
public:
    static constexpr int kSetCount = 4;
    static constexpr int kComponents = 4;
    static constexpr int kMaxValue = 99999;
    static constexpr int kMaxDigits = 5;

    CStampVersion();
    ~CStampVersion() override;

    void Read() override;
    void Write() override;

    // The settings file "バージョン.ini" in the editor's program folder.
    void SetIniPath();

    // The version text of a set; an index above 3 as an unsigned number (-1 included)
    // selects the current set.
    std::wstring GetVersionString(int index) const;
    // Raises the counted component of the current set by one, never past the largest value.
    void CountUp();

    const CVersionSet& Set(int index) const;
    int Current() const { return current_; }
    void SetCurrent(int index);
    void SetValue(int set, int component, int value);
    void SetDigits(int set, int component, int digits);
    void SetCountPosition(int set, int position);

private:
    static void SetDefaults(CVersionSet& set, int index);
    void ReadSet(int index);
    void WriteSet(int index);
    int SetIndexOrCurrent(int index) const;

    CVersionSet sets_[kSetCount];
    int current_;
};
