#include "vel/despeckle.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "num/loops.h"

namespace quillmark::qmkit::vel {
namespace {

using sys::point_t;

/// Grows the cluster of one pixel after another, without allocating.
class speck_finder_c {
public:
    speck_finder_c(const planes_t& yxy, const despeckle_params_t& params)
        : yxy_(yxy),
          params_(params),
          enough_(std::clamp(params.cluster_count, 1, largest_cluster)),
          side_(2 * enough_ + 1),
          members_(static_cast<size_t>(enough_)),
          stamps_(static_cast<size_t>(side_ * side_)) {}

    bool is_speck(point_t seed) {
        const sys::rect_t bounds{0, 0, yxy_[0].width, yxy_[0].height};
        const float luminance = sample(0, seed), x = sample(1, seed), y = sample(2, seed);
        const auto resembles_seed = [&](point_t p) {
            const float dx = x - sample(1, p), dy = y - sample(2, p);
            return sample(0, p) * params_.luminance_ratio > luminance &&
                   dx * dx + dy * dy < params_.chromatic_distance * params_.chromatic_distance;
        };

        ++search_;
        first_visit({});
        int count = 1;
        for (int next = 0; next < count && count < enough_; ++next) {
            for (const point_t step : {point_t{1, 0}, point_t{0, 1}, point_t{-1, 0}, point_t{0, -1}}) {
                const point_t offset = members_[next] + step;
                if (!bounds.contains(seed + offset) || !first_visit(offset) || !resembles_seed(seed + offset)) continue;
                members_[count++] = offset;
                if (count == enough_) break;
            }
        }
        return count < enough_;
    }

private:
    static constexpr int largest_cluster = 128;

    float sample(size_t channel, point_t p) const { return yxy_[channel].at(p.x, p.y); }

    bool first_visit(point_t offset) {
        return std::exchange(stamps_[(offset.y + enough_) * side_ + offset.x + enough_], search_) != search_;
    }

    planes_t yxy_;
    despeckle_params_t params_;
    int enough_, side_;
    std::vector<point_t> members_;  ///< Offsets from the seed, which is the first.
    std::vector<u64> stamps_;       ///< For every offset, the last search that came by.
    u64 search_ = 0;
};

constexpr int fill_reach = 3;
using fill_weights_t = std::array<float, 2 * fill_reach + 1>;

/// Reads only sound pixels and writes only a speck, so specks can be filled in any order.
void fill_speck(const planes_t& yxy, num::xplane_t<const u8> specks, point_t p, const fill_weights_t& gaussian) {
    std::array<double, 3> sums{};
    double total = 0;
    for (int y = std::max(p.y - fill_reach, 0); y <= std::min(p.y + fill_reach, specks.height - 1); ++y) {
        for (int x = std::max(p.x - fill_reach, 0); x <= std::min(p.x + fill_reach, specks.width - 1); ++x) {
            if (specks.at(x, y)) continue;
            const double weight = gaussian[x - p.x + fill_reach] * gaussian[y - p.y + fill_reach];
            total += weight;
            for (size_t c = 0; c < 3; ++c) sums[c] += weight * yxy[c].at(x, y);
        }
    }
    if (total == 0) return;
    for (size_t c = 0; c < 3; ++c) yxy[c].at(p.x, p.y) = static_cast<float>(sums[c] / total);
}

}  // namespace

void despeckle(sys::thread::pool_c& pool, const planes_t& yxy, const despeckle_params_t& params) {
    const num::xplane_buffer_c<u8> mask(yxy[0]);
    const num::xplane_t<u8> specks = mask.plane();

    num::for_bands(pool, specks.height, [&](int first, int last) {
        speck_finder_c finder(yxy, params);
        for (int y = first; y < last; ++y)
            for (int x = 0; x < specks.width; ++x) specks.at(x, y) = finder.is_speck({x, y});
    });

    fill_weights_t gaussian;
    for (int d = -fill_reach; d <= fill_reach; ++d)
        gaussian[d + fill_reach] = std::exp(-0.5f * static_cast<float>(d * d));
    num::for_rows(pool, specks.height, [&](int y) {
        for (int x = 0; x < specks.width; ++x)
            if (specks.at(x, y)) fill_speck(yxy, specks, {x, y}, gaussian);
    });
}

}  // namespace quillmark::qmkit::vel
