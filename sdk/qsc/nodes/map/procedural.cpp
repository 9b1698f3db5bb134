#include "qsc/nodes/map/procedural.h"

namespace quillmark::qmkit::qsc::map {

using namespace sys::dag::decl;

std::array<row_c, 16> uvw_block(space_t default_space) {
    return {
        choice(attr::map_space, L"Space",
               L"Texture co-ordinates (UV)|World co-ordinates (UVW)|Local co-ordinates (UVW)",
               static_cast<i32>(default_space)),
        boolean(attr::map_flip_u, L"Flip U"),
        boolean(attr::map_flip_v, L"Flip V"),
        boolean(attr::map_flip_w, L"Flip W"),
        real(attr::map_offset_u, L"Offset U").range(-1, 1).step(0.1),
        real(attr::map_offset_v, L"Offset V").range(-1, 1).step(0.1),
        real(attr::map_offset_w, L"Offset W").range(-1, 1).step(0.1),
        boolean(attr::map_clamp_u, L"Clamp U"),
        boolean(attr::map_clamp_v, L"Clamp V"),
        boolean(attr::map_clamp_w, L"Clamp W"),
        real(attr::map_tiling_u, L"Tiling U", 1).range(0.01, 5000).step(0.1),
        real(attr::map_tiling_v, L"Tiling V", 1).range(0.01, 5000).step(0.1),
        real(attr::map_tiling_w, L"Tiling W", 1).range(0.01, 5000).step(0.1),
        real(attr::map_rotation_u, L"Rotation U").range(-360, 360).unit(L"º"),
        real(attr::map_rotation_v, L"Rotation V").range(-360, 360).unit(L"º"),
        real(attr::map_rotation_w, L"Rotation W").range(-360, 360).unit(L"º"),
    };
}

xmap_c<float>::uvw_t read_uvw(node_ref_c node) {
    const auto read_axis = [node](u32 flip, u32 clamp, u32 offset, u32 tiling, u32 rotation) {
        xmap_c<float>::uvw_t::axis_t axis{node.get_bool(flip), node.get_bool(clamp), node.get_real(offset),
                                          node.get_real(tiling)};
        axis.set_rotation(node.get_real(rotation));
        return axis;
    };
    using namespace attr;
    return {
        .three_dimensional = static_cast<space_t>(node.get_int(map_space)) != space_t::texture,
        .u = read_axis(map_flip_u, map_clamp_u, map_offset_u, map_tiling_u, map_rotation_u),
        .v = read_axis(map_flip_v, map_clamp_v, map_offset_v, map_tiling_v, map_rotation_v),
        .w = read_axis(map_flip_w, map_clamp_w, map_offset_w, map_tiling_w, map_rotation_w),
    };
}

input_t read_input(node_ref_c node, u32 color_id, u32 map_id) {
    return {get_vec3(node, color_id), get_linked_map(node, map_id)};
}

std::array<row_c, 5> input_ids_t::rows() const {
    return {
        boolean(swap, L"Swap"),
        color(a_color, L"A Color", 0x000000),
        link(a_map, L"A Color map", type_t::map_link),
        color(b_color, L"B Color", 0xFFFFFF),
        link(b_map, L"B Color map", type_t::map_link),
    };
}

void two_input_map_c::read_inputs(const input_ids_t& ids) {
    a_ = read_input(node(), ids.a_color, ids.a_map);
    b_ = read_input(node(), ids.b_color, ids.b_map);
    if (node().get_bool(ids.swap)) std::swap(a_, b_);
}

vec3_t two_input_map_c::blend_inputs(float t, vec3_t uvw, bool environment) const {
    // Both, whatever `t` is, so that one evaluation brings all that feeds the map up to date.
    const vec3_t a = evaluate_input(a_.map, uvw, environment).value_or(a_.color);
    const vec3_t b = evaluate_input(b_.map, uvw, environment).value_or(b_.color);
    return t <= 0 ? a : t < 1 ? lerp(a, b, t) : b;
}

}  // namespace quillmark::qmkit::qsc::map
