#include "macro/CMacRun.h"

#include <algorithm>

int32_t CMacRun::AddNumber(double value)
{
    const auto found = std::find(numbers.begin(), numbers.end(), value);
    if (found != numbers.end()) {
        return static_cast<int32_t>(found - numbers.begin());
    }
    numbers.push_back(value);
    return static_cast<int32_t>(numbers.size() - 1);
}

int32_t CMacRun::AddString(const std::wstring& text)
{
    const auto found = std::find(strings.begin(), strings.end(), text);
    if (found != strings.end()) {
        return static_cast<int32_t>(found - strings.begin());
    }
    strings.push_back(text);
    return static_cast<int32_t>(strings.size() - 1);
}

void CMacRun::ClearConstants()
{
    std::vector<double>().swap(numbers);
    std::vector<std::wstring>().swap(strings);
}
