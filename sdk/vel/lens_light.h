#pragma once

#include "sys/thread/pool.h"
#include "vel/planes.h"

// Bloom and glare: the light that a lens scatters, found by convolving the image with a kernel as
// large as itself. It is added to `light`, which may be the image. Null planes of the image are passed over.
namespace quillmark::qmkit::vel {

enum class convolution_mode {
    down_sampled,  ///< at half the resolution, wrapping around
    cyclic,        ///< light that leaves by one edge may come back by the other
    not_cyclic,    ///< padded to three times the size
};

struct scatter_params_t {
    convolution_mode mode = convolution_mode::down_sampled;
    float amount = 0;  ///< the scattered light as a share of the image's
    float ratio = 0;   ///< from 0, where every pixel scatters, to 1, where little but the brightest does
};

struct glare_params_t {
    scatter_params_t scatter;
    float fringe = 0;  ///< how much larger the pattern is in blue than in red
    int blades = 0;
    int angle = 0;  ///< degrees
};

/// A glow that falls with the square of the distance.
void add_bloom(sys::thread::pool_c& pool, const planes_t& image, const planes_t& light, const scatter_params_t& params);

/// The streaks of diffraction at the aperture.
void add_glare(sys::thread::pool_c& pool, const planes_t& image, const planes_t& light, const glare_params_t& params);

}  // namespace quillmark::qmkit::vel
