#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/macro/MacroSourceFixture.h"

// Compiles macro sources into the engine, checks and runs them as a play does, and reads the
// data file that a macro writes with mem_save.
class MacroRunFixture : public MacroSourceFixture {
protected:
    // Compiles, checks and runs the lines; "@out" in them stands for the output file's path.
    // True when the run ended normally; the data files are closed either way.
    bool Play(const std::vector<std::wstring>& lines)
    {
        std::vector<std::wstring> source;
        for (const std::wstring& line : lines) {
            source.push_back(WithPaths(line));
        }
        const std::wstring path = WriteSource(source);
        bool ended = true;
        try {
            macro.comp.Compile(path.c_str());
            macro.check.Run();
            macro.run.Execute();
        } catch (const CMacExcept&) {
            ended = false;
        }
        macro.lex.Close();
        macro.run.CloseDataFiles();
        return ended;
    }

    // Plays the body after a line that opens the output file as data file 0, and returns
    // what the body saved; empty after an error (which the test then sees in the boxes).
    std::wstring Saved(const std::vector<std::wstring>& body)
    {
        std::vector<std::wstring> lines = {L"mem_open_out 0 (\"@out\")"};
        lines.insert(lines.end(), body.begin(), body.end());
        if (!Play(lines)) {
            return std::wstring();
        }
        return Output();
    }

    // The error text of playing lines that must fail.
    std::wstring PlayError(const std::vector<std::wstring>& lines)
    {
        EXPECT_FALSE(Play(lines));
        return ErrorText();
    }

    // The output file, converted from the Japanese code page.
    std::wstring Output() const { return FromShiftJis(ReadFileBytes(OutPath())); }

    std::wstring OutPath() const { return folder.Path(L"out.txt"); }

    static std::wstring FromShiftJis(const std::string& bytes)
    {
        if (bytes.empty()) {
            return std::wstring();
        }
        const int size = static_cast<int>(bytes.size());
        const int units = ::MultiByteToWideChar(932, 0, bytes.data(), size, nullptr, 0);
        std::wstring text(static_cast<size_t>(units), L'\0');
        ::MultiByteToWideChar(932, 0, bytes.data(), size, text.data(), units);
        return text;
    }

    // The line with "@out" and "@in" replaced by paths written as macro string contents.
    std::wstring WithPaths(std::wstring line) const
    {
        Replace(line, L"@out", Escaped(OutPath()));
        Replace(line, L"@in", Escaped(folder.Path(L"in.txt")));
        return line;
    }

    static std::wstring Escaped(const std::wstring& path)
    {
        std::wstring escaped;
        for (const wchar_t c : path) {
            if (c == L'\\') {
                escaped += L'\\';
            }
            escaped += c;
        }
        return escaped;
    }

    static void Replace(std::wstring& text, const std::wstring& from, const std::wstring& to)
    {
        for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
    }
};
