// The ids that both modules' resources use. They are macros for the resource compiler's sake.
#pragma once

#define IDI_NOTE 104
#define IDB_BANNER 110
#define IDD_ABOUT 121
#define IDD_MAIN 122

#define IDC_UNNAMED -1
#define IDC_BANNER 130
