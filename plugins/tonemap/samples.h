// Photoshop's samples of 8, 16 and 32 bits, to and from floats in which 1 is white.
#pragma once

#include <cstring>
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

/// A host may serve rows at any address, aligned or not for their samples, so samples are copied in and out of them.
/// One copy a sample keeps each a plain load or store; a pixel of three 16-bit samples would go through the stack.
template <class Sample>
Sample load_sample(const std::byte* at) {
    Sample sample;
    std::memcpy(&sample, at, sizeof sample);
    return sample;
}

template <class Sample>
void store_sample(std::byte* at, Sample sample) {
    std::memcpy(at, &sample, sizeof sample);
}

/// Calls `body` with a value of the type that samples of that depth have.
template <class Body>
void with_sample_type(i32 depth, Body&& body) {
    depth == 32 ? body(float{}) : depth == 16 ? body(u16{}) : body(u8{});
}

}  // namespace quillmark::Vph
