#pragma once

#include "sys/thread/pool.h"
#include "vel/planes.h"

namespace quillmark::qmkit::vel {

/// A pixel's cluster is what it reaches through neighbours of about its colour that are not much darker.
struct despeckle_params_t {
    int cluster_count = 0;         ///< a pixel in a smaller cluster is a speck
    float luminance_ratio = 0;     ///< how many times darker a member may be
    float chromatic_distance = 0;  ///< how far a member's chromaticity may lie
};

/// Replaces every speck of an image in Yxy by a Gaussian mean of the sound pixels around it.
void despeckle(sys::thread::pool_c& pool, const planes_t& yxy, const despeckle_params_t& params);

}  // namespace quillmark::qmkit::vel
