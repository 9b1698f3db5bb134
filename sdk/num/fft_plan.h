#pragma once

#include <vector>

#include "sys/integers.h"

namespace quillmark::qmkit::num {

/// A complex number or, when `V` is a vector type, one number of each of several transforms.
template <class V>
struct alignas(2 * sizeof(V)) xcomplex_t {
    V re, im;

    friend xcomplex_t operator+(const xcomplex_t& a, const xcomplex_t& b) { return {a.re + b.re, a.im + b.im}; }
    friend xcomplex_t operator-(const xcomplex_t& a, const xcomplex_t& b) { return {a.re - b.re, a.im - b.im}; }

    template <class W>
    xcomplex_t operator*(const xcomplex_t<W>& w) const {
        return {re * w.re - im * w.im, re * w.im + im * w.re};
    }

    xcomplex_t conjugate() const { return {re, -im}; }
    xcomplex_t times_i() const { return {-im, re}; }
};

/// The unscaled radix-4 FFT of one power-of-two length, in place. The spectrum stays in bit-reversed
/// order, which a convolution never needs to undo.
class fft_plan_c {
public:
    explicit fft_plan_c(int size);

    int size() const { return size_; }

    /// Where frequency `k` lies in a spectrum; `k` is taken modulo the size.
    int position(int k) const { return positions_[k & (size_ - 1)]; }

    /// Decimation in frequency.
    template <class V>
    void forward(xcomplex_t<V>* x) const {
        for (int span = size_; span > block_; span /= 4) split(x, size_, span);
        for (xcomplex_t<V>* block = x; block != x + size_; block += block_) {
            for (int span = block_; span >= 4; span /= 4) split(block, block_, span);
            if (has_radix_2_) pair_up(block, block_);
        }
    }

    /// Decimation in time: the passes of `forward`, backwards.
    template <class V>
    void inverse(xcomplex_t<V>* x) const {
        for (xcomplex_t<V>* block = x; block != x + size_; block += block_) {
            if (has_radix_2_) pair_up(block, block_);
            for (int span = has_radix_2_ ? 8 : 4; span <= block_; span *= 4) merge(block, block_, span);
        }
        for (i64 span = 4 * block_; span <= size_; span *= 4) merge(x, size_, static_cast<int>(span));
    }

private:
    /// The first three powers of a root of unity.
    struct twiddle_t {
        xcomplex_t<double> w1, w2, w3;
    };

    /// Turns every transform of length `span` among `count` elements into four of a quarter the length.
    template <class V>
    void split(xcomplex_t<V>* x, int count, int span) const {
        for_butterflies(x, count, span, [](auto& a, auto& b, auto& c, auto& d, const twiddle_t& w) {
            const auto even_sum = a + c, even_difference = a - c;
            const auto odd_sum = b + d, odd_difference = (b - d).times_i();
            a = even_sum + odd_sum;
            b = (even_sum - odd_sum) * w.w2;
            c = (even_difference - odd_difference) * w.w1;
            d = (even_difference + odd_difference) * w.w3;
        });
    }

    template <class V>
    void merge(xcomplex_t<V>* x, int count, int span) const {
        for_butterflies(x, count, span, [](auto& a, auto& b, auto& c, auto& d, const twiddle_t& w) {
            const auto b2 = b * w.w2.conjugate(), c1 = c * w.w1.conjugate(), d3 = d * w.w3.conjugate();
            const auto even_sum = a + b2, odd_sum = a - b2;
            const auto even_difference = c1 + d3, odd_difference = (c1 - d3).times_i();
            a = even_sum + even_difference;
            b = odd_sum + odd_difference;
            c = even_sum - even_difference;
            d = odd_sum - odd_difference;
        });
    }

    template <class V, class Butterfly>
    void for_butterflies(xcomplex_t<V>* x, int count, int span, Butterfly butterfly) const {
        const int q = span / 4;
        const twiddle_t* twiddles = twiddles_.data() + q;
        for (xcomplex_t<V>* p = x; p != x + count; p += span)
            for (int j = 0; j < q; ++j) butterfly(p[j], p[j + q], p[j + 2 * q], p[j + 3 * q], twiddles[j]);
    }

    /// Transforms of length 2, which are their own inverse.
    template <class V>
    static void pair_up(xcomplex_t<V>* x, int count) {
        for (int i = 0; i < count; i += 2) {
            const auto difference = x[i] - x[i + 1];
            x[i] = x[i] + x[i + 1];
            x[i + 1] = difference;
        }
    }

    int size_;
    bool has_radix_2_;                 ///< The size is no power of four.
    int block_;                        ///< Transforms up to this length are finished one by one, in the L1 cache.
    std::vector<twiddle_t> twiddles_;  ///< Those of a span of 4q start at index q.
    std::vector<int> positions_;
};

}  // namespace quillmark::qmkit::num
