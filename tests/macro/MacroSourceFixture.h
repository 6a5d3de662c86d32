#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "macro/CMacro.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/StandInModalHost.h"
#include "tests/support/TempFolder.h"

// A macro engine whose error boxes are recorded, and a temporary folder for its source files.
class MacroSourceFixture : public ::testing::Test {
protected:
    // Text in the Japanese code page, as macro source files are written.
    static std::string ToShiftJis(const std::wstring& text)
    {
        if (text.empty()) {
            return std::string();
        }
        const int size = static_cast<int>(text.size());
        const int bytes = ::WideCharToMultiByte(932, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
        std::string result(static_cast<size_t>(bytes), '\0');
        ::WideCharToMultiByte(932, 0, text.data(), size, result.data(), bytes, nullptr, nullptr);
        return result;
    }

    // Writes the lines as a source file, each ended by CR LF.
    std::wstring WriteSource(const std::vector<std::wstring>& lines, const std::wstring& name = L"test.mac")
    {
        std::wstring text;
        for (const std::wstring& line : lines) {
            text += line + L"\r\n";
        }
        const std::wstring path = folder.Path(name);
        WriteFileBytes(path, ToShiftJis(text));
        return path;
    }

    // The text of the one error box shown, after checking its caption; empty when none was.
    std::wstring ErrorText() const
    {
        if (calls.boxes.size() != 1) {
            ADD_FAILURE() << "expected one error box, got " << calls.boxes.size();
            return std::wstring();
        }
        EXPECT_EQ(L"マクロエラー", calls.boxes[0].caption);
        EXPECT_EQ(static_cast<UINT>(MB_OK), calls.boxes[0].type);
        return calls.boxes[0].text;
    }

    RecordingSystemCalls calls;
    TempFolder folder;
    StandInModalHost host;
    CMacro macro{host};
};
