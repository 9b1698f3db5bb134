// xfilter_c::bilateral, after Chen, Paris and Durand, "Real-time Edge-Aware Image Processing with
// the Bilateral Grid" (2007).
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <utility>
#include <vector>

#include "num/filter.h"
#include "num/loops.h"
#include "num/lut.h"
#include "sys/numeric.h"

namespace quillmark::qmkit::num {
namespace {

using sys::thread::pool_c;

/// One axis of the grid, with cell i at the position i * sigma.
class axis_c {
public:
    /// Without a positive sigma the axis is a single cell.
    axis_c(float extent, float sigma) : sigma_(sigma > 0 ? sigma : std::numeric_limits<float>::infinity()) {
        const float cells = std::ceil(extent / sigma_);
        if (std::isfinite(cells) && cells > 1) cells_ = static_cast<int>(std::min(cells, 0x1p30f));
    }

    int cells() const { return cells_; }
    int nearest(float position) const { return static_cast<int>(limit(position / sigma_ + 0.5, 0.0, cells_ - 1.0)); }
    lut_position_t between(float position) const { return lut_position_at(position / sigma_, cells_); }

private:
    float sigma_;
    int cells_ = 1;
};

template <class T>
struct xcell_t {
    T weight, sum;
};
using cell_t = xcell_t<float>;

cell_t mix(cell_t a, cell_t b, float t) { return {(1 - t) * a.weight + t * b.weight, (1 - t) * a.sum + t * b.sum}; }

constexpr int kernel_reach = 3;
using kernel_t = std::array<float, 2 * kernel_reach + 1>;

/// The standard normal density, integrated over each cell.
kernel_t gaussian_kernel() {
    const auto cumulative = [](double t) { return std::erf(t / std::sqrt(2.0)); };
    kernel_t taps;
    for (int k = -kernel_reach; k <= kernel_reach; ++k) {
        const double share = (cumulative(k + 0.5) - cumulative(k - 0.5)) / (2 * cumulative(kernel_reach + 0.5));
        taps[k + kernel_reach] = static_cast<float>(share);
    }
    return taps;
}

/// The cells lie value axis first, then x, then y: a row of pixels meets two compact slabs.
class grid_c {
public:
    grid_c(const axis_c& x, const axis_c& y, const axis_c& value, float lowest)
        : x_(x), y_(y), z_(value), lowest_(lowest), slab_(static_cast<size_t>(x.cells()) * value.cells()) {
        if (!sys::checked_size(slab_, y.cells(), sizeof(xcell_t<double>))) throw std::bad_alloc();
        cells_ = std::make_unique_for_overwrite<cell_t[]>(slab_ * y.cells());
        spare_ = std::make_unique_for_overwrite<cell_t[]>(slab_ * y.cells());
    }

    /// Every slab is filled by one worker, so no cell is shared and the sums keep their order.
    void splat(pool_c& pool, xplane_t<const float> values) {
        for_bands(pool, y_.cells(), [&](int first, int last) {
            std::vector<xcell_t<double>> sums(slab_);
            std::vector<std::array<int, 2>> targets(static_cast<size_t>(values.width));
            int y = 0;
            while (y < values.height && y_.nearest(static_cast<float>(y)) < first) ++y;
            for (int slab = first; slab < last; ++slab) {
                for (; y < values.height && y_.nearest(static_cast<float>(y)) == slab; ++y)
                    splat_row(values.row(y), targets, sums);
                for (size_t i = 0; i < slab_; ++i) {
                    const auto [weight, sum] = std::exchange(sums[i], {});
                    cells_[slab * slab_ + i] = {static_cast<float>(weight), static_cast<float>(sum)};
                }
            }
        });
    }

    void blur(pool_c& pool, u32 flags) {
        if (flags & bilateral_flag::blur_x) blur_along(pool, x_.cells(), static_cast<size_t>(z_.cells()));
        if (flags & bilateral_flag::blur_y) blur_along(pool, y_.cells(), slab_);
        if (flags & bilateral_flag::blur_value) blur_along(pool, z_.cells(), 1);
    }

    void slice(pool_c& pool, xplane_t<const float> values, xplane_t<float> filtered) const {
        for_bands(pool, values.height, [&](int first, int last) {
            std::vector<cell_t> slab(slab_);
            for (int y = first; y < last; ++y) {
                const lut_position_t at = y_.between(static_cast<float>(y));
                const cell_t *above = &cells_[at.i0 * slab_], *below = &cells_[at.i1 * slab_];
                for (size_t i = 0; i < slab_; ++i) slab[i] = mix(above[i], below[i], at.t);
                slice_row(slab.data(), values.row(y), filtered.row(y), values.width);
            }
        });
    }

private:
    void splat_row(const float* row, std::span<std::array<int, 2>> targets, std::span<xcell_t<double>> sums) const {
        const auto width = static_cast<int>(targets.size());
        simd_for(0, width, [=, xs = x_, zs = z_, lowest = lowest_](int x) {
            targets[x][0] = xs.nearest(static_cast<float>(x));
            targets[x][1] = zs.nearest(row[x] - lowest);
        });
        for (int x = 0; x < width; ++x) {
            xcell_t<double>& cell = sums[static_cast<size_t>(targets[x][0]) * z_.cells() + targets[x][1]];
            cell.weight += 1;
            cell.sum += row[x];
        }
    }

    /// Blurs an axis of `length` cells that lie `stride` apart.
    void blur_along(pool_c& pool, int length, size_t stride) {
        static const kernel_t taps = gaussian_kernel();
        for_bands(pool, slab_ * y_.cells() / stride, [&](size_t first, size_t last) {
            for (size_t layer = first; layer < last; ++layer) {
                const auto position = static_cast<int>(layer % length);
                const cell_t* line = &cells_[(layer - position) * stride];
                for (size_t i = 0; i < stride; ++i) {
                    cell_t blurred{};
                    for (int k = -kernel_reach; k <= kernel_reach; ++k) {
                        const cell_t& cell = line[std::clamp(position + k, 0, length - 1) * stride + i];
                        blurred.weight += taps[k + kernel_reach] * cell.weight;
                        blurred.sum += taps[k + kernel_reach] * cell.sum;
                    }
                    spare_[layer * stride + i] = blurred;
                }
            }
        });
        cells_.swap(spare_);
    }

    void slice_row(const cell_t* slab, const float* in, float* out, int width) const {
        simd_for(0, width, [=, xs = x_, zs = z_, lowest = lowest_](int x) {
            const lut_position_t across = xs.between(static_cast<float>(x)), up = zs.between(in[x] - lowest);
            const auto column = [&](int i) {
                const cell_t* cells = slab + static_cast<size_t>(i) * zs.cells();
                return mix(cells[up.i0], cells[up.i1], up.t);
            };
            const cell_t cell = mix(column(across.i0), column(across.i1), across.t);
            out[x] = cell.weight > 1e-6f ? cell.sum / cell.weight : 0.0f;
        });
    }

    axis_c x_, y_, z_;
    float lowest_;
    size_t slab_;
    std::unique_ptr<cell_t[]> cells_, spare_;
};

}  // namespace

template <class T>
void xfilter_c<T>::bilateral(pool_c& pool, source_t src, plane_t copy, plane_t filtered, T sigma_s, T sigma_r,
                             T log_base, u32 flags) {
    if (src.count() == 0) return;

    const T log2_base = std::log2(logarithm_base(log_base));
    if (flags & bilateral_flag::logarithmic) {
        for_samples(pool, src.count(), [=](size_t i) { copy[i] = fast_log2(at_least(src[i], log_floor)) / log2_base; });
    } else {
        compute_op_plane(pool, copy, filter_op::set, src);
    }

    const range_t range = min_max(pool, copy);
    const axis_c value_axis(range.max - range.min, flags & bilateral_flag::no_value_axis ? 0 : sigma_r);
    grid_c grid({static_cast<T>(src.width), sigma_s}, {static_cast<T>(src.height), sigma_s}, value_axis, range.min);
    grid.splat(pool, copy);
    grid.blur(pool, flags);
    grid.slice(pool, copy, filtered);

    if (flags & bilateral_flag::linear_result)
        for_samples(pool, src.count(), [=](size_t i) { filtered[i] = fast_exp2(filtered[i] * log2_base); });
}

template void xfilter_c<float>::bilateral(pool_c&, source_t, plane_t, plane_t, float, float, float, u32);

}  // namespace quillmark::qmkit::num
