#pragma once

#include "sys/dag/px_node.h"
#include "sys/io/marshallable.h"
#include "sys/list.h"
#include "sys/set.h"

namespace quillmark::qmkit::sys {

/// A graph document: owns nodes of the classes registered with it, and the links between them, which never form a
/// cycle. For one thread at a time.
class dag_c : public xclass_c<marshallable_c, cid::dag> {
public:
    using node_ref_c = dag::node_ref_c;
    using plug_ref_c = dag::plug_ref_c;
    using status_t = dag::status_t;
    using flow_t = dag::flow_t;
    using factory_t = owned<dag::px_node_c> (*)();
    using nodes_t = xlist_c<owned<dag::node_c>>;

    /// What becomes of the nodes that are there when others are read.
    enum class load_t { replace, add };

    dag_c();
    ~dag_c() override;

    /// Deletes every node. The classes stay registered, and no uid is ever given twice.
    void clear();

    status_t register_class(u32 class_id, factory_t factory);
    template <class Proxy>
    status_t register_class() {
        return register_class(Proxy::static_id, []() -> owned<dag::px_node_c> { return make_owned<Proxy>(); });
    }

    /// Null, with `not_found`, for a class that is not registered.
    node_ref_c create_node(u32 class_id, status_t* status = nullptr);
    status_t delete_node(node_ref_c node);
    /// Copies a node of any document into this one, along with the nodes linked to it that way and the links among
    /// them. Null on failure.
    node_ref_c duplicate_node(node_ref_c node, flow_t along = flow_t::none);
    /// In the order of creation. See `node_iterator_c`.
    const nodes_t& nodes() const { return nodes_; }

    // See `node_ref_c::connect`.
    status_t connect(plug_ref_c output, plug_ref_c input);
    status_t connect_attrs(node_ref_c output_node, u32 output_id, node_ref_c input_node, u32 input_id);
    status_t disconnect(plug_ref_c output, plug_ref_c input);
    status_t disconnect_attrs(node_ref_c output_node, u32 output_id, node_ref_c input_node, u32 input_id);

    /// Whether every link joins an output to an input, is recorded on both and lies on no cycle.
    bool validate() override;
    /// Appends the node and all that are linked to it that way. Meshes are neither listed nor passed through.
    status_t collect_linked(node_ref_c node, xvector_c<node_ref_c>& out, flow_t flow);
    /// Leaves `node_flag::marked` on just this node and those linked to it that way.
    void mark_linked(node_ref_c node, flow_t flow);

    /// The shown nodes that are not placed, each after those that it feeds.
    xvector_c<node_ref_c> order_nodes();
    /// Fits the height of every box, and arranges the shown nodes that are not placed in columns.
    void auto_layout();

    /// Writes every node that is not transient.
    [[nodiscard]] bool save_binary(trace_c& progress, ctx_t& ctx);
    /// The nodes get new uids. Those read before a failure stay.
    [[nodiscard]] bool load_binary(trace_c& progress, ctx_t& ctx, load_t mode = load_t::replace);

    /// Both forms hold the marked nodes that are not transient, and the links among them.
    bool marshal(trace_c& progress, ctx_t& ctx) override;
    bool marshal_xml(trace_c& progress, ctx_t& ctx) override;
    /// Replaces the nodes, unless one is sought.
    bool unmarshal(trace_c& progress, ctx_t& ctx) override;
    /// Adds the nodes of the "dag" element below `parent`, and seeks its root.
    bool unmarshal_xml(trace_c& progress, ctx_t& ctx, const xml::xatom_c<wchar_t>& parent) override;

    /// The stored uid of the node that a read is to hand back in `sought_node`; 0 for none.
    u32 sought_uid = 0;
    node_ref_c sought_node;
    /// `node_flag` bits for every node created from now on.
    u32 default_flags = 0;
    /// For the document's owner.
    void* user_pointer = nullptr;

private:
    friend class dag::plug_c;

    void clear_marks();
    bool sort_unmarked(xvector_c<node_ref_c>& sinks_first);

    xset_c<u32, factory_t> factories_;
    nodes_t nodes_;
    u32 uid_counter_ = 0;
    u64 link_counter_ = 0;
};

namespace dag {

/// Writes an XML file of `root` and every node upstream of it, as materials are stored.
[[nodiscard]] bool write_document_xml(trace_c& progress, marshal_c::ctx_t& ctx, node_ref_c root,
                                      const img_c& thumbnail);

}  // namespace dag
}  // namespace quillmark::qmkit::sys
