#include "qsc/nodes/gen/scatter.h"

#include "qsc/nodes/gen/cache.h"

namespace quillmark::qmkit::qsc::gen {
namespace {

using namespace sys::dag::decl;

constexpr row_c size(u32 id, const wchar_t* label) { return real(id, label, 100).range(0, 10000).unit(L"%"); }
constexpr row_c angle(u32 id, const wchar_t* label) { return real(id, label, 15).range(0, 100).unit(L"º"); }

constexpr row_c attributes[] = {
    link(attr::scatter_base, L"Base", type_t::object_link),
    text(attr::scatter_source, L"Source"),
    integer(attr::scatter_qrn_seed, L"QRN seed").key(L"seed").range(0, 9999),
    integer(attr::scatter_count, L"Count", 5000).range(10, 9999999).step(50),
    link(attr::scatter_density_map, L"Density map", type_t::map_link).key(L"dens_map"),

    size(attr::scatter_size_x, L"Size X"),
    variation(attr::scatter_size_x_var, L"size_x_var"),
    size(attr::scatter_size_y, L"Size Y"),
    variation(attr::scatter_size_y_var, L"size_y_var"),
    size(attr::scatter_size_z, L"Size Z"),
    variation(attr::scatter_size_z_var, L"size_z_var"),
    link(attr::scatter_size_map, L"Size map", type_t::map_link),

    angle(attr::scatter_angle_x, L"Angle X"),
    variation(attr::scatter_angle_x_var, L"rot_x_var", 5),
    angle(attr::scatter_angle_y, L"Angle Y"),
    variation(attr::scatter_angle_y_var, L"rot_y_var", 5),
    angle(attr::scatter_angle_z, L"Angle Z"),
    variation(attr::scatter_angle_z_var, L"rot_z_var", 5),
    link(attr::scatter_angle_map, L"Angle map", type_t::map_link).key(L"rot_map"),

    boolean(attr::scatter_viewport_use, L"Enable", true),
    integer(attr::scatter_viewport_count, L"Count", 1000).range(10, 10000).step(50),
};

}  // namespace

void xscatter_c<float>::declare_attributes() {
    node().add_attrs(attributes);
    expand_sections(node(), {0, 1});
}

node_ref_c xscatter_c<float>::generate(scene_c& scene) {
    const node_ref_c scatter = node();
    const auto seed = static_cast<u32>(scatter.get_int(attr::scatter_qrn_seed));
    const auto places =
        build_pivots(scatter.linked_node(attr::scatter_base), static_cast<size_t>(scatter.get_int(attr::scatter_count)),
                     get_linked_map(scatter, attr::scatter_density_map), seed);
    if (places.empty()) return nullptr;

    const varied_t sizes[] = {
        varied(factor(attr::scatter_size_x), attr::scatter_size_x_var, attr::scatter_size_map),
        varied(factor(attr::scatter_size_y), attr::scatter_size_y_var, attr::scatter_size_map),
        varied(factor(attr::scatter_size_z), attr::scatter_size_z_var, attr::scatter_size_map),
    };
    const sys::wstring_c source = scatter.get_text(attr::scatter_source);

    cache_c cache;
    random_c random(seed);
    for (const pivot_t& place : places) {
        num::pivot_t frame{place.position, {place.a, place.t, place.normal}};
        for (size_t axis = 0; axis < 3; ++axis) frame.axes[axis] *= sizes[axis].draw(random, place.uv);
        cache.add_named_point(0, frame, source);
    }
    cache.add_identity_pivot();
    return cache.transfer_cloud(scene, result_alias).front();
}

}  // namespace quillmark::qmkit::qsc::gen
