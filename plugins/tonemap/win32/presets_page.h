#pragma once

#include "plugins/tonemap/win32/ui_state.h"

namespace quillmark::Vph {

void presets_page_proc(ui_state_t& state, const message_t& message);

}  // namespace quillmark::Vph
