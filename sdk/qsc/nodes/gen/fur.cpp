#include "qsc/nodes/gen/fur.h"

#include "qsc/material.h"
#include "qsc/nodes/gen/cache.h"
#include "qsc/units.h"

namespace quillmark::qmkit::qsc::gen {
namespace {

using namespace sys::dag::decl;

constexpr row_c attributes[] = {
    link(attr::fur_base, L"Base", type_t::object_link),
    text(attr::fur_qmt, L"Material").key(L"qmt"),
    integer(attr::fur_segments, L"Segments", 3).range(2, 16),
    real(attr::fur_radius_root, L"Root", 3).range(0.01, 20).step(0.1).unit(L"mm"),
    real(attr::fur_radius_tip, L"Tip", 2).range(0.01, 20).step(0.1).unit(L"mm"),
    choice(attr::fur_primitive, L"Primitive", L"Tubular fibers|Flat fibers"),
    integer(attr::fur_qrn_seed, L"QRN seed").key(L"seed").range(0, 9999),
    integer(attr::fur_count, L"Count", 5000).range(10, 9999999).step(50),
    link(attr::fur_density_map, L"Density map", type_t::map_link).key(L"dens_map"),

    real(attr::fur_length, L"Length", 10).key(L"len").range(0.1, 100).unit(L"cm"),
    variation(attr::fur_length_var, L"len_var"),
    link(attr::fur_length_map, L"Length map", type_t::map_link).key(L"len_map"),

    real(attr::fur_direction, L"Direction", 5).key(L"dir").range(0, 100).unit(L"%"),
    variation(attr::fur_direction_var, L"dir_var"),
    link(attr::fur_direction_map, L"Direction map", type_t::map_link).key(L"dir_map"),

    real(attr::fur_stiffness, L"Stiffness", 40).key(L"stiff").range(0, 100).unit(L"%"),
    variation(attr::fur_stiffness_var, L"stiff_var"),
    link(attr::fur_stiffness_map, L"Stiffness map", type_t::map_link).key(L"stiff_map"),

    real(attr::fur_gravity, L"Gravity", 50).key(L"grav").range(-250, 250).unit(L"%"),
    variation(attr::fur_gravity_var, L"grav_var"),
    link(attr::fur_gravity_map, L"Gravity map", type_t::map_link).key(L"grav_map"),

    boolean(attr::fur_viewport_use, L"Enable", true),
    integer(attr::fur_viewport_count, L"Count", 1000).range(10, 10000).step(50),
};

constexpr u64 fur_tag = 2223;
/// A fibre is grown in at least this many steps, however few segments it keeps.
constexpr size_t fine_steps = 256;

struct strand_t {
    size_t segments;
    float root_radius, tip_radius;
    float length;
    float softness;
    vec3_t force;
};

/// The force turns each step by the volume that is still to come, over the cross-section that carries it.
void grow(cache_c& cache, size_t fiber, const gen_c::pivot_t& root, const strand_t& strand) {
    const size_t steps_per_segment = (fine_steps + strand.segments - 1) / strand.segments;
    const auto steps = static_cast<float>(strand.segments * steps_per_segment);
    const float tip = strand.tip_radius;

    vec3_t position = root.position, direction = root.normal;
    float radius = strand.root_radius, step = 0;
    cache.add_fiber_point(0, fiber, 0, position, radius);
    for (size_t point = 1; point <= strand.segments; ++point) {
        for (size_t i = 0; i < steps_per_segment; ++i) {
            const float t = ++step / steps;
            radius = t < 1 ? strand.root_radius + (tip - strand.root_radius) * t : tip;
            const float load =
                (1 - t) * strand.length / 3 * (tip * tip + tip * radius + radius * radius) / (radius * radius);
            direction = unit_or_same(direction + strand.force * (20 * strand.softness * load / steps));
            position += direction * (strand.length / steps);
        }
        cache.add_fiber_point(0, fiber, point, position, radius);
    }
}

/// Leaves the fur's tag on that material alone and answers it; 0 when there is no such material.
u64 tag_material(const scene_c& scene, std::wstring_view alias) {
    while (const node_ref_c earlier = scene.find_material_by_tag(fur_tag)) xmtl_c<float>::set_tag(earlier, 0);
    const node_ref_c material = scene.find_material_by_alias(alias);
    xmtl_c<float>::set_tag(material, fur_tag);
    return material ? fur_tag : 0;
}

}  // namespace

void xfur_c<float>::declare_attributes() {
    node().add_attrs(attributes);
    expand_sections(node(), {0, 1});
}

node_ref_c xfur_c<float>::generate(scene_c& scene) {
    const node_ref_c fur = node();
    const auto seed = static_cast<u32>(fur.get_int(attr::fur_qrn_seed));
    const auto roots = build_pivots(fur.linked_node(attr::fur_base), static_cast<size_t>(fur.get_int(attr::fur_count)),
                                    get_linked_map(fur, attr::fur_density_map), seed);
    if (roots.empty()) return nullptr;

    const float slack = 1 - fraction(attr::fur_stiffness);
    const varied_t length =
        varied(from_centimetres(fur.get_real(attr::fur_length)), attr::fur_length_var, attr::fur_length_map);
    const varied_t push = varied(fraction(attr::fur_direction), attr::fur_direction_var, attr::fur_direction_map);
    const varied_t softness = varied(slack * slack, attr::fur_stiffness_var, attr::fur_stiffness_map);
    const varied_t gravity = varied(factor(attr::fur_gravity), attr::fur_gravity_var, attr::fur_gravity_map);
    strand_t strand{.segments = static_cast<size_t>(fur.get_int(attr::fur_segments)),
                    .root_radius = from_millimetres(fur.get_real(attr::fur_radius_root)),
                    .tip_radius = from_millimetres(fur.get_real(attr::fur_radius_tip))};

    cache_c cache;
    random_c random(seed);
    for (size_t fiber = 0; fiber < roots.count(); ++fiber) {
        const pivot_t& root = roots[fiber];
        strand.length = length.draw(random, root.uv);
        strand.force = root.a * push.draw(random, root.uv);
        strand.softness = softness.draw(random, root.uv);
        strand.force.z -= gravity.draw(random, root.uv);

        const vec3_t binormal = cross(root.normal, strand.force);
        cache.add_fiber(fiber, root.uv, sys::length(binormal) > 1e-6f ? normalize(binormal) : root.a);
        grow(cache, fiber, root, strand);
    }
    cache.add_identity_pivot();
    cache.material_tag = tag_material(scene, fur.get_text(attr::fur_qmt));
    return cache.transfer_field(scene, result_alias, fur.get_int(attr::fur_primitive) == 0);
}

}  // namespace quillmark::qmkit::qsc::gen
