#include "sys/img/gbuffer/samples.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>

#include "sys/img/half.h"
#include "sys/numeric.h"

namespace quillmark::qmkit::sys::gbuffer {

namespace {

constexpr float full_scale = 65535;

/// The bytes need not be aligned.
template <class From, class To, class Convert>
void transform(const u8* in, To* out, size_t count, Convert convert) {
    for (size_t i = 0; i < count; ++i) {
        From value;
        std::memcpy(&value, in + i * sizeof value, sizeof value);
        out[i] = convert(value);
    }
}

void narrow_samples(std::span<const float> in, u8* out, sample_type stored) {
    if (stored == sample_type::uint16)
        std::ranges::transform(in, reinterpret_cast<u16*>(out),
                               [](float v) { return saturate_cast<u16>(full_scale * v); });
    else if (stored == sample_type::half)
        std::ranges::transform(in, reinterpret_cast<u16*>(out), img::float_to_half);
    else
        std::ranges::copy(in, reinterpret_cast<float*>(out));
}

}  // namespace

void widen_samples(const u8* in, sample_type source, std::span<float> out) {
    switch (source) {
    case sample_type::uint16: return transform<u16>(in, out.data(), out.size(), [](u16 v) { return v / full_scale; });
    case sample_type::half:
        return transform<u16>(in, out.data(), out.size(), [](u16 v) { return img::half_to_float(v); });
    case sample_type::real32: return transform<float>(in, out.data(), out.size(), std::identity());
    default: std::ranges::fill(out, 0.0f);
    }
}

void convert_samples(const u8* in, sample_type source, std::span<u8> out, sample_type stored) {
    if (source == stored) {
        std::copy_n(in, out.size(), out.begin());
        return;
    }
    const size_t count = out.size() / sample_size(stored);
    std::array<float, 1024> batch;
    for (size_t first = 0; first < count; first += batch.size()) {
        const auto values = std::span(batch).first(std::min(batch.size(), count - first));
        widen_samples(in + first * sample_size(source), source, values);
        narrow_samples(values, &out[first * sample_size(stored)], stored);
    }
}

}  // namespace quillmark::qmkit::sys::gbuffer
