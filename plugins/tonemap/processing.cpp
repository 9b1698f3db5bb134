#include "plugins/tonemap/processing.h"

#include <algorithm>

#include "plugins/tonemap/input.h"
#include "plugins/tonemap/output.h"
#include "vel/pipeline.h"

namespace quillmark::Vph {
namespace {

using ps::result_t;

result_t write_tile(ps::filter_record_t& record, const image_t& image, const buffers_t& buffers, ps::rect32_t tile,
                    u32 flags) {
    const request_t wanted = {
        .input = tile, .output = tile, .reads_input = false, .reads_mask = (flags & plane_flag::keep_unmasked) != 0};
    served_t served;
    if (const result_t result = request_pixels(record, image, wanted, served); result != result_t::ok) return result;
    write_output(image, served, buffers, tile);
    return result_t::ok;
}

/// The planes cover the filter rectangle.
result_t write_tiles(ps::filter_record_t& record, const image_t& image, const buffers_t& buffers, u32 flags) {
    const ps::rect32_t area = image.area;
    const i32 width = image.tile_width, height = image.tile_height;
    const i32 columns = (area.width() + width - 1) / width;
    const i32 total = columns * ((area.height() + height - 1) / height);

    for (i32 index = 0; index < total; ++index) {
        const i32 top = area.top + index / columns * height, left = area.left + index % columns * width;
        const ps::rect32_t tile = {top, left, std::min(area.bottom, top + height), std::min(area.right, left + width)};
        if (const result_t result = write_tile(record, image, buffers, tile, flags); result != result_t::ok)
            return result;
        if (record.progress_proc) record.progress_proc(index + 1, total);
        if (record.abort_proc && record.abort_proc()) return result_t::cancelled;
    }
    return result_t::ok;
}

}  // namespace

bool run_pipeline(sys::dag::node_ref_c node, const host_planes_t& planes, u32 flags) {
    node.set_real(attr::tmap_gamma, 1);
    const auto [r, g, b] = planes.view();
    return vel::Vph_c::process(node, r.data, g.data, b.data, planes.size, sys::rect_t::at({}, planes.size), 1, flags);
}

result_t filter_image(filter_call_t& call) {
    ps::filter_record_t& record = call.record;
    buffers_t& buffers = *call.buffers;
    image_t image;
    if (const result_t result = take_image(record, image); result != result_t::ok) return result;
    if (image.tile_width <= 0 || image.tile_height <= 0) return result_t::bad_parameters;
    if (image.format() == sys::pixel_format::none) return result_t::bad_mode;
    if (image.area.empty()) return result_t::ok;

    const u32 flags = vel::stage::all | (call.main_node.get_bool(attr::mask_use) ? plane_flag::keep_unmasked : 0);
    const sys::point_t size = {image.area.width(), image.area.height()};
    if (const result_t result = alloc_planes(call.buffer_procs, buffers, size); result != result_t::ok) return result;
    if (const result_t result = read_input(record, image, buffers, flags); result != result_t::ok) return result;
    if (!run_pipeline(call.main_node, buffers.full, flags)) return result_t::no_memory;
    return write_tiles(record, image, buffers, flags);
}

}  // namespace quillmark::Vph
