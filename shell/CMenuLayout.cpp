#include "shell/CMenuLayout.h"

#include <cwchar>
#include <initializer_list>

#include "core/CommandIds.h"

namespace {

// An item of the default layout: a submenu number, a separator, or {caption id, command}.
struct DefaultItem {
    uint32_t captionId;
    uint32_t commandId;
};

constexpr DefaultItem Sub(uint32_t menu)
{
    return {0, menu};
}
constexpr DefaultItem kSep = {CMenuLayout::kSeparatorCaption, CMenuLayout::kSeparator};

// Items whose caption ids and commands count up together.
void AddRun(CMenuLayout& layout, int menu, uint32_t firstCaption, uint32_t firstCommand, int count)
{
    for (int i = 0; i < count; ++i) {
        layout.Add(menu, firstCaption + static_cast<uint32_t>(i), firstCommand + static_cast<uint32_t>(i));
    }
}

void AddItems(CMenuLayout& layout, int menu, std::initializer_list<DefaultItem> items)
{
    for (const DefaultItem& item : items) {
        layout.Add(menu, item.captionId, item.commandId);
    }
}

}  // namespace

void CMenuLayout::Add(int menu, uint32_t captionId, uint32_t commandId)
{
    if (menu < 0 || menu >= kMenus) {
        return;
    }
    for (int slot = 0; slot < kItems; ++slot) {
        if (captionIds[menu][slot] == 0 && commandIds[menu][slot] == 0) {
            captionIds[menu][slot] = captionId;
            commandIds[menu][slot] = commandId;
            return;
        }
    }
}

void CMenuLayout::SetTitle(int menu, const wchar_t* title)
{
    if (menu >= 0 && menu < kMenus) {
        wcsncpy(titles[menu], title, kTitleSize - 1);
        titles[menu][kTitleSize - 1] = L'\0';
    }
}

bool CMenuLayout::IsEmpty() const
{
    return captionIds[kMenuBar][0] == 0 && commandIds[kMenuBar][0] == 0;
}

void CMenuLayout::SetDefaults()
{
    const struct {
        int menu;
        const wchar_t* title;
    } kTitles[] = {
        {1, L"ファイル(&F)"},  {2, L"編集(&E)"},        {3, L"検索(&S)"},         {4, L"表示(&V)"},
        {5, L"ツール(&T)"},    {6, L"ウィンドウ(&W)"},  {7, L"履歴から開く(&H)"}, {8, L"読込み直し(&R)"},
        {9, L"選択(&S)"},      {10, L"刻印(&M)"},       {11, L"挿入・削除(&H)"},  {12, L"文字種変換(&V)"},
        {13, L"折り返し(&R)"}, {14, L"描画モード(&D)"}, {15, L"パネル(&P)"},      {16, L"コントロールバー(&T)"},
        {17, L"署名(&S)"},     {18, L"マクロ(M)"},      {19, L"プラグイン(&P)"},  {20, L"タブ(&T)"},
        {98, L"右クリック"},   {99, L"設定(&O)"},
    };
    for (const auto& title : kTitles) {
        SetTitle(title.menu, title.title);
    }

    AddItems(*this, 0, {Sub(1), Sub(2), Sub(3), Sub(4), Sub(5), Sub(6), Sub(99)});

    AddRun(*this, 1, 20101, kCmdNew, 8);
    AddItems(*this, 1, {Sub(7), kSep, Sub(8), kSep});
    AddRun(*this, 1, 20120, kCmdPageSetup, 3);
    AddItems(*this, 1, {kSep, {20110, kCmdExit}, {20111, kCmdExitAll}});

    AddItems(*this, 2, {{20201, kCmdUndo}, {20202, kCmdRedo}, kSep});
    AddRun(*this, 2, 20203, kCmdCut, 3);
    AddItems(*this, 2, {kSep, Sub(9), Sub(10), Sub(11), Sub(12), {20230, kCmdFreeCursor}, {20231, kCmdReadOnly}});

    AddItems(*this, 3,
             {{20301, kCmdFind},
              {20302, kCmdFindNext},
              {20303, kCmdFindPrevious},
              {20304, kCmdReplace},
              {20305, kCmdReplaceNext},
              {20306, kCmdReplacePrevious},
              {20307, kCmdClearHighlight},
              kSep,
              {20308, kCmdGrep},
              {20309, kCmdFileListByDate},
              kSep,
              {20310, kCmdGoLine},
              {20311, kCmdTagJump},
              kSep,
              {20312, kCmdCloseSearchDialog}});

    AddItems(*this, 4,
             {{20401, kCmdOpenInBrowser},
              kSep,
              {20402, kCmdFont},
              Sub(13),
              Sub(14),
              Sub(15),
              Sub(16),
              kSep,
              {20413, kCmdStartCompletion},
              {20414, kCmdBuildAutoDictionary},
              kSep,
              {20415, kCmdStartHint}});

    AddItems(*this, 5,
             {{20501, kCmdMacroRecord},
              {20502, kCmdMacroPlay},
              kSep,
              {20503, kCmdMacroSave},
              {20504, kCmdMacroLoad},
              kSep,
              Sub(17),
              Sub(18),
              Sub(19)});

    AddItems(*this, 6, {{20901, kCmdSplitTopBottom}, {20902, kCmdSplitLeftRight}, kSep, Sub(20), kSep});
    AddRun(*this, 6, 20907, kCmdArrangeVertical, 4);
    AddItems(*this, 6, {kSep, {20911, kCmdTopmost}});

    AddItems(*this, 7, {{20109, kCmdFileHistory}});
    AddItems(*this, 8, {{20112, kCmdReloadAutoDetect}, kSep});
    AddRun(*this, 8, 20113, kCmdFirstReloadEncoding, 7);
    AddRun(*this, 9, 20206, kCmdBoxSelect, 4);
    AddItems(*this, 9, {kSep, {20210, kCmdCancelSelection}});
    AddItems(*this, 10, {{20211, kCmdDateStamp}});
    AddItems(*this, 11, {{20212, kCmdDelete}, {20213, kCmdMenuTab}, {20214, kCmdUnindent}, kSep});
    AddRun(*this, 11, 20215, kCmdDeleteToLineStart, 4);
    AddItems(*this, 11, {kSep, {20219, kCmdSpacesToTabs}, kSep, {20220, kCmdCreateTable}});
    AddRun(*this, 12, 20221, kCmdToKatakana, 6);
    AddItems(*this, 12,
             {kSep, {20227, kCmdKatakanaFullWidth}, {20228, kCmdKatakanaHalfWidth}, kSep, {20229, kCmdKanjiNumerals}});
    AddRun(*this, 13, 20403, kCmdWrapWindowWidth, 3);
    AddRun(*this, 14, 20406, kCmdRendererD2D, 3);
    AddRun(*this, 15, 20409, kCmdOutlinePage, 2);
    AddRun(*this, 16, 20411, kCmdToolbar, 2);
    AddItems(*this, 17, {{20601, kCmdSignature}});
    AddItems(*this, 18, {{20701, kCmdMacroFile}});
    AddItems(*this, 19, {{20801, kCmdPlugin}});
    AddItems(*this, 20, {{20903, kCmdTabMode}, {20904, kCmdNextTab}, {20905, kCmdPreviousTab}, {20906, kCmdCloseTab}});
    AddItems(*this, 98,
             {{20201, kCmdUndo},
              {20202, kCmdRedo},
              kSep,
              {20203, kCmdCut},
              {20204, kCmdCopy},
              {20205, kCmdPaste},
              {20212, kCmdDelete},
              kSep,
              {20207, kCmdSelectAll}});
    AddRun(*this, 99, 21101, kCmdFormatSettings, 5);
    AddItems(*this, 99,
             {kSep,
              {21106, kCmdUpgradeSettings},
              kSep,
              {21107, kCmdKeyBindList},
              kSep,
              {21108, kCmdHelp},
              {21109, kCmdAbout}});
}
