#pragma once

#include <array>

#include "qsc/object.h"

namespace quillmark::qmkit::qsc::obj {

/// Something for each corner of a triangle.
using corners_t = std::array<vec3_t, 3>;

/// In square metres, for corners in scene units.
float triangle_area(const corners_t& corners);

template <class T>
class xmesh_c;

/// Triangles that may deform during the exposure. A mesh is no object: the first geometry object it feeds places it.
template <>
class xmesh_c<float> : public xclass_c<px_node_c, cid::obj_mesh> {
public:
    struct vertex_t {
        vec3_t position;
        vec3_t tangent, bitangent;  ///< Computed by `prepare`.
    };

    struct triangle_t {
        std::array<u32, 3> vertex{};
        std::array<vec2_t, 3> uv;
        corners_t normal;
        u32 edge_flags = 0;     ///< Bit i is for the edge from corner i to the next.
        i64 emitter_index = 0;  ///< In a warm scene, the entry in its table of emitters or -1.
    };

    /// The shape at one moment.
    struct key_t {
        sys::xarray_c<vertex_t> vertices;
        sys::xarray_c<triangle_t> triangles;
    };

    static xmesh_c* from_ref(sys::object_c object) { return node_ref_c(object).as<xmesh_c>(); }
    static node_ref_c checked_ref(sys::object_c object, status_t* status = nullptr) {
        return qsc::checked_ref(object, static_id, status);
    }

    void declare_attributes() override;
    /// Whether all keys have the same triangles, and the vertices that those name.
    bool validate() override;
    /// Computes the tangents. The triangles of a mesh that does not deform are turned to start at their shortest edge.
    void prepare() override;
    bool warm_up(base_c* context) override;
    void cool_down() override;

    bool write_binary(sys::trace_c& progress, ctx_t& ctx) override;
    /// The keys that were complete before a failure stay.
    bool read_binary(sys::trace_c& progress, ctx_t& ctx) override;
    u64 element_count() const override;

    /// Leaves one key of zeros.
    key_t& allocate(size_t vertex_count, size_t triangle_count);
    size_t key_count() const { return keys.count(); }
    size_t triangle_count() const { return keys.empty() ? 0 : keys[0].triangles.count(); }

    /// Until it is bound, the mesh stays in its own space.
    void bind_owner(bool bind);
    const obj_c* owner() const { return owner_; }
    node_ref_c owner_node() const { return node().linked_node(attr::mesh_out); }
    node_ref_c material_node() const { return node().linked_node(attr::mesh_mtl); }

    // At time 0, while the mesh is warm.
    const num::box_t& bbox() const { return bbox_; }
    /// In square metres.
    float area() const { return area_; }

    // The corners of a valid mesh at a time from 0 to 1; in the world unless they are called local.
    num::pivot_t placement(float time) const;
    corners_t local_positions(size_t triangle, float time) const;
    corners_t positions(size_t triangle, float time) const;
    corners_t normals(size_t triangle, float time) const;
    corners_t tangents(size_t triangle, float time) const;
    corners_t bitangents(size_t triangle, float time) const;

    vec3_t corner_position(size_t triangle, size_t corner, float time) const {
        return positions(triangle, time)[corner];
    }
    vec3_t corner_normal(size_t triangle, size_t corner, float time) const { return normals(triangle, time)[corner]; }
    vec3_t corner_tangent(size_t triangle, size_t corner, float time) const { return tangents(triangle, time)[corner]; }
    vec3_t corner_bitangent(size_t triangle, size_t corner, float time) const {
        return bitangents(triangle, time)[corner];
    }

    /// Spread evenly over the exposure.
    sys::xvector_c<key_t> keys;

private:
    corners_t blend_vertices(size_t triangle, vec3_t vertex_t::*member, float time) const;
    corners_t turned(corners_t directions, float time) const;

    const obj_c* owner_ = nullptr;
    num::box_t bbox_;
    float area_ = 0;
};

using mesh_c = xmesh_c<float>;

}  // namespace quillmark::qmkit::qsc::obj
