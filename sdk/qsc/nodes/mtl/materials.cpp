#include "qsc/nodes/mtl/materials.h"

#include "qsc/nodes/mtl/blocks.h"

namespace quillmark::qmkit::qsc::mtl {
namespace {

using namespace sys::dag::decl;

constexpr row_c opacity[] = {
    real(attr::mtl_opacity, L"Opacity", 100).key(L"opac").range(0, 100).unit(L"%"),
    link(attr::mtl_opacity_map, L"Opacity map", type_t::filetex_link).key(L"opac_map"),
};

constexpr row_c displacement[] = {
    boolean(attr::mtl_displacement_use, L"Enable"),
    real(attr::mtl_displacement_height, L"Height", 2).key(L"disp").range(0.01, 10000).unit(L"cm"),
    link(attr::mtl_displacement_height_map, L"Height map", type_t::filetex_link).key(L"disp_map"),
    integer(attr::mtl_displacement_refinement, L"Refinement", 2).key(L"refine").range(1, 8),
    percent(attr::mtl_displacement_midpoint, L"Midpoint"),
    boolean(attr::mtl_displacement_waterlevel_use, L"Enable"),
    percent(attr::mtl_displacement_waterlevel, L"W-level", 5).key(L"w_level"),
    boolean(attr::mtl_displacement_smoothing, L"Smooth", true),
};

constexpr row_c overrides[] = {
    choice(attr::mtl_exclude, L"MTL override", L"Accept MTL override|Ignore MTL override"),
    boolean(attr::mtl_mask_color_use, L"Enable"),
    color(attr::mtl_mask_color, L"Mask color").key(L"mask"),
    boolean(attr::mtl_exit_color_use, L"Enable"),
    color(attr::mtl_exit_color, L"Exit color", 0x00FF00).key(L"exit"),
};

constexpr row_c blend[] = {
    boolean(attr::blend_additive, L"Additive"),

    link(attr::blend_1_mtl, L"Material", type_t::material_link).key(L"1_material"),
    real(attr::blend_1_mask, L"Mask", 100).key(L"1_mask").range(0, 100).unit(L"%"),
    link(attr::blend_1_mask_map, L"Mask map", type_t::map_link).key(L"1_mask_map"),

    link(attr::blend_2_mtl, L"Material", type_t::material_link).key(L"2_material"),
    real(attr::blend_2_mask, L"Mask", 100).key(L"2_mask").range(0, 100).unit(L"%"),
    link(attr::blend_2_mask_map, L"Mask map", type_t::map_link).key(L"2_mask_map"),

    link(attr::blend_3_mtl, L"Material", type_t::material_link).key(L"3_material"),
    real(attr::blend_3_mask, L"Mask", 100).key(L"3_mask").range(0, 100).unit(L"%"),
    link(attr::blend_3_mask_map, L"Mask map", type_t::map_link).key(L"3_mask_map"),

    link(attr::blend_4_mtl, L"Material", type_t::material_link).key(L"4_material"),
    real(attr::blend_4_mask, L"Mask", 100).key(L"4_mask").range(0, 100).unit(L"%"),
    link(attr::blend_4_mask_map, L"Mask map", type_t::map_link).key(L"4_mask_map"),
};

constexpr row_c sides[] = {
    boolean(attr::twosided_swap, L"Swap"),
    link(attr::twosided_front_mtl, L"Front", type_t::material_link).key(L"f_material"),
    link(attr::twosided_back_mtl, L"Back", type_t::material_link).key(L"b_material"),
};

}  // namespace

void xbsdf_c<float>::declare_attributes() {
    expand_sections(node(), {1, 2, 4});
    declare_material({opacity, displacement, overrides, bsdf_block()});
}

void xblend_c<float>::declare_attributes() {
    expand_sections(node(), {1});
    declare_material({blend});
}

void xtwosided_c<float>::declare_attributes() {
    expand_sections(node(), {1});
    declare_material({sides});
}

void xemitter_c<float>::declare_attributes() {
    expand_sections(node(), {1});
    declare_material({opacity, overrides, emitter_block()});
}

}  // namespace quillmark::qmkit::qsc::mtl
