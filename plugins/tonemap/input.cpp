#include "plugins/tonemap/input.h"

#include <algorithm>

#include "num/filter.h"
#include "plugins/tonemap/rectangles.h"
#include "plugins/tonemap/samples.h"

namespace quillmark::Vph {
namespace {

using ps::result_t;

template <class Sample>
void split_rows(const ps::filter_record_t& record, const vel::planes_t& planes) {
    const auto* row = static_cast<const std::byte*>(record.in_data);
    for (i32 y = 0; y < planes[0].height; ++y, row += record.in_row_bytes) {
        const auto* pixel = reinterpret_cast<const Sample*>(row);
        float *r = planes[0].row(y), *g = planes[1].row(y), *b = planes[2].row(y);
        for (i32 x = 0; x < planes[0].width; ++x, pixel += 3) {
            r[x] = from_sample(pixel[0]);
            g[x] = from_sample(pixel[1]);
            b[x] = from_sample(pixel[2]);
        }
    }
}

void measure_luminance(const vel::planes_t& planes, input_info_t& info) {
    double least = 1e6, most = -1e6;
    for (size_t i = 0; i < planes[0].count(); ++i) {
        const double value = luminance(planes[0][i], planes[1][i], planes[2][i]);
        least = std::min(least, value);
        most = std::max(most, value);
    }
    info.min_luminance = static_cast<float>(least);
    info.max_luminance = static_cast<float>(most);
}

result_t read_full(ps::filter_record_t& record, const vel::planes_t& planes, input_info_t* info) {
    const sys::pixel_format format = input_format(record);
    if (info) *info = {format};

    result_t result = result_t::ok;
    if (format != sys::pixel_format::none) {
        set_in_rect(record, get_filter_rect(record));
        result = request_pixels(record);
    }
    if (format == sys::pixel_format::none || result != result_t::ok) {
        for (const vel::plane_t plane : planes) std::ranges::fill(plane.samples(), 0.0f);
        return result;
    }

    with_sample_type(record.depth, [&](auto sample) { split_rows<decltype(sample)>(record, planes); });
    if (info) measure_luminance(planes, *info);
    return result_t::ok;
}

/// Each pixel of `small` becomes the mean of the area that it covers in `full`.
void reduce(const vel::planes_t& full, const vel::planes_t& small) {
    const auto left = [&](i64 x) { return x * full[0].width * ps::fixed_one / small[0].width; };
    const auto top = [&](i64 y) { return y * full[0].height * ps::fixed_one / small[0].height; };
    for (i32 y = 0; y < small[0].height; ++y) {
        for (i32 x = 0; x < small[0].width; ++x) {
            const auto mean = num::xfilter_c<float>::average_rect(full[0], full[1], full[2],
                                                                  {left(x), top(y), left(x + 1), top(y + 1)});
            for (size_t channel = 0; channel < 3; ++channel) small[channel].at(x, y) = mean[channel];
        }
    }
}

void refill(preview_t& preview, const vel::planes_t& full) {
    if (!preview.work) return;
    const vel::planes_t source = preview.source.view(), work = preview.work.view();
    if (!preview.ready) reduce(full, source);
    preview.ready = true;
    for (size_t channel = 0; channel < 3; ++channel) std::ranges::copy(source[channel].samples(), work[channel].data);
}

}  // namespace

sys::pixel_format input_format(const ps::filter_record_t& record) {
    using enum ps::image_mode_t;
    const bool is_rgb = record.image_mode == rgb || record.image_mode == rgb48 || record.image_mode == rgb96;
    if (!is_rgb || (record.planes != 3 && record.planes != 4)) return sys::pixel_format::none;
    switch (record.depth) {
    case 8: return make_format(sys::component_type::uint8, record.planes);
    case 16: return make_format(sys::component_type::uint16, record.planes);
    case 32: return make_format(sys::component_type::real32, record.planes);
    default: return sys::pixel_format::none;
    }
}

result_t request_pixels(ps::filter_record_t& record) {
    if (!record.advance_state) return result_t::host_insufficient;
    record.input_rate = record.mask_rate = ps::fixed_one;
    record.in_lo_plane = record.out_lo_plane = 0;
    record.in_hi_plane = record.out_hi_plane = 2;
    return record.advance_state();
}

result_t read_input(ps::filter_record_t& record, buffers_t& buffers, u32 flags, input_info_t* info) {
    if (!buffers.full) return result_t::ok;
    const vel::planes_t full = buffers.full.view();
    const result_t result = buffers.input_read ? result_t::ok : read_full(record, full, info);
    buffers.input_read = true;

    if (flags & plane_flag::main_preview) refill(buffers.main, full);
    if (flags & plane_flag::preset_preview) refill(buffers.preset, full);
    return result;
}

}  // namespace quillmark::Vph
