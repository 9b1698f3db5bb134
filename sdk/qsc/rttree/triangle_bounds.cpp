#include "qsc/rttree/triangle_bounds.h"

#include <bit>

#include "qsc/map.h"
#include "qsc/units.h"

namespace quillmark::qmkit::qsc::rttree {
namespace {

using obj::corners_t;
using obj::mesh_c;
using uv_triangle_t = std::array<vec2_t, 3>;

/// The values that a height map takes at the corners of a subdivided triangle.
struct height_range_t {
    node_ref_c map;
    i32 refinement;
    float low = 1, high = 0;

    static bool is_tiny(vec2_t edge) { return edge.x * edge.x + edge.y * edge.y < 0x1p-24f; }

    /// The masks have a bit for each corner. `evaluated` chooses those of this triangle, `passed` those of the middle
    /// one of its four parts, so that of two neighbours just one looks at the point they share.
    void displacement_range(const uv_triangle_t& uv, u32 evaluated, u32 passed, i32 depth) {
        if (depth > 0 && is_tiny(uv[1] - uv[0]) && is_tiny(uv[2] - uv[1]) && is_tiny(uv[0] - uv[2])) return;
        for (size_t i = 0; i < 3; ++i) {
            if ((evaluated >> i & 1) == 0) continue;
            const float height = xmap_c<float>::evaluate_ref(map, {uv[i].x, uv[i].y, 0}).y;
            low = std::min(low, height);
            high = std::max(high, height);
        }
        if (depth >= refinement) return;

        const vec2_t m01 = (uv[0] + uv[1]) * 0.5f, m12 = (uv[1] + uv[2]) * 0.5f, m02 = (uv[0] + uv[2]) * 0.5f;
        displacement_range({uv[0], m01, m02}, 0, passed | 0b010, depth + 1);
        displacement_range({m01, uv[1], m12}, 0, passed | 0b100, depth + 1);
        displacement_range({m02, m12, uv[2]}, 0, passed | 0b001, depth + 1);
        displacement_range({m01, m12, m02}, passed, 0, depth + 1);
    }
};

float time_of(size_t sample, size_t samples) {
    return samples > 1 ? static_cast<float>(sample) / static_cast<float>(samples - 1) : 0;
}

/// The time of the last of `keys` even keys before a sample, but no earlier than the sample before that.
float key_time_before(size_t sample, size_t samples, size_t keys) {
    const size_t key = keys > 1 ? (sample * (keys - 1) - 1) / (samples - 1) : 0;
    return std::max(time_of(key, keys), time_of(sample - 1, samples));
}

/// How far the corners stray from straight, steady paths on their way to a sample from the one before. Between keys
/// both the shape and its placement are linear in time, so a corner follows a quadratic Bézier curve and stays within
/// the hull of its control points.
box_t stray_before(const mesh_c& mesh, size_t triangle, size_t sample, size_t samples, size_t pivot_count) {
    const float start = time_of(sample - 1, samples), end = time_of(sample, samples);
    const auto [early, late] = std::minmax(
        {key_time_before(sample, samples, mesh.key_count()), key_time_before(sample, samples, pivot_count)});
    const float cuts[] = {start, early, late, end};
    const corners_t from = mesh.positions(triangle, start), to = mesh.positions(triangle, end);

    box_t stray;
    for (size_t piece = 0; piece < 3; ++piece) {
        const float t0 = cuts[piece], t1 = cuts[piece + 1];
        if (t0 == t1) continue;
        const num::pivot_t pivot0 = mesh.placement(t0), pivot1 = mesh.placement(t1);
        const corners_t shape0 = mesh.local_positions(triangle, t0), shape1 = mesh.local_positions(triangle, t1);
        for (size_t i = 0; i < 3; ++i) {
            const auto steady = [&](float time) { return lerp(from[i], to[i], (time - start) / (end - start)); };
            stray.add(pivot0.place(shape0[i]) - steady(t0));
            stray.add((pivot0.place(shape1[i]) + pivot1.place(shape0[i])) / 2 - steady((t0 + t1) / 2));
        }
    }
    return stray;
}

}  // namespace

void measure_displacement(prim_t& record) {
    const mesh_c& mesh = mesh_of(record);
    const node_ref_c material = mesh.material_node();
    height_range_t range{get_linked_map(material, attr::mtl_displacement_height_map),
                         material.get_int(attr::mtl_displacement_refinement)};
    range.displacement_range(mesh.keys[0].triangles[record.index].uv, 0b111, 0b111, 0);

    constexpr float margin = 1e-6f;
    record.a = std::bit_cast<u32>(range.low - margin);
    record.b = std::bit_cast<u32>(range.high + margin);
}

box_t triangle_box(const prim_t& record, float time) {
    const mesh_c& mesh = mesh_of(record);
    const corners_t corners = mesh.positions(record.index, time);
    box_t box = box_t::around({corners[0], corners[1], corners[2]});
    if (record.kind != kind_t::displaced_triangle) return box;

    const node_ref_c material = mesh.material_node();
    const float scale = from_centimetres(material.get_real(attr::mtl_displacement_height));
    const float midpoint = material.get_real(attr::mtl_displacement_midpoint) * 0.01f;
    const corners_t normals = mesh.normals(record.index, time);
    for (const u32 height : {record.a, record.b}) {
        const float distance = (std::bit_cast<float>(height) - midpoint) * scale;
        for (size_t i = 0; i < 3; ++i) box.add(corners[i] + normals[i] * distance);
    }
    return box;
}

box_t sampled_triangle_box(const prim_t& record, size_t sample, size_t samples) {
    const box_t box = triangle_box(record, time_of(sample, samples));
    if (samples == 1) return box;
    const mesh_c& mesh = mesh_of(record);
    const size_t pivot_count = mesh.owner() ? mesh.owner()->pivot_count() : 0;
    if (mesh.key_count() == 1 && pivot_count <= 1) return box;

    box_t stray;
    if (sample > 0) stray.add(stray_before(mesh, record.index, sample, samples, pivot_count));
    if (sample + 1 < samples) stray.add(stray_before(mesh, record.index, sample + 1, samples, pivot_count));
    return {box.min + stray.min, box.max + stray.max};
}

}  // namespace quillmark::qmkit::qsc::rttree
