// The operations of xfilter_c that look at a sample's neighbourhood.
#include <algorithm>
#include <cmath>
#include <vector>

#include "num/filter.h"
#include "num/loops.h"

namespace quillmark::qmkit::num {
namespace {

using sys::thread::pool_c;

/// Lines are filtered side by side, as many as there are floats in a cache line.
constexpr int lanes = 16;

/// The samples at one position of all the lines of a bundle.
template <class T>
struct alignas(64) xlanes_t {
    T lane[lanes];
};

/// The rows or the columns of a plane.
struct lines_t {
    int count, length;
    size_t line_stride, sample_stride;
};

/// Neighbouring lines, copied out of their plane so that several passes over them stay in the cache.
template <class T>
class xbundle_c {
public:
    xbundle_c(const lines_t& lines, T radius)
        : lines_(lines),
          radius_(radius),
          reach_(static_cast<int>(std::ceil(radius))),
          samples_(static_cast<size_t>(lines.length)),
          filtered_(samples_.size()),
          tails_(static_cast<size_t>(std::min(2 * reach_, lines.length))) {}

    void load(const T* plane, int first_line) {
        visit(plane, first_line, [](const T& outside, T& inside) { inside = outside; });
    }

    void store(T* plane, int first_line) {
        visit(plane, first_line, [](T& outside, const T& inside) { outside = inside; });
    }

    /// One box: the inner 2 * reach - 1 taps weigh 1 and the outer two the radius's fraction.
    void box() {
        if (reach_ == 0) return;
        const int inner = 2 * reach_ - 1;
        if (inner == 1) {
            three_taps();
        } else {
            for (int start = 0; start < lines_.length; start += inner)
                box_run(start, std::min(inner, lines_.length - start));
        }
        samples_.swap(filtered_);
    }

private:
    template <class Sample, class Copy>
    void visit(Sample* plane, int first_line, Copy copy) {
        const int used = std::min(lanes, lines_.count - first_line);
        const size_t stride = lines_.line_stride;
        Sample* position = plane + first_line * stride;
        for (size_t i = 0; i < samples_.size(); ++i)
            for (int k = 0; k < used; ++k) copy(position[i * lines_.sample_stride + k * stride], samples_[i].lane[k]);
    }

    const T* sample(int i) const { return samples_[std::clamp(i, 0, lines_.length - 1)].lane; }

    void three_taps() {
        const T middle_weight = 1 / (2 * radius_ + 1), outer_weight = radius_ * middle_weight;
        for (int i = 0; i < lines_.length; ++i) {
            const T *before = sample(i - 1), *middle = sample(i), *after = sample(i + 1);
            simd_for(0, lanes, [=, out = filtered_[i].lane](int k) {
                out[k] = middle_weight * middle[k] + (outer_weight * before[k] + outer_weight * after[k]);
            });
        }
    }

    // A running sum would keep the rounding error of a sun long after subtracting the sun. So, after
    // van Herk, nothing is subtracted: the windows of a run of outputs all hold one pivot sample, and
    // each is the sum of a tail that ends at the pivot and a head that starts behind it.
    void box_run(int start, int count) {
        const int pivot = start + reach_ - 1;
        double tail[lanes] = {};
        for (int j = 2 * reach_ - 2; j >= 0; --j) {
            const T* added = sample(start - reach_ + 1 + j);
            double* kept = tails_[std::min(j, count - 1)].lane;
            simd_for(0, lanes, [&](int k) { kept[k] = tail[k] += added[k]; });
        }

        const double outer_weight = 1 - (reach_ - static_cast<double>(radius_));
        const double norm = 1 / (2.0 * radius_ + 1);
        double head[lanes] = {};
        for (int j = 0; j < count; ++j) {
            const T *before = sample(start + j - reach_), *after = sample(pivot + j + 1);
            const double* kept = tails_[j].lane;
            T* out = filtered_[start + j].lane;
            simd_for(0, lanes, [&](int k) {
                const double newest = after[k];
                out[k] = static_cast<T>((kept[k] + head[k] + outer_weight * (before[k] + newest)) * norm);
                head[k] += newest;
            });
        }
    }

    lines_t lines_;
    T radius_;
    int reach_;
    std::vector<xlanes_t<T>> samples_, filtered_;
    std::vector<xlanes_t<double>> tails_;
};

template <class T>
void box_lines(pool_c& pool, const T* src, T* dst, const lines_t& lines, T radius, int passes) {
    for_bands(pool, (lines.count + lanes - 1) / lanes, [&](int first, int last) {
        xbundle_c<T> bundle(lines, radius);
        for (int line = first * lanes; line < last * lanes; line += lanes) {
            bundle.load(src, line);
            for (int pass = 0; pass < passes; ++pass) bundle.box();
            bundle.store(dst, line);
        }
    });
}

/// Boxes along the two axes commute, so each axis takes all its passes in one visit to the plane.
template <class T>
void boxes(pool_c& pool, xplane_t<const T> src, xplane_t<T> dst, T radius_x, T radius_y, filter_axes axes, int passes) {
    const auto width = static_cast<size_t>(src.width);
    if (axes == filter_axes::both || axes == filter_axes::horizontal) {
        box_lines(pool, src.data, dst.data, {src.height, src.width, width, 1}, radius_x, passes);
        src = dst;
    }
    if (axes == filter_axes::both || axes == filter_axes::vertical)
        box_lines(pool, src.data, dst.data, {src.width, src.height, 1, width}, radius_y, passes);
}

/// The radius of the box that, applied three times, has the variance of a Gaussian of `sigma`.
template <class T>
T box_radius(T sigma) {
    return (std::sqrt(4 * sigma * sigma + 1) - 1) / 2;
}

}  // namespace

template <class T>
void xfilter_c<T>::blur(pool_c& pool, source_t src, plane_t dst, T sigma_x, T sigma_y, filter_axes axes) {
    boxes(pool, src, dst, box_radius(sigma_x), box_radius(sigma_y), axes, 3);
}

template <class T>
void xfilter_c<T>::box_blur(pool_c& pool, source_t src, plane_t dst, T radius_x, T radius_y, filter_axes axes) {
    boxes(pool, src, dst, radius_x, radius_y, axes, 1);
}

template <class T>
void xfilter_c<T>::sharpen(pool_c& pool, source_t src, plane_t dst, T sigma, T amount) {
    blur(pool, src, dst, sigma, sigma);
    for_samples(pool, dst.count(), [=](size_t i) { dst[i] = src[i] + amount * (src[i] - dst[i]); });
}

template <class T>
void xfilter_c<T>::convolve(pool_c& pool, source_t src, plane_t dst, source_t kernel) {
    for_rows(pool, dst.height, [&](int y) {
        T* out = dst.row(y);
        std::fill_n(out, dst.width, T{0});
        for (int j = 0; j < kernel.height; ++j) {
            const T* in = src.row(std::clamp(y + j - kernel.height / 2, 0, src.height - 1));
            for (int i = 0; i < kernel.width; ++i) {
                const int offset = i - kernel.width / 2;
                const T weight = kernel.at(i, j);
                for (int x = 0; x < dst.width; ++x) out[x] += weight * in[std::clamp(x + offset, 0, src.width - 1)];
            }
        }
    });
}

template void xfilter_c<float>::blur(pool_c&, source_t, plane_t, float, float, filter_axes);
template void xfilter_c<float>::box_blur(pool_c&, source_t, plane_t, float, float, filter_axes);
template void xfilter_c<float>::sharpen(pool_c&, source_t, plane_t, float, float);
template void xfilter_c<float>::convolve(pool_c&, source_t, plane_t, source_t);

}  // namespace quillmark::qmkit::num
