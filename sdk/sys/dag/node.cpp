#include "sys/dag/node.h"

#include <unordered_set>

#include "sys/dag/iterators.h"

namespace quillmark::qmkit::sys::dag {
namespace {

constexpr i32 title_height = 25;

bool lies_on(const plug_c& plug, side_t side) {
    return side == side_t::both || side == (plug.is_output() ? side_t::outputs : side_t::inputs);
}

bool leads(const plug_c& plug, flow_t flow) {
    return flow == flow_t::both || flow == (plug.is_output() ? flow_t::downstream : flow_t::upstream);
}

}  // namespace

node_c::node_c(dag_c& document, u32 uid, owned<px_node_c> proxy)
    : document_(document), uid_(uid), proxy_(std::move(proxy)) {
    proxy_->node_ = this;
}

node_c::~node_c() = default;

status_t node_c::add_attr(u32 id, const attr::desc_t& desc, u32 plug_flags) {
    if (plugs_by_id_.contains(id)) return status_t::exists;
    plugs_.push_back(make_owned<plug_c>(*this, plugs_.count(), id, desc, plug_flags));
    plugs_by_id_.insert(id, plugs_.back().get());
    return status_t::ok;
}

std::vector<plug_c*> node_c::get_plugs(side_t side) const {
    std::vector<plug_c*> found;
    for (const auto& [id, plug] : plugs_by_id_) {
        if (lies_on(*plug, side)) found.push_back(plug);
    }
    return found;
}

plug_c* node_c::find_plug(u32 id, side_t side) const {
    plug_c* const* const plug = plugs_by_id_.find(id);
    return plug && lies_on(**plug, side) ? *plug : nullptr;
}

std::vector<plug_c*> node_c::get_connections(flow_t flow) const {
    std::vector<plug_c*> peers;
    for (const auto& [id, plug] : plugs_by_id_) {
        if (!leads(*plug, flow)) continue;
        for (const link_t& link : plug->links()) peers.push_back(link.peer);
    }
    return peers;
}

status_t node_c::connect(u32 output_id, plug_c* input) {
    plug_c* const output = find_plug(output_id, side_t::outputs);
    if (!output || !input) return status_t::wrong_object;
    if (&input->owner().document() != &document_) return status_t::not_found;
    if (std::ranges::none_of(input->entry().classes, [this](u32 id) { return proxy_->is_a(id); })) {
        return status_t::refused;
    }
    if (!input->has_flag(plug_flag::multi) && input->is_connected(*output)) return status_t::exists;
    if (is_fed_by(input->owner())) return status_t::refused;

    input->unlink_all();
    return output->connect(*input);
}

status_t node_c::disconnect(u32 output_id, plug_c* input) {
    plug_c* const output = find_plug(output_id, side_t::outputs);
    if (!output || !input) return status_t::wrong_object;
    return output->is_connected(*input) ? output->disconnect(*input) : status_t::not_found;
}

void node_c::disconnect_all() {
    for (const owned<plug_c>& plug : plugs_) {
        for (size_t left = plug->links().size(); left > 0; --left) {
            plug_c& peer = *plug->links().back().peer;
            plug->is_output() ? plug->disconnect(peer) : peer.disconnect(*plug);
        }
    }
}

void node_c::invalidate() {
    walk(flow_t::downstream, [](node_c& node) {
        // A node whose outputs nobody reads stays dirty for good, and its swatch must still follow every change.
        const bool was_dirty = node.flags & node_flag::dirty;
        node.flags |= node_flag::dirty | node_flag::swatch_dirty;
        return !was_dirty;
    });
}

void node_c::update() {
    if (!(flags & node_flag::dirty)) return;
    // Cleared before, so that the proxy can read its own outputs, and after, since it may have set inputs.
    flags &= ~node_flag::dirty;
    proxy_->update();
    flags &= ~node_flag::dirty;
}

void node_c::fit_height() {
    const size_t rows =
        std::max(count_plugs(this, plug_filter::input_connectors), count_plugs(this, plug_filter::output_connectors));
    box.y1 = box.y0 + title_height + std::max(static_cast<i32>(rows) * connector::pitch, 1);
}

/// Every node counts as fed by itself.
bool node_c::is_fed_by(node_c& source) {
    // This spares a chain that grows at its end the walk along all of it.
    if (source.get_connections(flow_t::downstream).empty()) return &source == this;

    std::unordered_set<const node_c*> upstream;
    walk(flow_t::upstream, [&](node_c& node) { return upstream.insert(&node).second; });
    return upstream.contains(&source);
}

}  // namespace quillmark::qmkit::sys::dag
