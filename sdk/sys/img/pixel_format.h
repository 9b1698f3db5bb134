#pragma once

#include "sys/integers.h"

namespace quillmark::qmkit::sys {

/// How an image stores a pixel. Channels are interleaved in the order R, G, B, A; integer samples
/// stand for 0..1. Formats from `rgb9e5` on can be stored but not read back by a conversion.
enum class pixel_format : u32 {
    none,
    r8,
    rg8,
    rgb8,
    rgba8,
    r16,
    rg16,
    rgb16,
    rgba16,
    r16f,
    rg16f,
    rgb16f,
    rgba16f,
    r32f,
    rg32f,
    rgb32f,
    rgba32f,
    rgbe8,   ///< Radiance: three mantissa bytes and a shared exponent byte.
    rgb9e5,  ///< Three 9-bit mantissas and a shared 5-bit exponent.
    rgb565 = 20,
    rgba4,
    rgb10a2,
    dxt1 = 25,
    dxt3,
    dxt5,
    ati1n,
    ati2n,
};

/// The type of one component of a pixel.
enum class component_type { uint8, uint16, half, real32, packed };

/// The component type of a format; `packed` for all but `r8` to `rgba32f`.
constexpr component_type component_of(pixel_format format) {
    if (format == pixel_format::none || format > pixel_format::rgba32f) return component_type::packed;
    return static_cast<component_type>((static_cast<u32>(format) - 1) / 4);
}

/// The format with 1 to 4 channels of a component type; `none` when there is no such format.
constexpr pixel_format make_format(component_type type, int channels) {
    if (type == component_type::packed || channels < 1 || channels > 4) return pixel_format::none;
    return static_cast<pixel_format>(static_cast<int>(type) * 4 + channels);
}

}  // namespace quillmark::qmkit::sys
