#pragma once

#include "plugins/tonemap/handles.h"

namespace quillmark::Vph {

/// Changes the main node as the user works; true for OK. Throws `std::bad_alloc` when the previews find no room.
bool run_filter_dialog(filter_call_t& call);

}  // namespace quillmark::Vph
