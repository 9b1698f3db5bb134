// Conversion between pixel formats. Pixels pass through floats a small batch at a time.

#include <algorithm>
#include <array>
#include <bit>

#include "sys/img/half.h"
#include "sys/img/image.h"
#include "sys/img/rgbe.h"

namespace quillmark::qmkit::sys {

namespace {

using color_t = std::array<float, 4>;
using reader_t = void (*)(const u8* in, int channels, std::span<color_t> colors);
using writer_t = void (*)(std::span<const color_t> colors, int channels, u8* out);

constexpr color_t opaque_black{0, 0, 0, 1};

template <class T, u32 full_scale>
float from_unorm(T value) {
    return value * (1.0f / full_scale);
}

/// A NaN gives 0.
template <class T, u32 full_scale>
T to_unorm(float value) {
    return static_cast<T>((value > 0 ? std::min(value, 1.0f) : 0.0f) * full_scale + 0.5f);
}

float same(float value) { return value; }

template <class T, float (*widen)(T)>
void read_components(const u8* in, int channels, std::span<color_t> colors) {
    const auto* component = reinterpret_cast<const T*>(in);
    for (color_t& color : colors) {
        color = opaque_black;
        for (int c = 0; c < channels; ++c) color[c] = widen(*component++);
        if (channels == 1) color[1] = color[2] = color[0];
    }
}

template <class T, T (*narrow)(float)>
void write_components(std::span<const color_t> colors, int channels, u8* out) {
    auto* component = reinterpret_cast<T*>(out);
    for (color_t color : colors) {
        if (channels == 1) color[0] = 0.3f * color[0] + 0.59f * color[1] + 0.11f * color[2];
        for (int c = 0; c < channels; ++c) *component++ = narrow(color[c]);
    }
}

void read_rgbe(const u8* in, int, std::span<color_t> colors) {
    for (color_t& color : colors) {
        const auto [r, g, b] = img::rgbe_to_float({in[0], in[1], in[2], in[3]});
        color = {r, g, b, 1};
        in += sizeof(img::rgbe_t);
    }
}

u32 pack_rgbe(const color_t& c) { return std::bit_cast<u32>(img::float_to_rgbe({c[0], c[1], c[2]})); }

u32 pack_rgb9e5(const color_t& c) { return img::float_to_rgb9e5({c[0], c[1], c[2]}); }

u32 pack_rgb10a2(const color_t& c) {
    constexpr auto ten_bits = to_unorm<u32, 1023>;
    return ten_bits(c[0]) << 22 | ten_bits(c[1]) << 12 | ten_bits(c[2]) << 2 | to_unorm<u32, 3>(c[3]);
}

template <u32 (*pack)(const color_t&)>
void write_words(std::span<const color_t> colors, int, u8* out) {
    std::ranges::transform(colors, reinterpret_cast<u32*>(out), pack);
}

reader_t reader_of(pixel_format format) {
    switch (component_of(format)) {
    case component_type::uint8: return read_components<u8, from_unorm<u8, 255>>;
    case component_type::uint16: return read_components<u16, from_unorm<u16, 65535>>;
    case component_type::half: return read_components<u16, img::half_to_float>;
    case component_type::real32: return read_components<float, same>;
    case component_type::packed: break;
    }
    if (format == pixel_format::none) return read_components<float, same>;  // no channels: opaque black
    return format == pixel_format::rgbe8 ? read_rgbe : nullptr;
}

writer_t writer_of(pixel_format format) {
    switch (component_of(format)) {
    case component_type::uint8: return write_components<u8, to_unorm<u8, 255>>;
    case component_type::uint16: return write_components<u16, to_unorm<u16, 65535>>;
    case component_type::half: return write_components<u16, img::float_to_half>;
    case component_type::real32: return write_components<float, same>;
    case component_type::packed: break;
    }
    switch (format) {
    case pixel_format::none: return write_components<float, same>;  // no channels: writes nothing
    case pixel_format::rgbe8: return write_words<pack_rgbe>;
    case pixel_format::rgb9e5: return write_words<pack_rgb9e5>;
    case pixel_format::rgb10a2: return write_words<pack_rgb10a2>;
    default: return nullptr;
    }
}

}  // namespace

bool img_c::convert(pixel_format target) {
    if (target == format_) return true;
    if (format_ == pixel_format::rgbe8 && target != pixel_format::rgb32f && target != pixel_format::rgba32f)
        return false;
    const reader_t read = reader_of(format_);
    const writer_t write = writer_of(target);
    img_c result;
    if (!read || !write || !result.try_create(width_, height_, target, layers_, false)) return false;

    const size_t count = result.empty() ? 0 : result.bytes().size() / result.pixel_size_;
    std::array<color_t, 256> batch;
    for (size_t first = 0; first < count; first += batch.size()) {
        const auto colors = std::span(batch).first(std::min(batch.size(), count - first));
        read(pixels() + first * pixel_size_, channel_count(format_), colors);
        write(colors, channel_count(target), result.pixels() + first * result.pixel_size_);
    }
    *this = std::move(result);
    return true;
}

void img_c::to_alpha_mask() {
    if (!to_rgba8()) return;
    for (u8* p = pixels(); p != pixels() + bytes().size(); p += pixel_size_) {
        p[3] = static_cast<u8>((p[0] + 2 * p[1] + p[2]) >> 2);
        p[0] = p[1] = p[2] = 255;
    }
}

}  // namespace quillmark::qmkit::sys
