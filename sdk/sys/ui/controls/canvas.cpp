// The gestures of the node-graph canvas. A listener may rebind the canvas or release it, so it is told last, or the
// canvas looks again at what is left.

#include "sys/ui/controls/canvas.h"

#include "sys/dag/dag.h"
#include "sys/ui/controls/explorer.h"
#include "sys/ui/controls/thumblist.h"
#include "sys/ui/dnd.h"
#include "sys/ui/os.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

using canvas::connector_t;
using canvas::nodes_with;
using dag::flow_t;
using dag::node_ref_c;
using dag::plug_ref_c;
using dag::side_t;
namespace node_flag = dag::node_flag;

constexpr i32 least_view_size = 8;
constexpr i32 connector_reach = 4;  // graph units around a connector that still hit it

void clear_flag(const dag_c* graph, u32 flag) {
    for (const node_ref_c node : nodes_with(graph, flag)) node.clear_flags(flag);
}

xvector_c<node_ref_c> linked_nodes(node_ref_c node, flow_t flow) {
    xvector_c<node_ref_c> nodes;
    if (node) node.dag()->collect_linked(node, nodes, flow);
    return nodes;
}

}  // namespace

bool canvas_c::create(wnd_c& parent, std::wstring_view title, u32 style, u32 frame_word, const create_extra_t& extra) {
    if (!control_c::create(parent, title, style, frame_word, extra)) return false;
    enable_drop_target(true);
    return true;
}

void canvas_c::set_dag(dag_c* graph, dag::listener_c* listener) {
    if (gesture_.kind == mode::move) clear_flag(dag_, node_flag::moving);
    gesture_ = {};
    dag_ = graph;
    listener_ = listener;
    if (dag_) dag_->auto_layout();
    redraw();
}

// The view.

void canvas_c::on_size(point_t client_size, size_state) {
    view_.size = {std::max(client_size.x, least_view_size), std::max(client_size.y, least_view_size)};
    redraw();
}

void canvas_c::zoom_to_fit() {
    view_.fit(canvas::shown_bounds(dag_));
    redraw();
}

bool canvas_c::on_mouse_wheel(point_t point, i32 delta) {
    const i32 before = view_.zoom;
    view_.step_zoom(point, delta >= 0);
    if (view_.zoom != before) redraw();
    return true;
}

hcursor_t canvas_c::get_cursor(point_t) const {
    switch (gesture_.kind) {
    case mode::pan: return os_load_cursor(cursor_shape::hand);
    case mode::move: return os_load_cursor(cursor_shape::size_all);
    default: return os_load_cursor(cursor_shape::cross);
    }
}

// What lies under the pointer.

connector_t canvas_c::connector_at(point_t graph_point, side_t side) const {
    for (const node_ref_c node : nodes_with(dag_, node_flag::shown)) {
        for (const connector_t& connector : canvas::connectors(node, side)) {
            if (connector.area(connector_reach).contains(graph_point)) return connector;
        }
    }
    return {};
}

connector_t canvas_c::counterpart_at(point_t graph_point) const {
    return connector_at(graph_point, gesture_.fixed_end.plug.is_output() ? side_t::inputs : side_t::outputs);
}

node_ref_c canvas_c::node_at(point_t graph_point) const {
    node_ref_c topmost;
    for (const node_ref_c node : nodes_with(dag_, node_flag::shown)) {
        if (node.get_rect().contains(graph_point)) topmost = node;
    }
    return topmost;
}

// The selection and the listener.

void canvas_c::select(node_ref_c node) {
    clear_flag(dag_, node_flag::selected);
    node.change_flags(node_flag::selected, node.has_flags(node_flag::shown));
    announce_selection();
}

void canvas_c::select_band() {
    const rect_t band = canvas::spanned(gesture_.anchor, gesture_.pointer);
    clear_flag(dag_, node_flag::selected);
    for (const node_ref_c node : nodes_with(dag_, node_flag::shown)) {
        node.change_flags(node_flag::selected, !intersect(node.get_rect(), band).empty());
    }
    announce_selection();
}

void canvas_c::announce_selection() {
    redraw();
    const std::vector<node_ref_c> selection = nodes_with(dag_, node_flag::selected);
    if (listener_ && selection.size() == 1) listener_->on_node_selected(selection.front(), false, static_id);
}

void canvas_c::announce_created(node_ref_c node) {
    const weak<wnd_c> self = this;
    if (listener_) listener_->on_node_created(node, static_id);
    if (self) announce_selection();
}

void canvas_c::announce_link(plug_ref_c output, plug_ref_c input, bool connected) {
    dag_->auto_layout();  // An input that takes several links has gained or lost a row.
    redraw();
    if (listener_) listener_->on_connection(output, input, connected, static_id);
}

// Presses.

void canvas_c::on_left_down(point_t point) {
    const point_t at = view_.to_graph(point);
    gesture_ = {.anchor = at, .pointer = at};
    for (const side_t side : {side_t::inputs, side_t::outputs}) {
        if (const connector_t pressed = connector_at(at, side)) return begin_link(pressed);
    }
    gesture_.node = node_at(at);
    gesture_.kind = gesture_.node ? mode::move : mode::band;
    if (!gesture_.node) select_band();
}

/// A press on an input's link picks the link up by that end.
void canvas_c::begin_link(const connector_t& pressed) {
    const weak<wnd_c> self = this;
    const connector_t source = pressed.plug.is_input() ? pressed.source() : connector_t{};
    gesture_.kind = mode::link;
    gesture_.fixed_end = source ? source : pressed;
    select(pressed.plug.owner());
    if (!self || gesture_.kind != mode::link || !source) return;
    dag_->disconnect(source.plug, pressed.plug);
    announce_link(source.plug, pressed.plug, false);
}

void canvas_c::on_right_down(point_t point) { gesture_ = {.kind = mode::pan, .anchor = view_.to_graph(point)}; }

// Drags.

void canvas_c::on_drag_begin(point_t point) {
    const u32 keys = os_modifier_mask();
    const bool with_upstream = has_any(keys, modifier::shift);
    if (gesture_.kind == mode::move) {
        has_any(keys, modifier::ctrl) ? begin_clone(view_.to_graph(point), with_upstream) : begin_move(with_upstream);
    } else if (const plug_ref_c plug = gesture_.fixed_end.plug;
               has_any(keys, modifier::alt) && plug.id() == attr::mtl_out) {
        end_gesture();
        do_drag_drop(dnd::fmt_material, dnd::pack(u64{plug.owner().uid()}));
    }
}

void canvas_c::begin_move(bool with_upstream) {
    const weak<wnd_c> self = this;
    if (!gesture_.node.has_flags(node_flag::selected)) select(gesture_.node);
    if (!self || gesture_.kind != mode::move) return;

    const std::vector<node_ref_c> selection = nodes_with(dag_, node_flag::selected);
    for (const node_ref_c node : selection) node.set_flags(node_flag::moving);
    if (!with_upstream || selection.size() != 1) return;
    for (const node_ref_c node : linked_nodes(selection.front(), flow_t::upstream)) node.set_flags(node_flag::moving);
}

void canvas_c::begin_clone(point_t graph_point, bool with_upstream) {
    const node_ref_c copy = dag_->duplicate_node(gesture_.node, with_upstream ? flow_t::upstream : flow_t::none);
    if (!copy) return;
    for (const node_ref_c node : place(copy, graph_point)) node.set_flags(node_flag::moving);
    gesture_.node = copy;
    gesture_.anchor = graph_point;
    announce_created(copy);
}

void canvas_c::on_mouse_drag(point_t point) {
    const point_t at = view_.to_graph(point);
    switch (gesture_.kind) {
    case mode::none: return;
    case mode::pan: view_.pan = view_.unpanned(point) - gesture_.anchor; return redraw();
    case mode::band: gesture_.pointer = at; return select_band();
    case mode::move: return drag_nodes(at);
    case mode::link:
        const connector_t target = counterpart_at(at);
        gesture_.pointer = target ? target.area().center() : at;
        return redraw();
    }
}

/// Nothing is marked as moving until the drag has begun, and then the nodes catch up with the pointer.
void canvas_c::drag_nodes(point_t graph_point) {
    const point_t offset = graph_point - gesture_.anchor;
    if (offset == point_t{}) return;
    for (const node_ref_c node : nodes_with(dag_, node_flag::moving)) {
        node.set_rect(node.get_rect(), offset);
        gesture_.anchor = graph_point;
    }
    const bool first = !std::exchange(gesture_.moved, true);
    first && !gesture_.node.has_flags(node_flag::selected) ? select(gesture_.node) : redraw();
}

// Releases and drops.

void canvas_c::on_left_up(point_t point) {
    const gesture_t ended = gesture_;
    const connector_t target = ended.kind == mode::link ? counterpart_at(view_.to_graph(point)) : connector_t{};
    end_gesture();

    if (ended.kind == mode::move && !ended.moved) return select(ended.node);
    if (!target) return;
    plug_ref_c output = ended.fixed_end.plug, input = target.plug;
    if (output.is_input()) std::swap(output, input);
    if (dag_->connect(output, input) == dag::status_t::ok) announce_link(output, input, true);
}

void canvas_c::end_gesture() {
    if (std::exchange(gesture_, {}).kind == mode::none) return;
    clear_flag(dag_, node_flag::moving);
    redraw();
}

void canvas_c::on_drop(point_t point, wnd_c& source, u32 format, std::span<const u8> data) {
    const auto* const explorer =
        source.is_a(thumblist_c::static_id) ? object_cast<explorer_c>(source.parent()) : nullptr;
    const std::optional<u64> value = dnd::unpack<u64>(data);
    if (!dag_ || !explorer || !value) return;

    if (format == dnd::fmt_new_node) {
        const node_ref_c node = dag_->create_node(static_cast<u32>(*value));
        if (!node) return;
        place(node, view_.to_graph(point));
        announce_created(node);
    } else if (format == dnd::fmt_existing_node) {
        const node_ref_c node = explorer->get_existing_node(*value);
        if (node.dag() != dag_) return;
        place(node, view_.to_graph(point));
        redraw();
    }
}

/// Shows the node, selected alone and centred on the point, and brings along all that is linked to it: the result.
xvector_c<node_ref_c> canvas_c::place(node_ref_c node, point_t graph_point) {
    xvector_c<node_ref_c> group = linked_nodes(node, flow_t::both);
    clear_flag(dag_, node_flag::selected);
    for (const node_ref_c member : group) {
        member.set_flags(node_flag::shown);
        member.change_flags(node_flag::selected, member == node);
    }
    dag_->auto_layout();
    const point_t offset = graph_point - node.get_rect().center();
    for (const node_ref_c member : group) member.set_rect(member.get_rect(), offset);
    return group;
}

}  // namespace quillmark::qmkit::sys::ui::control
