#include "sys/dag/plug.h"

#include "sys/dag/attr/desc.h"
#include "sys/dag/dag.h"
#include "sys/dag/node.h"

namespace quillmark::qmkit::sys::dag {

attr::entry_t::entry_t(u32 attr_id, const desc_t& desc, u32 plug_flags)
    : id(attr_id),
      flags(plug_flags),
      label(desc.label),
      key(desc.key),
      unit(desc.unit),
      kind(desc.kind),
      type(desc.type),
      value(make_value(desc)) {
    if (flags & plug_flag::output) flags |= plug_flag::multi;
    if (flags & plug_flag::multi) flags |= plug_flag::not_saved;
    if (kind != kind_t::link) flags |= plug_flag::has_value;
    if (kind == kind_t::link) classes = desc.classes;
    if (kind == kind_t::integer) items = desc.items;
}

bool plug_c::is_connected(const plug_c& peer) const {
    return std::ranges::find(links_, &peer, &link_t::peer) != links_.end();
}

status_t plug_c::connect(plug_c& input) {
    if (!is_output()) return status_t::wrong_object;
    if (input.is_output() || (!input.has_flag(plug_flag::multi) && !input.links_.empty())) return status_t::refused;

    // With room on the far end first, a lack of memory cannot leave half a link.
    input.links_.reserve(input.links_.count() + 1);
    const u64 serial = ++owner_.document().link_counter_;
    links_.push_back({&input, serial});
    input.links_.push_back({this, serial});
    input.owner_.invalidate();
    return status_t::ok;
}

status_t plug_c::disconnect(plug_c& input) {
    if (!is_output()) return status_t::wrong_object;
    if (!forget(input) || !input.forget(*this)) return status_t::refused;
    input.owner_.invalidate();
    return status_t::ok;
}

status_t plug_c::unlink_all() {
    if (has_flag(plug_flag::multi)) return status_t::refused;
    return links_.empty() ? status_t::ok : links_.front().peer->disconnect(*this);
}

bool plug_c::forget(const plug_c& peer) {
    const link_t* const link = std::ranges::find(links_, &peer, &link_t::peer);
    if (link == links_.end()) return false;
    links_.erase(static_cast<size_t>(link - links_.begin()));
    return true;
}

}  // namespace quillmark::qmkit::sys::dag
