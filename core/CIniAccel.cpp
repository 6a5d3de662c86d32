#include "core/CIniAccel.h"

#include <cwchar>
#include <string>

#include "core/CAccelTable.h"
#include "core/CProfileCalls.h"
#include "core/CProfileSection.h"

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

std::wstring NumberText(int value)
{
    wchar_t text[16] = {};
    swprintf(text, 16, L"%d", value);
    return text;
}

// A key that already holds the number is left alone.
void WriteNumber(CProfileSection& stored, const wchar_t* key, int value, const wchar_t* path)
{
    const std::wstring text = NumberText(value);
    if (!stored.Holds(key, text.c_str())) {
        CProfileCalls::Get().WritePrivateProfileStringW(kSection, key, text.c_str(), path);
        stored.Remember(key, text.c_str());
    }
}

// The entries in the order they are written: up to and with the first whose command is 0.
template <class Visit>
void VisitWritten(const CAccelTable& table, Visit visit)
{
    for (int i = 0; i < CAccelTable::kMaxEntries; ++i) {
        const EntryKeys keys = KeysOf(i);
        const ACCEL& entry = table.entries[i];
        visit(keys.command, entry.cmd);
        visit(keys.key, entry.key);
        visit(keys.flags, entry.fVirt);
        if (entry.cmd == 0) {
            break;
        }
    }
}

}  // namespace

CIniAccel::CIniAccel() : CIni(L"書式設定.ini") {}

void CIniAccel::Read(CAccelTable& table)
{
    table.Clear();
    const CProfileSection stored(kSection, GetPath());
    for (int i = 0; i < CAccelTable::kMaxEntries; ++i) {
        const EntryKeys keys = KeysOf(i);
        const int command = stored.ReadInt(keys.command, 0);
        const int key = stored.ReadInt(keys.key, 0);
        const int flags = stored.ReadInt(keys.flags, 0);
        if (command == 0) {
            break;
        }
        table.Add(static_cast<WORD>(command), static_cast<WORD>(key), static_cast<BYTE>(flags));
    }
}

void CIniAccel::Write(const CAccelTable& table)
{
    CProfileSection stored(kSection, GetPath());
    // A file without the section (the first start's) takes the whole table in one write.
    CProfileSection::Entries entries;
    VisitWritten(table, [&](const wchar_t* key, int value) { entries.emplace_back(key, NumberText(value)); });
    if (stored.WriteWhole(entries)) {
        return;
    }
    VisitWritten(table, [&](const wchar_t* key, int value) { WriteNumber(stored, key, value, GetPath()); });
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
