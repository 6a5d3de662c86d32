#include "core/CIniFmt.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cwchar>
#include <iterator>
#include <string>

#include "core/CDocFormat.h"
#include "core/CProfileCalls.h"
#include "core/CProfileSection.h"

namespace {

constexpr wchar_t kManageSection[] = L"管理";
constexpr wchar_t kVersionKey[] = L"Version";
constexpr wchar_t kAcceleratorSection[] = L"アクセラレータ";
constexpr wchar_t kOutlinePatternKey[] = L"アウトライン解析文";
// Tells a key that is absent from one stored with an empty value.
constexpr wchar_t kAbsent[] = L"\x1";

// What a number read from the file may be.
struct Range {
    enum Kind { Any, Clamp, Flag, Choice, Ruler } kind;
    int low;
    int high;
    int other;  // Choice: the value for anything outside low..high
};

constexpr Range kAny{Range::Any, 0, 0, 0};
constexpr Range kFlag{Range::Flag, 0, 0, 0};
constexpr Range kRuler{Range::Ruler, 0, 0, 0};

constexpr Range Clamp(int low, int high)
{
    return {Range::Clamp, low, high, 0};
}

constexpr Range Choice(int low, int high, int other)
{
    return {Range::Choice, low, high, other};
}

int Apply(const Range& range, int value)
{
    switch (range.kind) {
    case Range::Clamp:
        return value < range.low ? range.low : value > range.high ? range.high : value;
    case Range::Flag:
        return value != 0 ? 1 : 0;
    case Range::Choice:
        return value >= range.low && value <= range.high ? value : range.other;
    case Range::Ruler:
        return value == 13 || value == 16 ? value : 0;
    case Range::Any:
        break;
    }
    return value;
}

float ClampFloat(float value, float low, float high)
{
    return value < low ? low : value > high ? high : value;
}

struct Key {
    wchar_t text[64];
};

Key Numbered(const wchar_t* format, int index)
{
    Key key{};
    swprintf(key.text, 64, format, index);
    return key;
}

template <size_t N>
void CopyText(wchar_t (&field)[N], const wchar_t* text)
{
    wcsncpy(field, text, N - 1);
    field[N - 1] = L'\0';
}

// Fills the record from the file, each number into its range.
class Reader {
public:
    explicit Reader(const CIniFmt& ini) : stored_(CIniFmt::kSection, ini.GetPath()) {}

    void Int(const wchar_t* key, int& field, int defaultValue, const Range& range)
    {
        field = Apply(range, GetInt(key, defaultValue));
    }
    template <size_t N>
    void Text(const wchar_t* key, wchar_t (&field)[N], const wchar_t* defaultValue, size_t bufferSize = MAX_PATH)
    {
        GetText(key, defaultValue, field, N, bufferSize);
    }
    void Tenths(const wchar_t* key, float& field, int defaultValue, float low, float high)
    {
        field = ClampFloat(static_cast<float>(GetInt(key, defaultValue)) / 10.0f, low, high);
    }
    void Color(const wchar_t* key, COLORREF& field, COLORREF defaultValue)
    {
        field = static_cast<COLORREF>(GetInt(key, static_cast<int>(defaultValue)));
    }
    void ToolButton(const wchar_t* key, int& field)
    {
        Int(key, field, -1, Choice(0, CFmtSettings::kLastToolButton, -1));
    }
    // Entries are read from the keys the writer uses; entries 0 to 3 of a file written before
    // those keys existed come from "強調定義体パス(n)".
    void HighlightFile(int index, wchar_t (&field)[CFmtSettings::kTextSize])
    {
        const Key listKey = Numbered(L"強調定義体リスト(%d)", index);
        bool stored = true;
        if (!stored_.Contains(listKey.text, stored) || stored) {
            GetText(listKey.text, kAbsent, field, CFmtSettings::kTextSize);
            if (wcscmp(field, kAbsent) != 0) {
                return;
            }
        }
        const wchar_t* fallback = index < 4 ? CFmtSettings::kDefaultHighlightFiles[index] : L"";
        if (index < 4) {
            GetText(Numbered(L"強調定義体パス(%d)", index).text, fallback, field, CFmtSettings::kTextSize);
        } else {
            CopyText(field, fallback);
        }
    }

private:
    int GetInt(const wchar_t* key, int defaultValue) const { return stored_.ReadInt(key, defaultValue); }
    void GetText(const wchar_t* key, const wchar_t* defaultValue, wchar_t* field, size_t fieldSize,
                 size_t bufferSize = MAX_PATH) const
    {
        const std::wstring value = stored_.ReadText(key, defaultValue, bufferSize);
        wcsncpy(field, value.c_str(), fieldSize - 1);
        field[fieldSize - 1] = L'\0';
    }

    const CProfileSection stored_;
};

// Stores the record in the file: numbers with "%d", texts as they are. A key the file already
// holds with its value is not written again.
class Writer {
public:
    explicit Writer(const CIniFmt& ini) : ini_(ini), stored_(CIniFmt::kSection, ini.GetPath()) {}

    void Int(const wchar_t* key, int field, int, const Range&) { PutInt(key, field); }
    template <size_t N>
    void Text(const wchar_t* key, const wchar_t (&field)[N], const wchar_t*, size_t = MAX_PATH)
    {
        PutText(key, field);
    }
    // Tenths are rounded: 0.7 is stored as 7, not as the 6 that truncation would give.
    void Tenths(const wchar_t* key, float field, int, float, float)
    {
        PutInt(key, static_cast<int>(std::lround(field * 10.0f)));
    }
    void Color(const wchar_t* key, COLORREF field, COLORREF) { PutInt(key, static_cast<int>(field)); }
    void ToolButton(const wchar_t* key, int field)
    {
        PutInt(key, Apply(Choice(0, CFmtSettings::kLastToolButton, -1), field));
    }
    void HighlightFile(int index, const wchar_t (&field)[CFmtSettings::kTextSize])
    {
        PutText(Numbered(L"強調定義体リスト(%d)", index).text, field);
    }

private:
    void PutInt(const wchar_t* key, int value)
    {
        wchar_t text[16] = {};
        swprintf(text, 16, L"%d", value);
        PutText(key, text);
    }
    void PutText(const wchar_t* key, const wchar_t* value)
    {
        if (!stored_.Holds(key, value)) {
            ini_.PutText(key, value);
            stored_.Remember(key, value);
        }
    }

    const CIniFmt& ini_;
    CProfileSection stored_;
};

template <class Settings, class Visitor>
void VisitOutlineKeys(Settings& s, Visitor& v)
{
    // The pattern has a field of 500 units and is read through one as large, so that a long
    // pattern comes back whole.
    v.Text(kOutlinePatternKey, s.outlinePattern, CFmtSettings::kDefaultOutlinePattern,
           CFmtSettings::kOutlinePatternSize);
    v.Int(L"アウトラインマッチ位置", s.outlineGroup, 0, Clamp(0, INT_MAX));
    v.Int(L"アウトライン調査桁数", s.outlineColumns, 400, Clamp(1, 1000));
    v.Int(L"アウトライン調査行数", s.outlineLines, 10000, Clamp(1, 10000));
    v.Int(L"アウトライン無効行数", s.outlineIgnoredLines, 30, Clamp(1, 100));
}

template <class Colors, class HighlightColors, class Visitor>
void VisitColorKeys(Colors& colors, HighlightColors& highlightColors, Visitor& v)
{
    for (int i = 0; i < CFmtSettings::kDisplayColors; ++i) {
        v.Color(Numbered(L"色(%d)", i).text, colors[i], CFmtSettings::kDefaultColors[i]);
    }
    for (int i = 0; i < CFmtSettings::kHighlightColors; ++i) {
        v.Color(Numbered(L"印刷色(%d)", i).text, highlightColors[i], CFmtSettings::kDefaultHighlightColors[i]);
    }
}

// Every key of section "標準" in the order the file is written. Fields that depend on other
// keys (line-number digits, side views, wrap) are read as stored and settled afterwards.
template <class Settings, class Visitor>
void VisitKeys(Settings& s, Visitor& v)
{
    v.Int(L"フォント高さ", s.fontHeight, 16, Clamp(10, 96));
    v.Text(L"フォント名", s.fontName, L"ＭＳ ゴシック");
    v.Int(L"テキスト固定桁数", s.fixedTextWidth, 80, Clamp(10, 1000));
    v.Int(L"タブストップ", s.tabWidth, 4, Clamp(1, 8));
    v.Int(L"行番号桁数", s.lineNumberDigits, 4, kAny);
    v.Int(L"行番号固定桁数", s.fixedLineNumberDigits, 4, kAny);
    v.Int(L"行番号固定", s.lineNumberDigitsFixed, 0, kFlag);
    v.Int(L"行間", s.lineSpacing, 2, Clamp(0, 20));
    v.Int(L"コンソール式キャレット", s.consoleCaret, 0, kFlag);
    v.Int(L"ルーラ高さ", s.rulerHeight, 13, kRuler);
    v.Int(L"ルーラとテキストの間隔", s.rulerGap, 0, Clamp(0, 20));
    v.Int(L"マウスホイール量", s.wheelStep, 3, Clamp(1, 10));
    v.Int(L"フリーカーソル固定", s.freeCursor, 0, kFlag);
    v.Int(L"インデントカーソル", s.indentCursor, 0, kFlag);
    v.Int(L"インデント前", s.beforeIndent, 1, kFlag);
    v.Int(L"改行/[EOF]の表示", s.showEol, 1, kFlag);
    v.Int(L"タブの表示", s.showTab, 1, kFlag);
    v.Int(L"全角空白の表示", s.showWideSpace, 0, kFlag);
    v.Int(L"下線表示", s.underlineLine, 1, kFlag);
    v.Int(L"ピッタリスクロール", s.exactScroll, 0, kFlag);
    v.Int(L"水平スクロールバー表示", s.horzScrollBar, 1, kFlag);
    v.Int(L"垂直スクロールバー表示", s.vertScrollBar, 1, kFlag);
    v.Int(L"スクロール情報表示", s.scrollInfo, 0, kFlag);
    v.Int(L"境界線", s.borderLine, 1, kFlag);
    v.Int(L"拡張エッジ", s.extendedEdge, 1, kFlag);
    v.Int(L"サイズ変更不可", s.fixedWindowSize, 0, kFlag);
    v.Int(L"ツールバー表示", s.toolbar, 1, kFlag);
    v.Int(L"ステータスバー表示", s.statusBar, 1, kFlag);
    v.Int(L"ファンクションキー表示", s.functionKeyBar, 1, kFlag);
    v.Int(L"ファンクションキー数", s.functionKeyCount, 12, Clamp(8, 12));
    v.Int(L"画面ステータス", s.screenStatus, 0, kFlag);
    v.Int(L"画面分割線の移動不可", s.splitterLocked, 0, kFlag);
    v.Int(L"画面分割線の文字毎", s.splitterByChars, 0, kFlag);
    v.Int(L"クライアント領域の指定", s.clientSizeGiven, 0, kFlag);
    v.Int(L"クライアント領域幅", s.clientWidth, 641, Clamp(320, 1920));
    v.Int(L"クライアント領域高さ", s.clientHeight, 450, Clamp(240, 1080));
    v.Int(L"クライアント領域の記憶", s.rememberClientSize, 0, kFlag);
    v.Int(L"移動余白左", s.marginLeft, 3, Clamp(0, 3));
    v.Int(L"移動余白右", s.marginRight, 1, Clamp(0, 3));
    v.Int(L"移動余白上下", s.marginTopBottom, 3, Clamp(0, 3));
    VisitColorKeys(s.colors, s.highlightColors, v);
    v.Int(L"強調定義使う", s.useHighlight, 0, kFlag);
    v.Text(L"強調定義体パス", s.highlightPath, L"");
    for (int i = 0; i < CFmtSettings::kHighlightFiles; ++i) {
        v.HighlightFile(i, s.highlightFiles[i]);
    }
    v.Int(L"対応カッコ強調", s.bracketHighlight, 1, kFlag);
    v.Int(L"行頭・行末禁則処理", s.kinsoku, 0, kFlag);
    v.Text(L"行末禁則処理文字", s.kinsokuLineEnd, L"");
    v.Text(L"行頭禁則処理文字", s.kinsokuLineStart, L"");
    v.Int(L"既定のブラウザ使用", s.useDefaultBrowser, 1, kFlag);
    v.Text(L"使用ブラウザのパス", s.browserPath, L"");
    v.Int(L"ＵＲＬ強調", s.urlHighlight, 1, kFlag);
    v.Int(L"クリックＵＲＬ", s.clickableUrl, 1, kFlag);
    v.Int(L"Homeキーでタブ位置", s.homeToTab, 1, kFlag);
    v.Int(L"パネルウィンドウ幅", s.panelWidth, 250, Clamp(50, 400));
    v.Int(L"アウトライン解析実行", s.outlineOn, 1, kFlag);
    VisitOutlineKeys(s, v);
    v.Int(L"検索文字列の強調", s.searchHighlight, 1, kFlag);
    v.Int(L"フリー時タブ挿入", s.freeCursorTab, 0, kFlag);
    v.Int(L"仮想インデント", s.virtualIndent, 0, kFlag);
    v.Int(L"区切り文字グループ化", s.groupDelimiters, 0, kFlag);
    v.Int(L"単語補完を使う", s.completionOn, 0, kFlag);
    v.Int(L"単語補完を自動起動", s.completionAuto, 0, kFlag);
    for (int i = 0; i < CFmtSettings::kDictionaries; ++i) {
        v.Text(Numbered(L"単語補完辞書(%d)", i).text, s.completionDicts[i], L"");
    }
    for (int i = 0; i < CFmtSettings::kDictionaries; ++i) {
        v.Text(Numbered(L"単語補完自動登録ファイル(%d)", i).text, s.autoDictFiles[i], L"");
    }
    v.Text(L"単語補完辞書拾得文字", s.completionWordChars, L"");
    v.Int(L"Ｑヒントを使う", s.hintsOn, 0, kFlag);
    v.Int(L"Ｑヒントを自動起動", s.hintsAuto, 0, kFlag);
    for (int i = 0; i < CFmtSettings::kDictionaries; ++i) {
        v.Text(Numbered(L"Ｑヒント辞書(%d)", i).text, s.hintDicts[i], L"");
    }
    v.Int(L"Ｑヒントフォント高さ", s.hintFontHeight, 16, Clamp(12, 16));
    for (int i = 0; i < CFmtSettings::kCompletionPrefixes; ++i) {
        v.Text(Numbered(L"単語補完_接頭辞(%d)", i).text, s.completionPrefixes[i], i == 4 ? L"::" : L"");
    }
    for (int i = 0; i < CFmtSettings::kToolButtons; ++i) {
        v.ToolButton(Numbered(L"ツールボタン(%d)", i).text, s.toolButtons[i]);
    }
    v.Int(L"ブックマークを使用する", s.bookmarkOn, 0, kFlag);
    v.Int(L"ブックマーク幅", s.bookmarkWidth, 250, Clamp(50, 400));
    v.Text(L"ブックマークファイル", s.bookmarkFile, L"");
    v.Int(L"ブックマークDir高さ", s.bookmarkFolderHeight, 200, Clamp(50, 400));
    v.Int(L"サイドビュー(0)", s.sideViews[0], 0, kAny);
    v.Int(L"サイドビュー(1)", s.sideViews[1], 0, kAny);
    v.Int(L"次窓検索時ダイアログ", s.nextWindowSearchDialog, 1, kFlag);
    v.Int(L"次窓検索時エンコード", s.nextWindowSearchEncoding, -1, Clamp(-1, 6));
    v.Int(L"行番号表示", s.lineNumberMode, 1, Choice(0, 2, 1));
    v.Int(L"折り返し固定", s.wrapSetting, 1, Choice(0, 2, 1));
    v.Int(L"更新行の色変更場所", s.changedLineColorPlace, 2, Choice(0, 3, 1));
    v.Int(L"自動インデント", s.autoIndent, 0, Choice(0, 3, 0));
    v.Int(L"描画モード", s.renderer, 1, Choice(0, 2, 1));
    v.Int(L"レンダリングモード", s.renderingMode, 5, Clamp(0, 6));
    v.Tenths(L"ガンマ", s.gamma, 20, 1.0f, 3.0f);
    v.Tenths(L"コントラスト", s.contrast, 15, 0.0f, 3.0f);
    v.Tenths(L"クリアタイプ", s.clearTypeLevel, 5, 0.0f, 1.0f);
    v.Int(L"カラー絵文字", s.colorEmoji, 0, kFlag);
    v.Int(L"タブモード", s.tabMode, 1, kFlag);
    v.Int(L"大きいツールバー", s.largeToolbar, 1, kFlag);
}

// The two side views never share a place: the second is moved when both are equal.
void SettleSideViews(int (&views)[2])
{
    views[0] = Apply(Clamp(-2, 2), views[0]);
    if (views[1] < -2) {
        views[1] = -1;
    } else if (views[1] > 2) {
        views[1] = 1;
    }
    if (views[0] != views[1]) {
        return;
    }
    switch (views[1]) {
    case -2:
        views[1] = -1;
        break;
    case -1:
        views[1] = -2;
        break;
    case 1:
        views[1] = 2;
        break;
    case 2:
        views[1] = 1;
        break;
    default:
        views[0] = 1;
        views[1] = 2;
        break;
    }
}

void SettleDerivedFields(CFmtSettings& s)
{
    s.DeriveFontFields();
    CopyText(s.logFont.lfFaceName, s.fontName);
    const Range digits = s.lineNumberMode == 0 ? Clamp(0, 0) : Clamp(4, 10);
    s.lineNumberDigits = Apply(digits, s.lineNumberDigits);
    s.fixedLineNumberDigits = Apply(digits, s.fixedLineNumberDigits);
    s.lineNumbersShown = s.lineNumberDigits >= 1 ? 1 : 0;
    SettleSideViews(s.sideViews);
    s.DeriveWrapFields();
}

}  // namespace

CIniFmt::CIniFmt() : CIni(kFileName) {}

int CIniFmt::GetInt(const wchar_t* key, int defaultValue) const
{
    return static_cast<int>(CProfileCalls::Get().GetPrivateProfileIntW(kSection, key, defaultValue, GetPath()));
}

void CIniFmt::GetText(const wchar_t* key, const wchar_t* defaultValue, wchar_t* field, size_t fieldSize,
                      size_t bufferSize) const
{
    std::wstring buffer(bufferSize, L'\0');
    CProfileCalls::Get().GetPrivateProfileStringW(kSection, key, defaultValue, buffer.data(),
                                                  static_cast<DWORD>(bufferSize), GetPath());
    wcsncpy(field, buffer.c_str(), fieldSize - 1);
    field[fieldSize - 1] = L'\0';
}

void CIniFmt::PutInt(const wchar_t* key, int value) const
{
    wchar_t text[16] = {};
    swprintf(text, 16, L"%d", value);
    CProfileCalls::Get().WritePrivateProfileStringW(kSection, key, text, GetPath());
}

void CIniFmt::PutText(const wchar_t* key, const wchar_t* value) const
{
    CProfileCalls::Get().WritePrivateProfileStringW(kSection, key, value, GetPath());
}

void CIniFmt::Read(CFmtSettings& settings)
{
    Reader reader(*this);
    VisitKeys(settings, reader);
    SettleDerivedFields(settings);
}

void CIniFmt::Write(const CFmtSettings& settings)
{
    Writer writer(*this);
    VisitKeys(settings, writer);
}

void CIniFmt::ReadOutline(CFmtSettings& settings)
{
    Reader reader(*this);
    VisitOutlineKeys(settings, reader);
}

void CIniFmt::WriteOutline(const CFmtSettings& settings)
{
    Writer writer(*this);
    VisitOutlineKeys(settings, writer);
}

void CIniFmt::ReadColors(CFmtSettings& settings)
{
    ReadColors(settings.colors, settings.highlightColors);
}

void CIniFmt::ReadColors(COLORREF (&colors)[CFmtSettings::kDisplayColors],
                         COLORREF (&highlightColors)[CFmtSettings::kHighlightColors])
{
    Reader reader(*this);
    VisitColorKeys(colors, highlightColors, reader);
}

void CIniFmt::Upgrade(const CUpgradeRequest& request, CFmtSettings& settings, const MessageBoxFn& messageBox)
{
    const wchar_t* path = GetPath();
    const int version = static_cast<int>(
        CProfileCalls::Get().GetPrivateProfileIntW(kManageSection, kVersionKey, request.defaultVersion, path));
    const bool due = version < request.newVersion;
    wchar_t newVersion[16] = {};
    swprintf(newVersion, 16, L"%d", request.newVersion);

    wchar_t pattern[CFmtSettings::kOutlinePatternSize] = {};
    GetText(kOutlinePatternKey, CFmtSettings::kDefaultOutlinePattern, pattern, CFmtSettings::kOutlinePatternSize,
            CFmtSettings::kOutlinePatternSize);
    if (wcscmp(pattern, CFmtSettings::kDefaultOutlinePattern) == 0) {
        CProfileCalls::Get().WritePrivateProfileStringW(kManageSection, kVersionKey, newVersion, path);
        messageBox(L"バージョンアップの必要はありません", MB_OK);
        return;
    }
    if (!due) {
        messageBox(L"バージョンアップの必要はありません", MB_OK);
        return;
    }
    if (messageBox(L"バージョンアップを行うと設定ファイルのいくつかのデータが\n"
                   L"初期化されたり変更されたりする可能性があります",
                   MB_OKCANCEL) != IDOK) {
        return;
    }
    if (request.newVersion > request.threshold) {
        CProfileCalls::Get().WritePrivateProfileStringW(kSection, kOutlinePatternKey, nullptr, path);
        CProfileCalls::Get().WritePrivateProfileStringW(kSection, Numbered(L"単語補完_接頭辞(%d)", 4).text, nullptr,
                                                        path);
        CProfileCalls::Get().WritePrivateProfileStringW(kAcceleratorSection, nullptr, nullptr, path);
    }
    CProfileCalls::Get().WritePrivateProfileStringW(kManageSection, kVersionKey, newVersion, path);
    Read(settings);
    messageBox(L"更新が終了しました", MB_OK);
}

namespace {

int ExtFlag(int value)
{
    return value != 0 ? 1 : 0;
}

}  // namespace

void CIniFmt::ReadExt(CDocFormat& format, int globalLineNumberMode)
{
    format.fontHeight = std::clamp(GetInt(L"フォント高さ", 16), 10, 96);
    format.cellWidth = CFmtSettings::CellWidthFor(format.fontHeight);
    format.charWidth = static_cast<float>(format.fontHeight) * 0.5f;
    format.logFont.lfHeight = format.fontHeight;
    GetText(L"フォント名", L"ＭＳ ゴシック", format.fontName, std::size(format.fontName));
    wcsncpy_s(format.logFont.lfFaceName, format.fontName, _TRUNCATE);

    format.fixedTextWidth = std::clamp(GetInt(L"テキスト固定桁数", 80), 10, 1000);
    format.tabWidth = std::clamp(GetInt(L"タブストップ", 4), 1, 8);
    const int digits = GetInt(L"行番号桁数", 4);
    format.lineNumberDigits = globalLineNumberMode == 0 ? std::clamp(digits, 0, 10) : std::clamp(digits, 4, 10);
    format.lineNumbersShown = format.lineNumberDigits >= 1 ? 1 : 0;

    format.lineSpacing = std::clamp(GetInt(L"行間", 2), 0, 20);
    format.consoleCaret = ExtFlag(GetInt(L"コンソール式キャレット", 0));
    const int ruler = GetInt(L"ルーラ高さ", 13);
    format.rulerHeight = ruler == 13 || ruler == 16 ? ruler : 0;
    format.rulerGap = std::clamp(GetInt(L"ルーラとテキストの間隔", 0), 0, 20);
    format.indentCursor = ExtFlag(GetInt(L"インデントカーソル", 0));
    format.beforeIndent = ExtFlag(GetInt(L"インデント前", 1));
    format.showEol = ExtFlag(GetInt(L"改行/[EOF]の表示", 1));
    format.showTab = ExtFlag(GetInt(L"タブの表示", 1));
    format.showWideSpace = ExtFlag(GetInt(L"全角空白の表示", 0));
    format.underlineLine = ExtFlag(GetInt(L"下線表示", 1));
    format.exactScroll = ExtFlag(GetInt(L"ピッタリスクロール", 0));
    format.horzScrollBar = ExtFlag(GetInt(L"水平スクロールバー表示", 1));
    format.vertScrollBar = ExtFlag(GetInt(L"垂直スクロールバー表示", 1));
    format.scrollInfo = ExtFlag(GetInt(L"スクロール情報表示", 0));
    format.borderLine = ExtFlag(GetInt(L"境界線", 1));
    format.extendedEdge = ExtFlag(GetInt(L"拡張エッジ", 1));
    format.marginLeft = std::clamp(GetInt(L"移動余白左", 3), 0, 3);
    format.marginRight = std::clamp(GetInt(L"移動余白右", 1), 0, 3);
    format.marginTopBottom = std::clamp(GetInt(L"移動余白上下", 3), 0, 3);
    format.useHighlight = ExtFlag(GetInt(L"強調定義使う", 0));
    GetText(L"強調定義体パス", L"", format.highlightPath, std::size(format.highlightPath));
    format.bracketHighlight = ExtFlag(GetInt(L"対応カッコ強調", 1));
    format.kinsoku = ExtFlag(GetInt(L"行頭・行末禁則処理", 0));
    GetText(L"行末禁則処理文字", L"", format.kinsokuLineEnd, std::size(format.kinsokuLineEnd));
    GetText(L"行頭禁則処理文字", L"", format.kinsokuLineStart, std::size(format.kinsokuLineStart));
    format.urlHighlight = ExtFlag(GetInt(L"ＵＲＬ強調", 1));
    format.clickableUrl = ExtFlag(GetInt(L"クリックＵＲＬ", 1));
    format.searchHighlight = ExtFlag(GetInt(L"検索文字列の強調", 1));
    format.freeCursorTab = ExtFlag(GetInt(L"フリー時タブ挿入", 0));
    format.virtualIndent = ExtFlag(GetInt(L"仮想インデント", 0));
    format.groupDelimiters = ExtFlag(GetInt(L"区切り文字グループ化", 0));

    const int lineNumberMode = GetInt(L"行番号表示", 1);
    format.lineNumberMode = lineNumberMode >= 0 && lineNumberMode <= 2 ? lineNumberMode : 1;
    const int wrapSetting = GetInt(L"折り返し固定", 1);
    format.wrapMode = wrapSetting >= 0 && wrapSetting <= 2 ? wrapSetting : 1;
    format.wrapColumns = CFmtSettings::WrapColumnsFor(format.wrapMode, format.fixedTextWidth);

    ReadExtColors(format);
}

void CIniFmt::ReadExtColors(CDocFormat& format)
{
    ReadColors(format.colors, format.highlightColors);
}
