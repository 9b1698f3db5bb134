#include "qsc/legacy/layered_expansion.h"

#include <vector>

#include "qsc/nodes/mtl/layered.h"
#include "sys/dag/iterators.h"

namespace quillmark::qmkit::qsc {
namespace {

using sys::dag::kind_t;
using qmt_c = mtl::xqmt_c<float>;
using layer_c = mtl::qmt::xlayer_c<float>;

/// What a layered material sets for all of its layers, and what the current materials call it.
constexpr struct {
    u32 layered, current;
} shared_settings[] = {
    {attr::qmt_opacity, attr::mtl_opacity},
    {attr::qmt_opacity_map, attr::mtl_opacity_map},
    {attr::qmt_displacement_use, attr::mtl_displacement_use},
    {attr::qmt_displacement_height, attr::mtl_displacement_height},
    {attr::qmt_displacement_height_map, attr::mtl_displacement_height_map},
    {attr::qmt_displacement_refinement, attr::mtl_displacement_refinement},
    {attr::qmt_displacement_midpoint, attr::mtl_displacement_midpoint},
    {attr::qmt_displacement_waterlevel_use, attr::mtl_displacement_waterlevel_use},
    {attr::qmt_displacement_waterlevel, attr::mtl_displacement_waterlevel},
    {attr::qmt_displacement_smoothing, attr::mtl_displacement_smoothing},
    {attr::qmt_exclude, attr::mtl_exclude},
    {attr::qmt_mask_color_use, attr::mtl_mask_color_use},
    {attr::qmt_mask_color, attr::mtl_mask_color},
    {attr::qmt_exit_color_use, attr::mtl_exit_color_use},
    {attr::qmt_exit_color, attr::mtl_exit_color},
};

constexpr struct {
    u32 material, mask, mask_map;
} blend_slots[] = {
    {attr::blend_1_mtl, attr::blend_1_mask, attr::blend_1_mask_map},
    {attr::blend_2_mtl, attr::blend_2_mask, attr::blend_2_mask_map},
    {attr::blend_3_mtl, attr::blend_3_mask, attr::blend_3_mask_map},
    {attr::blend_4_mtl, attr::blend_4_mask, attr::blend_4_mask_map},
};

/// Gives an input the value or the map of another, unless either is missing.
void carry(node_ref_c from, u32 from_id, node_ref_c to, u32 to_id) {
    switch (from.find_plug(from_id).kind()) {
    case kind_t::boolean: to.set_bool(to_id, from.get_bool(from_id)); break;
    case kind_t::integer: to.set_int(to_id, from.get_int(from_id)); break;
    case kind_t::real: to.set_real(to_id, from.get_real(from_id)); break;
    case kind_t::color: set_rgb(to, to_id, from.get_vec3(from_id)); break;
    case kind_t::text: to.set_text(to_id, from.get_text(from_id)); break;
    case kind_t::link: get_linked_map(from, from_id).connect(attr::map_out, to.find_plug(to_id)); break;
    default: break;
    }
}

node_ref_c create_material(u32 class_id, node_ref_c layered) {
    const node_ref_c material = layered.dag()->create_node(class_id);
    carry(layered, attr::mtl_alias, material, attr::mtl_alias);
    material.set_int(attr::mtl_preview_sl, layered.get_int(attr::mtl_preview_sl));
    for (const auto& [from, to] : shared_settings) carry(layered, from, material, to);
    return material;
}

/// Null for a layer of no known class.
node_ref_c material_of_layer(node_ref_c layer, node_ref_c layered) {
    if (!layer_c::is_bsdf(layer) && !layer_c::is_emitter(layer)) return nullptr;
    const node_ref_c material = create_material(layer_c::is_bsdf(layer) ? cid::mtl_bsdf : cid::mtl_emitter, layered);
    for (const plug_ref_c input : sys::dag::plug_iter_c(layer)) carry(layer, input.id(), material, input.id());
    if (!layer.get_text(attr::layer_alias).empty()) carry(layer, attr::layer_alias, material, attr::mtl_alias);
    return material;
}

bool needs_blend(node_ref_c layered) {
    if (qmt_c::layer_count(layered) != 1) return qmt_c::layer_count(layered) > 1;
    const node_ref_c layer = qmt_c::get_layer(layered, 0);
    return layer.get_real(attr::layer_weight) < 99.99f || get_linked_map(layer, attr::layer_weight_map);
}

/// Returns the material that stands for the whole, or null when there is no layer.
node_ref_c rebuild(node_ref_c layered) {
    if (!needs_blend(layered)) return material_of_layer(qmt_c::get_layer(layered, 0), layered);

    const node_ref_c blend = create_material(cid::mtl_blend, layered);
    blend.set_bool(attr::blend_additive, true);
    for (size_t i = 0; i < qmt_c::layer_count(layered); ++i) {
        const node_ref_c layer = qmt_c::get_layer(layered, i);
        const node_ref_c material = material_of_layer(layer, layered);
        if (!material || i >= std::size(blend_slots)) continue;
        material.connect(attr::mtl_out, blend.find_plug(blend_slots[i].material));
        carry(layer, attr::layer_weight, blend, blend_slots[i].mask);
        carry(layer, attr::layer_weight_map, blend, blend_slots[i].mask_map);
    }
    return blend;
}

void take_over(node_ref_c heir, node_ref_c layered) {
    for (const plug_ref_c user : layered.find_plug(attr::mtl_out).get_connections()) {
        layered.disconnect(attr::mtl_out, user);
        heir.connect(attr::mtl_out, user);
    }
    sys::img_c preview;
    qmt_c::get_preview(layered, preview);
    qmt_c::set_preview(heir, preview);
}

}  // namespace

void expand_layered(sys::dag_c& graph) {
    constexpr u32 layered_classes[] = {cid::mtl_qmt, cid::layer};
    std::vector<node_ref_c> spent;
    for (const node_ref_c node : sys::dag::node_iterator_c(graph, layered_classes)) spent.push_back(node);

    for (const node_ref_c node : spent) {
        if (!node.is_a(cid::mtl_qmt)) continue;
        if (const node_ref_c heir = rebuild(node)) take_over(heir, node);
    }
    for (const node_ref_c node : spent) graph.delete_node(node);
}

}  // namespace quillmark::qmkit::qsc
