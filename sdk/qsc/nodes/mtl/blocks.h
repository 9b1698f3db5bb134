#pragma once

#include "qsc/node.h"

// The attributes that materials have in common with layers and lights.

namespace quillmark::qmkit::qsc {

std::span<const sys::dag::decl::row_c> bsdf_block();
std::span<const sys::dag::decl::row_c> emitter_block();

/// The weight with which a node that has the emitter block is sampled, for an emitting surface of that area.
float emitter_power(node_ref_c node, float area);

}  // namespace quillmark::qmkit::qsc
