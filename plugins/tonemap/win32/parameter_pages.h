#pragma once

#include "plugins/tonemap/win32/ui_state.h"

namespace quillmark::Vph {

/// Makes a page for each section of the settings, and shows the one for tone mapping.
void setup_parameter_pages(ui_state_t& state);

/// Reads the controls of a section that a WM_COMMAND may have changed, and updates the preview if it has.
void read_controls(ui_state_t& state, const message_t& message, section_t section);

/// Makes every control show what the main node holds.
void refresh_controls(ui_state_t& state);

}  // namespace quillmark::Vph
