#include "macro/MacroSyntax.h"

#include "macro/MacroToken.h"

int OperatorLevel(uint32_t code)
{
    switch (code) {
    case TOK_OR:
        return 1;
    case TOK_AND:
        return 2;
    case TOK_EQ:
    case TOK_NE:
        return 3;
    case TOK_LT:
    case TOK_LE:
    case TOK_GT:
    case TOK_GE:
        return 4;
    case TOK_PLUS:
    case TOK_MINUS:
        return 5;
    case TOK_MUL:
    case TOK_DIV:
    case TOK_MOD:
    case TOK_IDIV:
        return 6;
    default:
        return 0;
    }
}

bool IsVariableToken(uint32_t code)
{
    return code == TOK_GLOBAL || code == TOK_LOCAL;
}

bool IsBuiltInToken(uint32_t code)
{
    return code >= TOK_FIRST_BUILTIN && code <= TOK_LAST_BUILTIN;
}

BuiltInArgs ArgsOf(uint32_t code)
{
    switch (code) {
    case TOK_WRITECH:
    case TOK_WRITE:
        return {ArgShape::TextList, 0, 0};
    case TOK_SEL_SPECIFY:
        return {ArgShape::Numbers, 0, 3};
    case TOK_PAGESETUP:
        return {ArgShape::Numbers, 0, 4};
    case TOK_SPACE_TO_TAB:
    case TOK_SIGN:
    case TOK_MEM_CLOSE:
        return {ArgShape::Numbers, 0, 1};
    case TOK_GOLINE:
        return {ArgShape::Numbers, 0, 2};
    case TOK_STAMP:
        return {ArgShape::Stamp, 0, 0};
    case TOK_SEARCH_NEXT:
    case TOK_SEARCH_PREV:
    case TOK_FILE_NEW:
    case TOK_FILE_OPEN:
    case TOK_FILE_SAVE:
        return {ArgShape::Lines, 1, 6};
    case TOK_REPLACE_NEXT:
    case TOK_REPLACE_PREV:
    case TOK_REPLACE_ALL:
        return {ArgShape::Lines, 2, 6};
    case TOK_SEARCH_GREP:
        return {ArgShape::Lines, 3, 6};
    case TOK_SORT_DATE:
        return {ArgShape::Lines, 2, 7};
    case TOK_INPUTBOX:
        return {ArgShape::InputBox, 0, 0};
    case TOK_MEM_OPEN_IN:
    case TOK_MEM_OPEN_OUT:
        return {ArgShape::OpenFile, 0, 0};
    case TOK_MEM_LOAD:
        return {ArgShape::LoadList, 0, 0};
    case TOK_MEM_SAVE:
        return {ArgShape::SaveList, 0, 0};
    default:
        return {ArgShape::None, 0, 0};
    }
}
