#include "core/CIniAccel.h"

#include <cwchar>

#include "core/CAccelTable.h"

namespace {

constexpr wchar_t kSection[] = L"アクセラレータ";

struct EntryKeys {
    wchar_t command[32];
    wchar_t key[32];
    wchar_t flags[32];
};

EntryKeys KeysOf(int index)
{
    EntryKeys keys{};
    swprintf(keys.command, 32, L"Cmd：%d", index);
    swprintf(keys.key, 32, L"Key：%d", index);
    swprintf(keys.flags, 32, L"Virt：%d", index);
    return keys;
}

void WriteNumber(const wchar_t* key, int value, const wchar_t* path)
{
    wchar_t text[16] = {};
    swprintf(text, 16, L"%d", value);
    ::WritePrivateProfileStringW(kSection, key, text, path);
}

}  // namespace

CIniAccel::CIniAccel() : CIni(L"書式設定.ini") {}

void CIniAccel::Read(CAccelTable& table)
{
    table.Clear();
    for (int i = 0; i < CAccelTable::kMaxEntries; ++i) {
        const EntryKeys keys = KeysOf(i);
        const UINT command = ::GetPrivateProfileIntW(kSection, keys.command, 0, GetPath());
        const UINT key = ::GetPrivateProfileIntW(kSection, keys.key, 0, GetPath());
        const UINT flags = ::GetPrivateProfileIntW(kSection, keys.flags, 0, GetPath());
        if (command == 0) {
            break;
        }
        table.Add(static_cast<WORD>(command), static_cast<WORD>(key), static_cast<BYTE>(flags));
    }
}

void CIniAccel::Write(const CAccelTable& table)
{
    for (int i = 0; i < CAccelTable::kMaxEntries; ++i) {
        const EntryKeys keys = KeysOf(i);
        const ACCEL& entry = table.entries[i];
        WriteNumber(keys.command, entry.cmd, GetPath());
        WriteNumber(keys.key, entry.key, GetPath());
        WriteNumber(keys.flags, entry.fVirt, GetPath());
        if (entry.cmd == 0) {
            break;
        }
    }
}

int CIniAccel::LoadAccelerators(CAccelTable& table, HACCEL& accelerators)
{
    Read(table);
    if (table.entries[0].cmd == 0) {
        WriteDefaults(table);
    }
    if (accelerators) {
        ::DestroyAcceleratorTable(accelerators);
    }
    accelerators = table.CreateHandle();
    return 1;
}

int CIniAccel::WriteDefaults(CAccelTable& table)
{
    table.AddDefaults();
    Write(table);
    return 1;
}
