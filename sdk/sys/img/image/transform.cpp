// Operations that move or resample pixels and keep their format.

#include <algorithm>
#include <array>

#include "sys/img/image.h"

namespace quillmark::qmkit::sys {

namespace {

constexpr int fraction_bits = 16;
constexpr i64 one_pixel = i64{1} << fraction_bits;

/// The pixels of one axis that the fixed-point interval [from, to) touches.
struct coverage_t {
    coverage_t(i64 from, i64 to, int size)
        : from(from),
          to(to),
          first(static_cast<int>(std::clamp<i64>(from >> fraction_bits, 0, size))),
          end(static_cast<int>(std::clamp<i64>((to + one_pixel - 1) >> fraction_bits, 0, size))) {}

    u64 weight(int i) const {
        return static_cast<u64>(std::max<i64>(std::min(to, (i + 1) * one_pixel) - std::max(from, i * one_pixel), 0));
    }

    i64 from, to;
    int first, end;
};

template <class T>
void swap_components(std::span<u8> bytes, size_t channels, int a, int b) {
    const std::span components(reinterpret_cast<T*>(bytes.data()), bytes.size() / sizeof(T));
    for (size_t i = 0; i < components.size(); i += channels) std::swap(components[i + a], components[i + b]);
}

/// Repeating the last row or column of an odd side gives the mean of the samples that exist.
void halve_into(const img_c& source, img_c& target) {
    const int channels = img_c::channel_count(source.format());
    for (int y = 0; y < target.height(); ++y) {
        const int top = 2 * y, bottom = std::min(top + 1, source.height() - 1);
        u8* out = target.pixel(0, y);
        for (int x = 0; x < target.width(); ++x) {
            const int left = 2 * x, right = std::min(left + 1, source.width() - 1);
            const u8 *a = source.pixel(left, top), *b = source.pixel(right, top);
            const u8 *c = source.pixel(left, bottom), *d = source.pixel(right, bottom);
            for (int i = 0; i < channels; ++i) *out++ = static_cast<u8>((a[i] + b[i] + c[i] + d[i]) >> 2);
        }
    }
}

}  // namespace

bool img_c::swap_channels(int a, int b) {
    if (format_ == pixel_format::none) return true;
    const int channels = channel_count(format_);
    if (format_ > pixel_format::rgba32f || std::min(a, b) < 0 || std::max(a, b) >= channels) return false;
    switch (bytes_per_component(format_)) {
    case 1: swap_components<u8>(bytes(), channels, a, b); break;
    case 2: swap_components<u16>(bytes(), channels, a, b); break;
    default: swap_components<u32>(bytes(), channels, a, b); break;
    }
    return true;
}

void img_c::flip_vertical() {
    for (int y = 0; y < height_ / 2; ++y) std::ranges::swap_ranges(row(y), row(height_ - 1 - y));
}

bool img_c::resize(int width, int height) {
    if (format_ > pixel_format::rgba8 || width < 1 || height < 1 || (width == width_ && height == height_))
        return false;
    img_c result;
    if (!result.try_create(width, height, format_, 1, false)) return false;
    const i64 full_width = width_ * one_pixel, full_height = height_ * one_pixel;
    for (int y = 0; y < height; ++y) {
        const i64 y0 = y * full_height / height, y1 = (y + 1) * full_height / height;
        for (int x = 0; x < width; ++x)
            sample_area(result.pixel(x, y), {x * full_width / width, y0, (x + 1) * full_width / width, y1});
    }
    *this = std::move(result);
    return true;
}

bool img_c::halve(int steps) {
    for (; steps > 0; --steps) {
        if (format_ > pixel_format::rgba8 || width_ < 2 || height_ < 2) return false;
        img_c result;
        if (!result.try_create(width_ - width_ / 2, height_ - height_ / 2, format_, 1, false)) return false;
        halve_into(*this, result);
        *this = std::move(result);
    }
    return true;
}

void img_c::sample_area(u8* out, const footprint_t& area) const {
    if (format_ > pixel_format::rgba8) return;
    const coverage_t columns(area.x0, area.x1, width_), rows(area.y0, area.y1, height_);

    // 64 bits would overflow under a footprint of 16 million pixels.
    std::array<__uint128_t, 4> sums{};
    __uint128_t total = 0;
    for (int y = rows.first; y < rows.end; ++y) {
        const u64 row_weight = rows.weight(y);
        for (int x = columns.first; x < columns.end; ++x) {
            const u64 weight = row_weight * columns.weight(x);
            const u8* source = pixel(x, y);
            for (size_t c = 0; c < pixel_size_; ++c) sums[c] += source[c] * weight;
            total += weight;
        }
    }
    for (size_t c = 0; c < pixel_size_; ++c) out[c] = total > 1 ? static_cast<u8>(sums[c] / total) : 0;
}

}  // namespace quillmark::qmkit::sys
