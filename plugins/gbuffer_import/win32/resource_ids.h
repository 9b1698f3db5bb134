#pragma once

#include "plugins/common/win32/resource_ids.h"

// The options
#define IDC_ABOUT 142
#define IDC_DEFAULTS 143

// The main controls of the section `import_options`
#define IDC_EMBED_ALPHA 2000
#define IDC_UNMULTIPLY 2004
#define IDC_SHOW_DIALOG 2008

// About
#define IDC_WEB_SITE 144
#define IDC_VERSION 146
