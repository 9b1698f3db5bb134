#include "qsc/nodes/ibl.h"

#include "sys/xml/atom.h"

namespace quillmark::qmkit::qsc {
namespace {

using namespace sys::dag::decl;

constexpr float neutral_base_power = 10000;

constexpr row_c attributes[] = {
    boolean(attr::ibl_use, L"On"),
    real(attr::ibl_power, L"Power", 10).range(0.01, 10000).unit(L"kcd/m²"),
    real(attr::ibl_base_power, L"Power", neutral_base_power).range(0.01, 1e7).hidden().not_saved(),
    integer(attr::ibl_angle, L"Angle").range(-180, 180).unit(L"º"),
    boolean(attr::ibl_kelvin_use, L"Use Kelvin"),
    integer(attr::ibl_kelvin, L"Kelvin", 6500).range(1000, 10000).step(50).unit(L"K"),
    color(attr::ibl_color, L"Color", 0x808080).key(L"ibl"),
    link(attr::ibl_color_map, L"Color map", type_t::filetex_link).key(L"ibl_map"),
    choice(attr::ibl_mode, L"Mode", L"Stochastic sampling|Importance Sampling", 1),
    choice(attr::ibl_flip, L"Flip", L"No flip|Horizontal flip|Vertical flip|Flip both"),
    choice(attr::ibl_resampling, L"Resampling", L"512 x 256|1024 x 512|2048 x 1024|4096 x 2048"),
    boolean(attr::ibl_hdrls_use, L"Sync"),
    action(attr::ibl_hdrls, L"Open HDRLS"),
    real(attr::ibl_gizmo_size, L"Gizmo", 12).range(1, 64),

    boolean(attr::backplate_use, L"On"),
    real(attr::backplate_power, L"Power", 10).range(0.01, 10000).unit(L"kcd/m²"),
    integer(attr::backplate_angle, L"Angle").range(-180, 180).unit(L"º"),
    color(attr::backplate_color, L"Color", 0x808080).key(L"bkg"),
    link(attr::backplate_color_map, L"Color map", type_t::filetex_link).key(L"bkg_map"),
    choice(attr::backplate_mapping, L"Mapping", L"Spherical mapping|Screen mapping", 1),
};

}  // namespace

void xibl_c<float>::declare_attributes() {
    expand_sections(node(), {0, 1});
    node().add_attrs(attributes);
}

bool xibl_c<float>::read_binary(sys::trace_c& progress, ctx_t& ctx) {
    return skip_legacy_lead(ctx) && px_node_c::read_binary(progress, ctx);
}

bool xibl_c<float>::read_xml_body(ctx_t& ctx, const element_t& parent) {
    const element_t* values = is_legacy(ctx) ? sys::xml::get_child(parent.get_child(L"ibl"), L"root") : &parent;
    return values && px_node_c::read_xml_body(ctx, *values);
}

void xibl_c<float>::after_load() {
    const float scale = node().get_real(attr::ibl_base_power) / neutral_base_power;
    node().set_real(attr::ibl_power, node().get_real(attr::ibl_power) * scale);
}

}  // namespace quillmark::qmkit::qsc
