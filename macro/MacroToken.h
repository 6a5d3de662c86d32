#pragma once

#include <cstdint>

// The 16-bit codes of the macro language: every token the lexer returns and every word of
// compiled macro code. One-character operators keep their character's code, except "<" and
// ">", which have codes of their own.
enum MacroToken : uint16_t {
    TOK_NOT = 33,       // "!"
    TOK_QUOTE = 34,     // the double quote as a name-table entry; never returned
    TOK_MOD = 37,       // "%"
    TOK_LPAREN = 40,    // "("
    TOK_RPAREN = 41,    // ")"
    TOK_MUL = 42,       // "*"
    TOK_PLUS = 43,      // "+"
    TOK_COMMA = 44,     // ","
    TOK_MINUS = 45,     // "-"
    TOK_DIV = 47,       // "/"
    TOK_ASSIGN = 61,    // "="
    TOK_QUESTION = 63,  // "?"
    TOK_LBRACKET = 91,  // "["
    TOK_IDIV = 92,      // "\" integer division
    TOK_RBRACKET = 93,  // "]"

    TOK_FUNC = 150,
    TOK_VAR = 151,
    TOK_IF = 152,
    TOK_ELIF = 153,
    TOK_ELSE = 154,
    TOK_FOR = 155,
    TOK_TO = 156,
    TOK_STEP = 157,
    TOK_WHILE = 158,
    TOK_END = 159,
    TOK_BREAK = 160,
    TOK_RETURN = 161,
    TOK_OPTION = 162,
    TOK_EXIT = 163,

    TOK_EQ = 164,     // "=="
    TOK_NE = 165,     // "!="
    TOK_LT = 166,     // "<"
    TOK_LE = 167,     // "<="
    TOK_GT = 168,     // ">"
    TOK_GE = 169,     // ">="
    TOK_AND = 170,    // "&&"
    TOK_OR = 171,     // "||"
    TOK_DUMMY = 172,  // a table entry no source text produces

    // Editor built-ins: each runs the editor command of its name-table entry.
    TOK_WRITECH = 173,
    TOK_WRITE = 174,
    TOK_NEWLINE = 175,
    TOK_TAB = 176,
    TOK_TAB_INS = 177,
    TOK_TAB_DEL = 178,
    TOK_LEFT = 179,
    TOK_RIGHT = 180,
    TOK_UP = 181,
    TOK_DOWN = 182,
    TOK_HOME = 183,
    TOK_ENDKEY = 184,
    TOK_PAGEUP = 185,
    TOK_PAGEDOWN = 186,
    TOK_SEL_LEFT = 187,
    TOK_SEL_RIGHT = 188,
    TOK_SEL_UP = 189,
    TOK_SEL_DOWN = 190,
    TOK_SEL_HOME = 191,
    TOK_SEL_ENDKEY = 192,
    TOK_SEL_PAGEUP = 193,
    TOK_SEL_PAGEDOWN = 194,
    TOK_SEL_BOX = 195,
    TOK_SEL_ALL = 196,
    TOK_SEL_SPECIFY = 197,
    TOK_SEL_WORD = 198,
    TOK_SEL_RELEASE = 199,
    TOK_SCROLL_UP = 200,
    TOK_SCROLL_DOWN = 201,
    TOK_INSERT = 202,
    TOK_READONLY_MODE = 203,
    TOK_PAGESETUP = 204,
    TOK_PREVIEW = 205,
    TOK_PRINTER = 206,
    TOK_DELETE = 207,
    TOK_BACK = 208,
    TOK_UNDO = 209,
    TOK_REDO = 210,
    TOK_CUT = 211,
    TOK_COPY = 212,
    TOK_PASTE = 213,
    TOK_DEL_LEFT_RET = 214,
    TOK_DEL_RIGHT_RET = 215,
    TOK_DEL_LEFT = 216,
    TOK_DEL_RIGHT = 217,
    TOK_SPACE_TO_TAB = 218,
    TOK_STAMP_DATE = 219,
    TOK_STAMP = 220,
    TOK_HIRA_TO_KATA = 221,
    TOK_KATA_TO_HIRA = 222,
    TOK_ALPHA_FULL = 223,
    TOK_ALPHA_HALF = 224,
    TOK_LOWER = 225,
    TOK_UPPER = 226,
    TOK_KATA_TO_FULL = 227,
    TOK_KATA_TO_HALF = 228,
    TOK_TO_KANSUUJI = 229,
    TOK_CREATE_TABLE = 230,
    TOK_SEARCH_NEXT = 231,
    TOK_SEARCH_PREV = 232,
    TOK_REPLACE_NEXT = 233,
    TOK_REPLACE_PREV = 234,
    TOK_REPLACE_ALL = 235,
    TOK_SEARCH_RELEASE = 236,
    TOK_SEARCH_GREP = 237,
    TOK_SORT_DATE = 238,
    TOK_GOLINE = 239,
    TOK_TAGJUMP = 240,
    TOK_SEARCH_CLOSE = 241,
    TOK_VIEW_BROWSER = 242,
    TOK_SIGN = 243,
    TOK_FILE_NEW = 244,
    TOK_FILE_OPEN = 245,
    TOK_FILE_SAVE = 246,

    // Engine built-ins.
    TOK_INPUTBOX = 247,
    TOK_MEM_OPEN_IN = 248,
    TOK_MEM_OPEN_OUT = 249,
    TOK_MEM_CLOSE = 250,
    TOK_MEM_LOAD = 251,
    TOK_MEM_SAVE = 252,

    TOK_TABLE_END = 253,  // end marker of the name table; has no name
    TOK_IDENT = 254,      // identifier (lexer only)
    TOK_INTEGER = 255,    // integer constant; in code followed by its number-table index
    TOK_REAL = 256,       // real constant; in code followed by its number-table index
    TOK_STRING = 257,     // string constant; in code followed by its string-table index
    TOK_CLASS_LETTER = 258,
    TOK_CLASS_DOLLAR = 259,
    TOK_CLASS_DIGIT = 260,
    TOK_GLOBAL = 261,  // global variable; followed by its global-symbol index
    TOK_LOCAL = 262,   // local variable or parameter; followed by its local-symbol index
    TOK_CALL = 263,    // function call; followed by the function's global-symbol index
    TOK_EOF = 264,     // end of the source file (lexer only)
    TOK_EOL = 265,     // end of the source line (lexer only)
    TOK_OTHER = 266,   // any other character; also the code of a token not yet read

    TOK_FIRST_EDITOR_BUILTIN = TOK_WRITECH,
    TOK_LAST_EDITOR_BUILTIN = TOK_FILE_SAVE,
    TOK_FIRST_BUILTIN = TOK_WRITECH,
    TOK_LAST_BUILTIN = TOK_MEM_SAVE,
};
