#pragma once

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "qsc/nodes/obj/geom.h"
#include "qsc/scene.h"

namespace quillmark::qmkit::sys {

inline void PrintTo(vec3_t v, std::ostream* out) { *out << '(' << v.x << ", " << v.y << ", " << v.z << ')'; }

}  // namespace quillmark::qmkit::sys

namespace quillmark::qmkit::test {

using qsc::node_ref_c;
using qsc::obj::corners_t;
using sys::vec3_t;

inline testing::AssertionResult close_to(vec3_t a, vec3_t b, float tolerance = 1e-5f) {
    if (length(a - b) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(a) << " is not " << testing::PrintToString(b);
}

inline testing::AssertionResult close_to(const num::box_t& a, const num::box_t& b, float tolerance = 1e-4f) {
    return close_to(a.min, b.min, tolerance) ? close_to(a.max, b.max, tolerance) : close_to(a.min, b.min, tolerance);
}

inline num::pivot_t moved_to(vec3_t origin) { return {origin, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; }

/// Keeps what is printed.
class transcript_c : public sys::trace_c {
public:
    std::vector<std::string> lines;

private:
    void print_text(std::string_view text) override { lines.emplace_back(text); }
};

/// The same numbers on every run.
struct dice_t {
    /// From `-reach` to `reach`.
    float number(float reach) { return (static_cast<float>(engine() % 20001) / 10000 - 1) * reach; }
    vec3_t point(float reach) { return {number(reach), number(reach), number(reach)}; }

    std::mt19937 engine;
};

/// A scene, and short ways to fill it.
class scenery_c : public qsc::scene_c {
public:
    node_ref_c add(u32 class_id) { return graph().create_node(class_id); }
    void link(node_ref_c from, u32 output, node_ref_c to, u32 input) {
        ASSERT_EQ(graph().connect_attrs(from, output, to, input), qsc::status_t::ok);
    }

    template <class Object>
    Object& place(sys::xvector_c<num::pivot_t> keys = {moved_to({})}) {
        Object& object = *add(Object::static_id).template as<Object>();
        object.pivots.keys = std::move(keys);
        return object;
    }

    /// Triangles that share no vertex, with their own normals and the texture coordinates (0, 0), (1, 0) and (0, 1).
    static qsc::obj::mesh_c::key_t key_of(const std::vector<corners_t>& triangles) {
        qsc::obj::mesh_c::key_t key;
        for (const corners_t& p : triangles) {
            const auto first = static_cast<u32>(key.vertices.count());
            const vec3_t normal = normalize(cross(p[1] - p[0], p[2] - p[0]));
            for (const vec3_t corner : p) key.vertices.push_back({corner});
            key.triangles.push_back(
                {{first, first + 1, first + 2}, {{{0, 0}, {1, 0}, {0, 1}}}, {normal, normal, normal}});
        }
        return key;
    }

    qsc::obj::mesh_c& add_mesh(qsc::obj::geom_c& owner, const std::vector<corners_t>& triangles,
                               node_ref_c material = {}) {
        auto& mesh = *add(cid::obj_mesh).as<qsc::obj::mesh_c>();
        mesh.keys = {key_of(triangles)};
        link(mesh.node(), attr::mesh_out, owner.node(), attr::geom_meshes);
        if (material) link(material, attr::mtl_out, mesh.node(), attr::mesh_mtl);
        return mesh;
    }

    /// On an object of its own at the origin.
    qsc::obj::mesh_c& add_mesh(const std::vector<corners_t>& triangles, node_ref_c material = {}) {
        return add_mesh(place<qsc::obj::geom_c>(), triangles, material);
    }

    void warm() { warm_up(&transcript); }

    transcript_c transcript;
};

/// A right triangle in the plane z = 0 that faces up.
inline corners_t flat_triangle(float width, float height, vec3_t at = {}) {
    return {at, at + vec3_t{width, 0, 0}, at + vec3_t{0, height, 0}};
}

}  // namespace quillmark::qmkit::test
