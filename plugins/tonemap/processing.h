#pragma once

#include "plugins/tonemap/handles.h"

namespace quillmark::Vph {

/// Runs the stages of `flags` over planes that hold a whole image. The node's gamma is set to 1 first, as the host
/// encodes for the display itself. False when memory runs out.
[[nodiscard]] bool run_pipeline(sys::dag::node_ref_c node, const host_planes_t& planes, u32 flags);

/// Reads the filter rectangle, processes it with the main node and writes it back, tile by tile. The planes stay.
[[nodiscard]] ps::result_t filter_image(filter_call_t& call);

}  // namespace quillmark::Vph
