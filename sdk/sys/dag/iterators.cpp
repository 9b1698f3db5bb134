#include "sys/dag/iterators.h"

#include "sys/dag/node.h"

namespace quillmark::qmkit::sys::dag {
namespace {

size_t repetitions(const plug_c& plug, u32 filter) {
    if (!plug.has_flag(plug_flag::multi)) return 1;
    if (filter & plug_filter::per_link_and_free) return plug.links().size() + 1;
    if (filter & plug_filter::per_link) return std::max<size_t>(plug.links().size(), 1);
    return 1;
}

}  // namespace

node_iterator_c::node_iterator_c(const dag_c& document, std::span<const u32> class_ids)
    : cursor_(document.nodes().begin()), end_(document.nodes().end()) {
    class_ids_.append(class_ids);
    seek();
}

void node_iterator_c::next() {
    if (at_end()) return;
    ++cursor_;
    ++position_;
    seek();
}

void node_iterator_c::seek() {
    if (class_ids_.empty()) return;
    while (!at_end() && std::ranges::none_of(class_ids_, [this](u32 id) { return get().is_a(id); })) ++cursor_;
}

node_ref_c find_node(const dag_c& document, u32 class_id, size_t index) {
    node_iterator_c nodes(document, class_id);
    while (!nodes.at_end() && nodes.position() < index) nodes.next();
    return nodes.get();
}

size_t count_nodes(const dag_c& document, u32 class_id) {
    node_iterator_c nodes(document, class_id);
    while (!nodes.at_end()) nodes.next();
    return nodes.position();
}

plug_iter_c::plug_iter_c(node_ref_c node, u32 filter, status_t* status) {
    report(status, node ? status_t::ok : status_t::wrong_object);
    if (!node) return;

    using namespace plug_filter;
    const u32 skipped = filter & (skip_hidden | skip_not_loaded | skip_not_saved | skip_values);
    for (const owned<plug_c>& plug : node.get()->plugs()) {
        if (plug->is_output() != ((filter & outputs) != 0) || plug->has_flag(skipped)) continue;
        for (size_t left = repetitions(*plug, filter); left > 0; --left) plugs_.push_back(plug.get());
    }
}

}  // namespace quillmark::qmkit::sys::dag
