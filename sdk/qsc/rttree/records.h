#pragma once

#include "qsc/nodes/obj/mesh.h"

namespace quillmark::qmkit::qsc::rttree {

using num::box_t;

/// A millionth of a metre in scene units. No hit is nearer to a ray's origin than this.
inline constexpr float ray_epsilon = 4.0960003e-5f;

enum class kind_t : u32 { none, triangle, displaced_triangle, instance, fiber_segment, light };

/// One primitive of a tree.
///
///     kind                object  index     a                b
///     triangle            mesh    triangle
///     displaced_triangle  mesh    triangle  lowest height    highest height, both as the bits of floats
///     instance            cloud   object    point
///     instance            null    object    (an instanced object in its own place)
///     fiber_segment       field   object    fibre            segment
///     light               light   object
struct prim_t {
    node_ref_c object;
    kind_t kind = kind_t::none;
    u32 index = 0;
    u32 a = 0, b = 0;

    bool is_triangle() const { return kind == kind_t::triangle || kind == kind_t::displaced_triangle; }
    friend bool operator==(const prim_t&, const prim_t&) = default;
};

/// Of a record that is a triangle.
inline const obj::mesh_c& mesh_of(const prim_t& record) {
    return static_cast<const obj::mesh_c&>(*record.object.get_proxy());
}

/// The nearest hit so far. Each ray starts with a new one.
struct hit_t {
    bool hit = false;
    bool backface = false;
    float t = 0;
    vec3_t position;
    vec3_t tangent, bitangent;
    vec3_t shading_normal, geometric_normal;  ///< On the side from which the ray comes.
    prim_t primitive;
    u64 visits = 0;  ///< Of inner nodes and primitives.
};

struct ray_t {
    vec3_t origin, direction;
    hit_t* hit;
    float limit = -1;  ///< Hits must be nearer, unless it is negative.
    float time = 0;    ///< From 0 to 1 over the exposure.
};

}  // namespace quillmark::qmkit::qsc::rttree
