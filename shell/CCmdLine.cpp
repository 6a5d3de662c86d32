#include "shell/CCmdLine.h"

#include <new>
#include <utility>

#include "core/MemoryError.h"

namespace {

constexpr MemoryErrorCode kFilesMemoryError = 3101;
constexpr MemoryErrorCode kOptionsMemoryError = 3102;

bool IsOption(const std::wstring& token)
{
    return !token.empty() && (token[0] == L'-' || token[0] == L'/');
}

}  // namespace

int CCmdLine::Parse()
{
    while (!rest.empty()) {
        bool lastToken = false;
        std::wstring token = TakeToken(lastToken);
        const size_t firstKept = rest.find_first_not_of(L' ');
        rest.erase(0, firstKept == std::wstring::npos ? rest.size() : firstKept);
        Append(std::move(token));
        if (lastToken) {
            break;
        }
    }
    return 1;
}

std::wstring CCmdLine::TakeToken(bool& lastToken)
{
    if (rest[0] == L'"') {
        const size_t close = rest.find(L'"', 1);
        lastToken = close == std::wstring::npos;
        std::wstring token = rest.substr(1, lastToken ? std::wstring::npos : close - 1);
        rest.erase(0, lastToken ? rest.size() : close + 1);
        return token;
    }
    const size_t blank = rest.find(L' ');
    lastToken = blank == std::wstring::npos;
    std::wstring token = rest.substr(0, blank);
    rest.erase(0, token.size());
    return token;
}

void CCmdLine::Append(std::wstring token)
{
    const bool option = IsOption(token);
    try {
        (option ? options : files).push_back(std::move(token));
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, option ? kOptionsMemoryError : kFilesMemoryError);
    }
}
