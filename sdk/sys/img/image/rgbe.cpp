#include "sys/img/rgbe.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace quillmark::qmkit::sys::img {

namespace {

struct shared_exponent_t {
    std::array<u32, 3> mantissas;
    int exponent;
};

/// Splits a colour into mantissas of `bits` bits and the exponent, at most `max_exponent`, that
/// they share. Colours darker than `black_below` get no exponent.
std::optional<shared_exponent_t> share_exponent(rgb32f_t color, int bits, int max_exponent, float black_below) {
    const float limit = std::ldexp(static_cast<float>((1 << bits) - 1), max_exponent - bits);
    for (float& c : color) c = c > 0 ? std::min(c, limit) : 0;
    const float brightest = std::ranges::max(color);
    if (brightest < black_below) return std::nullopt;

    shared_exponent_t split{};
    std::frexp(brightest, &split.exponent);
    const float scale = std::ldexp(1.0f, bits - split.exponent);
    std::ranges::transform(color, split.mantissas.begin(), [=](float c) { return static_cast<u32>(c * scale); });
    return split;
}

}  // namespace

rgb32f_t rgbe_to_float(rgbe_t pixel) {
    if (pixel[3] == 0) return {};
    const float unit = std::ldexp(1.0f, pixel[3] - 136);
    return {pixel[0] * unit, pixel[1] * unit, pixel[2] * unit};
}

rgbe_t float_to_rgbe(rgb32f_t color) {
    const auto split = share_exponent(color, 8, 127, 1e-32f);
    if (!split) return {};
    const auto [r, g, b] = split->mantissas;
    return {static_cast<u8>(r), static_cast<u8>(g), static_cast<u8>(b), static_cast<u8>(split->exponent + 128)};
}

u32 float_to_rgb9e5(rgb32f_t color) {
    const auto split = share_exponent(color, 9, 16, 0x1p-16f);
    if (!split) return 0;
    const auto [r, g, b] = split->mantissas;
    return r | g << 9 | b << 18 | static_cast<u32>(split->exponent + 15) << 27;
}

}  // namespace quillmark::qmkit::sys::img
