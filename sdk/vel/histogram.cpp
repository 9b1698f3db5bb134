#include "vel/histogram.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <numeric>
#include <vector>

#include "num/filter.h"
#include "num/loops.h"
#include "num/lut.h"

namespace quillmark::qmkit::vel {
namespace {

using sys::thread::pool_c;

constexpr int bins = 65536;

int bin_of(float value) { return static_cast<int>(num::limit<float>(value * bins, 0, bins - 1)); }

/// Entry b counts the samples in the bins below b, so the last entry counts them all.
std::vector<u64> cumulative_histogram(pool_c& pool, plane_t plane) {
    std::vector<u64> total(bins + 1);
    std::mutex total_lock;
    num::for_bands(pool, plane.count(), [&](size_t first, size_t last) {
        std::vector<u64> counts(bins + 1);
        for (size_t i = first; i < last; ++i) ++counts[bin_of(plane[i]) + 1];
        const std::scoped_lock lock(total_lock);
        std::ranges::transform(total, counts, total.begin(), std::plus());
    });
    std::partial_sum(total.begin(), total.end(), total.begin());
    return total;
}

/// The place, in bins, by which `share` of the samples have been counted.
float clip_position(const std::vector<u64>& cumulative, double share) {
    const auto wanted = static_cast<float>(share * static_cast<double>(cumulative.back()));
    const auto count = [&](int bin) { return static_cast<float>(cumulative[bin + 1]); };
    int bin = 0;
    while (bin < bins - 1 && count(bin) < wanted) ++bin;
    const auto in_bin = static_cast<float>(cumulative[bin + 1] - cumulative[bin]);
    return static_cast<float>(bin) + num::limit((count(bin) - wanted) / in_bin, 0.0f, 1.0f);
}

void equalize(pool_c& pool, plane_t plane, const std::vector<u64>& cumulative) {
    std::vector<float> shares(cumulative.size());
    const auto total = static_cast<float>(cumulative.back());
    std::ranges::transform(cumulative, shares.begin(), [=](u64 count) { return static_cast<float>(count) / total; });
    num::for_samples(pool, plane.count(), [plane, share = shares.data()](size_t i) {
        const num::lut_position_t at = num::lut_position(plane[i], bins + 1);
        plane[i] = num::mix(share[at.i0], share[at.i1], at.t);
    });
}

}  // namespace

void stretch_histogram(pool_c& pool, plane_t plane, histogram_mode mode, float black_clip, float white_clip) {
    if (mode != histogram_mode::normalization && mode != histogram_mode::equalization) return;

    const auto range = num::xfilter_c<float>::min_max(pool, plane);
    if (range.max - range.min <= 1e-6f) return;
    num::for_samples(pool, plane.count(),
                     [=](size_t i) { plane[i] = (plane[i] - range.min) / (range.max - range.min); });

    const std::vector<u64> cumulative = cumulative_histogram(pool, plane);
    const float low = clip_position(cumulative, 0.1 * black_clip),
                high = clip_position(cumulative, 1 - 0.1 * white_clip);
    if (high - low <= 1e-6f) return;

    if (mode == histogram_mode::equalization) return equalize(pool, plane, cumulative);
    num::for_samples(pool, plane.count(),
                     [=](size_t i) { plane[i] = num::limit((plane[i] * bins - low) / (high - low), 0.0f, 1.0f); });
}

}  // namespace quillmark::qmkit::vel
