#include "shell/CMenuLayout.h"

#include <cwchar>
#include <initializer_list>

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
        {1, L"ファイル(&F)"},    {2, L"編集(&E)"},       {3, L"検索(&S)"},         {4, L"表示(&V)"},
        {5, L"ツール(&T)"},      {6, L"ウィンドウ(&W)"}, {7, L"履歴から開く(&H)"}, {8, L"読込み直し(&R)"},
        {9, L"選択(&S)"},        {10, L"刻印(&M)"},      {11, L"挿入・削除(&H)"},  {12, L"文字種変換(&V)"},
        {13, L"折り返し(&R)"},   {14, L"描画モード(&D)"}, {15, L"パネル(&P)"},      {16, L"コントロールバー(&T)"},
        {17, L"署名(&S)"},       {18, L"マクロ(M)"},     {19, L"プラグイン(&P)"},  {20, L"タブ(&T)"},
        {98, L"右クリック"},     {99, L"設定(&O)"},
    };
    for (const auto& title : kTitles) {
        SetTitle(title.menu, title.title);
    }

    AddItems(*this, 0, {Sub(1), Sub(2), Sub(3), Sub(4), Sub(5), Sub(6), Sub(99)});

    AddRun(*this, 1, 20101, 10101, 8);
    AddItems(*this, 1, {Sub(7), kSep, Sub(8), kSep});
    AddRun(*this, 1, 20120, 10139, 3);
    AddItems(*this, 1, {kSep, {20110, 10142}, {20111, 10143}});

    AddItems(*this, 2, {{20201, 10203}, {20202, 10204}, kSep});
    AddRun(*this, 2, 20203, 10205, 3);
    AddItems(*this, 2, {kSep, Sub(9), Sub(10), Sub(11), Sub(12), {20230, 10029}, {20231, 10030}});

    AddItems(*this, 3, {{20301, 10301}, {20302, 10303}, {20303, 10304}, {20304, 10302}, {20305, 10305},
                        {20306, 10306}, {20307, 10308}, kSep, {20308, 10309}, {20309, 10310}, kSep,
                        {20310, 10311}, {20311, 10312}, kSep, {20312, 10313}});

    AddItems(*this, 4, {{20401, 10351}, kSep, {20402, 10352}, Sub(13), Sub(14), Sub(15), Sub(16), kSep,
                        {20413, 10363}, {20414, 10364}, kSep, {20415, 10365}});

    AddItems(*this, 5, {{20501, 10401}, {20502, 10402}, kSep, {20503, 10403}, {20504, 10404}, kSep, Sub(17),
                        Sub(18), Sub(19)});

    AddItems(*this, 6, {{20901, 10451}, {20902, 10452}, kSep, Sub(20), kSep});
    AddRun(*this, 6, 20907, 10457, 4);
    AddItems(*this, 6, {kSep, {20911, 10461}});

    AddItems(*this, 7, {{20109, kRecentFileList}});
    AddItems(*this, 8, {{20112, 10131}, kSep});
    AddRun(*this, 8, 20113, 10132, 7);
    AddRun(*this, 9, 20206, 10021, 4);
    AddItems(*this, 9, {kSep, {20210, 10025}});
    AddItems(*this, 10, {{20211, 10215}});
    AddItems(*this, 11, {{20212, 10201}, {20213, 10208}, {20214, 10209}, kSep});
    AddRun(*this, 11, 20215, 10210, 4);
    AddItems(*this, 11, {kSep, {20219, 10214}, kSep, {20220, 10226}});
    AddRun(*this, 12, 20221, 10217, 6);
    AddItems(*this, 12, {kSep, {20227, 10223}, {20228, 10224}, kSep, {20229, 10225}});
    AddRun(*this, 13, 20403, 10353, 3);
    AddRun(*this, 14, 20406, 10356, 3);
    AddRun(*this, 15, 20409, 10359, 2);
    AddRun(*this, 16, 20411, 10361, 2);
    AddItems(*this, 17, {{20601, kSignatureList}});
    AddItems(*this, 18, {{20701, kMacroFileList}});
    AddItems(*this, 19, {{20801, kPluginList}});
    AddItems(*this, 20, {{20903, 10455}, {20904, 10453}, {20905, 10454}, {20906, 10456}});
    AddItems(*this, 98, {{20201, 10203}, {20202, 10204}, kSep, {20203, 10205}, {20204, 10206}, {20205, 10207},
                         {20212, 10201}, kSep, {20207, 10022}});
    AddRun(*this, 99, 21101, 10501, 5);
    AddItems(*this, 99, {kSep, {21106, 10506}, kSep, {21107, 10507}, kSep, {21108, 10508}, {21109, 10509}});
}
