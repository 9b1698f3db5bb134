#include "plugins/tonemap/served.h"

#include <limits>
#include <optional>

#include "plugins/tonemap/rectangles.h"

namespace quillmark::Vph {
namespace {

using ps::result_t;

image_t describe_image(const ps::filter_record_t& record) {
    return {
        .mode = record.image_mode,
        .planes = record.planes,
        .depth = record.depth,
        .area = get_filter_rect(record),
        .tile_width = record.out_tile_width,
        .tile_height = record.out_tile_height,
        .has_mask = record.have_mask != 0,
    };
}

/// The rows of `wanted` if the host reports that rectangle and `row_bytes` apart there is room for its pixels.
std::optional<rows_t> rows_of(ps::rect32_t wanted, ps::rect32_t reported, const void* data, i32 row_bytes,
                              i32 pixel_bytes) {
    if (reported != wanted || !data || row_bytes < i64{wanted.width()} * pixel_bytes) return std::nullopt;
    return rows_t{static_cast<std::byte*>(const_cast<void*>(data)), row_bytes};
}

std::optional<served_t> check_served(const ps::filter_record_t& record, const image_t& image, const request_t& wanted) {
    if (describe_image(record) != image) return std::nullopt;
    served_t served;
    if (wanted.reads_input && !wanted.input.empty()) {
        const auto input =
            rows_of(wanted.input, get_in_rect(record), record.in_data, record.in_row_bytes, image.pixel_bytes());
        if (!input) return std::nullopt;
        served.input = *input;
    }
    if (!wanted.output.empty()) {
        const auto output =
            rows_of(wanted.output, get_out_rect(record), record.out_data, record.out_row_bytes, image.pixel_bytes());
        if (!output) return std::nullopt;
        served.output = *output;
    }
    // A host may keep the mask to itself; the whole tile is then selected.
    if (wanted.reads_mask && image.has_mask && record.mask_data) {
        const auto mask = rows_of(wanted.output, get_mask_rect(record), record.mask_data, record.mask_row_bytes, 1);
        if (!mask) return std::nullopt;
        served.mask = *mask;
    }
    return served;
}

}  // namespace

result_t take_image(const ps::filter_record_t& record, image_t& image) {
    image = describe_image(record);
    const ps::rect32_t area = image.area;
    if (area.empty()) return result_t::ok;
    // The tile loop adds a tile's side, a 16-bit number, to a coordinate within the rectangle.
    constexpr i32 last_end = std::numeric_limits<i32>::max() - std::numeric_limits<i16>::max();
    if (area.bottom > last_end || area.right > last_end) return result_t::bad_parameters;
    // A plane is one of the host's buffers, whose size is a signed 32-bit number. Each side is held to that first, as
    // sides of up to 2^32 would overflow their product.
    constexpr i64 most_pixels = std::numeric_limits<i32>::max() / sizeof(float);
    const i64 width = i64{area.right} - area.left, height = i64{area.bottom} - area.top;
    return width <= most_pixels && height <= most_pixels && width * height <= most_pixels ? result_t::ok
                                                                                          : result_t::no_memory;
}

sys::pixel_format image_t::format() const {
    using enum ps::image_mode_t;
    const bool is_rgb = mode == rgb || mode == rgb48 || mode == rgb96;
    if (!is_rgb || (planes != 3 && planes != 4)) return sys::pixel_format::none;
    switch (depth) {
    case 8: return make_format(sys::component_type::uint8, planes);
    case 16: return make_format(sys::component_type::uint16, planes);
    case 32: return make_format(sys::component_type::real32, planes);
    default: return sys::pixel_format::none;
    }
}

result_t request_pixels(ps::filter_record_t& record, const image_t& image, const request_t& wanted, served_t& served) {
    served = {};
    if (!record.advance_state) return result_t::host_insufficient;
    set_in_rect(record, wanted.input);
    set_out_rect(record, wanted.output);
    if (image.has_mask && !wanted.output.empty()) set_mask_rect(record, wanted.output);
    record.input_rate = record.mask_rate = ps::fixed_one;
    record.in_lo_plane = record.out_lo_plane = 0;
    record.in_hi_plane = record.out_hi_plane = 2;
    if (const result_t result = record.advance_state(); result != result_t::ok) return result;

    const std::optional<served_t> checked = check_served(record, image, wanted);
    if (!checked) return result_t::bad_parameters;
    served = *checked;
    return result_t::ok;
}

}  // namespace quillmark::Vph
