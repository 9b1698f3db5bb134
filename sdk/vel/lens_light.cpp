#include "vel/lens_light.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "num/convolver.h"
#include "num/fast_math.h"
#include "num/filter.h"
#include "num/loops.h"
#include "num/transform_geometry.h"
#include "vel/aperture.h"
#include "vel/pipeline.h"

namespace quillmark::qmkit::vel {
namespace {

using sys::thread::pool_c;

/// One side of an image, centred in the buffer of a transform.
struct axis_t {
    axis_t(int image_side, convolution_mode mode)
        : pixels(image_side),
          halvings(mode == convolution_mode::down_sampled),
          working((pixels + halvings) >> halvings),
          size(num::transform_size(i64{working} * (mode == convolution_mode::not_cyclic ? 3 : 1))),
          start(num::centred_start(working, size)),
          distinct{std::max(start - 1, 0), std::min(start + working + 1, size)} {}

    // The one or two pixels of an element. Beyond the image its edge repeats.
    int first_pixel(int element) const { return std::clamp((element - start) << halvings, 0, pixels - 1); }
    int last_pixel(int element) const { return std::clamp(((element - start) << halvings) + halvings, 0, pixels - 1); }

    int element(int pixel) const { return start + (pixel >> halvings); }
    bool kernel_reaches(int element) const { return num::in_window(element, size, 2 * working); }

    int pixels;
    int halvings;  ///< 0 or 1
    int working;   ///< The elements that the image takes.
    int size;
    int start;
    num::row_range_t distinct;  ///< The elements further out repeat the outermost of these.
};

float peak_luma(pool_c& pool, const planes_t& image) {
    constexpr float weights[] = {0.299f, 0.587f, 0.114f};
    const int width = image[0].width;
    std::vector<float> row_peaks(static_cast<size_t>(image[0].height));
    num::for_bands(pool, image[0].height, [&](int first, int last) {
        std::vector<float> luma;
        for (int y = first; y < last; ++y) {
            luma.assign(static_cast<size_t>(width), 0);
            for (size_t c = 0; c < 3; ++c)
                for (int x = 0; x < width && image[c].data; ++x) luma[x] += weights[c] * image[c].at(x, y);
            row_peaks[y] = std::ranges::max(luma);
        }
    });
    return num::finite_light(std::ranges::max(row_peaks));
}

/// Convolves the channels of an image with a kernel.
class scatterer_c {
public:
    scatterer_c(pool_c& pool, const planes_t& image, const scatter_params_t& params)
        : x_(image[0].width, params.mode), y_(image[0].height, params.mode), convolver_(pool, size(), y_.distinct) {
        if (params.ratio == 0) return;
        highlights_ = {peak_luma(pool, image), static_cast<float>(num::compression_exponent(params.ratio))};
    }

    sys::point_t size() const { return {x_.size, y_.size}; }

    /// `kernel(x, y)` is the weight of a buffer element, with the origin at (0, 0). Answers their sum.
    template <class Kernel>
    double set_kernel(Kernel kernel) {
        return convolver_.set_kernel([&](int y, std::span<double> row) {
            std::ranges::fill(row, 0.0);
            if (!y_.kernel_reaches(y)) return;
            for (int x = 0; x < x_.size; ++x)
                if (x_.kernel_reaches(x)) row[x] = kernel(x, y);
        });
    }

    void add_light(plane_t channel, plane_t light, double scale) {
        if (!channel.data) return;
        convolver_.convolve(
            [&](int y, std::span<double> row) { num::vectorised([&] { read_row(channel, y, row); }); },
            [&](int y, std::span<const double> row) { num::vectorised([&] { add_row(row, y, scale, light); }); });
    }

private:
    struct highlights_t {
        float peak, exponent;

        double operator()(double value) const {
            return peak * num::fast_pow(num::limit(static_cast<float>(value) / peak, 0.0f, 1.0f), exponent);
        }
    };

    void read_row(plane_t channel, int y, std::span<double> row) const {
        const float *upper = channel.row(y_.first_pixel(y)), *lower = channel.row(y_.last_pixel(y));
        const int first = x_.distinct.first, last = x_.distinct.last;
        double* out = row.data();
        num::simd_for(first, last, [=, axis = x_](int x) {
            const int left = axis.first_pixel(x), right = axis.last_pixel(x);
            out[x] = (double{upper[left]} + upper[right] + lower[left] + lower[right]) / 4;
        });
        if (highlights_) num::simd_for(first, last, [out, shape = *highlights_](int x) { out[x] = shape(out[x]); });
        std::fill(out, out + first, out[first]);
        std::fill(out + last, out + x_.size, out[last - 1]);
    }

    void add_row(std::span<const double> row, int y, double scale, plane_t light) const {
        if (y < y_.start || y >= y_.start + y_.working) return;
        for (int pixel_row = y_.first_pixel(y); pixel_row <= y_.last_pixel(y); ++pixel_row) {
            // Where no light falls, the transform's rounding can leave a little less than none.
            num::simd_for(0, light.width, [=, axis = x_, in = row.data(), out = light.row(pixel_row)](int x) {
                out[x] =
                    num::finite_light(out[x] + num::at_least(static_cast<float>(in[axis.element(x)] * scale), 0.0f));
            });
        }
    }

    axis_t x_, y_;
    num::convolver_c convolver_;
    std::optional<highlights_t> highlights_;
};

/// Fills the square `pattern` with the middle of the power spectrum of an aperture twice its size.
/// Answers the sum of the whole spectrum.
double diffraction_pattern(pool_c& pool, plane_t pattern, const glare_params_t& params) {
    const int side = 2 * pattern.width;
    const int size = num::transform_size(side), start = num::centred_start(side, size);
    const aperture_c aperture(side, params.angle, params.blades, 1.05f);
    const auto draw_row = [&](int y, std::span<double> row) {
        // An aperture small enough to touch the edge of its square stays open beyond it.
        const auto [first, last] = aperture.span(y - start);
        std::ranges::fill(row, 0.0);
        if (first == last) return;
        std::fill(row.begin() + (first == 0 ? 0 : start + first), last == side ? row.end() : row.begin() + start + last,
                  1.0);
    };
    // By Parseval's theorem the sum is the mean square of the image, which for zeros and ones is its mean.
    return num::centred_power_spectrum(pool, size, {start, start + side}, draw_row, pattern);
}

/// A pattern as a kernel: its centre goes to the origin, and what overhangs the buffer is cut off.
auto pattern_kernel(plane_t pattern, sys::point_t size) {
    const sys::point_t start{num::centred_start(pattern.width, size.x), num::centred_start(pattern.height, size.y)};
    return [=](int x, int y) {
        const sys::point_t p = sys::point_t{num::shifted(x, size.x), num::shifted(y, size.y)} - start;
        return sys::rect_t{0, 0, pattern.width, pattern.height}.contains(p) ? pattern.at(p.x, p.y) : 0.0f;
    };
}

}  // namespace

void add_bloom(pool_c& pool, const planes_t& image, const planes_t& light, const scatter_params_t& params) {
    scatterer_c scatterer(pool, image, params);
    const double sum = scatterer.set_kernel([size = scatterer.size()](int x, int y) {
        return num::bloom_kernel_at(num::wrapped(x, size.x), num::wrapped(y, size.y), std::max(size.x, size.y));
    });
    for (size_t c = 0; c < 3; ++c) scatterer.add_light(image[c], light[c], params.amount / sum);
}

void add_glare(pool_c& pool, const planes_t& image, const planes_t& light, const glare_params_t& params) {
    const int side = axis_t(std::max(image[0].width, image[0].height), params.scatter.mode).working;
    const plane_buffer_c red(side, side);
    const double sum = diffraction_pattern(pool, red.plane(), params);
    if (sum == 0) return;  // The aperture for a single pixel is too small to open.

    // Without a fringe the channels share one pattern, and so one transform of it.
    planes_t patterns{red.plane(), red.plane(), red.plane()};
    std::vector<plane_buffer_c> dispersed;
    if (params.fringe > 0) {
        for (size_t c = 1; c < 3; ++c) {
            patterns[c] = dispersed.emplace_back(side, side).plane();
            num::xfilter_c<float>::compute_op_plane(pool, patterns[c], num::filter_op::set, red.plane());
        }
        Vph_c::disperse_glare(pool, patterns, num::frame_t::whole(side, side), params.fringe);
    }

    scatterer_c scatterer(pool, image, params.scatter);
    for (size_t c = 0; c < 3; ++c) {
        if (c == 0 || !dispersed.empty()) scatterer.set_kernel(pattern_kernel(patterns[c], scatterer.size()));
        scatterer.add_light(image[c], light[c], params.scatter.amount / sum);
    }
}

}  // namespace quillmark::qmkit::vel
