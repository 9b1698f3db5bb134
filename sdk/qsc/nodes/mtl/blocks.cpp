#include "qsc/nodes/mtl/blocks.h"

namespace quillmark::qmkit::qsc {
namespace {

using namespace sys::dag::decl;

enum class unit_t : i32 { watt, lumen, lux, candela, luminance };

constexpr row_c bsdf[] = {
    color(attr::bsdf_ref0_color, L"Color", 0x808080).key(L"ref0"),
    link(attr::bsdf_ref0_color_map, L"Color map", type_t::map_link).key(L"ref0_map"),
    color(attr::bsdf_ref1_color, L"Edgetint", 0xFFFFFF).key(L"ref1"),
    link(attr::bsdf_ref1_color_map, L"Edgetint map", type_t::map_link).key(L"ref1_map"),
    real(attr::bsdf_nd, L"Fresnel IOR", 1.51).range(1, 1000).step(0.1),
    real(attr::bsdf_k, L"Fresnel IOR").range(0, 1000).step(0.1),
    link(attr::bsdf_fresnel_map, L"Fresnel", type_t::fresnel_link).key(L"fresnel_map"),
    boolean(attr::bsdf_falloff_use, L"Falloff"),
    real(attr::bsdf_falloff_cutoff, L"Cutoff", 46.5).range(0, 90),
    real(attr::bsdf_falloff_bending, L"Bending", 16).range(1, 100),
    real(attr::bsdf_roughness, L"Roughness", 100).key(L"rough").range(0, 100).unit(L"%"),
    link(attr::bsdf_roughness_map, L"Roughness map", type_t::map_link).key(L"rough_map"),
    real(attr::bsdf_anisotropy, L"Anisotropy").key(L"aniso").range(0, 100).unit(L"%"),
    link(attr::bsdf_anisotropy_map, L"Anisotropy map", type_t::map_link).key(L"aniso_map").hidden(),
    real(attr::bsdf_rotation, L"Rotation").key(L"rot").range(0, 360).unit(L"º"),
    link(attr::bsdf_rotation_map, L"Rotation map", type_t::map_link).key(L"rot_map").hidden(),
    real(attr::bsdf_bump, L"Bump", 10).range(-200, 200).unit(L"%"),
    link(attr::bsdf_bump_map, L"Bump map", type_t::map_link),
    boolean(attr::bsdf_xmit_use, L"On"),
    color(attr::bsdf_xmit_color, L"Attenuation", 0xFFFFFF).key(L"atten"),
    link(attr::bsdf_xmit_color_map, L"Attenuation map", type_t::map_link).key(L"atten_map"),
    boolean(attr::bsdf_xmit_attenuation_use, L"On"),
    real(attr::bsdf_xmit_attenuation, L"Attenuation", 25).range(0.001, 10000).unit(L"cm"),
    boolean(attr::bsdf_xmit_abbe_use, L"On"),
    real(attr::bsdf_xmit_abbe, L"Abbe", 63.5).range(1, 1000),
    boolean(attr::bsdf_xmit_single_use, L"1-sided"),
    boolean(attr::bsdf_sss_use, L"On"),
    color(attr::bsdf_sss_color, L"Color", 0xFFFFFF).key(L"sss"),
    link(attr::bsdf_sss_color_map, L"Color map", type_t::map_link).key(L"sss_map"),
    real(attr::bsdf_sss_coefficient, L"Coefficient", 4).range(0, 100000).unit(L"1/m"),
    real(attr::bsdf_sss_asymmetry, L"Asymmetry").range(-100, 100).unit(L"%"),
    boolean(attr::bsdf_sss_single_use, L"1-sided"),
    boolean(attr::bsdf_coat_use, L"On"),
    color(attr::bsdf_coat_ref0_color, L"Color", 0x808080).key(L"coat_ref0"),
    link(attr::bsdf_coat_ref0_color_map, L"Color map", type_t::map_link).key(L"coat_ref0_map"),
    color(attr::bsdf_coat_ref1_color, L"Edgetint", 0xFFFFFF).key(L"coat_ref1"),
    link(attr::bsdf_coat_ref1_color_map, L"Edgetint map", type_t::map_link).key(L"coat_ref1_map"),
    real(attr::bsdf_coat_nd, L"Fresnel IOR", 1.51).range(1, 1000).step(0.1),
    real(attr::bsdf_coat_roughness, L"Roughness", 10).key(L"coat_rough").range(0, 100).unit(L"%"),
    link(attr::bsdf_coat_roughness_map, L"Roughness map", type_t::map_link).key(L"coat_rough_map"),
    boolean(attr::bsdf_coat_thickness_use, L"Thin-film"),
    integer(attr::bsdf_coat_thickness_min, L"Thickness", 250).range(1, 10000),
    real(attr::bsdf_coat_thickness_max, L"Max (nm)", 1000).key(L"coat_thick").range(1, 10000).unit(L"nm"),
    link(attr::bsdf_coat_thickness_max_map, L"Thickness map", type_t::map_link).key(L"coat_thick_map"),
};

constexpr row_c emitter[] = {
    boolean(attr::emitter_kelvin_use, L"Use Kelvin"),
    integer(attr::emitter_kelvin, L"Kelvin", 6500).range(1000, 10000).step(50).unit(L"K"),
    color(attr::emitter_color, L"Color", 0xFFFFFF),
    link(attr::emitter_color_map, L"Color map", type_t::filetex_link),
    choice(attr::emitter_lightmixer, L"LightMixer",
           L"LightMixer 1|LightMixer 2|LightMixer 3|LightMixer 4|LightMixer 5|LightMixer 6|LightMixer 7|"
           L"LightMixer 8"),
    boolean(attr::emitter_use, L"On", true),
    choice(attr::emitter_units, L"Units", L"Watt (W x lm/W)|Lumen (lm)|Lux (lm/m²)|Candela (cd)|Luminance (cd/m²)"),
    choice(attr::emitter_multiplier, L"Multiplier", L"x1|x10|x100|x1000"),
    real(attr::emitter_intensity, L"Power", 100).range(0.1, 1000000),
    real(attr::emitter_efficacy, L"Efficacy", 17.5).range(0, 683),
    real(attr::emitter_importance, L"Importance", 1).range(0.01, 100),
    choice(attr::emitter_visibility, L"Visibility", L"Normal visibility|View independent|Hide from camera"),
    choice(attr::emitter_shape, L"Shape", L"Hemispherical|Spotlight (cone)|Spotlight (frustum)"),
    real(attr::emitter_hotspot, L"Hotspot", 43).range(0, 90).unit(L"º"),
    real(attr::emitter_falloff, L"Falloff", 45).range(0, 90).unit(L"º"),
    real(attr::emitter_aspect, L"Aspect", 100).range(1, 10000).unit(L"%"),
    link(attr::emitter_photometric_map, L"Photometric", type_t::photometric_link).key(L"photo_map"),
    link(attr::emitter_projector_map, L"Projector", type_t::filetex_link).key(L"proj_map"),
};

}  // namespace

std::span<const row_c> bsdf_block() { return bsdf; }

std::span<const row_c> emitter_block() { return emitter; }

float emitter_power(node_ref_c node, float area) {
    if (!node.get_bool(attr::emitter_use)) return 0;

    const unit_t unit{node.get_int(attr::emitter_units)};
    float power = node.get_real(attr::emitter_intensity);
    if (unit == unit_t::watt) power *= node.get_real(attr::emitter_efficacy);
    if (unit == unit_t::candela || unit == unit_t::luminance) power *= sys::pi;

    constexpr float multipliers[] = {1, 10, 100, 1000};
    power *= multipliers[std::clamp(node.get_int(attr::emitter_multiplier), 0, 3)];
    power *= node.get_real(attr::emitter_importance);

    if (unit == unit_t::lux || unit == unit_t::luminance) return power;
    return area > 0 ? power / area : 0;
}

}  // namespace quillmark::qmkit::qsc
