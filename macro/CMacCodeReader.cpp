#include "macro/CMacCodeReader.h"

#include "macro/CMacData.h"
#include "macro/MacroToken.h"

namespace {

// The statement that the reader points at past the end of the list: the empty line.
const uint16_t kEmptyLine[1] = {0};

}  // namespace

CMacCodeReader::CMacCodeReader(const CMacData& data, const std::vector<double>& numbers,
                               const std::vector<std::wstring>& strings)
    : data_(data), numbers_(numbers), strings_(strings)
{
}

void CMacCodeReader::PointAt(int32_t statement)
{
    if (statement >= 0 && static_cast<size_t>(statement) < data_.statements.size()) {
        const std::vector<uint16_t>& line = data_.statements[static_cast<size_t>(statement)];
        place_.code = line.data();
        place_.codeEnd = line.data() + line.size();
    } else {
        place_.code = kEmptyLine;
        place_.codeEnd = kEmptyLine + 1;
    }
}

CMacRunToken CMacCodeReader::Next()
{
    const uint16_t*& code = place_.code;
    const uint16_t* const codeEnd = place_.codeEnd;
    CMacRunToken token;
    if (!code || code >= codeEnd || *code == 0) {
        token.code = TOK_EOL;
        return token;
    }
    token.code = *code++;
    // An operand word missing at the end of a line reads as 0, never past the line.
    const auto operand = [&code, codeEnd]() -> uint16_t { return code < codeEnd ? *code++ : 0; };
    switch (token.code) {
    case TOK_FUNC:
    case TOK_IF:
    case TOK_ELIF:
    case TOK_ELSE:
    case TOK_FOR:
    case TOK_WHILE:
        token.target = operand();
        break;
    case TOK_INTEGER:
    case TOK_REAL: {
        const uint16_t index = operand();
        token.value = index < numbers_.size() ? numbers_[index] : 0;
        break;
    }
    case TOK_STRING: {
        const uint16_t index = operand();
        token.text = index < strings_.size() ? strings_[index].c_str() : L"";
        break;
    }
    case TOK_GLOBAL:
    case TOK_LOCAL:
    case TOK_CALL:
        token.index = operand();
        token.target = -1;
        break;
    default:
        break;
    }
    return token;
}

CMacRunToken CMacCodeReader::First(int32_t statement)
{
    const Place place = place_;
    PointAt(statement);
    const CMacRunToken first = Next();
    place_ = place;
    return first;
}
