#pragma once

#include "qsc/material.h"

namespace quillmark::qmkit::qsc::mtl {

template <class T>
class xqmt_c;

/// The older kind of material, a stack of layer nodes. Preparing the scene turns it into current materials.
template <>
class xqmt_c<float> : public xclass_c<xmtl_c<float>, cid::mtl_qmt> {
public:
    void declare_attributes() override;

    bool write_binary(sys::trace_c& progress, ctx_t& ctx) override;
    bool read_binary(sys::trace_c& progress, ctx_t& ctx) override;
    bool read_xml_body(ctx_t& ctx, const element_t& parent) override;

    /// A current material file holds a graph, whose nodes are added to this one's.
    bool unmarshal(sys::trace_c& progress, ctx_t& ctx) override;
    /// Reads the "qmt" element of older files. The material has a layer afterwards, whatever the result.
    bool unmarshal_xml(sys::trace_c& progress, ctx_t& ctx, const element_t& parent) override;
    const char* extension() const override { return ".qmt"; }
    const char* description() const override { return "Quillmark Material"; }

    // For any node: one that is no layered material has no layers.

    static node_ref_c checked_ref(sys::object_c object, status_t* status = nullptr) {
        return qsc::checked_ref(object, static_id, status);
    }
    static size_t layer_count(node_ref_c node) { return node.find_plug(attr::qmt_layers).connection_count(); }
    static node_ref_c get_layer(node_ref_c node, size_t index);

private:
    node_ref_c add_layer(u32 class_id);
    bool read_layer_bodies(sys::trace_c& progress, ctx_t& ctx);
    bool read_qmt_element(ctx_t ctx, const element_t& qmt);
};

namespace qmt {

template <class T>
class xlayer_c;

template <>
class xlayer_c<float> : public xclass_c<px_node_c, cid::layer> {
public:
    static node_ref_c checked_ref(sys::object_c object, status_t* status = nullptr) {
        return qsc::checked_ref(object, static_id, status);
    }
    static bool is_bsdf(node_ref_c node) { return node.class_id() == cid::layer_bsdf; }
    static bool is_emitter(node_ref_c node) { return node.class_id() == cid::layer_emitter; }

protected:
    /// Declares what every layer has, around the class's own block of attributes.
    void declare_layer(std::span<const sys::dag::decl::row_c> block);
};

namespace layer {

template <class T>
class xbsdf_c;

/// A layer that reflects and transmits light.
template <>
class xbsdf_c<float> : public xclass_c<xlayer_c<float>, cid::layer_bsdf> {
public:
    void declare_attributes() override;
};

template <class T>
class xemitter_c;

/// A layer that gives light.
template <>
class xemitter_c<float> : public xclass_c<xlayer_c<float>, cid::layer_emitter> {
public:
    void declare_attributes() override;
};

}  // namespace layer
}  // namespace qmt
}  // namespace quillmark::qmkit::qsc::mtl
