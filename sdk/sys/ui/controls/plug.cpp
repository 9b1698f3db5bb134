#include "sys/ui/controls/plug.h"

#include "sys/dag/iterators.h"
#include "sys/img/theme.h"
#include "sys/ui/dnd.h"
#include "sys/ui/forms/nodal.h"
#include "sys/ui/themed.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

using dag::node_ref_c;
using dag::plug_ref_c;
using dag::status_t;

constexpr point_t glyph_offset{3, 3};
constexpr i32 new_node_distance = 240;  // to the left of the middle of the node that it feeds

plug_ref_c first_output(node_ref_c node) { return dag::plug_iter_c(node, dag::plug_filter::output_connectors).get(); }

}  // namespace

void plug_c::set_plug(object_c object) {
    const plug_ref_c plug(object);
    plug_ = plug.is_input() && plug.kind() == dag::kind_t::link ? plug : nullptr;
}

void plug_c::paint(img_c& canvas, const rect_t& client, point_t origin) {
    if (!plug_) return;
    const node_ref_c source = plug_.first_connection().owner();
    if (!source) return draw_glyph10(canvas, origin + glyph_offset, !enabled(), pointer_inside());

    source.draw_swatch(canvas, origin, client.size());
    for (int pass = 0; !enabled() && pass < 2; ++pass) canvas.blend_half(theme.colors[theme_color::background]);
}

void plug_c::on_left_up(point_t) {
    if (!std::exchange(pressed_, false) || !plug_) return;
    if (const plug_ref_c output = plug_.first_connection()) {
        raise_event(event::plug_followed, {.object = output.owner()});
    } else {
        pick_source();
    }
}

void plug_c::pick_source() {
    const weak<wnd_c> self = this;
    dag_c& document = *plug_.owner().dag();
    modal::nodal_c picker(document);
    for (const u32 id : plug_.classes()) picker.accepted.push_back(id);
    if (picker.run_app() != dialog_result::accept || !self) return;

    if (picker.picked_node) {
        link_existing(first_output(picker.picked_node));
    } else if (picker.picked_class != 0) {
        link_new_node(document, picker.picked_class);
    }
}

void plug_c::link_new_node(dag_c& document, u32 class_id) {
    const node_ref_c node = document.create_node(class_id);
    const plug_ref_c output = first_output(node);
    if (document.connect(output, plug_) != status_t::ok) {
        document.delete_node(node);  // Nobody would ever hear of it.
        return;
    }
    node.move_to(plug_.owner().get_rect().center() - point_t{new_node_distance, 0});
    announce(event::plug_linked_new, output);
}

void plug_c::link_existing(plug_ref_c output) {
    if (output.owner().connect(output.id(), plug_) == status_t::ok) announce(event::plug_linked, output);
}

void plug_c::announce(event code, plug_ref_c output) {
    redraw();
    raise_event(code, {.object = output});
}

void plug_c::on_drag_begin(point_t) {
    pressed_ = false;
    do_drag_drop(dnd::fmt_plug, dnd::pack<object_c>(plug_));
}

void plug_c::on_drop(point_t, wnd_c&, u32 format, std::span<const u8> data) {
    if (format != dnd::fmt_plug) return;
    const plug_ref_c dropped(dnd::unpack<object_c>(data).value_or(nullptr));
    if (!dropped || dropped == plug_) return;

    if (const plug_ref_c output = dropped.first_connection()) {
        link_existing(output);
    } else if (const plug_ref_c old = plug_.first_connection(); old && old.disconnect(plug_) == status_t::ok) {
        announce(event::plug_unlinked, old);
    }
}

}  // namespace quillmark::qmkit::sys::ui::control
