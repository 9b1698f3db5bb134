// xfilter_c::stretch: magnification with exact area weights.
#include <algorithm>
#include <cmath>
#include <vector>

#include "num/filter.h"
#include "num/loops.h"

namespace quillmark::qmkit::num {
namespace {

/// What a magnified pixel covers along one axis: source pixel `first` and, by `spill`, the next.
template <class T>
struct xfootprint_t {
    int first;
    T spill;
};

template <class T>
xfootprint_t<T> footprint(int pixel, int centre, double scale, int size) {
    const double from = (pixel - centre) / scale + centre;
    const double first = std::floor(from);
    if (first < 0 || first >= size - 1) return {first < 0 ? 0 : size - 1, 0};
    return {static_cast<int>(first), static_cast<T>(std::max(0.0, 1 - (first + 1 - from) * scale))};
}

/// The footprints of all columns, in runs whose sources are consecutive and so load as vectors.
template <class T>
class xcolumn_map_c {
public:
    xcolumn_map_c(int width, int centre, T scale) : spills_(static_cast<size_t>(width)) {
        for (int x = 0; x < width; ++x) {
            const auto [first, spill] = footprint<T>(x, centre, scale, width);
            spills_[x] = spill;
            if (runs_.empty() || runs_.back().offset != first - x) runs_.push_back({x, x, first - x});
            ++runs_.back().end;
        }
    }

    /// `in` has one sample more than the width.
    void add_row(const T* in, T* out) const {
        for (const run_t& run : runs_) {
            simd_for(run.begin, run.end, [=, offset = run.offset, spills = spills_.data()](int x) {
                out[x] += (1 - spills[x]) * in[x + offset] + spills[x] * in[x + offset + 1];
            });
        }
    }

private:
    struct run_t {
        int begin, end, offset;
    };

    std::vector<T> spills_;
    std::vector<run_t> runs_;
};

}  // namespace

template <class T>
void xfilter_c<T>::stretch(pool_c& pool, source_t src, plane_t dst, const frame_t& frame,
                           std::span<const stretch_t> copies) {
    const sys::point_t centre = frame.centre();
    std::vector<xcolumn_map_c<T>> column_maps;
    for (const stretch_t& copy : copies) column_maps.emplace_back(src.width, centre.x, copy.scale);

    for_bands(pool, dst.height, [&](int first, int last) {
        std::vector<T> blended(static_cast<size_t>(src.width) + 1);
        for (int y = first; y < last; ++y) {
            std::fill_n(dst.row(y), dst.width, T{0});
            for (size_t k = 0; k < copies.size(); ++k) {
                const xfootprint_t<T> rows = footprint<T>(y, centre.y, copies[k].scale, src.height);
                const T *upper = src.row(rows.first), *lower = src.row(std::min(rows.first + 1, src.height - 1));
                const T upper_weight = copies[k].weight * (1 - rows.spill),
                        lower_weight = copies[k].weight * rows.spill;
                simd_for(0, src.width, [=, out = blended.data()](int x) {
                    out[x] = upper_weight * upper[x] + lower_weight * lower[x];
                });
                column_maps[k].add_row(blended.data(), dst.row(y));
            }
        }
    });
}

template void xfilter_c<float>::stretch(pool_c&, source_t, plane_t, const frame_t&, std::span<const stretch_t>);

}  // namespace quillmark::qmkit::num
