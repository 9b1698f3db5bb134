// The automatic layout: sinks stand at x = 0 and whatever feeds a node stands in a column further left.

#include "sys/dag/dag.h"
#include "sys/dag/node.h"

namespace quillmark::qmkit::sys {

using dag::node_c;
namespace node_flag = dag::node_flag;

namespace {

constexpr i64 column_pitch = 140;
constexpr i64 box_gap = 40;

i32 column_behind_targets(const node_c& node) {
    i32 column = 0;
    for (const dag::plug_c* const input : node.get_connections(dag::flow_t::downstream)) {
        if (input->owner().flags & node_flag::shown) column = std::max(column, input->owner().column + 1);
    }
    return column;
}

}  // namespace

xvector_c<dag::node_ref_c> dag_c::order_nodes() {
    clear_marks();
    for (const owned<node_c>& node : nodes_) {
        if (!(node->flags & node_flag::shown) || (node->flags & node_flag::placed)) node->mark();
    }
    xvector_c<node_ref_c> order;
    sort_unmarked(order);
    return order;
}

void dag_c::auto_layout() {
    for (const owned<node_c>& node : nodes_) {
        node->fit_height();
        node->column = 0;
    }
    const xvector_c<node_ref_c> order = order_nodes();
    if (order.empty()) return;

    // Stack the boxes of each column.
    std::vector<i64> heights(order.count());
    for (const node_ref_c ref : order) {
        node_c& node = *ref.get();
        node.column = std::min(column_behind_targets(node), static_cast<i32>(order.count()) - 1);
        i64& height = heights[node.column];
        ref.move_to({0, saturate_cast<i32>(height == 0 ? 0 : height + box_gap)});
        height = node.box.y1;
    }

    // Spread each column over the height of the tallest.
    const i64 tallest = std::ranges::max(heights);
    for (const node_ref_c ref : order) {
        const node_c& node = *ref.get();
        const i64 centre = (node.box.y0 + node.box.y1) / 2;
        const i64 top = centre * tallest / heights[node.column] - node.box.height() / 2;
        ref.move_to({saturate_cast<i32>(-column_pitch * node.column), saturate_cast<i32>(top)});
    }
}

}  // namespace quillmark::qmkit::sys
