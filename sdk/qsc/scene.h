#pragma once

#include "qsc/node.h"
#include "sys/dag/iterators.h"

namespace quillmark::qmkit::qsc {

template <class T>
class xis_c;
template <class T>
class xobj_c;
template <class T>
class xrttree_c;

template <class T>
class xqsc_c;

/// A scene: a graph of settings, cameras, maps, materials, objects and generators. Its queries answer in the order in
/// which the nodes were created, and with a null node when there is none.
template <>
class xqsc_c<float> : public xclass_c<sys::marshallable_c, cid::qsc> {
public:
    xqsc_c();
    ~xqsc_c() override;

    /// Leaves just the six settings nodes, at their defaults.
    void reset();

    /// Null, and no new node, unless the class is one of objects.
    xobj_c<float>* create_object(u32 class_id);

    sys::dag_c& graph() { return graph_; }
    const sys::dag_c& graph() const { return graph_; }
    /// The nodes of a class and of those derived from it.
    sys::dag::node_iterator_c nodes(u32 class_id) const { return {graph_, class_id}; }

    node_ref_c find_globals_node() const { return sys::dag::find_node(graph_, cid::globals); }
    node_ref_c find_veltrafx_node() const { return sys::dag::find_node(graph_, cid::veltrafx); }
    node_ref_c find_material_by_tag(u64 tag) const;
    /// Aliases are compared without the case of ASCII letters.
    node_ref_c find_material_by_alias(std::wstring_view alias) const;
    node_ref_c find_object_by_alias(std::wstring_view alias) const;

    /// The node's place among the objects, or -1.
    i64 object_index(node_ref_c node) const;
    size_t count_objects() const { return sys::dag::count_nodes(graph_, cid::obj); }

    /// Whether the links are sound, there is a camera and every node is valid.
    bool validate() override;
    /// Turns layered materials into current ones, then prepares every node.
    void prepare() override;
    /// Runs the generators and builds the samplers and the tree anew. Does nothing unless `context` is a trace.
    /// The nodes must then stay as they are until the scene has cooled down. On a failure, which it reports to the
    /// trace, and on a scene too large for memory, it answers false and leaves the scene cold; it never throws.
    bool warm_up(base_c* context) override;
    /// Also deletes the transient nodes, such as those that the generators made.
    void cool_down() override;

    // Null while the scene is cold.
    const xrttree_c<float>* tree() const { return tree_.get(); }
    const xis_c<float>* emitters() const { return emitters_.get(); }

    bool marshal(sys::trace_c& progress, ctx_t& ctx) override;
    /// What was read before a failure stays.
    bool unmarshal(sys::trace_c& progress, ctx_t& ctx) override;
    const char* extension() const override { return ".qsc"; }
    const char* description() const override { return "Quillmark Scene"; }
    const sys::img_c* thumbnail() const override { return thumbnail_.get(); }
    void set_thumbnail(sys::img_c image) { thumbnail_ = std::make_unique<sys::img_c>(std::move(image)); }

private:
    bool warm_up_or_throw(sys::trace_c& trace);

    sys::dag_c graph_;
    std::unique_ptr<sys::img_c> thumbnail_;
    sys::owned<xrttree_c<float>> tree_;
    std::unique_ptr<xis_c<float>> emitters_;
};

using scene_c = xqsc_c<float>;

}  // namespace quillmark::qmkit::qsc
