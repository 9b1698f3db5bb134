// The operations of xfilter_c that look at one sample at a time.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "num/fast_math.h"
#include "num/filter.h"
#include "num/loops.h"
#include "sys/numeric.h"

namespace quillmark::qmkit::num {
namespace {

using sys::thread::pool_c;

/// `operand(i)` is the v of sample i.
template <class T, class Operand>
void arithmetic(pool_c& pool, xplane_t<T> dst, filter_op op, Operand operand) {
    const auto apply = [&](auto combine) {
        for_samples(pool, dst.count(), [=](size_t i) { dst[i] = combine(dst[i], operand(i)); });
    };
    switch (op) {
    case filter_op::set: return apply([](T, T v) { return v; });
    case filter_op::add: return apply([](T d, T v) { return d + v; });
    case filter_op::sub: return apply([](T d, T v) { return d - v; });
    case filter_op::rsub: return apply([](T d, T v) { return v - d; });
    case filter_op::mul: return apply([](T d, T v) { return d * v; });
    case filter_op::div: return apply([](T d, T v) { return v > T(1e-6) ? d / v : d; });
    case filter_op::min: return apply([](T d, T v) { return v < d ? v : d; });
    case filter_op::max: return apply([](T d, T v) { return v > d ? v : d; });
    case filter_op::pow: return apply([](T d, T v) { return std::pow(d, v); });
    default: return;
    }
}

/// The cos^4 law, less as much of what it leaves in the corners as `hardness` says. In double, since the
/// difference loses digits both in a narrow lens and in the corners of a wide one.
template <class T>
void vignette(pool_c& pool, xplane_t<T> dst, const frame_t& frame, double field_of_view, double hardness) {
    const double tangent = std::tan(sys::radians(field_of_view / 2)) / frame.full_size.x;
    const auto falloff = [spread = 2 * tangent * tangent](double dx, double dy) {
        const double secant_squared = 1 + (dx * dx + dy * dy) * spread;
        return 1 / (secant_squared * secant_squared);
    };

    const double black = limit(hardness, 0.0, 1.0) * falloff(frame.full_size.x / 2, frame.full_size.y / 2);
    if (!(black < 1)) return;

    const double gain = 1 / (1 - black);
    const sys::point_t centre = frame.centre();
    for_rows(pool, dst.height, [&](int y) {
        simd_for(0, dst.width, [=, row = dst.row(y)](int x) {
            row[x] *= at_least(static_cast<T>((falloff(x - centre.x, y - centre.y) - black) * gain), T{0});
        });
    });
}

/// The minimal standard generator of Park and Miller, with the mask of the classic ran0.
class ran0_c {
public:
    explicit ran0_c(u32 seed) : state_(seed ^ 123459876u) {}

    /// Uniform in [0, 1].
    float next() {
        // 2^31 is 1 modulo 2^31 - 1, so the remainder needs no division.
        constexpr u32 modulus = 2147483647;
        const u64 product = u64{state_} * 16807;
        const auto folded = static_cast<u32>((product & modulus) + (product >> 31));
        state_ = folded < modulus ? folded : folded - modulus;
        return static_cast<float>(state_) * 0x1p-31f;
    }

private:
    u32 state_;
};

}  // namespace

template <class T>
void xfilter_c<T>::grain(pool_c& pool, plane_t dst, T variance, const void* seed_address) {
    const auto seed = static_cast<u32>(std::bit_cast<std::uintptr_t>(seed_address));
    const auto radius_scale = static_cast<float>(-2 * std::numbers::ln2 * variance);
    const int pairs = (dst.width + 1) / 2;

    for_bands(pool, dst.height, [&](int first, int last) {
        ran0_c generator(seed + static_cast<u32>(first));
        std::vector<float> noise(2 * static_cast<size_t>(pairs));
        for (int y = first; y < last; ++y) {
            for (float& uniform : noise) uniform = generator.next();
            // Box and Muller: two uniform numbers become two Gaussian ones.
            simd_for(0, pairs, [=, pair = noise.data()](int i) {
                const float radius = std::sqrt(finite_light(radius_scale * fast_log2(pair[2 * i] + 1e-6f)));
                const float turns = pair[2 * i + 1];
                pair[2 * i] = limit(0.5f + radius * fast_sin_turns(turns + 0.25f), 0.0f, 1.0f);
                pair[2 * i + 1] = limit(0.5f + radius * fast_sin_turns(turns), 0.0f, 1.0f);
            });
            std::copy_n(noise.begin(), dst.width, dst.row(y));
        }
    });
}

template <class T>
void xfilter_c<T>::compute_op(pool_c& pool, plane_t dst, filter_op op, T value, T ratio) {
    compute_op_rect(pool, dst, frame_t::whole(dst.width, dst.height), op, value, ratio);
}

template <class T>
void xfilter_c<T>::compute_op_rect(pool_c& pool, plane_t dst, const frame_t& frame, filter_op op, T value, T ratio) {
    if (op == filter_op::vignetting)
        vignette(pool, dst, frame, value, ratio);
    else if (op == filter_op::grain)
        grain(pool, dst, value, dst.data);
    else
        arithmetic(pool, dst, op, [value](size_t) { return value; });
}

template <class T>
void xfilter_c<T>::compute_op_plane(pool_c& pool, plane_t dst, filter_op op, source_t src) {
    arithmetic(pool, dst, op, [src](size_t i) { return src[i]; });
}

template void xfilter_c<float>::grain(pool_c&, plane_t, float, const void*);
template void xfilter_c<float>::compute_op(pool_c&, plane_t, filter_op, float, float);
template void xfilter_c<float>::compute_op_rect(pool_c&, plane_t, const frame_t&, filter_op, float, float);
template void xfilter_c<float>::compute_op_plane(pool_c&, plane_t, filter_op, source_t);

}  // namespace quillmark::qmkit::num
