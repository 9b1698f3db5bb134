// The two lens effects that spread colour outward from the centre.
#include <algorithm>
#include <cmath>
#include <vector>

#include "num/filter.h"
#include "num/loops.h"
#include "num/lut.h"
#include "vel/pipeline.h"

namespace quillmark::qmkit::vel {
namespace {

using filter_c = num::xfilter_c<float>;
using sys::thread::pool_c;

/// The colours of the visible spectrum, from red to violet.
using ramp_t = std::array<u8, 54>;
constexpr ramp_t fringe_spectrum_r = {1,   1,   2,   3,   4,   7,   10,  16,  25,  37,  54,  78,  106, 140,
                                      180, 220, 255, 255, 255, 255, 255, 255, 255, 247, 205, 158, 110, 63,
                                      20,  0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
                                      0,   21,  40,  51,  53,  48,  38,  25,  13,  5,   2,   0};
constexpr ramp_t fringe_spectrum_g = {0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
                                      0,   0,   0,   0,   8,   21,  39,  61,  85,  112, 141, 168, 190, 208,
                                      222, 249, 255, 255, 255, 255, 255, 255, 226, 193, 159, 121, 79,  38,
                                      4,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0};
constexpr ramp_t fringe_spectrum_b = {0,   0,   0,   0,   0,   0,   1,   1,   2,   3,   4,   5,   7,   8,
                                      8,   8,   6,   1,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
                                      0,   19,  53,  83,  107, 123, 132, 140, 147, 160, 181, 212, 248, 255,
                                      255, 255, 255, 255, 255, 233, 169, 102, 50,  19,  6,   1};

/// The spectrum in equal slices, about one for every pixel by which the ends of it part.
class slices_c {
public:
    slices_c(const num::frame_t& frame, float amount) : amount_(std::max(amount, 0.0f)) {
        count_ = static_cast<int>(num::limit(num::diagonal(frame.full_size) * amount, 2.0f, 128.0f));
    }

    int count() const { return count_; }
    float scale(int slice) const { return static_cast<float>(slice) * amount_ / static_cast<float>(count_ - 1) + 1; }

    /// The slices that carry some of a channel, with their shares of it.
    std::vector<filter_c::stretch_t> carrying(const ramp_t& ramp) const {
        constexpr int samples = 1024;
        std::vector<double> sums(static_cast<size_t>(count_));
        double total = 0;
        for (int i = 0; i < samples; ++i) {
            const num::lut_position_t at =
                num::lut_position(static_cast<float>(i) / (samples - 1), std::tuple_size_v<ramp_t>);
            const float value = num::mix(ramp[at.i0], ramp[at.i1], at.t);
            sums[i * count_ / samples] += value;
            total += value;
        }

        std::vector<filter_c::stretch_t> slices;
        for (int k = 0; k < count_; ++k)
            if (sums[k] > 0) slices.push_back({scale(k), static_cast<float>(sums[k] / total)});
        return slices;
    }

private:
    float amount_;
    int count_;
};

void stretch_in_place(pool_c& pool, plane_t plane, plane_t scratch, const num::frame_t& frame,
                      std::span<const filter_c::stretch_t> copies) {
    filter_c::stretch(pool, plane, scratch, frame, copies);
    num::for_samples(pool, plane.count(), [=](size_t i) { plane[i] = num::finite_light(scratch[i]); });
}

}  // namespace

void Vph_c::fringe(pool_c& pool, const planes_t& image, const num::frame_t& frame, float amount) {
    const slices_c slices(frame, amount);
    const plane_buffer_c scratch(image[0]);
    stretch_in_place(pool, image[0], scratch.plane(), frame, slices.carrying(fringe_spectrum_r));
    stretch_in_place(pool, image[1], scratch.plane(), frame, slices.carrying(fringe_spectrum_g));
    stretch_in_place(pool, image[2], scratch.plane(), frame, slices.carrying(fringe_spectrum_b));
}

void Vph_c::disperse_glare(pool_c& pool, const planes_t& pattern, const num::frame_t& frame, float amount) {
    const slices_c slices(frame, amount);
    const plane_buffer_c scratch(pattern[0]);
    const filter_c::stretch_t green{slices.scale(slices.count() / 2), 1}, blue{slices.scale(slices.count() - 1), 1};
    stretch_in_place(pool, pattern[1], scratch.plane(), frame, {&green, 1});
    stretch_in_place(pool, pattern[2], scratch.plane(), frame, {&blue, 1});
}

}  // namespace quillmark::qmkit::vel
