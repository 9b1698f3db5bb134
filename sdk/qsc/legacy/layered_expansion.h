#pragma once

#include "sys/dag/dag.h"

namespace quillmark::qmkit::qsc {

/// Replaces every layered material by BSDF and emitter materials, under an additive blend where the layers need one.
/// Whatever used it uses those afterwards. A blend has four slots, so further layers' materials stay unlinked.
void expand_layered(sys::dag_c& graph);

}  // namespace quillmark::qmkit::qsc
