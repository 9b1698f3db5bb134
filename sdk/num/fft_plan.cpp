#include "num/fft_plan.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace quillmark::qmkit::num {

fft_plan_c::fft_plan_c(int size)
    : size_(size),
      has_radix_2_(std::countr_zero(static_cast<u32>(size)) % 2 != 0),
      block_(std::min(size, has_radix_2_ ? 128 : 256)),
      twiddles_(static_cast<size_t>(size / 2)),
      positions_(static_cast<size_t>(size)) {
    for (int q = size / 4; q >= 1; q /= 4) {
        for (int j = 0; j < q; ++j) {
            const double angle = -std::numbers::pi * j / (2.0 * q);
            const xcomplex_t<double> w{std::cos(angle), std::sin(angle)};
            twiddles_[q + j] = {w, w * w, w * w * w};
        }
    }
    for (int k = 1; k < size; ++k) positions_[k] = positions_[k / 2] / 2 + (k % 2) * (size / 2);
}

}  // namespace quillmark::qmkit::num
