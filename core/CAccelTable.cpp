#include "core/CAccelTable.h"

#include "core/CSystemCalls.h"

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
