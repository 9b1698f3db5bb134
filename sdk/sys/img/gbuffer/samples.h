#pragma once

#include <span>

#include "sys/img/gbuffer.h"

namespace quillmark::qmkit::sys::gbuffer {

/// The bytes of one sample; 0 for `none` and for unknown numbers.
inline size_t sample_size(sample_type type) { return static_cast<size_t>(img_c::bytes_per_pixel(plane_format(type))); }

/// Converts as many samples as `out` holds. Unlike `img_c::convert`, this truncates toward 16 bits.
void convert_samples(const u8* in, sample_type source, std::span<u8> out, sample_type stored);

/// Converts as many samples as `out` holds; 16-bit samples are scaled to 0..1.
void widen_samples(const u8* in, sample_type source, std::span<float> out);

}  // namespace quillmark::qmkit::sys::gbuffer
