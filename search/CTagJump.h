#pragma once

#include <string>

class CSearchWindow;

// Tag jump: the line under the caret read as a reference to a file, with a line number
// between "<" and ">", and that file shown with the caret on that line. Three forms are
// tried in order: a hit line of a grep report (the path relative to the report's folder),
// an absolute path, and a path relative to the current folder of the process. When none
// names an existing file, a dialog lets the user look at the three paths. Made on the stack
// of the command.
class CTagJump {
public:
    // window: the edit window whose caret line is read.
    explicit CTagJump(CSearchWindow* window);
    virtual ~CTagJump();
    CTagJump(const CTagJump&) = delete;
    CTagJump& operator=(const CTagJump&) = delete;

    // Tries the three forms on the line (0-based); 1 when one named an existing file (path
    // and line number are then set), 0 after the "not found" dialog.
    int Parse(int caretLine);
    // Each form: nonzero when the path it built names an existing file or folder. The path
    // it built is left in path either way.
    int ParseGrepResult(int caretLine, std::wstring& path, int& lineNumber);
    int ParseAbsolutePath(int caretLine, std::wstring& path, int& lineNumber);
    int ParseCurrentFolder(int caretLine, std::wstring& path, int& lineNumber);
    // Shows the target: an open document is brought forward, any other file is loaded into a
    // new tab (a new frame without tab mode) that then becomes the edit window of the jump;
    // the caret goes to the line and the path enters the file history. 1 when shown; 0 when
    // no tab could be made or the file could not be loaded (no tab and no history entry are
    // left behind then).
    int Open();

    // The path of a line: leading punctuation and white space skipped, an optional drive
    // prefix ("C:\" or "C:/"), then the text up to the first of : * ? " < > | CR LF TAB, trailing
    // white space removed. 1 when the path is not empty.
    static int ExtractPath(const std::wstring& lineText, std::wstring& path);
    // The line number between the first "<" and the first ">" after it, read as _wtoi reads
    // it; 1 when either sign is missing.
    static int LineNumberOf(const std::wstring& lineText);
    // The text of a document line with its end-of-line characters; empty past the end.
    std::wstring LineText(int line) const;

    CSearchWindow* editWnd;
    std::wstring path;
    int lineNumber = 0;

protected:
    // Whether the path names an existing file or folder.
    virtual bool PathExists(const std::wstring& candidate) const;
};
