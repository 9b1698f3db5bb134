#include "plugins/gbuffer_import/pixels.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "sys/numeric.h"
#include "sys/thread/parallel.h"

namespace quillmark::Vph {
namespace {

/// Below this, dividing by alpha would only magnify noise.
constexpr float least_alpha = 1e-6f;
constexpr float preview_gamma = 0.45454544f;

/// One row of each of a layer's channels.
struct rows_t {
    explicit rows_t(int width) { samples.fill(std::vector<float>(static_cast<size_t>(width))); }

    void read(const sys::gbuffer_c& gbuffer, const channels_t& channels, int y) {
        for (size_t place = 0; place < slot::count; ++place) gbuffer.sample_row(y, channels[place], samples[place]);
        if (channels[slot::alpha] == no_channel) std::ranges::fill(samples[slot::alpha], 1.0f);
    }

    std::array<std::vector<float>, slot::count> samples;
};

void store(float value, float& out) { out = value; }

void store(float value, u16& out) { out = sys::saturate_cast<u16>(std::min(value, 1.0f) * ps::full_scale_16); }

template <class Sample>
void interleave(const rows_t& rows, bool unmultiply, std::span<Sample> out) {
    const std::vector<float>& alphas = rows.samples[slot::alpha];
    for (size_t x = 0; x < alphas.size(); ++x) {
        Sample* const pixel = &out[x * slot::count];
        // In this order of arguments a NaN alpha becomes 1 and a NaN colour stays.
        const float alpha = std::max(0.0f, std::min(1.0f, alphas[x]));
        const float divisor = unmultiply && alpha > least_alpha ? alpha : 1;
        for (size_t place = slot::red; place <= slot::blue; ++place) {
            store(std::max(rows.samples[place][x], 0.0f) / divisor, pixel[place]);
        }
        store(alpha, pixel[slot::alpha]);
    }
}

/// Runs `body(y, rows)` on all processors, with rows to read into.
void for_each_row(int count, int width, auto body) {
    sys::thread::pool_c pool;
    pool.start();
    parallel_for(pool, static_cast<size_t>(count), [&](sys::thread::band_t band) {
        rows_t rows(width);
        for (size_t y = band.begin; y < band.end; ++y) body(static_cast<int>(y), rows);
    });
}

/// The first of the `source` pixels that fall to the pixel `index` of `target`.
int first_source(int index, int source, int target) {
    return static_cast<int>((i64{index} * source + target - 1) / target);
}

}  // namespace

sys::pixel_format layer_format(const sys::gbuffer_c& gbuffer) {
    const bool integers = gbuffer.sample_type() == sys::gbuffer::sample_type::uint16;
    return integers ? sys::pixel_format::rgba16 : sys::pixel_format::rgba32f;
}

void fill_layer(sys::img_c& layer, const sys::gbuffer_c& gbuffer, const channels_t& channels, bool unmultiply) {
    const sys::pixel_format format = layer_format(gbuffer);
    if (layer.format() != format || layer.width() != gbuffer.width() || layer.height() != gbuffer.height())
        layer.create(gbuffer.width(), gbuffer.height(), format);
    for_each_row(layer.height(), layer.width(), [&](int y, rows_t& rows) {
        rows.read(gbuffer, channels, y);
        if (layer.format() == sys::pixel_format::rgba16) {
            interleave(rows, unmultiply, layer.row<u16>(y));
        } else {
            interleave(rows, unmultiply, layer.row<float>(y));
        }
    });
}

sys::img_c preview_pixels(const sys::gbuffer_c& gbuffer, const channels_t& channels, sys::point_t size) {
    sys::img_c preview(size.x, size.y, sys::pixel_format::rgb8);
    const auto left = [&](int x) { return first_source(x, gbuffer.width(), size.x); };
    const auto top = [&](int y) { return first_source(y, gbuffer.height(), size.y); };

    for_each_row(size.y, gbuffer.width(), [&](int y, rows_t& rows) {
        const std::span<u8> out = preview.row(y);
        std::vector<double> sums(out.size());
        for (int source_y = top(y); source_y < top(y + 1); ++source_y) {
            rows.read(gbuffer, channels, source_y);
            for (size_t i = 0; i < sums.size(); ++i) {
                const auto row = rows.samples[i % 3].begin();
                const int x = static_cast<int>(i / 3);
                sums[i] += std::accumulate(row + left(x), row + left(x + 1), 0.0) / (left(x + 1) - left(x));
            }
        }
        std::ranges::transform(sums, out.begin(), [&](double sum) {
            return sys::saturate_cast<u8>(std::pow(static_cast<float>(sum / (top(y + 1) - top(y))), preview_gamma) *
                                          255);
        });
    });
    return preview;
}

}  // namespace quillmark::Vph
