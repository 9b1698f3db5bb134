#pragma once

#include "qsc/rttree/records.h"

namespace quillmark::qmkit::qsc::rttree {

/// Notes in the record of a displaced triangle the heights that its map, which must be up to date, takes over it.
void measure_displacement(prim_t& record);

/// The box of a triangle at a time, with room for its displacement.
box_t triangle_box(const prim_t& record, float time);

/// The box at one of `samples` even time samples, so wide that the boxes blended between two samples hold the flat
/// triangle all the way. Neither the mesh nor its owner may have more keys than there are samples.
box_t sampled_triangle_box(const prim_t& record, size_t sample, size_t samples);

}  // namespace quillmark::qmkit::qsc::rttree
