#pragma once

#include "plugins/common/win32/resource_ids.h"

#define IDI_LDR 101
#define IDI_HDR 102
#define IDI_DIM 103

// The four pages of settings have no resource: `template_bridge_c` lays them out from the table of sections.
#define IDD_INFORMATION 128
#define IDD_PRESETS 129

// The main dialog
#define IDC_PARAMETER_TABS 140
#define IDC_INFORMATION_TABS 141
#define IDC_PREVIEW 150
#define IDC_ABOUT 154
#define IDC_DEFAULTS 155

// The controls of the section `global`
#define IDC_DISPLAY_MODE 1000
#define IDC_DISPLAY_MODE_LABEL 1002
#define IDC_USE_SELECTION 1004

// Information
#define IDC_STATUS_ICON 131
#define IDC_STATUS 160
#define IDC_FORMAT 161
#define IDC_MIN_LUMINANCE 162
#define IDC_MAX_LUMINANCE 163
#define IDC_UPDATE_TIME 164

// Presets
#define IDC_PRESET_PREVIEW 151
#define IDC_LOAD_PRESET 156
#define IDC_SAVE_PRESET 157
#define IDC_PICK 158
#define IDC_PRESET 166

// About
#define IDC_WEB_SITE 159
#define IDC_VERSION 166
