// The stored form of a mesh. Each key has its counts, its positions as doubles, and its triangles: for each corner a
// vertex index, the normal as two angles and the texture coordinates of every set; then a byte of edge flags.

#include "qsc/nodes/obj/mesh.h"

namespace quillmark::qmkit::qsc::obj {
namespace {

using sys::marshal_c;
using key_t = mesh_c::key_t;
using triangle_t = mesh_c::triangle_t;

size_t index_size(size_t vertex_count) { return vertex_count < 0x100 ? 1 : vertex_count < 0x10000 ? 2 : 4; }

/// The azimuth and the polar angle.
vec2_t to_angles(vec3_t normal) {
    const float azimuth = normal.x == 0 && normal.y == 0 ? 0 : std::atan2(normal.y, normal.x);
    return {azimuth, std::acos(std::clamp(normal.z, -1.0f, 1.0f))};
}

vec3_t from_angles(vec2_t angles) {
    const float sine = std::sin(angles.y);
    return {std::cos(angles.x) * sine, std::sin(angles.x) * sine, std::cos(angles.y)};
}

bool write_triangle(marshal_c& out, const triangle_t& triangle, size_t vertex_count) {
    for (size_t i = 0; i < 3; ++i) {
        const vec2_t pairs[] = {to_angles(triangle.normal[i]), triangle.uv[i]};
        if (!out.write_raw(&triangle.vertex[i], index_size(vertex_count))) return false;
        if (!out.write_raw(pairs, sizeof pairs)) return false;
    }
    return out.write_u8(static_cast<u8>(triangle.edge_flags));
}

/// Of several sets of texture coordinates the last is kept.
bool read_triangle(marshal_c& in, triangle_t& triangle, size_t vertex_count, size_t uv_sets) {
    for (size_t i = 0; i < 3; ++i) {
        if (!in.read_raw(&triangle.vertex[i], index_size(vertex_count))) return false;
        vec2_t angles;
        if (triangle.vertex[i] >= vertex_count || !in.read_raw(&angles, sizeof angles)) return false;
        triangle.normal[i] = from_angles(angles);
        for (size_t set = 0; set < uv_sets; ++set) {
            if (!in.read_raw(&triangle.uv[i], sizeof(vec2_t))) return false;
        }
    }
    u8 flags;
    if (!in.read_u8(flags)) return false;
    triangle.edge_flags = flags;
    return true;
}

bool write_key(sys::trace_c& progress, marshal_c::ctx_t& ctx, const key_t& key) {
    constexpr size_t uv_sets = 1;
    marshal_c& out = *ctx.stream;
    const auto write_vertex = [&](const auto& vertex) { return out.write_vec3f_as_double(vertex.position); };
    const auto write_face = [&](const auto& triangle) { return write_triangle(out, triangle, key.vertices.count()); };
    return out.write_size(key.vertices.count()) && out.write_size(key.triangles.count()) && out.write_size(uv_sets) &&
           write_elements(progress, ctx, key.vertices, write_vertex) &&
           write_elements(progress, ctx, key.triangles, write_face);
}

bool read_key(marshal_c& in, key_t& key) {
    size_t vertex_count, triangle_count, uv_sets;
    if (!in.read_size(vertex_count) || !in.read_size(triangle_count) || !in.read_size(uv_sets)) return false;
    const size_t triangle_size = 3 * (index_size(vertex_count) + (1 + uv_sets) * sizeof(vec2_t)) + 1;
    const auto triangle_bytes = sys::checked_size(triangle_count, triangle_size);
    if (!triangle_bytes || *triangle_bytes + vertex_count * 3 * sizeof(double) > in.remaining()) return false;

    key = {sys::xarray_c<mesh_c::vertex_t>(vertex_count), sys::xarray_c<triangle_t>(triangle_count)};
    return std::ranges::all_of(key.vertices, [&](auto& vertex) { return in.read_vec3f_as_double(vertex.position); }) &&
           std::ranges::all_of(key.triangles,
                               [&](auto& triangle) { return read_triangle(in, triangle, vertex_count, uv_sets); });
}

}  // namespace

u64 mesh_c::element_count() const {
    return keys.empty() ? 0 : key_count() * (keys[0].vertices.count() + triangle_count());
}

bool mesh_c::write_binary(sys::trace_c& progress, ctx_t& ctx) {
    marshal_c& out = *ctx.stream;
    if (!px_node_c::write_binary(progress, ctx) || !out.write_fill(sys::reserved_size, 0)) return false;
    return out.write_size(keys.count()) &&
           std::ranges::all_of(keys, [&](const key_t& key) { return write_key(progress, ctx, key); });
}

bool mesh_c::read_binary(sys::trace_c& progress, ctx_t& ctx) {
    marshal_c& in = *ctx.stream;
    cool_down();
    keys.set_capacity(0);
    if (!is_legacy(ctx) && !px_node_c::read_binary(progress, ctx)) return false;

    size_t count;
    if (!in.skip(sys::reserved_size) || !in.read_size(count)) return false;
    while (keys.count() < count) {
        key_t key;
        if (!read_key(in, key)) return false;
        keys.push_back(std::move(key));
    }
    return true;
}

}  // namespace quillmark::qmkit::qsc::obj
