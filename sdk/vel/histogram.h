#pragma once

#include "sys/thread/pool.h"
#include "vel/planes.h"

namespace quillmark::qmkit::vel {

enum class histogram_mode { none, normalization, equalization };

/// Spreads the values of a plane over [0, 1], unless they are all alike. Normalization cuts off the darkest
/// and the brightest samples: a clip of 1 takes a tenth of them.
void stretch_histogram(sys::thread::pool_c& pool, plane_t plane, histogram_mode mode, float black_clip,
                       float white_clip);

}  // namespace quillmark::qmkit::vel
