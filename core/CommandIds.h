#pragma once

#include <cstdint>

// The editor's commands: the id a menu item, a key, a toolbar button, a macro statement and a
// plug-in carry in WM_COMMAND, in "環境設定.ini" key assignments and in recorded macros. Stored
// files and plug-ins rely on these numbers, so a command keeps its number for good.

// Typing, cursor and mode commands of a pane.
constexpr uint32_t kCmdTypeChar = 10001;
constexpr uint32_t kCmdTypeText = 10002;
constexpr uint32_t kCmdEnter = 10003;
constexpr uint32_t kCmdTab = 10004;
constexpr uint32_t kCmdLeft = 10005;
constexpr uint32_t kCmdRight = 10006;
constexpr uint32_t kCmdUp = 10007;
constexpr uint32_t kCmdDown = 10008;
constexpr uint32_t kCmdLineStart = 10009;
constexpr uint32_t kCmdLineEnd = 10010;
constexpr uint32_t kCmdPageUp = 10011;
constexpr uint32_t kCmdPageDown = 10012;
constexpr uint32_t kCmdExtendLeft = 10013;
constexpr uint32_t kCmdExtendRight = 10014;
constexpr uint32_t kCmdExtendUp = 10015;
constexpr uint32_t kCmdExtendDown = 10016;
constexpr uint32_t kCmdExtendLineStart = 10017;
constexpr uint32_t kCmdExtendLineEnd = 10018;
constexpr uint32_t kCmdExtendPageUp = 10019;
constexpr uint32_t kCmdExtendPageDown = 10020;
constexpr uint32_t kCmdBoxSelect = 10021;
constexpr uint32_t kCmdSelectAll = 10022;
constexpr uint32_t kCmdSelectLines = 10023;
constexpr uint32_t kCmdSelectWord = 10024;
constexpr uint32_t kCmdCancelSelection = 10025;
constexpr uint32_t kCmdScrollUp = 10026;
constexpr uint32_t kCmdScrollDown = 10027;
constexpr uint32_t kCmdInsertToggle = 10028;
constexpr uint32_t kCmdFreeCursor = 10029;
constexpr uint32_t kCmdReadOnly = 10030;

// File.
constexpr uint32_t kCmdNew = 10101;
constexpr uint32_t kCmdOpen = 10102;
constexpr uint32_t kCmdNewInTab = 10103;
constexpr uint32_t kCmdOpenInTab = 10104;
constexpr uint32_t kCmdNewInWindow = 10105;
constexpr uint32_t kCmdOpenInWindow = 10106;
constexpr uint32_t kCmdSave = 10107;
constexpr uint32_t kCmdSaveAs = 10108;
constexpr uint32_t kCmdFileHistory = 10109;  // the recent-file list; its items follow
constexpr uint32_t kCmdFirstRecentFile = 10110;
constexpr uint32_t kCmdLastRecentFile = 10129;
constexpr uint32_t kCmdReload = 10130;  // the reload submenu; its encodings follow
constexpr uint32_t kCmdReloadAutoDetect = 10131;
constexpr uint32_t kCmdFirstReloadEncoding = 10132;
constexpr uint32_t kCmdLastReloadEncoding = 10138;
constexpr uint32_t kCmdPageSetup = 10139;
constexpr uint32_t kCmdPrintPreview = 10140;
constexpr uint32_t kCmdPrint = 10141;
constexpr uint32_t kCmdExit = 10142;
constexpr uint32_t kCmdExitAll = 10143;

// Edit.
constexpr uint32_t kCmdDelete = 10201;
constexpr uint32_t kCmdBackSpace = 10202;
constexpr uint32_t kCmdUndo = 10203;
constexpr uint32_t kCmdRedo = 10204;
constexpr uint32_t kCmdCut = 10205;
constexpr uint32_t kCmdCopy = 10206;
constexpr uint32_t kCmdPaste = 10207;
constexpr uint32_t kCmdMenuTab = 10208;
constexpr uint32_t kCmdUnindent = 10209;
constexpr uint32_t kCmdDeleteToLineStart = 10210;
constexpr uint32_t kCmdDeleteToLineEnd = 10211;
constexpr uint32_t kCmdDeleteToRowStart = 10212;
constexpr uint32_t kCmdDeleteToRowEnd = 10213;
constexpr uint32_t kCmdSpacesToTabs = 10214;
constexpr uint32_t kCmdDateStamp = 10215;
constexpr uint32_t kCmdInsertString = 10216;  // a plug-in's stamp text
constexpr uint32_t kCmdToKatakana = 10217;
constexpr uint32_t kCmdToHiragana = 10218;
constexpr uint32_t kCmdToFullWidth = 10219;
constexpr uint32_t kCmdToHalfWidth = 10220;
constexpr uint32_t kCmdToLower = 10221;
constexpr uint32_t kCmdToUpper = 10222;
constexpr uint32_t kCmdKatakanaFullWidth = 10223;
constexpr uint32_t kCmdKatakanaHalfWidth = 10224;
constexpr uint32_t kCmdKanjiNumerals = 10225;
constexpr uint32_t kCmdCreateTable = 10226;

// Search.
constexpr uint32_t kCmdFind = 10301;
constexpr uint32_t kCmdReplace = 10302;
constexpr uint32_t kCmdFindNext = 10303;
constexpr uint32_t kCmdFindPrevious = 10304;
constexpr uint32_t kCmdReplaceNext = 10305;
constexpr uint32_t kCmdReplacePrevious = 10306;
constexpr uint32_t kCmdReplaceAll = 10307;
constexpr uint32_t kCmdClearHighlight = 10308;
constexpr uint32_t kCmdGrep = 10309;
constexpr uint32_t kCmdFileListByDate = 10310;
constexpr uint32_t kCmdGoLine = 10311;
constexpr uint32_t kCmdTagJump = 10312;
constexpr uint32_t kCmdCloseSearchDialog = 10313;

// View.
constexpr uint32_t kCmdOpenInBrowser = 10351;
constexpr uint32_t kCmdFont = 10352;
constexpr uint32_t kCmdWrapWindowWidth = 10353;
constexpr uint32_t kCmdWrapFixed = 10354;
constexpr uint32_t kCmdWrapMaximum = 10355;
constexpr uint32_t kCmdRendererD2D = 10356;
constexpr uint32_t kCmdRendererGdi = 10357;
constexpr uint32_t kCmdRendererWeb = 10358;
constexpr uint32_t kCmdOutlinePage = 10359;
constexpr uint32_t kCmdBookmarkPage = 10360;
constexpr uint32_t kCmdToolbar = 10361;
constexpr uint32_t kCmdStatusBar = 10362;
constexpr uint32_t kCmdStartCompletion = 10363;
constexpr uint32_t kCmdBuildAutoDictionary = 10364;
constexpr uint32_t kCmdStartHint = 10365;

// Tools. The last three are menu-layout codes of lists; their items have ranges of their own.
constexpr uint32_t kCmdMacroRecord = 10401;
constexpr uint32_t kCmdMacroPlay = 10402;
constexpr uint32_t kCmdMacroSave = 10403;
constexpr uint32_t kCmdMacroLoad = 10404;
constexpr uint32_t kCmdSignature = 10405;
constexpr uint32_t kCmdMacroFile = 10406;
constexpr uint32_t kCmdPlugin = 10407;

// Window.
constexpr uint32_t kCmdSplitTopBottom = 10451;
constexpr uint32_t kCmdSplitLeftRight = 10452;
constexpr uint32_t kCmdNextTab = 10453;
constexpr uint32_t kCmdPreviousTab = 10454;
constexpr uint32_t kCmdTabMode = 10455;
constexpr uint32_t kCmdCloseTab = 10456;
constexpr uint32_t kCmdArrangeVertical = 10457;
constexpr uint32_t kCmdArrangeHorizontal = 10458;
constexpr uint32_t kCmdCascade = 10459;
constexpr uint32_t kCmdTile = 10460;
constexpr uint32_t kCmdTopmost = 10461;

// Settings.
constexpr uint32_t kCmdFormatSettings = 10501;
constexpr uint32_t kCmdUserSettings = 10502;
constexpr uint32_t kCmdEnvSettings = 10503;
constexpr uint32_t kCmdColorLayout = 10504;
constexpr uint32_t kCmdExtensionSettings = 10505;
constexpr uint32_t kCmdUpgradeSettings = 10506;
constexpr uint32_t kCmdKeyBindList = 10507;
constexpr uint32_t kCmdHelp = 10508;
constexpr uint32_t kCmdAbout = 10509;

// The items of the signature, macro-file and plug-in lists. The macro files are entries 50 to
// 99 of "署名.ini", so their items continue the numbering of the signature items.
constexpr uint32_t kCmdFirstSignature = 10601;
constexpr uint32_t kCmdLastSignature = 10650;
constexpr uint32_t kCmdFirstMacroFile = 10651;
constexpr uint32_t kCmdLastMacroFile = 10700;
constexpr uint32_t kCmdFirstPlugin = 10701;
constexpr uint32_t kCmdLastPlugin = 10750;
constexpr uint32_t kSignatureItems = kCmdLastSignature - kCmdFirstSignature + 1;
constexpr uint32_t kMacroFileItems = kCmdLastMacroFile - kCmdFirstMacroFile + 1;
constexpr uint32_t kPluginItems = kCmdLastPlugin - kCmdFirstPlugin + 1;

// Commands without a menu item: the search dialog's search continuing over further files and
// the tab bar's switch of the tab mode.
constexpr uint32_t kCmdContinueSearch = 11301;
constexpr uint32_t kCmdContinueReplace = 11302;
constexpr uint32_t kCmdSwitchTabMode = 11451;

struct CommandIdRange {
    uint32_t first;
    uint32_t last;
};

constexpr bool IsCommandIn(uint32_t command, uint32_t first, uint32_t last)
{
    return command >= first && command <= last;
}

// The named sets of commands that the router, the executors and the menus share.

// Cursor and selection moves.
constexpr bool IsCursorCommand(uint32_t command)
{
    return IsCommandIn(command, kCmdLeft, kCmdExtendPageDown);
}

// Typing that goes in at the caret.
constexpr bool IsTypingCommand(uint32_t command)
{
    return command == kCmdTypeChar || command == kCmdTypeText || command == kCmdTab;
}

// The commands that change text, which read-only mode refuses; copy, find next and previous
// and the search dialog in search mode stay.
constexpr bool IsRefusedWhenReadOnly(uint32_t command)
{
    if (IsCommandIn(command, kCmdTypeChar, kCmdTab)) {
        return true;
    }
    if (IsCommandIn(command, kCmdDelete, kCmdCreateTable)) {
        return command != kCmdCopy;
    }
    return command == kCmdReplace || IsCommandIn(command, kCmdReplaceNext, kCmdReplaceAll) || command == kCmdGrep ||
           command == kCmdFileListByDate || command == kCmdStartCompletion || command == kCmdSignature;
}

// The file commands that read-only mode refuses: they would replace or write the document.
constexpr bool IsFileCommandRefusedWhenReadOnly(uint32_t command)
{
    return command == kCmdNew || command == kCmdSave || command == kCmdSaveAs || command == kCmdReload;
}

// Commands before which any selection goes, box or stream.
constexpr bool ReplacesAnySelection(uint32_t command)
{
    return command == kCmdEnter || command == kCmdDelete || command == kCmdBackSpace ||
           IsCommandIn(command, kCmdDeleteToLineStart, kCmdDeleteToRowEnd) || command == kCmdDateStamp ||
           command == kCmdInsertString;
}

// Commands before which a stream selection goes; a box selection stays for box input.
constexpr bool ReplacesStreamSelection(uint32_t command)
{
    return IsTypingCommand(command) || command == kCmdPaste;
}

// Commands that fill the gap before a caret beyond the end of its row, in any mode.
constexpr bool FillsGapBeforeCaret(uint32_t command)
{
    return command == kCmdEnter || command == kCmdDateStamp || command == kCmdInsertString;
}

// The commands that change the text or replace the document, greyed in the menus in read-only
// mode.
inline constexpr CommandIdRange kGreyedWhenReadOnly[] = {
    {kCmdMenuTab, kCmdUnindent},
    {kCmdDelete, kCmdDelete},
    {kCmdUndo, kCmdCut},
    {kCmdPaste, kCmdPaste},
    {kCmdDeleteToLineStart, kCmdDateStamp},
    {kCmdToKatakana, kCmdCreateTable},
    {kCmdReplace, kCmdReplace},
    {kCmdReplaceNext, kCmdReplacePrevious},
    {kCmdGrep, kCmdFileListByDate},
    {kCmdNew, kCmdNew},
    {kCmdSave, kCmdSaveAs},
    {kCmdReloadAutoDetect, kCmdLastReloadEncoding},
    {kCmdFirstSignature, kCmdLastSignature},
};
