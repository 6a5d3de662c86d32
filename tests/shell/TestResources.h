#pragma once

// Dialog templates of the shell tests.
#define IDD_TEST_PAGE1 9101
#define IDD_TEST_PAGE2 9102
#define IDD_TEST_PAGE3 9103
#define IDD_TEST_MODELESS 9110
#define IDC_TEST_EDIT 9201
