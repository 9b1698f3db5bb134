#pragma once

#include "plugins/common/win32/dialog.h"

namespace quillmark::Vph {

/// The module's own small box, for the host's menu of plug-ins. The ids are those of its controls.
void show_module_about(void* owner_window, i32 version_text_id, i32 web_button_id);

/// The product's box with its credits, for the dialogs' About buttons.
void show_product_about(HWND owner);

}  // namespace quillmark::Vph
