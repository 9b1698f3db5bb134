// From the host's pixels to planes of floats.
#pragma once

#include "plugins/tonemap/buffers.h"
#include "sys/img/pixel_format.h"

namespace quillmark::Vph {

/// What the dialog tells about the image.
struct input_info_t {
    sys::pixel_format format = sys::pixel_format::none;
    float min_luminance = 0, max_luminance = 0;
};

/// `none` for an image that the filter cannot read: any but RGB of 8, 16 or 32 bits, with or without transparency.
sys::pixel_format input_format(const ps::filter_record_t& record);

/// Has the host serve R, G and B of the rectangles that the record names.
[[nodiscard]] ps::result_t request_pixels(ps::filter_record_t& record);

/// The bytes of one pixel as `request_pixels` has them served: R, G and B side by side.
constexpr i32 requested_pixel_bytes(const ps::filter_record_t& record) { return 3 * (record.depth / 8); }

/// Whether `row_bytes` apart there is room for `width` pixels, as a host's rows must be.
bool holds_rows(const void* data, i32 row_bytes, i32 width, i32 pixel_bytes);

/// Whether what the host has handed over after `request_pixels` holds the input of `wanted`, no more and no less. A
/// host that reports another rectangle or shorter rows would have the filter read outside its buffer.
bool serves_input(const ps::filter_record_t& record, ps::rect32_t wanted);

/// Fills the full planes from the filter rectangle unless that has been done, and then fills `info`, if given. An image
/// that cannot be read, or that the host fails to serve, reads as black; only the host's failure is an error.
/// For each preview that the `plane_flag` bits name, the work planes become a fresh copy of the reduced input.
[[nodiscard]] ps::result_t read_input(ps::filter_record_t& record, buffers_t& buffers, u32 flags,
                                      input_info_t* info = nullptr);

}  // namespace quillmark::Vph
