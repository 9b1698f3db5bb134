#pragma once

#include <vector>

#include "sys/dag/node_ref.h"

// Where things are on the node-graph canvas: what its painting and its gestures have to agree on.
namespace quillmark::qmkit::sys::ui::control::canvas {

/// The part of the graph's plane that a client area shows.
struct view_t {
    static constexpr i32 full_zoom = 8;

    i32 zoom = full_zoom;  ///< In eighths of a pixel for each unit of the graph.
    point_t pan{};         ///< The graph point in the middle, negated.
    point_t size{};

    i32 scaled(i32 length) const { return static_cast<i32>(i64{length} * zoom / full_zoom); }
    point_t to_client(point_t graph) const;
    point_t to_graph(point_t client) const { return unpanned(client) - pan; }
    /// The graph point that would be there without any panning.
    point_t unpanned(point_t client) const;
    rect_t visible_area() const;

    /// Zooms in or out by one step, keeping the graph point at `client` where it is.
    void step_zoom(point_t client, bool in);
    /// Centres an area of the graph at the largest zoom that shows it whole, or else at the smallest.
    void fit(const rect_t& area);
};

/// The round end of a link, in one row of a node's box.
struct connector_t {
    dag::plug_ref_c plug{};
    size_t row = 0;
    size_t link = 0;  ///< Which of its plug's rows this is: an input that takes several links has one for each.

    explicit operator bool() const { return static_cast<bool>(plug); }
    /// In graph units.
    rect_t area(i32 margin = 0) const;
    /// The output that feeds this row of an input; null for a free row.
    connector_t source() const;
};

/// Those along one edge of the box, from the top.
std::vector<connector_t> connectors(dag::node_ref_c node, dag::side_t side);

/// The nodes with all of these `node_flag` bits, the one painted on top last. A null graph has none.
std::vector<dag::node_ref_c> nodes_with(const dag_c* graph, u32 flags);

/// Around the boxes of all shown nodes, or a box's default place when there are none.
rect_t shown_bounds(const dag_c* graph);

/// The rectangle between two opposite corners.
constexpr rect_t spanned(point_t a, point_t b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace quillmark::qmkit::sys::ui::control::canvas
