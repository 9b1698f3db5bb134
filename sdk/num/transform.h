#pragma once

#include <complex>
#include <span>
#include <vector>

#include "num/fft_plan.h"
#include "sys/base.h"
#include "sys/thread/pool.h"

namespace quillmark::qmkit::sys {
class img_c;
}

namespace quillmark::qmkit::num {

/// inverse(forward_scaled(a) * forward(b)) is the circular convolution of a and b.
enum class transform_direction {
    forward_scaled = 1,  ///< with the factor 1 / n
    forward,
    inverse,
};

/// The pixels that a transform reads and writes. Colours are read as their luma and written as grey.
enum class pixel_kind { r8, rgb8, r32f, rgb32f, float_plane, double_plane };

/// The flags of importing and exporting; the lowest two bits choose the component.
namespace transform_flag {
inline constexpr u32 real = 0;
inline constexpr u32 imaginary = 1;
inline constexpr u32 both = 2;      ///< exports the modulus
inline constexpr u32 neither = 3;   ///< imports nothing, exports 0
inline constexpr u32 shift = 0x04;  ///< the image's centre is the transform's origin
inline constexpr u32 log = 0x08;    ///< exports ln(v + 1)
inline constexpr u32 gamma = 0x10;  ///< exports bytes with a gamma of 2.2
inline constexpr u32 clamp = 0x20;  ///< elements outside the image stand for its nearest pixel
inline constexpr u32 add = 0x40;    ///< exports add to floating-point pixels
inline constexpr u32 half = 0x80;   ///< one element for every 2 x 2 pixels
}  // namespace transform_flag

/// A complex image with power-of-two sides, and the operations of filtering in the frequency domain.
/// Where both image and kernel are real, `convolver_c` does the same in a fraction of the time and memory.
template <class T>
class xtransform_c : public sys::xclass_c<sys::base_c, 0> {
public:
    using pool_c = sys::thread::pool_c;
    using complex_t = std::complex<T>;

    struct stats_t {
        T sum = 0;           ///< of the real parts
        T min = 0, max = 0;  ///< of the moduli
    };

    /// A zeroed buffer. With `round_up` its sides are the next powers of two; without, the arguments are exponents.
    xtransform_c(int width, int height, bool round_up);

    /// Frees the buffer and leaves a size of 0.
    void clear();

    int width() const { return width_; }
    int height() const { return height_; }
    complex_t& at(int x, int y) { return data_[static_cast<size_t>(y) * width_ + x]; }

    /// Transforms one line, of a power-of-two length, in place.
    virtual void transform(transform_direction direction, std::span<complex_t> line) const = 0;
    void transform_2d(pool_c& pool, transform_direction direction);

    /// Limits the real parts to [0, peak] and, the higher the `knee` (0 to 1), dims those below the peak.
    void compress(pool_c& pool, T knee, T peak);
    /// Zeroes everything outside a box around the origin.
    void window(pool_c& pool, int box_width, int box_height);
    /// Fills the buffer with 1 / r^2 around the origin.
    void bloom_kernel(pool_c& pool);
    /// Replaces every element by its squared modulus.
    void power_spectrum(pool_c& pool);
    /// Element by element; does nothing unless the sizes agree.
    void multiply(pool_c& pool, const xtransform_c& other);
    stats_t stats() const;

    /// Loads `width` x `height` pixels into the middle of the buffer, with zeros around them.
    void import_plane(pool_c& pool, const void* pixels, int width, int height, pixel_kind kind, u32 flags, T scale = 1);
    /// The same for an R8, RGB8, R32F or RGB32F image; any other is ignored.
    void import_image(pool_c& pool, const sys::img_c& image, u32 flags, T scale = 1);
    /// Writes the middle of the buffer to `width` x `height` pixels.
    void export_plane(pool_c& pool, void* pixels, int width, int height, pixel_kind kind, u32 flags, T scale = 1);

private:
    /// Calls `visit(element, x, y)` for every element, on the pool.
    template <class Visit>
    void for_elements(pool_c& pool, Visit visit);

    int width_;
    int height_;
    std::vector<complex_t> data_;
};

namespace transform {

/// The Fourier transform: forward is the sum of x[j] exp(-2 pi i j k / n).
template <class T>
class xfft_c final : public xtransform_c<T> {
public:
    xfft_c(int width, int height, bool round_up);

    void transform(transform_direction direction, std::span<std::complex<T>> line) const override;

private:
    fft_plan_c row_plan_, column_plan_;
};

}  // namespace transform
}  // namespace quillmark::qmkit::num
