#include "plugins/verstamp/CStampVersion.h"

#include <cwchar>

namespace {

const wchar_t kFileName[] = L"バージョン.ini";
const wchar_t kGeneralSection[] = L"ユーザ全般";
const wchar_t kCurrentKey[] = L"管理番号";
const wchar_t kCountKey[] = L"カウント位置";
// Four sets of four components, each at most five digits, and three dots.
constexpr size_t kVersionChars = 43;

int Clamp(int value, int low, int high)
{
    return value < low ? low : (value > high ? high : value);
}

bool IsIndex(int index, int count)
{
    return index >= 0 && index < count;
}

struct SectionName {
    explicit SectionName(int set) { std::swprintf(text, 16, L"ユーザ：%d", set); }
    wchar_t text[16];
};

struct KeyName {
    KeyName(const wchar_t* kind, int component) { std::swprintf(text, 16, L"Ver%ls[%d]", kind, component); }
    wchar_t text[16];
};

const wchar_t kValueKind[] = L"数";
const wchar_t kDigitsKind[] = L"桁";

int ReadInt(const wchar_t* section, const wchar_t* key, int fallback, const wchar_t* path)
{
    // The profile functions parse a leading minus sign and hand the result back as unsigned.
    return static_cast<int>(::GetPrivateProfileIntW(section, key, fallback, path));
}

void WriteInt(const wchar_t* section, const wchar_t* key, int value, const wchar_t* path)
{
    wchar_t text[16] = {};
    std::swprintf(text, 16, L"%d", value);
    ::WritePrivateProfileStringW(section, key, text, path);
}

}  // namespace

CStampVersion::CStampVersion() : sets_{}, current_(0)
{
    for (int n = 0; n < kSetCount; ++n) {
        SetDefaults(sets_[n], n);
    }
}

CStampVersion::~CStampVersion() = default;

void CStampVersion::SetDefaults(CVersionSet& set, int index)
{
    for (int k = 0; k < kComponents; ++k) {
        set.value[k] = 0;
        set.digits[k] = k <= index ? 1 : 0;
    }
    set.countPosition = index;
}

void CStampVersion::SetIniPath()
{
    SetModuleFile(kFileName);
}

void CStampVersion::Read()
{
    SetCurrent(ReadInt(kGeneralSection, kCurrentKey, 0, GetPath()));
    for (int n = 0; n < kSetCount; ++n) {
        ReadSet(n);
    }
}

void CStampVersion::ReadSet(int index)
{
    CVersionSet defaults;
    SetDefaults(defaults, index);
    const SectionName section(index);
    for (int k = 0; k < kComponents; ++k) {
        SetValue(index, k, ReadInt(section.text, KeyName(kValueKind, k).text, defaults.value[k], GetPath()));
        SetDigits(index, k, ReadInt(section.text, KeyName(kDigitsKind, k).text, defaults.digits[k], GetPath()));
    }
    SetCountPosition(index, ReadInt(section.text, kCountKey, defaults.countPosition, GetPath()));
}

void CStampVersion::Write()
{
    WriteInt(kGeneralSection, kCurrentKey, current_, GetPath());
    for (int n = 0; n < kSetCount; ++n) {
        WriteSet(n);
    }
}

void CStampVersion::WriteSet(int index)
{
    const CVersionSet& set = sets_[index];
    const SectionName section(index);
    for (int k = 0; k < kComponents; ++k) {
        WriteInt(section.text, KeyName(kValueKind, k).text, set.value[k], GetPath());
        WriteInt(section.text, KeyName(kDigitsKind, k).text, set.digits[k], GetPath());
    }
    WriteInt(section.text, kCountKey, set.countPosition, GetPath());
}

int CStampVersion::SetIndexOrCurrent(int index) const
{
    return static_cast<unsigned>(index) < static_cast<unsigned>(kSetCount) ? index : current_;
}

std::wstring CStampVersion::GetVersionString(int index) const
{
    const CVersionSet& set = sets_[SetIndexOrCurrent(index)];
    std::wstring text;
    text.reserve(kVersionChars);
    for (int k = 0; k < kComponents && set.digits[k] > 0; ++k) {
        wchar_t component[16] = {};
        std::swprintf(component, 16, L"%0*d", set.digits[k], set.value[k]);
        if (k > 0) {
            text += L'.';
        }
        text += component;
    }
    return text;
}

void CStampVersion::CountUp()
{
    CVersionSet& set = sets_[current_];
    if (set.countPosition >= 0 && set.value[set.countPosition] < kMaxValue) {
        ++set.value[set.countPosition];
    }
}

const CVersionSet& CStampVersion::Set(int index) const
{
    return sets_[SetIndexOrCurrent(index)];
}

void CStampVersion::SetCurrent(int index)
{
    current_ = Clamp(index, 0, kSetCount - 1);
}

void CStampVersion::SetValue(int set, int component, int value)
{
    if (IsIndex(set, kSetCount) && IsIndex(component, kComponents)) {
        sets_[set].value[component] = Clamp(value, 0, kMaxValue);
    }
}

void CStampVersion::SetDigits(int set, int component, int digits)
{
    if (IsIndex(set, kSetCount) && IsIndex(component, kComponents)) {
        sets_[set].digits[component] = Clamp(digits, 0, kMaxDigits);
    }
}

void CStampVersion::SetCountPosition(int set, int position)
{
    if (IsIndex(set, kSetCount)) {
        sets_[set].countPosition = Clamp(position, -1, kComponents - 1);
    }
}
