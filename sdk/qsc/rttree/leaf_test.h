#pragma once

#include "qsc/rttree/records.h"

namespace quillmark::qmkit::qsc::rttree {

/// Updates the ray's hit with the triangles among the records that it meets from `t_min` up to, but not at, `t_max`.
/// Displaced triangles count as flat. With `check_visibility` those of hidden objects are passed over.
void intersect_leaf(std::span<const prim_t> records, const ray_t& ray, float t_min, float t_max, bool any_hit,
                    bool check_visibility);

}  // namespace quillmark::qmkit::qsc::rttree
