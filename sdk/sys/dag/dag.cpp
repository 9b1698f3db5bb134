#include "sys/dag/dag.h"

#include "sys/dag/node.h"

namespace quillmark::qmkit::sys {

using dag::node_c;
using dag::plug_c;
using dag::side_t;
namespace node_flag = dag::node_flag;

namespace {

bool has_sound_links(const node_c& node) {
    return std::ranges::all_of(node.plugs(), [](const owned<plug_c>& plug) {
        return std::ranges::all_of(plug->links(), [&](const dag::link_t& link) {
            return link.peer->is_output() != plug->is_output() && link.peer->is_connected(*plug);
        });
    });
}

}  // namespace

dag_c::dag_c() = default;
dag_c::~dag_c() = default;

void dag_c::clear() {
    nodes_.clear();
    default_flags = 0;
    sought_uid = 0;
    sought_node = {};
}

dag::status_t dag_c::register_class(u32 class_id, factory_t factory) {
    if (class_id == 0 || !factory) return status_t::wrong_object;
    if (factories_.contains(class_id)) return status_t::exists;
    factories_.insert(class_id, factory);
    return status_t::ok;
}

dag::node_ref_c dag_c::create_node(u32 class_id, status_t* status) {
    const factory_t* const factory = factories_.find(class_id);
    owned<dag::px_node_c> proxy = factory ? (*factory)() : nullptr;
    report(status, proxy ? status_t::ok : status_t::not_found);
    if (!proxy) return {};

    owned<node_c> node = make_owned<node_c>(*this, ++uid_counter_, std::move(proxy));
    node->proxy().declare_attributes();
    node->flags |= default_flags;
    return nodes_.push_back(std::move(node)).get();
}

dag::status_t dag_c::delete_node(node_ref_c node) {
    const auto position = std::ranges::find(nodes_, node.get(), &owned<node_c>::get);
    if (position == nodes_.end()) return status_t::not_found;
    if (sought_node == node) sought_node = {};
    node.get()->disconnect_all();
    nodes_.erase(position);
    return status_t::ok;
}

dag::node_ref_c dag_c::duplicate_node(node_ref_c node, flow_t along) {
    if (!node || node.has_flags(node_flag::transient)) return {};
    trace::null_c silent;
    vfile_c copy;
    marshal_c stream;

    node.dag()->mark_linked(node, along);
    stream.open_write(copy);
    ctx_t writing{.stream = &stream};
    if (!node.dag()->marshal(silent, writing) || !stream.close()) return {};

    stream.open_read(copy);
    ctx_t reading{.stream = &stream};
    sought_uid = node.uid();
    const bool complete = unmarshal(silent, reading);
    sought_uid = 0;
    const node_ref_c duplicate = std::exchange(sought_node, {});
    return complete ? duplicate : node_ref_c();
}

dag::status_t dag_c::connect(plug_ref_c output, plug_ref_c input) { return output.owner().connect(output.id(), input); }

dag::status_t dag_c::connect_attrs(node_ref_c output_node, u32 output_id, node_ref_c input_node, u32 input_id) {
    return output_node.connect(output_id, input_node.find_plug(input_id, side_t::inputs));
}

dag::status_t dag_c::disconnect(plug_ref_c output, plug_ref_c input) {
    return output.owner().disconnect(output.id(), input);
}

dag::status_t dag_c::disconnect_attrs(node_ref_c output_node, u32 output_id, node_ref_c input_node, u32 input_id) {
    return output_node.disconnect(output_id, input_node.find_plug(input_id, side_t::inputs));
}

bool dag_c::validate() {
    if (!std::ranges::all_of(nodes_, has_sound_links, &owned<node_c>::operator*)) return false;
    clear_marks();
    xvector_c<node_ref_c> order;
    return sort_unmarked(order);
}

dag::status_t dag_c::collect_linked(node_ref_c node, xvector_c<node_ref_c>& out, flow_t flow) {
    if (!node) return status_t::wrong_object;
    clear_marks();
    node.get()->walk(flow, [&out](node_c& reached) {
        if (!reached.mark() || reached.proxy().is_a(cid::obj_mesh)) return false;
        out.push_back(&reached);
        return true;
    });
    return status_t::ok;
}

void dag_c::mark_linked(node_ref_c node, flow_t flow) {
    clear_marks();
    if (node) node.get()->walk(flow, [](node_c& reached) { return reached.mark(); });
}

void dag_c::clear_marks() {
    for (const owned<node_c>& node : nodes_) node->flags &= ~(node_flag::visiting | node_flag::marked);
}

/// A depth-first topological sort. At a cycle it stops with false.
bool dag_c::sort_unmarked(xvector_c<node_ref_c>& sinks_first) {
    struct visit_t {
        node_c* node;
        std::vector<plug_c*> fed;
        size_t next = 0;
    };
    std::vector<visit_t> path;
    const auto enter = [&path](node_c& node) {
        if (node.flags & node_flag::marked) return;
        node.flags |= node_flag::visiting;
        path.push_back({&node, node.get_connections(flow_t::downstream)});
    };

    for (const owned<node_c>& start : nodes_) {
        for (enter(*start); !path.empty();) {
            visit_t& visit = path.back();
            if (visit.next < visit.fed.size()) {
                node_c& target = visit.fed[visit.next++]->owner();
                if (target.flags & node_flag::visiting) return false;
                enter(target);
            } else {
                visit.node->flags &= ~node_flag::visiting;
                visit.node->mark();
                sinks_first.push_back(visit.node);
                path.pop_back();
            }
        }
    }
    return true;
}

}  // namespace quillmark::qmkit::sys
