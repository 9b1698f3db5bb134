#include "qsc/generator.h"

#include <vector>

#include "qsc/map.h"
#include "qsc/nodes/obj/geom.h"

namespace quillmark::qmkit::qsc {
namespace {

/// Keeps the points' stream of numbers apart from the one that a generator starts with the same seed.
constexpr u32 seed_offset = 123;

/// A triangle to draw points from.
struct tri_sa_t {
    obj::corners_t positions, normals;
    std::array<vec2_t, 3> uv;
    float cumulative;  ///< Twice the area of this and all earlier triangles.
};

/// From every linked mesh, shown or not, except one so damaged that its corners cannot be read.
std::vector<tri_sa_t> collect_triangles(const obj::geom_c& source) {
    std::vector<tri_sa_t> triangles;
    float sum = 0;
    for (obj::mesh_c* const mesh : source.meshes()) {
        if (!mesh->validate()) continue;
        for (size_t i = 0; i < mesh->triangle_count(); ++i) {
            const obj::corners_t p = mesh->positions(i, 0);
            sum += length(cross(p[1] - p[0], p[2] - p[0]));
            triangles.push_back({p, mesh->normals(i, 0), mesh->keys[0].triangles[i].uv, sum});
        }
    }
    return triangles;
}

const tri_sa_t& choose(std::span<const tri_sa_t> triangles, float uniform) {
    const float weight = uniform * triangles.back().cumulative;
    return *std::ranges::upper_bound(triangles.first(triangles.size() - 1), weight, {}, &tri_sa_t::cumulative);
}

float weight_at(node_ref_c map, vec2_t uv) { return luminance(xmap_c<float>::evaluate_ref(map, {uv.x, uv.y, 0})); }

vec3_t up_if_zero(vec3_t normal) { return dot(normal, normal) > 0 ? normal : vec3_t{0, 0, 1}; }

}  // namespace

gen::tangents_t gen::tangent_frame(vec3_t normal) {
    const auto [x, y, z] = normal = up_if_zero(normal);
    const vec3_t t = std::min(std::abs(x), std::abs(y)) > std::abs(z) ? vec3_t{-y, x, 0}
                     : std::abs(y) >= std::abs(x)                     ? vec3_t{0, -z, y}
                                                                      : vec3_t{-z, 0, x};
    return {normalize(cross(t, normal)), normalize(t)};
}

bool gen_c::warm_up(base_c* context) {
    auto* const scene = sys::object_cast<scene_c>(context);
    if (!scene) return false;
    for (const node_ref_c object : scene->nodes(cid::obj)) {
        if (object.uid() != result_uid_) continue;
        scene->graph().delete_node(object);
        break;
    }
    result_uid_ = generate(*scene).uid();
    return true;
}

float gen_c::vary(float u, float base, float variation, vec2_t uv, node_ref_c map) {
    return base * (map.is_a(cid::map) ? weight_at(map, uv) : 1) * (1 + (2 * u - 1) * variation);
}

sys::xvector_c<gen_c::pivot_t> gen_c::build_pivots(node_ref_c source, size_t attempts, node_ref_c density_map,
                                                   u32 seed) {
    const auto* const geometry = source.as<obj::geom_c>();
    if (!geometry) return {};
    const std::vector<tri_sa_t> triangles = collect_triangles(*geometry);
    if (triangles.empty()) return {};

    sys::xvector_c<pivot_t> pivots;
    gen::random_c random(seed + seed_offset);
    for (; attempts > 0; --attempts) {
        const tri_sa_t& triangle = choose(triangles, random.uniform());
        float u = random.uniform(), v = random.uniform();
        if (u + v > 1) u = 1 - u, v = 1 - v;
        const auto within = [&](const auto& at) { return at[0] + u * (at[1] - at[0]) + v * (at[2] - at[0]); };

        const vec2_t uv = within(triangle.uv);
        if (density_map && !(random.uniform() < weight_at(density_map, uv) + 1e-6f)) continue;

        const vec3_t normal = up_if_zero(unit_or_same(within(triangle.normals)));
        const auto [a, t] = gen::tangent_frame(normal);
        const float spin = random.angle(), cos = std::cos(spin), sin = std::sin(spin);
        pivots.push_back({within(triangle.positions), a * cos + t * sin, t * cos - a * sin, normal, uv});
    }
    return pivots;
}

}  // namespace quillmark::qmkit::qsc
