#pragma once

#include "sys/integers.h"

namespace quillmark::qmkit::sys {

/// An 8-bit colour, laid out like a pixel of an RGB8 image.
struct rgb8_c {
    u8 r = 0, g = 0, b = 0;

    static const rgb8_c black, white, red, green, blue, orange, yellow, magenta, cyan, grey;

    /// Moves this colour toward `target` by a coverage of 0 to 1, truncating. NaN counts as 0.
    constexpr void lerp(rgb8_c target, float weight) {
        const auto mix = [weight](int from, int to) {
            return static_cast<u8>(static_cast<float>(from) + static_cast<float>(to - from) * weight);
        };
        if (weight >= 1) {
            *this = target;
        } else if (weight > 0) {
            *this = {mix(r, target.r), mix(g, target.g), mix(b, target.b)};
        }
    }

    friend constexpr bool operator==(rgb8_c, rgb8_c) = default;
};

/// An 8-bit colour with its opacity, laid out like a pixel of an RGBA8 image.
struct rgba8_c {
    u8 r = 0, g = 0, b = 0, a = 255;

    static const rgba8_c black, white, red, green, blue, orange, yellow, magenta, cyan, grey;

    constexpr rgb8_c rgb() const { return {r, g, b}; }

    friend constexpr bool operator==(rgba8_c, rgba8_c) = default;
};

constexpr rgba8_c with_alpha(rgb8_c color, u8 alpha = 255) { return {color.r, color.g, color.b, alpha}; }

/// The SDK's one blending rule: a weight of 0 gives `from`, 255 gives `to`, and the step is truncated.
constexpr u8 blend(u8 from, u8 to, u8 weight) { return static_cast<u8>(from + (to - from) * weight / 255); }

constexpr rgb8_c blend(rgb8_c from, rgb8_c to, u8 weight) {
    return {blend(from.r, to.r, weight), blend(from.g, to.g, weight), blend(from.b, to.b, weight)};
}

/// The mean of two colours, truncated.
constexpr rgb8_c average(rgb8_c a, rgb8_c b) {
    return {static_cast<u8>((a.r + b.r) / 2), static_cast<u8>((a.g + b.g) / 2), static_cast<u8>((a.b + b.b) / 2)};
}

inline constexpr rgb8_c rgb8_c::black{0, 0, 0};
inline constexpr rgb8_c rgb8_c::white{255, 255, 255};
inline constexpr rgb8_c rgb8_c::red{255, 0, 0};
inline constexpr rgb8_c rgb8_c::green{0, 255, 0};
inline constexpr rgb8_c rgb8_c::blue{0, 0, 255};
inline constexpr rgb8_c rgb8_c::orange{255, 128, 0};
inline constexpr rgb8_c rgb8_c::yellow{255, 255, 0};
inline constexpr rgb8_c rgb8_c::magenta{255, 0, 255};
inline constexpr rgb8_c rgb8_c::cyan{0, 255, 255};
inline constexpr rgb8_c rgb8_c::grey{128, 128, 128};

inline constexpr rgba8_c rgba8_c::black = with_alpha(rgb8_c::black);
inline constexpr rgba8_c rgba8_c::white = with_alpha(rgb8_c::white);
inline constexpr rgba8_c rgba8_c::red = with_alpha(rgb8_c::red);
inline constexpr rgba8_c rgba8_c::green = with_alpha(rgb8_c::green);
inline constexpr rgba8_c rgba8_c::blue = with_alpha(rgb8_c::blue);
inline constexpr rgba8_c rgba8_c::orange = with_alpha(rgb8_c::orange);
inline constexpr rgba8_c rgba8_c::yellow = with_alpha(rgb8_c::yellow);
inline constexpr rgba8_c rgba8_c::magenta = with_alpha(rgb8_c::magenta);
inline constexpr rgba8_c rgba8_c::cyan = with_alpha(rgb8_c::cyan);
inline constexpr rgba8_c rgba8_c::grey = with_alpha(rgb8_c::grey);

}  // namespace quillmark::qmkit::sys
