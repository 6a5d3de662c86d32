#pragma once

#include <windows.h>

#include <string>

#include "core/CCommandEntry.h"

// The command table that names commands in the key-assignment list and the key pages of the
// settings: 3,200 rows, the first 119 used, grouped by family under heading rows.
constexpr int kCommandTableSize = 3200;
constexpr int kCommandTableUsed = 119;

const CCommandEntry* CommandTable();

// The caption id of the first row for the command, or 0 when no row names it.
uint32_t FindCommandCaptionId(uint32_t command);
// The caption of the command from the string table of instance; empty when no row names it
// or its string is missing.
std::wstring CommandCaption(HINSTANCE instance, uint32_t command);
