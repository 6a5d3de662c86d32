#pragma once

#include <windows.h>

#include <string>

// One file of the file list by date: its full path and its three times as the file system
// reports them.
struct FileDateRecord {
    std::wstring path;
    FILETIME created = {};
    FILETIME accessed = {};
    FILETIME written = {};
};
