// The operations of xfilter_c that measure planes.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "num/fast_math.h"
#include "num/filter.h"
#include "num/loops.h"

namespace quillmark::qmkit::num {
namespace {

/// The sum of `term(sample)`, added up row by row so that it is the same for any number of workers.
template <class T, class Term>
double sum_of(sys::thread::pool_c& pool, xplane_t<const T> plane, Term term) {
    std::vector<double> row_sums(static_cast<size_t>(plane.height));
    for_rows(pool, plane.height, [&](int y) {
        const T* row = plane.row(y);
        double sum = 0;
#pragma omp simd reduction(+ : sum)
        for (int x = 0; x < plane.width; ++x) sum += term(row[x]);
        row_sums[y] = sum;
    });
    return std::accumulate(row_sums.begin(), row_sums.end(), 0.0);
}

constexpr i64 fixed_one = 65536;

/// The pixels that a fixed-point interval touches.
struct coverage_t {
    coverage_t(i64 begin, i64 end, int size)
        : from(begin),
          to(end),
          first(static_cast<int>(std::clamp<i64>(from >> 16, 0, size))),
          last(static_cast<int>(std::clamp<i64>((to + fixed_one - 1) >> 16, 0, size))) {}

    i64 overlap(int pixel) const { return std::min(to, (pixel + 1) * fixed_one) - std::max(from, pixel * fixed_one); }

    i64 from, to;
    int first, last;
};

}  // namespace

template <class T>
auto xfilter_c<T>::min_max(pool_c& pool, source_t plane) -> range_t {
    if (plane.count() == 0) return {};

    std::vector<T> lows(static_cast<size_t>(plane.height)), highs(lows.size());
    for_rows(pool, plane.height, [&](int y) {
        const T* row = plane.row(y);
        T low = row[0], high = row[0];
#pragma omp simd reduction(min : low) reduction(max : high)
        for (int x = 0; x < plane.width; ++x) {
            low = row[x] < low ? row[x] : low;
            high = row[x] > high ? row[x] : high;
        }
        lows[y] = low;
        highs[y] = high;
    });
    return {std::ranges::min(lows), std::ranges::max(highs)};
}

template <class T>
auto xfilter_c<T>::stats(pool_c& pool, source_t plane) -> stats_t {
    if (plane.count() == 0) return {};

    const range_t range = min_max(pool, plane);
    const double sum = sum_of(pool, plane, [](T v) { return v; });
    const double log_sum = sum_of(pool, plane, [](T v) { return fast_log2(at_least(v, log_floor)); });
    const double log_average = std::exp2(log_sum / static_cast<double>(plane.count()));
    return {static_cast<T>(sum), range.min, range.max, static_cast<T>(log_average)};
}

template <class T>
std::array<T, 3> xfilter_c<T>::average_rect(source_t r, source_t g, source_t b, const fixed_rect_t& box) {
    if (box.x1 <= box.x0 || box.y1 <= box.y0) return {};

    const coverage_t columns(box.x0, box.x1, r.width), rows(box.y0, box.y1, r.height);
    double red = 0, green = 0, blue = 0, area = 0;
    for (int y = rows.first; y < rows.last; ++y) {
        for (int x = columns.first; x < columns.last; ++x) {
            const auto weight = static_cast<double>(columns.overlap(x) * rows.overlap(y));
            red += weight * r.at(x, y);
            green += weight * g.at(x, y);
            blue += weight * b.at(x, y);
            area += weight;
        }
    }
    if (area == 0) return {};
    return {static_cast<T>(red / area), static_cast<T>(green / area), static_cast<T>(blue / area)};
}

template auto xfilter_c<float>::min_max(pool_c&, source_t) -> range_t;
template auto xfilter_c<float>::stats(pool_c&, source_t) -> stats_t;
template std::array<float, 3> xfilter_c<float>::average_rect(source_t, source_t, source_t, const fixed_rect_t&);

}  // namespace quillmark::qmkit::num
