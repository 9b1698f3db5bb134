#include "qsc/nodes/mtl/layered.h"

#include "qsc/nodes/mtl/blocks.h"
#include "sys/dag/dag.h"
#include "sys/img/image_records.h"
#include "sys/xml/atom.h"

namespace quillmark::qmkit::qsc::mtl {
namespace {

using namespace sys::dag::decl;

/// From this version until scenes became graphs, the layers were stored inside the material's XML.
constexpr u32 first_with_qmt_element = 0x2450;

constexpr row_c attributes[] = {
    real(attr::qmt_opacity, L"Opacity", 100).key(L"opac").range(0, 100).unit(L"%"),
    link(attr::qmt_opacity_map, L"Opacity map", type_t::filetex_link).key(L"opac_map"),
    boolean(attr::qmt_displacement_use, L"Enable"),
    real(attr::qmt_displacement_height, L"Height", 2).key(L"disp").range(0.01, 10000).unit(L"cm"),
    link(attr::qmt_displacement_height_map, L"Height map", type_t::filetex_link).key(L"disp_map"),
    integer(attr::qmt_displacement_refinement, L"Refinement", 2).key(L"refine").range(1, 8),
    percent(attr::qmt_displacement_midpoint, L"Midpoint"),
    boolean(attr::qmt_displacement_waterlevel_use, L"Enable"),
    percent(attr::qmt_displacement_waterlevel, L"W-level", 5).key(L"w_level"),
    boolean(attr::qmt_displacement_smoothing, L"Smooth", true),
    choice(attr::qmt_exclude, L"MTL override", L"Accept MTL override|Ignore MTL override"),
    boolean(attr::qmt_mask_color_use, L"Enable"),
    color(attr::qmt_mask_color, L"Mask color").key(L"mask"),
    boolean(attr::qmt_exit_color_use, L"Enable"),
    color(attr::qmt_exit_color, L"Exit color", 0x00FF00).key(L"exit"),
    link(attr::qmt_layers, L"Layers", type_t::layer_link).multi(),
    boolean(attr::qmt_transparency_color_use, L"Use transparency color").key(L"use_transp"),
    color(attr::qmt_transparency_color, L"Transparency color").key(L"transp"),
};

constexpr row_c first_layer_attributes[] = {
    text(attr::layer_alias, L"Alias"),
    real(attr::layer_weight, L"Weight", 100).range(0, 100).unit(L"%"),
    link(attr::layer_weight_map, L"Map", type_t::filetex_link).key(L"weig_map"),
};

constexpr row_c last_layer_attributes[] = {output(attr::layer_out)};

}  // namespace

void xqmt_c<float>::declare_attributes() { declare_material({attributes}); }

node_ref_c xqmt_c<float>::get_layer(node_ref_c node, size_t index) {
    return qmt::xlayer_c<float>::checked_ref(node.linked_node(attr::qmt_layers, index));
}

node_ref_c xqmt_c<float>::add_layer(u32 class_id) {
    if (class_id != cid::layer_bsdf && class_id != cid::layer_emitter) return nullptr;
    const node_ref_c layer = node().dag()->create_node(class_id);
    layer.connect(attr::layer_out, node().find_plug(attr::qmt_layers));
    return layer;
}

bool xqmt_c<float>::write_binary(sys::trace_c& progress, ctx_t& ctx) {
    return px_node_c::write_binary(progress, ctx) && ctx.stream->write_fill(sys::reserved_size, 0) &&
           write_rle_thumbnail(*ctx.stream, preview_);
}

bool xqmt_c<float>::read_binary(sys::trace_c& progress, ctx_t& ctx) {
    // Reading the values takes a preview from the swatch; the one stored beside them is the better one.
    sys::img_c stored = preview_;
    const auto read_preview = [&] {
        return ctx.stream->skip(sys::reserved_size) && read_rle_thumbnail(*ctx.stream, stored);
    };
    const auto read_values = [&] {
        return (ctx.version >= first_with_qmt_element || read_layer_bodies(progress, ctx)) &&
               px_node_c::read_binary(progress, ctx);
    };
    if (!(is_legacy(ctx) ? read_preview() && read_values() : read_values() && read_preview())) return false;
    set_preview(node(), stored);
    return true;
}

bool xqmt_c<float>::read_layer_bodies(sys::trace_c& progress, ctx_t& ctx) {
    u32 count;
    if (!ctx.stream->read_u32(count)) return false;
    for (u32 class_id; count > 0; --count) {
        if (!ctx.stream->read_u32(class_id) || !add_layer(class_id).read_binary(progress, ctx)) return false;
    }
    return true;
}

bool xqmt_c<float>::unmarshal(sys::trace_c& progress, ctx_t& ctx) {
    if (is_legacy(ctx)) return read_binary(progress, ctx);
    return node().dag()->load_binary(progress, ctx, sys::dag_c::load_t::add);
}

bool xqmt_c<float>::read_xml_body(ctx_t& ctx, const element_t& parent) {
    if (!is_legacy(ctx) || ctx.version < first_with_qmt_element) return px_node_c::read_xml_body(ctx, parent);
    sys::trace::null_c silent;
    return unmarshal_xml(silent, ctx, parent);
}

bool xqmt_c<float>::unmarshal_xml(sys::trace_c&, ctx_t& ctx, const element_t& parent) {
    const element_t* qmt = parent.get_child(L"qmt");
    const bool read = !qmt || read_qmt_element(ctx, *qmt);
    if (layer_count(node()) == 0) add_layer(cid::layer_bsdf);
    return read;
}

bool xqmt_c<float>::read_qmt_element(ctx_t ctx, const element_t& qmt) {
    ctx.version = first_with_qmt_element;
    const element_t* root = qmt.get_child(L"root");
    const element_t* layers = qmt.get_child(L"layers");
    if (!layers) return false;

    bool read = root && px_node_c::read_xml_body(ctx, *root);
    for (const element_t& layer : layers->children(L"layer")) {
        const element_t* blob = layer.get_child(L"blob");
        const bool emits = blob && sys::id_to_text(cid::layer_emitter) == blob->get_attr(L"suid");
        read &= blob && add_layer(emits ? cid::layer_emitter : cid::layer_bsdf).read_xml_body(ctx, layer);
    }
    return read;
}

void qmt::xlayer_c<float>::declare_layer(std::span<const row_c> block) {
    node().add_attrs(first_layer_attributes);
    node().add_attrs(block);
    node().add_attrs(last_layer_attributes);
}

void qmt::layer::xbsdf_c<float>::declare_attributes() { declare_layer(bsdf_block()); }

void qmt::layer::xemitter_c<float>::declare_attributes() { declare_layer(emitter_block()); }

}  // namespace quillmark::qmkit::qsc::mtl
