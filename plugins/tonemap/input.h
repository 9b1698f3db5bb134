// From the host's pixels to planes of floats.
#pragma once

#include "plugins/tonemap/buffers.h"
#include "plugins/tonemap/served.h"

namespace quillmark::Vph {

/// What the dialog tells about the image.
struct input_info_t {
    sys::pixel_format format = sys::pixel_format::none;
    float min_luminance = 0, max_luminance = 0;
};

/// Fills the full planes from the filter rectangle of `image` unless that has been done, and then fills `info`, if
/// given. An image that cannot be read, or that the host fails to serve, reads as black; only the host's failure is an
/// error. For each preview that the `plane_flag` bits name, the work planes become a fresh copy of the reduced input.
[[nodiscard]] ps::result_t read_input(ps::filter_record_t& record, const image_t& image, buffers_t& buffers, u32 flags,
                                      input_info_t* info = nullptr);

}  // namespace quillmark::Vph
