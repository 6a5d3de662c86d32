#include "core/CAccelTable.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

#include "core/CSystemCalls.h"

namespace {

struct KeyNameRange {
    WORD first;
    WORD last;
    // The name of first; the names of the later keys of a range count up from it.
    const wchar_t* names[12];
};

// Searched in this order; a range names its keys in code order.
const KeyNameRange kKeyNames[] = {
    {'0', '9', {L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"}},
    {VK_F1, VK_F12, {L"F1", L"F2", L"F3", L"F4", L"F5", L"F6", L"F7", L"F8", L"F9", L"F10", L"F11", L"F12"}},
    {VK_BACK, VK_BACK, {L"Back"}},
    {VK_TAB, VK_TAB, {L"Tab"}},
    {VK_RETURN, VK_RETURN, {L"Enter"}},
    {VK_ESCAPE, VK_ESCAPE, {L"Esc"}},
    {VK_SPACE, VK_SPACE, {L"Space"}},
    {VK_PRIOR, VK_PRIOR, {L"PgUp"}},
    {VK_NEXT, VK_NEXT, {L"PgDn"}},
    {VK_END, VK_END, {L"End"}},
    {VK_HOME, VK_HOME, {L"Home"}},
    {VK_INSERT, VK_INSERT, {L"Insert"}},
    {VK_DELETE, VK_DELETE, {L"Del"}},
    {VK_OEM_2, VK_OEM_2, {L"/"}},
    {VK_OEM_4, VK_OEM_4, {L"["}},
    {VK_OEM_6, VK_OEM_6, {L"]"}},
    // Keys that the key pages do not offer but that bindings (the defaults among them) use.
    {VK_LEFT, VK_DOWN, {L"Left", L"Up", L"Right", L"Down"}},
    {VK_F13, VK_F24, {L"F13", L"F14", L"F15", L"F16", L"F17", L"F18", L"F19", L"F20", L"F21", L"F22", L"F23", L"F24"}},
    {VK_NUMPAD0,
     VK_NUMPAD9,
     {L"Num 0", L"Num 1", L"Num 2", L"Num 3", L"Num 4", L"Num 5", L"Num 6", L"Num 7", L"Num 8", L"Num 9"}},
    {VK_MULTIPLY, VK_DIVIDE, {L"Num *", L"Num +", L"Num ,", L"Num -", L"Num .", L"Num /"}},
    {VK_CLEAR, VK_CLEAR, {L"Clear"}},
    {VK_PAUSE, VK_PAUSE, {L"Pause"}},
    {VK_APPS, VK_APPS, {L"Apps"}},
};

// The letters are the one range too long for the table above.
const wchar_t* const kLetterNames[26] = {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H", L"I", L"J", L"K", L"L", L"M",
                                         L"N", L"O", L"P", L"Q", L"R", L"S", L"T", L"U", L"V", L"W", L"X", L"Y", L"Z"};

constexpr BYTE kVirt = FVIRTKEY;
constexpr BYTE kShift = FVIRTKEY | FSHIFT;
constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
constexpr BYTE kShiftCtrl = FVIRTKEY | FSHIFT | FCONTROL;
constexpr BYTE kAlt = FVIRTKEY | FALT;

struct DefaultBinding {
    BYTE flags;
    WORD key;
    WORD command;
};

const DefaultBinding kDefaults[CAccelTable::kDefaultCount] = {
    {kVirt, VK_HOME, 10009},       {kVirt, VK_END, 10010},     {kVirt, VK_PRIOR, 10011},
    {kVirt, VK_NEXT, 10012},       {kShift, VK_LEFT, 10013},   {kShift, VK_RIGHT, 10014},
    {kShift, VK_UP, 10015},        {kShift, VK_DOWN, 10016},   {kShift, VK_HOME, 10017},
    {kShift, VK_END, 10018},       {kShift, VK_PRIOR, 10019},  {kShift, VK_NEXT, 10020},
    {kShift, VK_F6, 10021},        {kCtrl, 'A', 10022},        {kVirt, VK_F4, 10024},
    {kVirt, VK_ESCAPE, 10025},     {kCtrl, VK_UP, 10026},      {kCtrl, VK_DOWN, 10027},
    {kVirt, VK_INSERT, 10028},     {kCtrl, 'N', 10101},        {kCtrl, 'O', 10102},
    {kCtrl, 'S', 10107},           {kCtrl, 'Q', 10142},        {kVirt, VK_DELETE, 10201},
    {kVirt, VK_BACK, 10202},       {kCtrl, 'Z', 10203},        {kCtrl, 'Y', 10204},
    {kShiftCtrl, 'Z', 10204},      {kCtrl, 'X', 10205},        {kCtrl, 'C', 10206},
    {kCtrl, 'V', 10207},           {kVirt, VK_TAB, 10208},     {kShift, VK_TAB, 10209},
    {kCtrl, VK_OEM_4, 10210},      {kCtrl, VK_OEM_6, 10211},   {kShiftCtrl, VK_OEM_4, 10212},
    {kShiftCtrl, VK_OEM_6, 10213}, {kVirt, VK_F5, 10215},      {kShiftCtrl, VK_F5, 10351},
    {kCtrl, VK_SPACE, 10363},      {kAlt, VK_RETURN, 10365},   {kCtrl, 'F', 10301},
    {kCtrl, 'H', 10302},           {kVirt, VK_F3, 10303},      {kShift, VK_F3, 10304},
    {kCtrl, VK_F3, 10305},         {kShiftCtrl, VK_F3, 10306}, {kShift, VK_ESCAPE, 10308},
    {kCtrl, 'G', 10311},           {kVirt, VK_F11, 10312},     {kCtrl, '1', 10313},
    {kVirt, VK_F7, 10701},         {kCtrl, VK_F6, 10453},      {kShiftCtrl, VK_F6, 10454},
    {kAlt, VK_OEM_2, 10509},
};

}  // namespace

CAccelTable::CAccelTable() : entries{}, count(0), keyText{} {}

void CAccelTable::Clear()
{
    for (ACCEL& entry : entries) {
        entry = ACCEL{};
    }
    count = 0;
}

int CAccelTable::Add(WORD command, WORD key, BYTE flags)
{
    if (count >= kMaxEntries) {
        return -1;
    }
    if (count == kMaxEntries - 1) {
        CSystemCalls::Get().MessageBoxW(nullptr, L"情報：これ以上、アクセラレータキーを追加出来ません",
                                        L"タルベルエディタ", MB_OK | MB_ICONINFORMATION);
    }
    entries[count] = ACCEL{flags, key, command};
    return count++;
}

int CAccelTable::Change(WORD command, WORD key, BYTE flags)
{
    for (int i = 0; i < count; ++i) {
        if (entries[i].key == key && entries[i].fVirt == flags) {
            entries[i].cmd = command;
            return i;
        }
    }
    return -1;
}

int CAccelTable::Remove(WORD key, BYTE flags)
{
    for (int i = 0; i < count; ++i) {
        if (entries[i].key == key && entries[i].fVirt == flags) {
            for (int j = i; j + 1 < kMaxEntries; ++j) {
                entries[j] = entries[j + 1];
            }
            entries[kMaxEntries - 1] = ACCEL{};
            --count;
            return 1;
        }
    }
    return 0;
}

void CAccelTable::AddDefaults()
{
    for (const DefaultBinding& binding : kDefaults) {
        Add(binding.command, binding.key, binding.flags);
    }
}

const wchar_t* CAccelTable::KeyName(WORD key)
{
    if (key >= 'A' && key <= 'Z') {
        return kLetterNames[key - 'A'];
    }
    for (const KeyNameRange& range : kKeyNames) {
        if (key >= range.first && key <= range.last) {
            return range.names[key - range.first];
        }
    }
    return nullptr;
}

const wchar_t* CAccelTable::GetKeyText(WORD command)
{
    keyText[0] = L'\0';
    for (int i = 0; i < count; ++i) {
        const ACCEL& entry = entries[i];
        if (entry.cmd != command) {
            continue;
        }
        const wchar_t* name = KeyName(entry.key);
        swprintf(keyText, kKeyTextSize, L"\t%ls%ls%ls%ls", (entry.fVirt & FSHIFT) ? L"Shift+" : L"",
                 (entry.fVirt & FCONTROL) ? L"Ctrl+" : L"", (entry.fVirt & FALT) ? L"Alt+" : L"", name ? name : L"");
        break;
    }
    return keyText;
}

HACCEL CAccelTable::CreateHandle() const
{
    // The records beyond the count are zero and go in as well, as the table has always been
    // built; a zero record binds no key that a user can press.
    ACCEL copy[kMaxEntries];
    std::copy(std::begin(entries), std::end(entries), std::begin(copy));
    return ::CreateAcceleratorTableW(copy, kMaxEntries);
}
