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
    int clamp(int cell) const { return std::clamp(cell, 0, cells_ - 1); }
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

constexpr int kernel_reach = 3, kernel_taps = 2 * kernel_reach + 1;
using kernel_t = std::array<float, kernel_taps>;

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

/// Blurs `count` consecutive cells along one axis, on which `neighbours(k)` are the cells k steps away.
template <class Neighbours>
void blur_cells(cell_t* out, size_t count, bool enabled, Neighbours neighbours) {
    if (!enabled) {
        std::copy_n(neighbours(0), count, out);
        return;
    }
    static const kernel_t kernel = gaussian_kernel();
    std::array<const cell_t*, kernel_taps> in;
    for (int k = 0; k < kernel_taps; ++k) in[k] = neighbours(k - kernel_reach);
    simd_for(size_t{0}, count, [=, taps = kernel](size_t i) {
        float weight = 0, sum = 0;
#pragma GCC unroll kernel_taps
        for (int k = 0; k < kernel_taps; ++k) {
            weight += taps[k] * in[k][i].weight;
            sum += taps[k] * in[k][i].sum;
        }
        out[i].weight = weight;
        out[i].sum = sum;
    });
}

/// The cells at one y make a slab, in which they lie value axis first. Small sigmas ask for gigabytes of them
/// whatever the size of the image, so only a window of slabs exists, which moves down the plane.
class grid_c {
public:
    grid_c(const axis_c& x, const axis_c& y, const axis_c& value, float lowest, u32 flags)
        : x_(x), y_(y), z_(value), lowest_(lowest), flags_(flags), slab_size_(depth() * x.cells()) {
        if (!sys::checked_size(slab_size_, window, sizeof(cell_t))) throw std::bad_alloc();
        cells_ = std::make_unique_for_overwrite<cell_t[]>(slab_size_ * std::min(y.cells(), window));
    }

    /// A row is written only after its splat, so the two planes may be the same.
    void filter(pool_c& pool, xplane_t<const float> values, xplane_t<float> filtered) {
        for (int row = 0, splatted = 0; row < values.height;) {
            const int top = slabs_of_row(row).first;
            const int begin = std::max(top, splatted), end = std::min(top + window, y_.cells());
            for_bands(pool, end - begin, [&](int first, int last) { splat(values, begin + first, begin + last); });
            splatted = end;

            int ready = row;
            while (ready < values.height && slabs_of_row(ready).second < splatted) ++ready;
            for_bands(pool, ready - row,
                      [&](int first, int last) { slice(values, filtered, row + first, row + last); });
            row = ready;
        }
    }

private:
    static constexpr int window = 40;

    size_t depth() const { return static_cast<size_t>(z_.cells()); }
    cell_t* slab(int y) const { return &cells_[y_.clamp(y) % window * slab_size_]; }

    /// The first and the last slab that have a say in a row of pixels.
    std::pair<int, int> slabs_of_row(int row) const {
        const lut_position_t at = y_.between(static_cast<float>(row));
        return {y_.clamp(at.i0 - kernel_reach), y_.clamp(at.i0 + 1 + kernel_reach)};
    }

    /// Fills the slabs [first, last) and blurs each in itself. One worker to a slab keeps the order of the sums.
    void splat(xplane_t<const float> values, int first, int last) {
        std::vector<xcell_t<double>> sums(slab_size_);
        std::vector<cell_t> sharp(slab_size_);
        std::vector<std::array<int, 2>> targets(static_cast<size_t>(values.width));
        int row = 0;
        while (row < values.height && y_.nearest(static_cast<float>(row)) < first) ++row;
        for (int y = first; y < last; ++y) {
            for (; row < values.height && y_.nearest(static_cast<float>(row)) == y; ++row)
                splat_row(values.row(row), targets, sums);
            for (size_t i = 0; i < slab_size_; ++i) {
                const auto [weight, sum] = std::exchange(sums[i], {});
                sharp[i] = {static_cast<float>(weight), static_cast<float>(sum)};
            }
            blur_slab(sharp.data(), slab(y));
        }
    }

    void splat_row(const float* row, std::span<std::array<int, 2>> targets, std::span<xcell_t<double>> sums) const {
        const auto width = static_cast<int>(targets.size());
        simd_for(0, width, [=, xs = x_, zs = z_, lowest = lowest_](int x) {
            targets[x][0] = xs.nearest(static_cast<float>(x));
            targets[x][1] = zs.nearest(row[x] - lowest);
        });
        for (int x = 0; x < width; ++x) {
            xcell_t<double>& cell = sums[targets[x][0] * depth() + targets[x][1]];
            cell.weight += 1;
            cell.sum += row[x];
        }
    }

    /// Along x and along the values.
    void blur_slab(const cell_t* in, cell_t* out) const {
        std::vector<cell_t> padded(depth() + 2 * kernel_reach);
        cell_t* column = padded.data() + kernel_reach;
        for (int x = 0; x < x_.cells(); ++x) {
            blur_cells(column, depth(), flags_ & bilateral_flag::blur_x,
                       [&](int k) { return in + x_.clamp(x + k) * depth(); });
            std::fill_n(padded.begin(), kernel_reach, column[0]);
            std::fill_n(padded.rbegin(), kernel_reach, column[depth() - 1]);
            blur_cells(out + x * depth(), depth(), flags_ & bilateral_flag::blur_value,
                       [&](int k) { return column + k; });
        }
    }

    /// Reads the rows [first, last) out of the grid, blurring their slabs along y as it comes to them.
    void slice(xplane_t<const float> values, xplane_t<float> filtered, int first, int last) const {
        std::vector<cell_t> above(slab_size_), below(slab_size_), level(slab_size_);
        int blurred = -1;
        for (int row = first; row < last; ++row) {
            const lut_position_t at = y_.between(static_cast<float>(row));
            for (int y = std::max(blurred + 1, at.i0); y <= at.i0 + 1; blurred = y++) {
                above.swap(below);
                blur_cells(below.data(), slab_size_, flags_ & bilateral_flag::blur_y,
                           [&](int k) { return slab(y + k); });
            }
            for (size_t i = 0; i < slab_size_; ++i) level[i] = mix(above[i], below[i], at.t);
            slice_row(level.data(), values.row(row), filtered.row(row), values.width);
        }
    }

    void slice_row(const cell_t* level, const float* in, float* out, int width) const {
        simd_for(0, width, [=, xs = x_, zs = z_, lowest = lowest_](int x) {
            const lut_position_t across = xs.between(static_cast<float>(x)), up = zs.between(in[x] - lowest);
            const auto column = [&](int i) {
                const cell_t* cells = level + static_cast<size_t>(i) * zs.cells();
                return mix(cells[up.i0], cells[up.i1], up.t);
            };
            const cell_t cell = mix(column(across.i0), column(across.i1), across.t);
            out[x] = cell.weight > 1e-6f ? cell.sum / cell.weight : 0.0f;
        });
    }

    axis_c x_, y_, z_;
    float lowest_;
    u32 flags_;
    size_t slab_size_;
    std::unique_ptr<cell_t[]> cells_;  ///< Slab y is number y modulo `window`.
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
    grid_c grid({static_cast<T>(src.width), sigma_s}, {static_cast<T>(src.height), sigma_s}, value_axis, range.min,
                flags);
    grid.filter(pool, copy, filtered);

    if (flags & bilateral_flag::linear_result)
        for_samples(pool, src.count(), [=](size_t i) { filtered[i] = fast_exp2(filtered[i] * log2_base); });
}

template void xfilter_c<float>::bilateral(pool_c&, source_t, plane_t, plane_t, float, float, float, u32);

}  // namespace quillmark::qmkit::num
