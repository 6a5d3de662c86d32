#pragma once

#include <string>

class CDocLine;
class CEditDoc;

// Where the caret of the active edit window stands, as the status bar shows it.
struct StatusBarCaret {
    int line = 0;       // logical line
    int globalRow = 0;  // display row counted over the whole document
    int column = 0;     // column within the display row
    // Index in the line's text, or -1 in virtual space beyond the row's text.
    int indexInLine = 0;
    // The line that holds the caret.
    const CDocLine* currentLine = nullptr;
};

// The texts of the five parts of a frame's status bar.
struct StatusBarTexts {
    static constexpr int kParts = 5;
    // Right edges of the parts, in pixels.
    static const int kPartEdges[kParts];

    std::wstring parts[kParts];
};

// Position, encoding, mode, box selection and the code of the character at the caret.
StatusBarTexts MakeStatusBarTexts(const CEditDoc& document, const StatusBarCaret& caret, int readOnlyMode,
                                  int insertMode);

// The name of an encoding index 0 to 6 in the status bar; empty for any other index.
const wchar_t* EncodingDisplayName(int encodingIndex);
