#pragma once

#include "plugins/tonemap/win32/ui_state.h"

namespace quillmark::Vph {

void information_page_proc(ui_state_t& state, const message_t& message);

/// Shows the histogram of a new main preview, and how long the preview took.
void show_update(const ui_state_t& state, u64 elapsed_ms);

}  // namespace quillmark::Vph
