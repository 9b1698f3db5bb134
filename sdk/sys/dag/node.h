#pragma once

#include <span>
#include <vector>

#include "sys/dag/plug.h"
#include "sys/geometry.h"
#include "sys/set.h"

namespace quillmark::qmkit::sys {
class dag_c;
}

namespace quillmark::qmkit::sys::dag {

class px_node_c;

/// A node of a document: its plugs, and the proxy that gives it a class. Code outside the graph uses `node_ref_c`.
class node_c : public xclass_c<base_c, cid::dag_node> {
public:
    node_c(dag_c& document, u32 uid, owned<px_node_c> proxy);
    ~node_c() override;

    dag_c& document() const { return document_; }
    u32 uid() const { return uid_; }
    px_node_c& proxy() const { return *proxy_; }

    status_t add_attr(u32 id, const attr::desc_t& desc, u32 plug_flags);
    /// In the order of their declaration.
    std::span<const owned<plug_c>> plugs() const { return plugs_; }
    /// In ascending order of their ids.
    std::vector<plug_c*> get_plugs(side_t side) const;
    plug_c* find_plug(u32 id, side_t side) const;
    /// The far end of every link that leads that way, by the id of the near end and then by age.
    std::vector<plug_c*> get_connections(flow_t flow) const;

    status_t connect(u32 output_id, plug_c* input);
    status_t disconnect(u32 output_id, plug_c* input);
    void disconnect_all();

    /// Marks the node and what it feeds as out of date. The news stops at a node that is out of date already.
    void invalidate();
    void update();
    /// Fits the height of the box to the connectors.
    void fit_height();

    /// Visits this node and those linked to it, depth first. `enter(node_c&)` answers whether to go on beyond the node,
    /// and is asked once for every way that leads there.
    template <class Enter>
    void walk(flow_t flow, Enter enter) {
        for (std::vector<node_c*> pending{this}; !pending.empty();) {
            node_c& node = *pending.back();
            pending.pop_back();
            if (!enter(node)) continue;
            const std::vector<plug_c*> peers = node.get_connections(flow);
            for (auto peer = peers.rbegin(); peer != peers.rend(); ++peer) pending.push_back(&(*peer)->owner());
        }
    }

    /// Sets `node_flag::marked` and answers whether it was clear.
    bool mark() { return !(std::exchange(flags, flags | node_flag::marked) & node_flag::marked); }

    u32 flags = node_flag::dirty | node_flag::swatch_dirty;
    /// One bit for each expanded section of the attribute editor.
    u32 sections = 0;
    /// The place in the graph editor.
    rect_t box{0, 0, 100, 100};
    /// Counted from the right by the automatic layout.
    i32 column = 0;

private:
    bool is_fed_by(node_c& source);

    dag_c& document_;
    u32 uid_;
    xvector_c<owned<plug_c>> plugs_;
    xset_c<u32, plug_c*> plugs_by_id_;
    owned<px_node_c> proxy_;
};

/// The connectors of a node's box, in pixels.
namespace connector {
inline constexpr i32 size = 10;
inline constexpr i32 pitch = 18;
inline constexpr i32 first_top = 29;
}  // namespace connector

}  // namespace quillmark::qmkit::sys::dag
