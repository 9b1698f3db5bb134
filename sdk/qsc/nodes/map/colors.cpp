#include "qsc/nodes/map/colors.h"

namespace quillmark::qmkit::qsc::map {
namespace {

using namespace sys::dag::decl;

constexpr row_c colorgen_attributes[] = {
    choice(attr::colorgen_mode, L"Mode", L"Texture coordinates (UVW)|Geometric normals|Interpolated normals"),
    color(attr::colorgen_color, L"Color", 0x808080),
    link(attr::colorgen_color_map, L"Color map", type_t::map_link),
};

constexpr row_c layer_mode(u32 id) { return choice(id, L"Mode", L"Normal|Screen mode|Multiply"); }
constexpr row_c layer_mask(u32 id) { return real(id, L"Mask", 100).range(0, 100).unit(L"%"); }

constexpr row_c composite_attributes[] = {
    layer_mode(attr::composite_1_mode),
    color(attr::composite_1_color, L"Color").key(L"1_color"),
    link(attr::composite_1_color_map, L"Color map", type_t::map_link).key(L"1_color_map"),
    layer_mask(attr::composite_1_mask).key(L"1_mask"),
    link(attr::composite_1_mask_map, L"Mask map", type_t::map_link).key(L"1_mask_map"),

    layer_mode(attr::composite_2_mode),
    color(attr::composite_2_color, L"Color").key(L"2_color"),
    link(attr::composite_2_color_map, L"Color map", type_t::map_link).key(L"2_color_map"),
    layer_mask(attr::composite_2_mask).key(L"2_mask"),
    link(attr::composite_2_mask_map, L"Mask map", type_t::map_link).key(L"2_mask_map"),

    layer_mode(attr::composite_3_mode),
    color(attr::composite_3_color, L"Color").key(L"3_color"),
    link(attr::composite_3_color_map, L"Color map", type_t::map_link).key(L"3_color_map"),
    layer_mask(attr::composite_3_mask).key(L"3_mask"),
    link(attr::composite_3_mask_map, L"Mask map", type_t::map_link).key(L"3_mask_map"),

    layer_mode(attr::composite_4_mode),
    color(attr::composite_4_color, L"Color").key(L"4_color"),
    link(attr::composite_4_color_map, L"Color map", type_t::map_link).key(L"4_color_map"),
    layer_mask(attr::composite_4_mask).key(L"4_mask"),
    link(attr::composite_4_mask_map, L"Mask map", type_t::map_link).key(L"4_mask_map"),
};

constexpr input_ids_t mix_inputs{attr::mix_swap, attr::mix_a_color, attr::mix_a_color_map, attr::mix_b_color,
                                 attr::mix_b_color_map};
constexpr row_c mix_attributes[] = {
    real(attr::mix_amount, L"Amount", 50).range(0, 100).unit(L"%"),
    link(attr::mix_amount_map, L"Amount map", type_t::map_link),
};

constexpr correction_ids_t correction_ids{
    attr::correction_invert,   attr::correction_gamma,      attr::correction_r,          attr::correction_g,
    attr::correction_b,        attr::correction_saturation, attr::correction_brightness, attr::correction_contrast,
    attr::correction_clamp_lo, attr::correction_clamp_hi};
constexpr row_c correction_attributes[] = {
    boolean(attr::correction_bypass, L"Bypass"),
    color(attr::correction_color, L"Color", 0xFFFFFF),
    link(attr::correction_color_map, L"Color map", type_t::map_link),
};

constexpr row_c dirt_attributes[] = {
    boolean(attr::dirt_invert_normals, L"Invert normals"),
    percent(attr::dirt_amount, L"Amount", 100).range(0, 500),
    real(attr::dirt_scale, L"Scale", 500).range(1, 100000).unit(L"cm"),
    real(attr::dirt_radius, L"Radius", 100).range(0, 100).unit(L"%"),
    link(attr::dirt_radius_map, L"Radius map", type_t::map_link),
};
constexpr input_ids_t dirt_inputs{attr::dirt_swap, attr::dirt_a_color, attr::dirt_a_color_map, attr::dirt_b_color,
                                  attr::dirt_b_color_map};

}  // namespace

void xcolorgen_c<float>::declare_attributes() {
    declare_map({1, 2}, {uvw_block(space_t::texture), colorgen_attributes});
}

vec3_t xcolorgen_c<float>::evaluate(vec3_t uvw, bool, bool) { return saturate(finite_point(uvw)); }

void xcomposite_c<float>::declare_attributes() { declare_map({1}, {composite_attributes}); }

vec3_t xcomposite_c<float>::evaluate(vec3_t, bool, bool) { return {}; }

void xmix_c<float>::declare_attributes() { declare_map({1}, {mix_inputs.rows(), mix_attributes}); }

void xmix_c<float>::update() {
    a_ = read_input(node(), mix_inputs.a_color, mix_inputs.a_map);
    b_ = read_input(node(), mix_inputs.b_color, mix_inputs.b_map);
    amount_ = node().get_real(attr::mix_amount) / 100;
    amount_map_ = get_linked_map(node(), attr::mix_amount_map);
}

vec3_t xmix_c<float>::evaluate(vec3_t uvw, bool environment, bool) {
    ensure_updated();
    const std::optional<vec3_t> mask = evaluate_input(amount_map_, uvw, environment);
    return blend_inputs(mask ? luminance(*mask) : amount_, uvw, environment);
}

void xcorrection_c<float>::declare_attributes() { declare_map({1, 2}, {correction_ids.rows(), correction_attributes}); }

void xcorrection_c<float>::update() {
    input_ = read_input(node(), attr::correction_color, attr::correction_color_map);
    correction_ = {node(), correction_ids};
}

vec3_t xcorrection_c<float>::evaluate(vec3_t uvw, bool environment, bool) {
    ensure_updated();
    const vec3_t rgb = evaluate_input(input_.map, uvw, environment).value_or(input_.color);
    return environment ? rgb : correction_.apply(rgb);
}

void xdirt_c<float>::declare_attributes() { declare_map({1}, {dirt_attributes, dirt_inputs.rows()}); }

void xdirt_c<float>::update() { read_inputs(dirt_inputs); }

vec3_t xdirt_c<float>::evaluate(vec3_t uvw, bool environment, bool) {
    ensure_updated();
    return blend_inputs(finite_point(uvw).x, uvw, environment);
}

}  // namespace quillmark::qmkit::qsc::map
