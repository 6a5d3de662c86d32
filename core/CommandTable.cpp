#include "core/CommandTable.h"

#include <array>

#include "core/CommandIds.h"

namespace {

struct CommandRun {
    uint32_t firstCaption;
    uint32_t lastCaption;
    uint32_t firstCommand;  // 0: heading rows
};

// Consecutive caption ids naming consecutive commands, in table order.
constexpr CommandRun kRuns[] = {
    {20001, 20011, 0},
    {20101, 20109, kCmdNew},
    {20110, 20111, kCmdExit},
    {20112, 20119, kCmdReloadAutoDetect},
    {20120, 20122, kCmdPageSetup},
    {20201, 20202, kCmdUndo},
    {20203, 20205, kCmdCut},
    {20206, 20210, kCmdBoxSelect},
    {20211, 20211, kCmdDateStamp},
    {20212, 20212, kCmdDelete},
    {20213, 20218, kCmdMenuTab},
    {20219, 20219, kCmdSpacesToTabs},
    {20220, 20220, kCmdCreateTable},
    {20221, 20229, kCmdToKatakana},
    {20230, 20231, kCmdFreeCursor},
    {20301, 20301, kCmdFind},
    {20302, 20303, kCmdFindNext},
    {20304, 20304, kCmdReplace},
    {20305, 20306, kCmdReplaceNext},
    {20307, 20312, kCmdClearHighlight},
    {20401, 20415, kCmdOpenInBrowser},
    {20501, 20504, kCmdMacroRecord},
    {20601, 20601, 0},
    {20701, 20701, 0},
    {20801, 20801, 0},
    {20901, 20902, kCmdSplitTopBottom},
    {20903, 20903, kCmdTabMode},
    {20904, 20905, kCmdNextTab},
    {20906, 20906, kCmdCloseTab},
    {20907, 20911, kCmdArrangeVertical},
    {21001, 21001, 0},
    {21101, 21109, kCmdFormatSettings},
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
