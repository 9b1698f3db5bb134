#pragma once

#include <functional>
#include <memory>
#include <span>

#include "num/fft_plan.h"
#include "num/plane.h"
#include "sys/geometry.h"
#include "sys/thread/pool.h"

// Fourier transforms of real images, in double precision. The spectrum of a real image is symmetric,
// so two rows share one complex transform and only half of the columns are kept. Images come and go
// a row at a time through callbacks, which run on the workers: the padded image never exists.
namespace quillmark::qmkit::num {

/// Fills row `y` of a transform's buffer.
using row_source_t = std::function<void(int y, std::span<double> row)>;
/// Takes row `y` of a result.
using row_sink_t = std::function<void(int y, std::span<const double> row)>;

/// The rows [first, last) of a buffer; those above repeat the first and those below the last.
struct row_range_t {
    int first, last;
};

class row_spectra_c;

/// Circular convolution of real images, whose sides are powers of two, with a real kernel.
class convolver_c {
public:
    /// Only `rows` of an image are read, and only they are worked out of a result.
    convolver_c(sys::thread::pool_c& pool, sys::point_t size, row_range_t rows);
    ~convolver_c();

    /// Takes a kernel whose origin is element (0, 0), and answers its sum.
    double set_kernel(const row_source_t& kernel);

    void convolve(const row_source_t& image, const row_sink_t& result);

private:
    sys::thread::pool_c& pool_;
    fft_plan_c column_plan_;
    std::unique_ptr<row_spectra_c> kernel_, image_;
};

/// Writes the low frequencies of the power spectrum of a real image, whose side `size` is a power of two,
/// with frequency 0 at the middle of `spectrum`, rounded up. The transform is scaled so that frequency 0
/// is the image's mean, which is also the answer.
double centred_power_spectrum(sys::thread::pool_c& pool, int size, row_range_t rows, const row_source_t& image,
                              xplane_t<float> spectrum);

}  // namespace quillmark::qmkit::num
