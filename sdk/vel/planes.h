#pragma once

#include <array>

#include "num/plane.h"

namespace quillmark::qmkit::vel {

using plane_t = num::xplane_t<float>;
using plane_buffer_c = num::xplane_buffer_c<float>;

/// An image under processing: R, G and B, or for some stages the luminance Y and the chromaticity x, y.
using planes_t = std::array<plane_t, 3>;

/// Owns three uninitialised planes.
class planes_buffer_c {
public:
    planes_buffer_c(int width, int height) : buffers_{{{width, height}, {width, height}, {width, height}}} {}

    planes_t planes() const { return {buffers_[0].plane(), buffers_[1].plane(), buffers_[2].plane()}; }

private:
    std::array<plane_buffer_c, 3> buffers_;
};

}  // namespace quillmark::qmkit::vel
