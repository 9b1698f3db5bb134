#include "plugins/tonemap/previews.h"

#include <algorithm>

#include "plugins/tonemap/processing.h"
#include "plugins/tonemap/rectangles.h"
#include "sys/ids.h"

namespace quillmark::Vph {
namespace {

using ps::result_t;

constexpr i16 white_padding = 255;
constexpr sys::point_t histogram_size = {histogram_bins + 2, 102};

/// By the index of the display mode.
constexpr u32 view_flags[] = {0, plane_flag::show_clamped, plane_flag::show_heat};

}  // namespace

sys::point_t fit_preview(sys::point_t size, i32 limit) {
    const i32 longer = std::max(size.x, size.y);
    if (longer <= limit || std::min({size.x, size.y, limit}) < 1) return size;
    const auto reduced = [&](i64 side) { return std::max(static_cast<i32>(limit * side / longer), 1); };
    return {reduced(size.x), reduced(size.y)};
}

result_t size_previews(filter_call_t& call, i32 main_limit, i32 preset_limit) {
    ps::filter_record_t& record = call.record;
    buffers_t& buffers = *call.buffers;
    image_t image;
    if (const result_t result = take_image(record, image); result != result_t::ok) return result;
    const ps::rect32_t area = image.area;
    if (area.empty()) return result_t::ok;
    set_in_rect(record, area);
    if (image.has_mask) set_mask_rect(record, area);
    record.input_padding = record.mask_padding = white_padding;

    const sys::point_t size = {area.width(), area.height()};
    free_previews(call);
    result_t result =
        alloc_planes(call.buffer_procs, buffers, size, fit_preview(size, main_limit), fit_preview(size, preset_limit));
    for (preview_t* preview : {&buffers.main, &buffers.preset})
        if (result == result_t::ok) result = alloc_buffer(call.buffer_procs, preview->display, preview->work.size, 3);
    return result;
}

void free_previews(filter_call_t& call) {
    free_buffer(call.buffer_procs, call.buffers->main.display);
    free_buffer(call.buffer_procs, call.buffers->preset.display);
}

result_t compute_preview(filter_call_t& call, u32 flags, statistics_t& statistics) {
    const bool is_main = !(flags & plane_flag::preset_preview);
    const preview_t& preview = is_main ? call.buffers->main : call.buffers->preset;
    const sys::dag::node_ref_c node = is_main ? call.main_node : call.preset_node;
    if (!preview.display.data) return result_t::ok;

    image_t image;
    if (const result_t result = take_image(call.record, image); result != result_t::ok) return result;
    if (const result_t result = read_input(call.record, image, *call.buffers, flags, &statistics.input);
        result != result_t::ok)
        return result;
    if ((flags & vel::stage::all) && !run_pipeline(node, preview.work, flags)) return result_t::no_memory;

    if (is_main) statistics.histograms = {};
    const float exposure = node.get_real(attr::tmap_iso) / 100;
    write_output(*call.buffers, flags | view_flags[node.get_int(attr::display_mode)], exposure, &statistics.histograms);
    return result_t::ok;
}

sys::img_c draw_histograms(const histograms_t& histograms) {
    u64 maximum = 1;
    for (const auto& counts : histograms) maximum = std::max(maximum, std::ranges::max(counts));

    sys::img_c image(histogram_size.x, histogram_size.y, sys::pixel_format::rgb8);
    const i32 floor = histogram_size.y - 2;
    for (size_t channel = 0; channel < 3; ++channel) {
        for (size_t bin = 0; bin < histogram_bins; ++bin) {
            const i32 top = floor - static_cast<i32>(histograms[channel][bin] * (floor - 1) / maximum);
            for (i32 y = 1; y <= floor; ++y) image.pixel(static_cast<i32>(bin) + 1, y)[channel] = y < top ? 128 : 255;
        }
    }
    return image;
}

}  // namespace quillmark::Vph
