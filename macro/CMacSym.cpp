#include "macro/CMacSym.h"

#include "macro/CMacComp.h"
#include "macro/CMacData.h"

namespace {

// The most value slots the globals, or the frame of one function, may take; more would only
// exhaust memory.
constexpr uint64_t kMaxValueSlots = 4000000;

bool StartsWithDollar(const std::wstring& name)
{
    return !name.empty() && name[0] == L'$';
}

}  // namespace

CMacSym::CMacSym(CMacComp& comp, CMacData& data) : comp_(comp), data_(data) {}

bool CMacSym::IsLocalName(const std::wstring& name) const
{
    return comp_.inFunction && !StartsWithDollar(name);
}

int32_t CMacSym::Declare(const CMacSymbol& symbol, uint32_t kind)
{
    const bool local = kind == SYM_PARAMETER || (kind == SYM_VARIABLE && IsLocalName(symbol.name));
    if ((kind == SYM_FUNCTION || kind == SYM_PARAMETER) && StartsWithDollar(symbol.name)) {
        data_.RaiseError(L"変数名以外で $ を使うことはできません: " + symbol.name);
    }
    if ((kind == SYM_FUNCTION && Find(symbol.name, L'G') != -1) ||
        (kind == SYM_PARAMETER && Find(symbol.name, L'L') != -1)) {
        data_.RaiseError(L"名前が重複しています: " + symbol.name);
    }
    CMacSymbol declared = symbol;
    declared.kind = kind;
    const uint64_t used = local ? comp_.nextLocalSlot : data_.globalNumbers.size();
    if (kind != SYM_FUNCTION && used + declared.Elements() > kMaxValueSlots) {
        data_.RaiseError(L"変数の領域が大きすぎます: " + symbol.name);
    }
    if (kind == SYM_FUNCTION) {
        declared.slot = data_.lineCounter;
    } else if (local) {
        declared.slot = comp_.nextLocalSlot;
        comp_.nextLocalSlot += declared.Elements();
    } else {
        declared.slot = static_cast<uint32_t>(data_.globalNumbers.size());
        data_.globalNumbers.resize(data_.globalNumbers.size() + declared.Elements(), 0);
        data_.globalStrings.resize(data_.globalNumbers.size());
    }
    std::vector<CMacSymbol>& symbols = local ? data_.localSymbols : data_.globalSymbols;
    symbols.push_back(declared);
    return static_cast<int32_t>(symbols.size() - 1);
}

int32_t CMacSym::Find(const std::wstring& name, wchar_t scope) const
{
    switch (scope) {
    case L'G':
        for (size_t i = 0; i < data_.globalSymbols.size(); ++i) {
            if (data_.globalSymbols[i].name == name) {
                return static_cast<int32_t>(i);
            }
        }
        return -1;
    case L'F': {
        const int32_t found = Find(name, L'G');
        return found != -1 && data_.globalSymbols[static_cast<size_t>(found)].kind == SYM_FUNCTION ? found : -1;
    }
    case L'L':
        for (size_t i = data_.firstLocal; i < data_.localSymbols.size(); ++i) {
            if (data_.localSymbols[i].name == name) {
                return static_cast<int32_t>(i);
            }
        }
        return -1;
    case L'V':
        if (Find(name, L'F') != -1) {
            data_.RaiseError(L"関数名と重複しています: " + name);
        }
        return Find(name, IsLocalName(name) ? L'L' : L'G');
    default:
        return -1;
    }
}
