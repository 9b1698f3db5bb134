#pragma once

#include "sys/dag/node_ref.h"
#include "sys/img/image.h"

// The two things that a graph is drawn from.
namespace quillmark::qmkit::sys::ui::control::canvas {

/// The columns on either side of a node's picture into which its connectors reach.
inline constexpr i32 node_overhang = 6;

rgb8_c category_color(dag::category_t category);

/// The node's box and connectors as RGBA8, at one pixel for each unit of the graph.
img_c render_node(dag::node_ref_c node);

/// A bevelled curve between two pixels, with an arrow head half way that points toward the input.
void draw_link(img_c& image, point_t output, point_t input, i32 zoom, rgb8_c color);

}  // namespace quillmark::qmkit::sys::ui::control::canvas
