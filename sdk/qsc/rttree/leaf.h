#pragma once

#include "qsc/rttree/records.h"

namespace quillmark::qmkit::qsc::rttree {

struct leaf_t {
    std::span<const prim_t> records;
    /// Where nothing moves, the `corners_of` each record; otherwise null. Most of a ray's time would go into waiting
    /// for the memory of the meshes.
    const obj::corners_t* still_corners;
};

/// In the world. What is no triangle has three equal corners, which no ray meets.
obj::corners_t corners_of(const prim_t& record, float time);

/// Updates the ray's hit with the leaf's triangles that it meets from `t_min` up to, but not at, `t_max`.
/// Displaced triangles count as flat. With `check_visibility` those of hidden objects are passed over.
void intersect_leaf(const leaf_t& leaf, const ray_t& ray, float t_min, float t_max, bool any_hit,
                    bool check_visibility);

}  // namespace quillmark::qmkit::qsc::rttree
