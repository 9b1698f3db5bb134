#pragma once

#include <array>
#include <span>

#include "num/plane.h"
#include "sys/thread/pool.h"

namespace quillmark::qmkit::num {

/// What becomes of a sample d, given the operand v.
enum class filter_op {
    set,         ///< v
    add,         ///< d + v
    sub,         ///< d - v
    rsub,        ///< v - d
    mul,         ///< d * v
    div,         ///< d / v, or d when v is not above 1e-6
    min,         ///< the smaller
    max,         ///< the larger
    pow,         ///< d to the power v
    vignetting,  ///< d times the falloff of a lens with a field of view of v degrees
    grain,       ///< 0.5 plus Gaussian noise of variance v, within [0, 1]; seeded by the plane's address
};

enum class filter_axes { both, horizontal, vertical };

namespace bilateral_flag {
inline constexpr u32 no_value_axis = 1;  ///< one cell along the values: a plain blur
inline constexpr u32 blur_x = 2;
inline constexpr u32 blur_y = 4;
inline constexpr u32 blur_value = 8;
inline constexpr u32 logarithmic = 16;    ///< filter the logarithm of the samples
inline constexpr u32 linear_result = 32;  ///< undo the logarithm in the result
inline constexpr u32 blur_all = blur_x | blur_y | blur_value;
}  // namespace bilateral_flag

/// Pixel coordinates in 16.16 fixed point, x1 and y1 exclusive.
struct fixed_rect_t {
    i64 x0, y0, x1, y1;
};

/// Data-parallel operations on planes. Each returns when its work is done, and the planes it is
/// given are all of one size. Beyond its edges a plane repeats its edge samples.
template <class T>
class xfilter_c {
public:
    using pool_c = sys::thread::pool_c;
    using plane_t = xplane_t<T>;
    using source_t = xplane_t<const T>;

    struct range_t {
        T min = 0, max = 0;
    };

    struct stats_t {
        T sum = 0, min = 0, max = 0;
        T log_average = 0;  ///< geometric mean, with samples below `log_floor` raised to it
    };

    /// One magnified copy of a plane and its share of the result.
    struct stretch_t {
        T scale;  ///< at least 1
        T weight;
    };

    static constexpr T log_floor = T(1e-6);

    /// `ratio` is the hardness of the vignetting: 0 is the natural falloff, 1 takes the corners to black.
    static void compute_op(pool_c& pool, plane_t dst, filter_op op, T value, T ratio = 0);
    /// The same for a plane that covers only part of an image.
    static void compute_op_rect(pool_c& pool, plane_t dst, const frame_t& frame, filter_op op, T value, T ratio = 0);
    /// The arithmetic operations, `set` to `pow`, with the samples of `src` as operands.
    static void compute_op_plane(pool_c& pool, plane_t dst, filter_op op, source_t src);

    /// `filter_op::grain`, seeded by another address than the plane's own.
    static void grain(pool_c& pool, plane_t dst, T variance, const void* seed_address);

    /// Both give zeros for a plane without samples.
    static stats_t stats(pool_c& pool, source_t plane);
    static range_t min_max(pool_c& pool, source_t plane);

    /// The area-weighted means of three planes over `box`; zeros when it covers nothing.
    static std::array<T, 3> average_rect(source_t r, source_t g, source_t b, const fixed_rect_t& box);

    /// Nearly Gaussian: three boxes per axis, at a cost that does not depend on sigma. `dst` may be `src`.
    static void blur(pool_c& pool, source_t src, plane_t dst, T sigma_x, T sigma_y,
                     filter_axes axes = filter_axes::both);
    /// One box of width 2 * radius + 1 per axis; the radius may be fractional. `dst` may be `src`.
    static void box_blur(pool_c& pool, source_t src, plane_t dst, T radius_x, T radius_y,
                         filter_axes axes = filter_axes::both);
    /// Unsharp mask: src + amount * (src - blur(src)).
    static void sharpen(pool_c& pool, source_t src, plane_t dst, T sigma, T amount);
    /// Applies the weights of `kernel` as they stand. Its sides are odd; a side of 1 makes it one-dimensional.
    static void convolve(pool_c& pool, source_t src, plane_t dst, source_t kernel);

    /// The weighted sum of `copies` of `src`, each magnified about the centre of the whole image.
    static void stretch(pool_c& pool, source_t src, plane_t dst, const frame_t& frame,
                        std::span<const stretch_t> copies);

    /// Edge-preserving smoothing through a grid with a cell every `sigma_s` pixels and every `sigma_r`
    /// in value. `copy` receives the values worked on: the samples or their logarithms. Any of the
    /// planes may be the same.
    static void bilateral(pool_c& pool, source_t src, plane_t copy, plane_t filtered, T sigma_s, T sigma_r, T log_base,
                          u32 flags);
    /// The base, 2.7 to 10, that a `log_base` of 0 to 1 stands for.
    static T logarithm_base(T log_base) { return static_cast<T>(2.7 + 7.3 * log_base); }
};

}  // namespace quillmark::qmkit::num
