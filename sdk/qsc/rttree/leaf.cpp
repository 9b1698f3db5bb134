#include "qsc/rttree/leaf.h"

#include <optional>

namespace quillmark::qmkit::qsc::rttree {
namespace {

using obj::corners_t;
using obj::mesh_c;

struct crossing_t {
    float t, u, v;
};

/// Möller and Trumbore (1997), with edges a little wider so that fewer rays slip between two triangles.
std::optional<crossing_t> cross_triangle(const ray_t& ray, const corners_t& corners) {
    constexpr float tolerance = 1e-6f;
    const vec3_t e1 = corners[1] - corners[0], e2 = corners[2] - corners[0];
    const vec3_t p = cross(ray.direction, e2);
    const float determinant = dot(e1, p);
    if (std::abs(determinant) <= tolerance) return std::nullopt;

    const vec3_t s = ray.origin - corners[0];
    const float u = dot(s, p) / determinant;
    if (u < -tolerance || u > 1 + tolerance) return std::nullopt;
    const vec3_t q = cross(s, e1);
    const float v = dot(ray.direction, q) / determinant;
    if (v < -tolerance || u + v > 1 + tolerance) return std::nullopt;
    return crossing_t{dot(e2, q) / determinant, u, v};
}

bool improves(const ray_t& ray, float t) {
    return t > ray_epsilon && (ray.limit < 0 || t < ray.limit) && (!ray.hit->hit || t < ray.hit->t);
}

void record_hit(const ray_t& ray, const prim_t& record, const corners_t& corners, crossing_t at) {
    const auto within = [&](const corners_t& values) {
        return values[0] * (1 - at.u - at.v) + values[1] * at.u + values[2] * at.v;
    };
    const vec3_t normal = cross(corners[1] - corners[0], corners[2] - corners[0]);

    const mesh_c& mesh = mesh_of(record);
    hit_t& hit = *ray.hit;
    hit.hit = true;
    hit.backface = dot(normal, ray.direction) > 0;
    hit.t = at.t;
    hit.position = ray.origin + ray.direction * at.t;
    hit.tangent = within(mesh.tangents(record.index, ray.time));
    hit.bitangent = within(mesh.bitangents(record.index, ray.time));
    const float side = hit.backface ? -1 : 1;
    hit.shading_normal = unit_or_same(within(mesh.normals(record.index, ray.time)) * side);
    hit.geometric_normal = unit_or_same(normal * side);
    hit.primitive = record;
}

}  // namespace

corners_t corners_of(const prim_t& record, float time) {
    return record.is_triangle() ? mesh_of(record).positions(record.index, time) : corners_t();
}

void intersect_leaf(const leaf_t& leaf, const ray_t& ray, float t_min, float t_max, bool any_hit,
                    bool check_visibility) {
    node_ref_c last_mesh;
    bool hidden = false;
    for (size_t i = leaf.records.size(); i-- > 0;) {
        ++ray.hit->visits;
        const prim_t& record = leaf.records[i];
        const corners_t corners = leaf.still_corners ? leaf.still_corners[i] : corners_of(record, ray.time);
        const std::optional<crossing_t> at = cross_triangle(ray, corners);
        if (!at || at->t < t_min || at->t >= t_max || !improves(ray, at->t)) continue;

        if (check_visibility && std::exchange(last_mesh, record.object) != record.object) {
            hidden = mesh_of(record).owner_node().get_int(attr::obj_visibility) != 0;
        }
        if (hidden) continue;
        record_hit(ray, record, corners, *at);
        if (any_hit) return;
    }
}

}  // namespace quillmark::qmkit::qsc::rttree
