#include "qsc/nodes/obj/mesh.h"

#include <vector>

#include "num/vec3d.h"
#include "qsc/units.h"

namespace quillmark::qmkit::qsc::obj {
namespace {

using namespace sys::dag::decl;
using num::vec3d_t;
using key_t = mesh_c::key_t;
using triangle_t = mesh_c::triangle_t;

constexpr row_c attributes[] = {
    link(attr::mesh_mtl, L"Material", type_t::material_link).key(L"mtl"),
    output(attr::mesh_out),
};

vec3_t direction_of(vec3d_t sum) {
    const double size = length(sum);
    return (size > 1e-10 ? 1 / size * sum : sum).rounded();
}

/// Each vertex takes the mean direction in which u and v grow on its triangles, weighted by their areas. The
/// tangents of slivers would cancel in single precision.
void compute_tangents(key_t& key) {
    struct sums_t {
        vec3d_t tangent, bitangent;
    };
    std::vector<sums_t> sums(key.vertices.count());
    for (const triangle_t& triangle : key.triangles) {
        const auto corner = [&](size_t i) { return vec3d_t::of(key.vertices[triangle.vertex[i]].position); };
        const vec3d_t e1 = corner(1) - corner(0), e2 = corner(2) - corner(0);
        const vec2_t d1 = triangle.uv[1] - triangle.uv[0], d2 = triangle.uv[2] - triangle.uv[0];
        const double weight = length(cross(e1, e2));
        const vec3d_t tangent = weight * (d2.y * e1 - d1.y * e2), bitangent = weight * (d1.x * e2 - d2.x * e1);
        for (const u32 vertex : triangle.vertex) {
            sums[vertex] = {sums[vertex].tangent + tangent, sums[vertex].bitangent + bitangent};
        }
    }
    for (size_t i = 0; i < sums.size(); ++i) {
        key.vertices[i].tangent = direction_of(sums[i].tangent);
        key.vertices[i].bitangent = direction_of(sums[i].bitangent);
    }
}

void start_at_shortest_edge(triangle_t& triangle, const key_t& key) {
    std::array<float, 3> edges, nearest;
    for (size_t i = 0; i < 3; ++i) {
        const vec3_t edge =
            key.vertices[triangle.vertex[(i + 1) % 3]].position - key.vertices[triangle.vertex[i]].position;
        edges[i] = dot(edge, edge);
    }
    for (size_t i = 0; i < 3; ++i) nearest[i] = std::min(edges[i], edges[(i + 2) % 3]);

    const auto first = std::ranges::min_element(nearest) - nearest.begin();
    const auto turn = [first](auto& corners) { std::rotate(corners.begin(), corners.begin() + first, corners.end()); };
    turn(triangle.vertex);
    turn(triangle.uv);
    turn(triangle.normal);
    const u32 flags = triangle.edge_flags & 7;
    triangle.edge_flags = (flags >> first | flags << (3 - first)) & 7;
}

/// `corners_of` gives the corners in one key.
corners_t blend_keys(const sys::xvector_c<key_t>& keys, float time, auto corners_of) {
    if (keys.count() == 1) return corners_of(keys[0]);
    const auto [from, to, weight] = key_blend_t::at(time, keys.count());
    corners_t corners = corners_of(keys[from]);
    if (from == to) return corners;
    const corners_t next = corners_of(keys[to]);
    for (size_t i = 0; i < 3; ++i) corners[i] = corners[i] * (1 - weight) + next[i] * weight;
    return corners;
}

}  // namespace

float triangle_area(const corners_t& corners) {
    const auto edge = [&](size_t to) { return (corners[to] - corners[0]) * metres_per_unit; };
    return 0.5f * length(cross(edge(1), edge(2)));
}

void mesh_c::declare_attributes() {
    expand_sections(node(), {0});
    node().add_attrs(attributes);
}

key_t& mesh_c::allocate(size_t vertex_count, size_t triangle_count) {
    cool_down();
    keys.set_capacity(0);
    return keys.push_back({sys::xarray_c<vertex_t>(vertex_count), sys::xarray_c<triangle_t>(triangle_count)});
}

void mesh_c::bind_owner(bool bind) {
    owner_ = bind ? qsc::checked_ref(owner_node(), cid::obj_geom).as<obj_c>() : nullptr;
}

bool mesh_c::validate() {
    return std::ranges::all_of(keys, [this](const key_t& key) {
        return std::ranges::equal(
            key.triangles, keys[0].triangles, [&](const triangle_t& own, const triangle_t& first) {
                return own.vertex == first.vertex && std::ranges::max(own.vertex) < key.vertices.count();
            });
    });
}

void mesh_c::prepare() {
    if (!validate()) return;
    if (keys.count() == 1) {
        for (triangle_t& triangle : keys[0].triangles) start_at_shortest_edge(triangle, keys[0]);
    }
    for (key_t& key : keys) compute_tangents(key);
    keys.set_capacity(keys.count());
}

bool mesh_c::warm_up(base_c*) {
    double sum = 0;
    if (triangle_count() > 0) bbox_ = num::box_t::none();
    for (size_t i = 0; i < triangle_count(); ++i) {
        const corners_t corners = positions(i, 0);
        for (const vec3_t corner : corners) bbox_.add(corner);
        sum += triangle_area(corners);
    }
    area_ = static_cast<float>(sum);
    return true;
}

void mesh_c::cool_down() {
    bbox_ = {};
    area_ = 0;
}

num::pivot_t mesh_c::placement(float time) const {
    return owner_ ? owner_->pivots.evaluate(time) : num::pivot_t::identity();
}

corners_t mesh_c::blend_vertices(size_t triangle, vec3_t vertex_t::*member, float time) const {
    const std::array<u32, 3>& at = keys[0].triangles[triangle].vertex;
    return blend_keys(keys, time, [&](const key_t& key) {
        return corners_t{key.vertices[at[0]].*member, key.vertices[at[1]].*member, key.vertices[at[2]].*member};
    });
}

corners_t mesh_c::turned(corners_t directions, float time) const {
    const num::pivot_t cofactors = placement(time).cofactors();
    for (vec3_t& direction : directions) direction = unit_or_same(cofactors.turn(direction));
    return directions;
}

corners_t mesh_c::local_positions(size_t triangle, float time) const {
    return blend_vertices(triangle, &vertex_t::position, time);
}

corners_t mesh_c::positions(size_t triangle, float time) const {
    corners_t corners = local_positions(triangle, time);
    const num::pivot_t pivot = placement(time);
    for (vec3_t& corner : corners) corner = pivot.place(corner);
    return corners;
}

corners_t mesh_c::normals(size_t triangle, float time) const {
    return turned(blend_keys(keys, time, [=](const key_t& key) { return key.triangles[triangle].normal; }), time);
}

corners_t mesh_c::tangents(size_t triangle, float time) const {
    return turned(blend_vertices(triangle, &vertex_t::tangent, time), time);
}

corners_t mesh_c::bitangents(size_t triangle, float time) const {
    return turned(blend_vertices(triangle, &vertex_t::bitangent, time), time);
}

}  // namespace quillmark::qmkit::qsc::obj
