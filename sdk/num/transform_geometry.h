#pragma once

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <new>

#include "sys/integers.h"

// How images and kernels lie in the buffer of a transform, along one axis of `size` elements.
namespace quillmark::qmkit::num {

/// The power of two that holds `extent` elements. Throws `std::bad_alloc` when no memory could.
inline int transform_size(i64 extent) {
    if (extent > 1 << 30) throw std::bad_alloc();
    return static_cast<int>(std::bit_ceil(static_cast<u32>(std::max<i64>(extent, 1))));
}

/// Index `i` as a signed distance from the origin, which is element 0.
constexpr int wrapped(int i, int size) { return 2 * i <= size ? i : i - size; }

/// Where element `i` goes when the origin moves to the centre, and back.
constexpr int shifted(int i, int size) { return (i + size / 2) & (size - 1); }

/// Where an image of `extent` starts when it is centred; negative when it overhangs.
constexpr int centred_start(int extent, int size) { return (size - extent) >> 1; }

/// Whether element `i` lies in the box of `extent` elements around the origin.
constexpr bool in_window(int i, int size, int extent) {
    const int distance = wrapped(i, size);
    return distance >= -(extent / 2) && distance < extent - extent / 2;
}

/// The bloom kernel 1 / r^2 at an offset from the origin, supersampled where it is steep. `size` is the
/// buffer's longer side.
inline float bloom_kernel_at(int x, int y, int size) {
    const auto inverse_square = [=](float dx, float dy) {
        const float u = static_cast<float>(x) + dx, v = static_cast<float>(y) + dy;
        return 1 / (u * u + v * v);
    };
    const int distance = std::max(std::abs(x), std::abs(y));
    if (distance > std::max(64, size / 16)) return inverse_square(0, 0);

    const int samples = distance > std::max(8, size / 128) ? 2 : 4;
    const auto offset = [=](int i) {
        return static_cast<float>(2 * i - samples + 1) / static_cast<float>(2 * samples);
    };
    float sum = 0;
    for (int j = 0; j < samples; ++j)
        for (int i = 0; i < samples; ++i) sum += inverse_square(offset(i), offset(j));
    return sum / static_cast<float>(samples * samples);
}

/// The exponent by which `knee`, from 0 to 1, keeps all but the highlights out of a convolution.
constexpr double compression_exponent(double knee) {
    const double t = std::clamp(knee, 0.0, 1.0);
    return 1 + 4 * t * t;
}

}  // namespace quillmark::qmkit::num
