#include "core/CColorTable.h"

#include <cwchar>

namespace {

const wchar_t* const kSlotNames[CColorTable::kSlots] = {
    L"テキスト",
    L"選択中の背景",
    L"選択中の文字",
    L"ビュー背景",
    L"改行",
    L"[EOF]",
    L"タブ",
    L"全角空白",
    L"現在行の下線",
    L"ウィンドウフォーム",
    L"タイトルバー",
    L"タイトルテキスト",
    L"更新されていない行の文字背景色",
    L"更新されていない行の文字色",
    L"更新された行の文字背景色",
    L"更新された行の文字色",
    L"行番号の背景",
    L"行番号とテキストの境界線",
    L"対応する括弧",
    L"検索文字列と一致するテキスト",
    L"ルーラの背景色",
    L"ルーラの文字色",
    L"ルーラの位置",
    L"ＵＲＬ強調",
    L"単語補完　通常背景",
    L"単語補完　選択背景",
    L"単語補完　通常文字",
    L"単語補完　選択文字",
    L"テキスト",
    L"ブロックコメント１",
    L"ブロックコメント２",
    L"ブロックコメント３",
    L"ラインコメント１",
    L"ラインコメント２",
    L"ラインコメント３",
    L"文字列１",
    L"文字列２",
    L"文字列３",
    L"ＨＴＭＬタグ",
    L"ＨＴＭＬ属性タグ",
    L"ＨＴＭＬ文字列１",
    L"ＨＴＭＬ文字列２",
    L"予約語１",
    L"予約語２",
    L"予約語３",
    L"予約語４",
    L"予約語５",
};

}  // namespace

CColorTable::CColorTable() : names{}
{
    for (int slot = 0; slot < kSlots; ++slot) {
        wcsncpy(names[slot], kSlotNames[slot], kNameSize - 1);
    }
}
