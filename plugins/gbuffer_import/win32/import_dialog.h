#pragma once

#include "plugins/common/plugin.h"
#include "sys/dag/node_ref.h"

namespace quillmark::Vph {

/// Changes the node's import options as the user clicks; true for OK.
bool run_import_dialog(void* owner_window, sys::dag::node_ref_c settings);

}  // namespace quillmark::Vph
