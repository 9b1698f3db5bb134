#include "host/picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "sys/numeric.h"

namespace quillmark::qmkit::host {
namespace {

template <class T>
T quantise(float value, float full_scale) {
    return value > 0 ? static_cast<T>(std::floor(std::min(value, 1.0f) * full_scale + 0.5f)) : T{0};
}

}  // namespace

picture_c::picture_c(i32 width, i32 height, i32 planes, i32 depth)
    : width_(width), height_(height), planes_(planes), depth_(depth), bytes_(offset(0, height, 0)) {}

bool picture_c::contains(ps::rect32_t rect) const {
    return rect.left >= 0 && rect.top >= 0 && rect.right <= width_ && rect.bottom <= height_;
}

float picture_c::sample(i32 x, i32 y, i32 plane) const {
    const std::byte* from = at(x, y, plane);
    switch (depth_) {
    case 32: return sys::load_unaligned<float>(from);
    case 16: return sys::load_unaligned<u16>(from) / float{ps::full_scale_16};
    default: return sys::load_unaligned<u8>(from) / 255.0f;
    }
}

void picture_c::set_sample(i32 x, i32 y, i32 plane, float value) {
    std::byte* to = at(x, y, plane);
    switch (depth_) {
    case 32: return sys::store_unaligned(to, value);
    case 16: return sys::store_unaligned(to, quantise<u16>(value, ps::full_scale_16));
    default: return sys::store_unaligned(to, quantise<u8>(value, 255));
    }
}

float encode_srgb(float linear) {
    return linear <= 0.0031308f ? 12.92f * linear : 1.055f * std::pow(linear, 1 / 2.4f) - 0.055f;
}

void copy_runs(std::byte* to, size_t to_step, const std::byte* from, size_t from_step, size_t run, size_t count) {
    if (to_step == run && from_step == run) run *= std::exchange(count, 1);
    for (size_t i = 0; i < count; ++i) std::memcpy(to + i * to_step, from + i * from_step, run);
}

}  // namespace quillmark::qmkit::host
