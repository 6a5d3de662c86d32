#include "shell/CommandTable.h"

#include <array>

namespace {

struct CommandRun {
    uint32_t firstCaption;
    uint32_t lastCaption;
    uint32_t firstCommand;  // 0: heading rows
};

// Consecutive caption ids naming consecutive commands, in table order.
constexpr CommandRun kRuns[] = {
    {20001, 20011, 0},     {20101, 20109, 10101}, {20110, 20111, 10142}, {20112, 20119, 10131},
    {20120, 20122, 10139}, {20201, 20202, 10203}, {20203, 20205, 10205}, {20206, 20210, 10021},
    {20211, 20211, 10215}, {20212, 20212, 10201}, {20213, 20218, 10208}, {20219, 20219, 10214},
    {20220, 20220, 10226}, {20221, 20229, 10217}, {20230, 20231, 10029}, {20301, 20301, 10301},
    {20302, 20303, 10303}, {20304, 20304, 10302}, {20305, 20306, 10305}, {20307, 20312, 10308},
    {20401, 20415, 10351}, {20501, 20504, 10401}, {20601, 20601, 0},     {20701, 20701, 0},
    {20801, 20801, 0},     {20901, 20902, 10451}, {20903, 20903, 10455}, {20904, 20905, 10453},
    {20906, 20906, 10456}, {20907, 20911, 10457}, {21001, 21001, 0},     {21101, 21109, 10501},
};

std::array<CCommandEntry, kCommandTableSize> MakeTable()
{
    std::array<CCommandEntry, kCommandTableSize> table{};
    size_t row = 0;
    for (const CommandRun& run : kRuns) {
        for (uint32_t caption = run.firstCaption; caption <= run.lastCaption; ++caption) {
            const uint32_t command = run.firstCommand ? run.firstCommand + (caption - run.firstCaption) : 0;
            table[row++] = CCommandEntry{caption, command};
        }
    }
    return table;
}

}  // namespace

const CCommandEntry* CommandTable()
{
    static const std::array<CCommandEntry, kCommandTableSize> table = MakeTable();
    return table.data();
}

uint32_t FindCommandCaptionId(uint32_t command)
{
    const CCommandEntry* table = CommandTable();
    for (int i = 0; i < kCommandTableSize; ++i) {
        if (table[i].commandId == command) {
            return table[i].captionId;
        }
    }
    return 0;
}

std::wstring CommandCaption(HINSTANCE instance, uint32_t command)
{
    const uint32_t captionId = command ? FindCommandCaptionId(command) : 0;
    if (!captionId) {
        return {};
    }
    wchar_t caption[80] = {};
    if (::LoadStringW(instance, captionId, caption, 80) <= 0) {
        return {};
    }
    return caption;
}
