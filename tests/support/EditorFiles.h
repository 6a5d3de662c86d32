#pragma once

#include <functional>
#include <string>

#include "tests/support/ScopedSettingsFile.h"

class CFmtSettings;

// The folder of the editor program that the end-to-end tests start, where it keeps its
// settings files, ending with a backslash.
std::wstring EditorFolder();

// The format settings of the editor with a change, written before it starts.
class ScopedFormatSettings {
public:
    explicit ScopedFormatSettings(const std::function<void(CFmtSettings&)>& change);

private:
    ScopedSettingsFile file_{EditorFolder() + L"書式設定.ini"};
};
