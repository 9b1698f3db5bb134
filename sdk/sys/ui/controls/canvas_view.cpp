#include "sys/ui/controls/canvas_view.h"

#include "sys/dag/iterators.h"

namespace quillmark::qmkit::sys::ui::control::canvas {

using dag::node_ref_c;
using dag::side_t;

point_t view_t::to_client(point_t graph) const {
    const auto map = [this](i64 panned, i32 extent) {
        return extent / 2 + static_cast<i32>((panned * zoom - zoom / 2) / full_zoom);
    };
    return {map(i64{graph.x} + pan.x, size.x), map(i64{graph.y} + pan.y, size.y)};
}

point_t view_t::unpanned(point_t client) const {
    const auto map = [this](i32 pixel, i32 extent) { return ((pixel - extent / 2) * full_zoom + zoom / 2) / zoom; };
    return {map(client.x, size.x), map(client.y, size.y)};
}

rect_t view_t::visible_area() const { return spanned(to_graph({}), to_graph(size)); }

void view_t::step_zoom(point_t client, bool in) {
    constexpr i32 least = 2;
    const point_t before = unpanned(client);
    zoom = std::clamp(zoom + (in ? 1 : -1), least, full_zoom);
    pan = pan + unpanned(client) - before;
}

void view_t::fit(const rect_t& area) {
    pan = -area.center();
    zoom = full_zoom;
    while (zoom > 1 && (scaled(area.width()) >= size.x || scaled(area.height()) >= size.y)) --zoom;
}

rect_t connector_t::area(i32 margin) const {
    return plug.owner().plug_rect(row, plug.is_output() ? side_t::outputs : side_t::inputs, margin);
}

connector_t connector_t::source() const {
    // Not `plug_index`, which also counts the outputs that have no connector.
    const dag::plug_ref_c output = plug.connection_at(link);
    for (const connector_t& connector : connectors(output.owner(), side_t::outputs)) {
        if (connector.plug == output) return connector;
    }
    return {output};
}

std::vector<connector_t> connectors(node_ref_c node, side_t side) {
    using namespace dag::plug_filter;
    std::vector<connector_t> rows;
    for (const dag::plug_ref_c plug :
         dag::plug_iter_c(node, side == side_t::inputs ? input_connectors : output_connectors)) {
        const bool repeated = !rows.empty() && rows.back().plug == plug;
        rows.push_back({plug, rows.size(), repeated ? rows.back().link + 1 : 0});
    }
    return rows;
}

std::vector<node_ref_c> nodes_with(const dag_c* graph, u32 flags) {
    std::vector<node_ref_c> nodes;
    if (!graph) return nodes;
    for (const node_ref_c node : dag::node_iterator_c(*graph)) {
        if (node.has_flags(flags)) nodes.push_back(node);
    }
    return nodes;
}

rect_t shown_bounds(const dag_c* graph) {
    const std::vector<node_ref_c> nodes = nodes_with(graph, dag::node_flag::shown);
    rect_t bounds = nodes.empty() ? rect_t{0, 0, 100, 100} : nodes.front().get_rect();
    for (const node_ref_c node : nodes) {
        const rect_t box = node.get_rect();
        bounds = {std::min(bounds.x0, box.x0), std::min(bounds.y0, box.y0), std::max(bounds.x1, box.x1),
                  std::max(bounds.y1, box.y1)};
    }
    return bounds;
}

}  // namespace quillmark::qmkit::sys::ui::control::canvas
