#include "plugins/tonemap/input.h"

#include <algorithm>

#include "num/filter.h"
#include "num/luma.h"
#include "plugins/tonemap/samples.h"
#include "sys/numeric.h"
#include "sys/thread/parallel.h"

namespace quillmark::Vph {
namespace {

using ps::result_t;
using sys::thread::pool_c;

/// Below this many pixels, starting the workers takes longer than they save.
constexpr size_t worth_threads = 1 << 20;

/// A host may serve rows at any address, aligned for their samples or not.
template <class Sample>
void split_row(const std::byte* row, float* r, float* g, float* b, i32 width) {
    for (i32 x = 0; x < width; ++x, row += 3 * sizeof(Sample)) {
        r[x] = from_sample(sys::load_unaligned<Sample>(row));
        g[x] = from_sample(sys::load_unaligned<Sample>(row + sizeof(Sample)));
        b[x] = from_sample(sys::load_unaligned<Sample>(row + 2 * sizeof(Sample)));
    }
}

void split_input(pool_c& pool, const image_t& image, const rows_t& input, const vel::planes_t& planes) {
    parallel_rows(pool, planes[0].height, [&](i32 y) {
        with_sample_type(image.depth, [&](auto sample) {
            split_row<decltype(sample)>(input.row(y), planes[0].row(y), planes[1].row(y), planes[2].row(y),
                                        planes[0].width);
        });
    });
}

void measure_luminance(const vel::planes_t& planes, input_info_t& info) {
    double least = 1e6, most = -1e6;
    for (size_t i = 0; i < planes[0].count(); ++i) {
        const double value = num::luma(planes[0][i], planes[1][i], planes[2][i]);
        least = std::min(least, value);
        most = std::max(most, value);
    }
    info.min_luminance = static_cast<float>(least);
    info.max_luminance = static_cast<float>(most);
}

result_t read_full(pool_c& pool, ps::filter_record_t& record, const image_t& image, const vel::planes_t& planes,
                   input_info_t* info) {
    const sys::pixel_format format = image.format();
    if (info) *info = {format};

    result_t result = result_t::ok;
    served_t served;
    if (format != sys::pixel_format::none) {
        // Asking for output as well would only have the host copy the whole image once more.
        const bool fits_planes = image.area.width() == planes[0].width && image.area.height() == planes[0].height;
        result = fits_planes ? request_pixels(record, image, {.input = image.area}, served) : result_t::bad_parameters;
    }
    if (format == sys::pixel_format::none || result != result_t::ok) {
        for (const vel::plane_t plane : planes) std::ranges::fill(plane.samples(), 0.0f);
        return result;
    }

    split_input(pool, image, served.input, planes);
    if (info) measure_luminance(planes, *info);
    return result_t::ok;
}

/// Each pixel of `small` becomes the mean of the area that it covers in `full`.
void reduce(pool_c& pool, const vel::planes_t& full, const vel::planes_t& small) {
    const auto left = [&](i64 x) { return x * full[0].width * ps::fixed_one / small[0].width; };
    const auto top = [&](i64 y) { return y * full[0].height * ps::fixed_one / small[0].height; };
    parallel_rows(pool, small[0].height, [&](i32 y) {
        for (i32 x = 0; x < small[0].width; ++x) {
            const auto mean = num::xfilter_c<float>::average_rect(full[0], full[1], full[2],
                                                                  {left(x), top(y), left(x + 1), top(y + 1)});
            for (size_t channel = 0; channel < 3; ++channel) small[channel].at(x, y) = mean[channel];
        }
    });
}

void refill(pool_c& pool, preview_t& preview, const vel::planes_t& full) {
    if (!preview.work) return;
    const vel::planes_t source = preview.source.view(), work = preview.work.view();
    if (!preview.ready) reduce(pool, full, source);
    preview.ready = true;
    for (size_t channel = 0; channel < 3; ++channel) std::ranges::copy(source[channel].samples(), work[channel].data);
}

}  // namespace

result_t read_input(ps::filter_record_t& record, const image_t& image, buffers_t& buffers, u32 flags,
                    input_info_t* info) {
    if (!buffers.full) return result_t::ok;
    const vel::planes_t full = buffers.full.view();
    const bool wants_main = flags & plane_flag::main_preview, wants_preset = flags & plane_flag::preset_preview;
    const bool visits_full =
        !buffers.input_read || (wants_main && !buffers.main.ready) || (wants_preset && !buffers.preset.ready);
    pool_c pool;
    if (visits_full && full[0].count() >= worth_threads) pool.start();

    const result_t result = buffers.input_read ? result_t::ok : read_full(pool, record, image, full, info);
    buffers.input_read = true;
    if (wants_main) refill(pool, buffers.main, full);
    if (wants_preset) refill(pool, buffers.preset, full);
    return result;
}

}  // namespace quillmark::Vph
