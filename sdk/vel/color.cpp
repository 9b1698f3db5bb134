#include "vel/color.h"

#include "num/fast_math.h"
#include "num/loops.h"
#include "num/luma.h"
#include "num/spectral.h"
#include "vel/response.h"

namespace quillmark::qmkit::vel {
namespace {

using num::finite_light;
using num::simd_for;
using sys::thread::pool_c;

constexpr int neutral_white_point = 6500;

/// The colour of a black body at a luma of 1.
sys::vec3_t black_body_color(int kelvin) {
    const sys::vec3_t color = num::spectrum_to_rgb(num::blackbody_spectrum(kelvin));
    const auto luma = static_cast<float>(num::luma(color.x, color.y, color.z));
    return luma > 1e-6f ? color / luma : color;
}

/// The factors that make the light of a black body at `kelvin` look neutral.
sys::vec3_t white_balance_gains(int kelvin) {
    if (kelvin == 0 || kelvin == neutral_white_point) return sys::vec3_t::all(1);
    return black_body_color(neutral_white_point) / black_body_color(kelvin);
}

/// White balance and saturation, then the clamp. The colours turn about their luma from before the balance.
void grade(float* r, float* g, float* b, size_t count, sys::vec3_t gain, float saturation) {
    simd_for(size_t{0}, count, [=](size_t i) {
        const float grey = (0.212639f * r[i] + 0.715169f * g[i] + 0.072192f * b[i]) * (1 - saturation);
        r[i] = num::limit(r[i] * (gain.x * saturation) + grey, 0.0f, 1.0f);
        g[i] = num::limit(g[i] * (gain.y * saturation) + grey, 0.0f, 1.0f);
        b[i] = num::limit(b[i] * (gain.z * saturation) + grey, 0.0f, 1.0f);
    });
}

}  // namespace

void rgb_to_yxy(pool_c& pool, const planes_t& image) {
    num::for_samples(pool, image[0].count(), [r = image[0], g = image[1], b = image[2]](size_t i) {
        // A quarter of each, so that the sum of the three cannot overflow.
        const float red = r[i] / 4, green = g[i] / 4, blue = b[i] / 4;
        const float x = 0.4124f * red + 0.3576f * green + 0.1805f * blue;
        const float y = 0.2126f * red + 0.7152f * green + 0.0722f * blue;
        const float z = 0.0193f * red + 0.1192f * green + 0.9502f * blue;
        const float sum = x + y + z;
        const bool lit = sum > 1e-6f / 4;
        r[i] = lit ? finite_light(4 * y) : 0;
        g[i] = lit ? x / sum : 0;
        b[i] = lit ? y / sum : 0;
    });
}

void yxy_to_rgb(pool_c& pool, const planes_t& image) {
    num::for_samples(pool, image[0].count(), [r = image[0], g = image[1], b = image[2]](size_t i) {
        // X and Z at a luminance of 1: the luminance comes in last, where overflowing does no harm.
        const float stored = r[i], cx = g[i], cy = b[i];
        const float x = cx / cy, z = (1 - cx - cy) / cy;
        const float luminance = cx > 1e-6f && cy > 1e-6f ? stored : 0;
        r[i] = finite_light(luminance * (3.2406f * x - 1.5372f - 0.4986f * z));
        g[i] = finite_light(luminance * (-0.9689f * x + 1.8758f + 0.0415f * z));
        b[i] = finite_light(luminance * (0.0557f * x - 0.204f + 1.057f * z));
    });
}

void color_pass(pool_c& pool, const planes_t& image, const color_params_t& params) {
    const std::optional<response_t> response = response_curves(params.response);
    const sys::vec3_t gain = white_balance_gains(params.white_point);
    const float saturation = static_cast<float>(params.saturation) / 100 + 1;
    const bool has_gamma = params.gamma < 0.999f || params.gamma > 1.001f;
    const float exponent = 1 / params.gamma;
    const auto width = static_cast<size_t>(image[0].width);

    // The steps follow each other a row at a time, so the planes pass through the cache once.
    num::for_rows(pool, image[0].height, [&](int y) {
        const auto map_row = [&](size_t c, auto map) {
            simd_for(size_t{0}, width, [=, row = image[c].row(y)](size_t x) { row[x] = map(row[x]); });
        };
        for (size_t c = 0; c < 3 && response; ++c)
            map_row(c, [curve = std::span(*(*response)[c])](float v) { return response_lookup(curve, v); });
        grade(image[0].row(y), image[1].row(y), image[2].row(y), width, gain, saturation);
        for (size_t c = 0; c < 3 && has_gamma; ++c) map_row(c, [=](float v) { return num::fast_pow(v, exponent); });
    });
}

}  // namespace quillmark::qmkit::vel
