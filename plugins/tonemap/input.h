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

/// Fills the full planes from the filter rectangle unless that has been done, and then fills `info`, if given. An image
/// that cannot be read, or that the host fails to serve, reads as black; only the host's failure is an error.
/// For each preview that the `plane_flag` bits name, the work planes become a fresh copy of the reduced input.
[[nodiscard]] ps::result_t read_input(ps::filter_record_t& record, buffers_t& buffers, u32 flags,
                                      input_info_t* info = nullptr);

}  // namespace quillmark::Vph
