// Photoshop's samples of 8, 16 and 32 bits, to and from floats in which 1 is white.
#pragma once

#include <type_traits>

#include "plugins/common/plugin.h"

namespace quillmark::Vph {

template <class Sample>
inline constexpr float full_scale = std::is_same_v<Sample, u16> ? ps::full_scale_16 : 255;

template <class Sample>
constexpr float from_sample(Sample sample) {
    if constexpr (std::is_same_v<Sample, float>)
        return sample;
    else
        return sample / full_scale<Sample>;
}

/// Integers are rounded and clipped; NaN becomes 0.
template <class Sample>
constexpr Sample to_sample(float value) {
    if constexpr (std::is_same_v<Sample, float>) {
        return value;
    } else {
        const float scaled = value * full_scale<Sample> + 0.5f;
        const float positive = scaled > 0 ? scaled : 0;
        return static_cast<Sample>(positive < full_scale<Sample> ? positive : full_scale<Sample>);
    }
}

/// Calls `body` with a value of the type that samples of that depth have.
template <class Body>
void with_sample_type(i32 depth, Body&& body) {
    depth == 32 ? body(float{}) : depth == 16 ? body(u16{}) : body(u8{});
}

}  // namespace quillmark::Vph
