#pragma once

#include <array>

#include "sys/integers.h"

namespace quillmark::qmkit::sys::img {

/// Red, green and blue mantissas and their shared exponent (Ward, "Real Pixels", Graphics Gems II).
using rgbe_t = std::array<u8, 4>;
using rgb32f_t = std::array<float, 3>;

/// Each mantissa times 2^(E - 136), with no half unit added; E = 0 is black.
rgb32f_t rgbe_to_float(rgbe_t pixel);

/// Negative components and NaNs become 0; those too large for the format become its maximum.
rgbe_t float_to_rgbe(rgb32f_t color);

/// The word of `pixel_format::rgb9e5`, clamped like `float_to_rgbe`.
u32 float_to_rgb9e5(rgb32f_t color);

}  // namespace quillmark::qmkit::sys::img
