#pragma once

#include "sys/dag/dag.h"

namespace quillmark::qmkit::qsc {

/// Lets a graph create every class of node that a scene can hold.
void register_node_classes(sys::dag_c& graph);

}  // namespace quillmark::qmkit::qsc
