#pragma once

#include "qsc/node.h"
#include "sys/io/marshallable.h"

namespace quillmark::qmkit::qsc {

template <class T>
class xmtl_c;

/// The base of all materials: a node with a preview picture that can also be stored as a file of its own.
template <>
class xmtl_c<float> : public px_node_c, public sys::marshallable_c {
public:
    using ctx_t = px_node_c::ctx_t;

    static constexpr u32 static_id = cid::mtl;
    static constexpr int preview_size = 128;

    xmtl_c();

    // Both bases are objects in their own right; these answer for the whole.
    void release() override { delete this; }
    u32 class_id() const override { return static_id; }
    bool is_a(u32 id) const override { return id == static_id || px_node_c::is_a(id) || marshallable_c::is_a(id); }

    void render_swatch(sys::img_c& target, u32 level) override;
    /// Takes the preview from the stored swatch.
    void after_load() override;
    /// Writes the material and all that feeds it as an XML graph.
    bool marshal_xml(sys::trace_c& progress, ctx_t& ctx) override;

    /// Runs before rendering. A material that emits light notes so here.
    virtual void bind_emitter() {}

    // For any node: on one that is no material these do nothing and answer 0 or null.

    static node_ref_c checked_ref(sys::object_c object, status_t* status = nullptr) {
        return qsc::checked_ref(object, static_id, status);
    }
    /// A number of the caller's by which the scene finds the material again.
    static void set_tag(node_ref_c node, u64 tag);
    static u64 get_tag(node_ref_c node);
    /// The emitter through which the material gives light, once it has been updated.
    static node_ref_c get_link(node_ref_c node);
    static void update(node_ref_c node);
    using px_node_c::update;
    /// The preview shows the picture's largest centred square.
    static void set_preview(node_ref_c node, const sys::img_c& picture);
    static void get_preview(node_ref_c node, sys::img_c& out);

protected:
    /// Declares what every material has, around the class's own blocks of attributes.
    void declare_material(std::initializer_list<std::span<const sys::dag::decl::row_c>> blocks);

    node_ref_c link_;
    sys::img_c preview_;

private:
    u64 tag_ = 0;
};

}  // namespace quillmark::qmkit::qsc
