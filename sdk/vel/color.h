#pragma once

#include "sys/thread/pool.h"
#include "vel/planes.h"

namespace quillmark::qmkit::vel {

/// Linear sRGB to the luminance Y and the chromaticity x, y. What is too dark to have a colour becomes all zero.
void rgb_to_yxy(sys::thread::pool_c& pool, const planes_t& image);

/// The way back. Colours outside the gamut lose their negative components.
void yxy_to_rgb(sys::thread::pool_c& pool, const planes_t& image);

struct color_params_t {
    float gamma = 1;
    int response = 0;     ///< an item of the "Response" setting
    int saturation = 0;   ///< percent, -100 to 100
    int white_point = 0;  ///< kelvin; 0 and 6500 leave the colours unbalanced
};

/// Response curve, white balance, saturation, the clamp to [0, 1] and gamma, in that order.
void color_pass(sys::thread::pool_c& pool, const planes_t& image, const color_params_t& params);

}  // namespace quillmark::qmkit::vel
