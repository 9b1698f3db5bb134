#include "sys/dag/node_ref.h"

#include "sys/dag/attr/desc.h"
#include "sys/dag/iterators.h"
#include "sys/dag/node.h"

namespace quillmark::qmkit::sys::dag {
namespace {

xvector_c<plug_ref_c> to_refs(const std::vector<plug_c*>& plugs) {
    xvector_c<plug_ref_c> refs;
    for (plug_c* const plug : plugs) refs.push_back(plug);
    return refs;
}

constexpr u32 section_bit(u32 section) { return u32{1} << section % 32; }

i32 coordinate(i64 value) {
    return static_cast<i32>(std::clamp<i64>(value, -node_ref_c::max_coordinate, node_ref_c::max_coordinate));
}

}  // namespace

node_ref_c::node_ref_c(object_c object, status_t* status) : node_(object.as<node_c>()) {
    report(status, node_ ? status_t::ok : status_t::wrong_object);
}

node_ref_c::operator object_c() const { return node_; }

px_node_c* node_ref_c::get_proxy() const { return node_ ? &node_->proxy() : nullptr; }
u32 node_ref_c::class_id() const { return node_ ? node_->proxy().class_id() : 0; }
bool node_ref_c::is_a(u32 id) const { return node_ && node_->proxy().is_a(id); }
dag_c* node_ref_c::dag() const { return node_ ? &node_->document() : nullptr; }
u32 node_ref_c::uid() const { return node_ ? node_->uid() : 0; }
wstring_c node_ref_c::get_name() const { return node_ ? node_->proxy().get_name() : wstring_c(); }
category_t node_ref_c::category() const { return node_ ? node_->proxy().category() : category_t::other; }

status_t node_ref_c::add_attr(u32 id, const attr::desc_t& desc, u32 flags) const {
    return node_ ? node_->add_attr(id, desc, flags) : status_t::wrong_object;
}

void node_ref_c::add_attrs(std::span<const decl::row_c> rows) const {
    for (const decl::row_c& row : rows) add_attr(row.id(), row.describe(), row.flags());
}

void node_ref_c::reset_attrs() const {
    for (const plug_ref_c input : plug_iter_c(*this)) input.reset();
}

status_t node_ref_c::copy_attrs(node_ref_c source) const {
    if (!node_ || !source) return status_t::wrong_object;
    for (const plug_ref_c input : plug_iter_c(*this)) {
        if (source.find_plug(input.id())) input.set_text(source.get_text(input.id()));
    }
    return status_t::ok;
}

plug_ref_c node_ref_c::plug(u32 id, status_t* status) const {
    const plug_ref_c found = find_plug(id);
    report(status, found ? status_t::ok : status_t::no_attr);
    return found;
}

plug_ref_c node_ref_c::fresh_plug(u32 id, status_t* status) const {
    const plug_ref_c found = plug(id, status);
    if (found.is_output()) update();
    return found;
}

xvector_c<plug_ref_c> node_ref_c::get_plugs(side_t side) const {
    return node_ ? to_refs(node_->get_plugs(side)) : xvector_c<plug_ref_c>();
}

size_t node_ref_c::plug_index(plug_ref_c plug, side_t side) const {
    const xvector_c<plug_ref_c> plugs = get_plugs(side);
    const plug_ref_c* const found = std::ranges::find(plugs, plug);
    return found == plugs.end() ? npos : static_cast<size_t>(found - plugs.begin());
}

plug_ref_c node_ref_c::find_plug(u32 id, side_t side) const { return node_ ? node_->find_plug(id, side) : nullptr; }

xvector_c<plug_ref_c> node_ref_c::get_connections(flow_t flow) const {
    return node_ ? to_refs(node_->get_connections(flow)) : xvector_c<plug_ref_c>();
}

status_t node_ref_c::connect(u32 output_id, plug_ref_c input) const {
    return node_ ? node_->connect(output_id, input.get()) : status_t::wrong_object;
}

status_t node_ref_c::disconnect(u32 output_id, plug_ref_c input) const {
    return node_ ? node_->disconnect(output_id, input.get()) : status_t::wrong_object;
}

void node_ref_c::invalidate() const {
    if (node_) node_->invalidate();
}

void node_ref_c::update() const {
    if (node_) node_->update();
}

bool node_ref_c::has_flags(u32 bits) const { return node_ && (node_->flags & bits) == bits; }

void node_ref_c::change_flags(u32 bits, bool on) const {
    if (node_) node_->flags = on ? node_->flags | bits : node_->flags & ~bits;
}

bool node_ref_c::is_section_expanded(u32 section) const { return node_ && (node_->sections & section_bit(section)); }

void node_ref_c::expand_section(u32 section) const {
    if (node_) node_->sections |= section_bit(section);
}

void node_ref_c::collapse_section(u32 section) const {
    if (node_) node_->sections &= ~section_bit(section);
}

rect_t node_ref_c::get_rect() const { return node_ ? node_->box : rect_t(); }

void node_ref_c::set_rect(const rect_t& rect, point_t offset) const {
    if (!node_) return;
    const i64 dx = offset.x, dy = offset.y;
    node_->box = {coordinate(rect.x0 + dx), coordinate(rect.y0 + dy), coordinate(rect.x1 + dx),
                  coordinate(rect.y1 + dy)};
    set_flags(node_flag::placed);
}

void node_ref_c::move_to(point_t top_left) const {
    const point_t size = get_rect().size();
    const auto fitted = [](i32 start, i64 extent) { return coordinate(coordinate(start + extent) - extent); };
    set_rect(rect_t::at({fitted(top_left.x, size.x), fitted(top_left.y, size.y)}, size));
}

rect_t node_ref_c::plug_rect(size_t row, side_t side, i32 margin) const {
    const rect_t box = get_rect();
    const point_t corner{side == side_t::inputs ? box.x0 : box.x1 - connector::size,
                         box.y0 + connector::first_top + connector::pitch * static_cast<i32>(row)};
    return rect_t::at(corner, {connector::size, connector::size}).inset(-margin);
}

void node_ref_c::draw_swatch(img_c& target, point_t position, point_t size) const {
    if (node_) target.blit_scaled(position.x, position.y, size.x, size.y, node_->proxy().current_swatch());
}

bool node_ref_c::save(vfile_c& out) const { return node_ && node_->proxy().save(out); }
bool node_ref_c::load(const vfile_c& in, u32 version) const { return node_ && node_->proxy().load(in, version); }
bool node_ref_c::save_file(std::wstring_view path) const { return node_ && node_->proxy().save_file(path); }
bool node_ref_c::load_file(std::wstring_view path) const { return node_ && node_->proxy().load_file(path); }

bool node_ref_c::read_xml_body(ctx_t& ctx, const xml::xatom_c<wchar_t>& parent) const {
    return node_ && node_->proxy().read_xml_body(ctx, parent);
}

bool node_ref_c::read_binary(trace_c& progress, ctx_t& ctx) const {
    return node_ && node_->proxy().read_binary(progress, ctx);
}

void node_ref_c::collect_resources(xvector_c<xpath_c<wchar_t>>& paths) const {
    if (node_) node_->proxy().collect_resources(paths);
}

}  // namespace quillmark::qmkit::sys::dag
