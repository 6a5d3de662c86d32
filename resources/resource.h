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
