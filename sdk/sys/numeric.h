#pragma once

#include <concepts>
#include <cstddef>
#include <cstring>
#include <limits>
#include <numbers>
#include <optional>
#include <type_traits>
#include <utility>

#include "sys/integers.h"

namespace quillmark::qmkit::sys {

template <std::floating_point T = float>
inline constexpr T pi_v = std::numbers::pi_v<T>;
inline constexpr float pi = pi_v<float>;

template <std::floating_point T>
constexpr T radians(T degrees) {
    return degrees * (pi_v<T> / 180);
}

template <std::floating_point T>
constexpr T degrees(T radians) {
    return radians * (180 / pi_v<T>);
}

/// The product of the factors; nothing when one is negative or when no object could be that large.
template <std::integral... Factors>
constexpr std::optional<size_t> checked_size(Factors... factors) {
    std::ptrdiff_t product = 1;
    const bool fits =
        ((std::cmp_greater_equal(factors, 0) && !__builtin_mul_overflow(product, factors, &product)) && ...);
    return fits ? std::optional(static_cast<size_t>(product)) : std::nullopt;
}

/// Converts to an integer, truncating toward zero. Values out of range give the nearest limit, NaN gives 0.
template <std::integral To, class From>
constexpr To saturate_cast(From value) {
    constexpr To lowest = std::numeric_limits<To>::min();
    constexpr To highest = std::numeric_limits<To>::max();
    if constexpr (std::floating_point<From>) {
        if (value != value) return 0;
        if (value <= static_cast<From>(lowest)) return lowest;
        if (value >= static_cast<From>(highest)) return highest;
    } else {
        if (std::cmp_less(value, lowest)) return lowest;
        if (std::cmp_greater(value, highest)) return highest;
    }
    return static_cast<To>(value);
}

/// The value that lies at `at`, which need not be aligned for it. One copy a value keeps it a plain load.
template <class T>
requires std::is_trivially_copyable_v<T> T load_unaligned(const std::byte* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

/// Puts `value` at `at`, which need not be aligned for it.
template <class T>
requires std::is_trivially_copyable_v<T>
void store_unaligned(std::byte* at, T value) { std::memcpy(at, &value, sizeof value); }

}  // namespace quillmark::qmkit::sys
