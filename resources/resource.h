#pragma once

// Icons of the program.
#define IDI_TARVEL 107
#define IDI_TARVEL_SMALL 108

// The about box (template 103).
#define IDD_ABOUT 103
#define IDC_ABOUT_VERSION 1001

// The progress dialog: its template is the name "IDD_PROGRESS", not a number.
#define IDC_PROGRESS_TEXT 2901
#define IDC_PROGRESS_BAR 2902

// The program's title and the window class names, strings 120 to 130 in the order of
// CApp::WindowClass.
#define IDS_APP_TITLE 103
#define IDS_FIRST_WINDOW_CLASS 120

// The cursor of the line-number margin: an arrow pointing up to the right.
#define IDC_MARGIN_ARROW 142
// The side panel's title dragged beyond its left and right edge.
#define IDC_PANEL_LEFT 143
#define IDC_PANEL_RIGHT 144

// The toolbar button images, 18 each.
#define IDB_TOOLBAR_SMALL 109
#define IDB_TOOLBAR_LARGE 110

// The line dialogs: their templates are the names "IDD_GOLINE", "IDD_SEL_SPECIFY" and
// "IDD_TAB_SPECIFY", not numbers.
#define IDC_GOLINE_LOGICAL 2201
#define IDC_GOLINE_PHYSICAL 2202
#define IDC_GOLINE_NUMBER 2203
#define IDC_SEL_LOGICAL 1901
#define IDC_SEL_PHYSICAL 1902
#define IDC_SEL_START 1903
#define IDC_SEL_END 1904
#define IDC_TAB_COUNT 2701

// The search and replace dialog: its template is the name "IDD_SEARCH".
#define IDC_SEARCH_TEXT 1801
#define IDC_SEARCH_REPLACEMENT 1802
#define IDC_SEARCH_WHOLE_WORD 1803
#define IDC_SEARCH_MATCH_CASE 1804
#define IDC_SEARCH_ESCAPES 1805
#define IDC_SEARCH_REGEX 1806
#define IDC_SEARCH_UPWARD 1807
#define IDC_SEARCH_SCOPE 1808
#define IDC_SEARCH_REPLACEMENT_LABEL 1809
#define IDC_SEARCH_FIND 1810
#define IDC_SEARCH_REPLACE 1811
#define IDC_SEARCH_REPLACE_ALL 1812

// The controls that the open and save dialogs gain from their templates "MY_NEWFILEOPENV2"
// and "MY_NEWFILESAVEV2" (names, not numbers).
#define IDC_FILE_NEWLINE 1101
#define IDC_FILE_ENCODING 1102
#define IDC_FILE_BOM 1103

// The key-assignment list: its template is the name "IDD_KEYBIND".
#define IDC_KEYBIND_LIST 2801

// The per-extension settings dialog: its template is the name "IDD_EXTTYP".
#define IDC_EXTTYP_APPLY 16001
#define IDC_EXTTYP_LIST 16002
#define IDC_EXTTYP_EXTENSION 16003
#define IDC_EXTTYP_FILE 16004
#define IDC_EXTTYP_CHOOSE 16005
#define IDC_EXTTYP_UNIFY 16007
#define IDC_EXTTYP_REGISTER 16008
#define IDC_EXTTYP_UNREGISTER 16009
#define IDC_EXTTYP_CLEAR 16010

// The page "日付と時刻" of the user settings: its template is the name "IDD_USER1".
#define IDC_USER_ORDER 14001
#define IDC_USER_TIME_ZERO 14002
#define IDC_USER_TIME_BLANK 14003
#define IDC_USER_TIME_NONE 14004
#define IDC_USER_DATE_ZERO 14005
#define IDC_USER_DATE_BLANK 14006
#define IDC_USER_DATE_NONE 14007
#define IDC_USER_ERA 14008
#define IDC_USER_WEEKDAY 14009

// The pages of the environment settings: templates "IDD_ENVIRONMENT1" to "IDD_ENVIRONMENT3".
#define IDC_ENV_SEARCH_HISTORY 15101
#define IDC_ENV_FILE_HISTORY 15102
#define IDC_ENV_GREP_HISTORY 15103
#define IDC_ENV_BACKUP 15201
#define IDC_ENV_BACKUP_INTERVAL 15202
#define IDC_ENV_COMMON_NAME 15203
#define IDC_ENV_OPEN_BACKUPS 15204
#define IDC_ENV_DELETE_BACKUPS 15205
#define IDC_ENV_IME 15301
#define IDC_ENV_PRINTER_PROPERTIES 15302
#define IDC_ENV_PRINT_FORMAT 15303
#define IDC_ENV_WHEEL 15304
