#include "vel/reinhard.h"

#include <cmath>
#include <numbers>

#include "num/fast_math.h"
#include "num/filter.h"
#include "num/loops.h"

namespace quillmark::qmkit::vel {
namespace {

using num::for_samples;
using sys::thread::pool_c;

template <class Params>
Params limited(Params p) {
    p.midtones = num::limit(p.midtones, -1.0f, 1.0f);
    for (auto* field :
         {&p.white_clip, &p.black_clip, &p.g02_burn, &p.l02_burn, &p.l02_radius, &p.l02_eps, &p.l02_phi,
          &p.g05_compression, &p.g05_lightness, &p.l05_compression, &p.l05_lightness, &p.l05_radius, &p.l05_threshold,
          &p.qm14_radius, &p.qm14_threshold, &p.qm14_compression, &p.qm14_details, &p.qm14_log_base})
        *field = num::limit(*field, 0.0f, 1.0f);
    return p;
}

template <class T>
void expose(pool_c& pool, num::xplane_t<T> luminance, T iso) {
    // The ceiling leaves the operators room for their sums.
    constexpr T floor = num::xfilter_c<T>::log_floor, ceiling = T(1e36);
    for_samples(pool, luminance.count(),
                [=](size_t i) { luminance[i] = num::limit<T>(num::at_least(luminance[i], floor) * iso, 0, ceiling); });
}

/// A radius of 1 is a quarter of the diagonal.
template <class T>
T radius_in_pixels(T radius, num::xplane_t<T> plane) {
    return static_cast<T>(0.25 * radius * num::diagonal({plane.width, plane.height}));
}

/// The curve of 2002. A luminance of 1 / burn comes out white.
template <class T>
void photographic(pool_c& pool, num::xplane_t<T> luminance, num::xplane_t<T> adaptation, T burn) {
    for_samples(pool, luminance.count(),
                [=](size_t i) { luminance[i] *= (1 + adaptation[i] * (burn * burn)) / (1 + adaptation[i]); });
}

/// The curve of 2005: L / (L + (f * adaptation)^m).
template <class T>
void photoreceptor(pool_c& pool, num::xplane_t<T> luminance, num::xplane_t<T> adaptation, T compression, T lightness) {
    const T m = T(0.3) + T(0.7) * compression;
    const T log2_f = (8 - 16 * lightness) * std::numbers::log2e_v<T>;
    for_samples(pool, luminance.count(), [=](size_t i) {
        luminance[i] /= luminance[i] + num::fast_exp2(m * (log2_f + num::fast_log2(adaptation[i])));
    });
}

}  // namespace

template <class T>
void xreinhard_c<T>::run(pool_c& pool, plane_t luminance, const params_t& params) {
    clear();
    params_ = limited(params);
    const bool needs_key = params_.op == tone_operator::local_02;
    const T key = needs_key ? params_.iso * num::xfilter_c<T>::stats(pool, luminance).log_average : 0;
    expose(pool, luminance, params_.iso);

    switch (params_.op) {
    case tone_operator::global_02: photographic(pool, luminance, luminance, params_.g02_burn); break;
    case tone_operator::local_02: local_02(pool, luminance, key); break;
    case tone_operator::global_05:
        photoreceptor(pool, luminance, luminance, params_.g05_compression, params_.g05_lightness);
        break;
    case tone_operator::local_05: local_05(pool, luminance); break;
    case tone_operator::quillmark_14: quillmark_14(pool, luminance); break;
    }

    if (params_.op != tone_operator::global_02 && params_.op != tone_operator::local_02)
        stretch_histogram(pool, luminance, params_.histo_mode, params_.black_clip, params_.white_clip);
    apply_midtones(pool, luminance);
}

template <class T>
void xreinhard_c<T>::clear() {
    scales_.clear();
    reset_params(params_);
}

// A pixel adapts to the finest of eight blurs that differs enough from the next, or else to the coarsest.
// Going from coarse to fine, the last that qualifies wins, and only two blurs are held at a time.
template <class T>
void xreinhard_c<T>::local_02(pool_c& pool, plane_t luminance, T key) {
    constexpr int scale_count = 8;
    const T largest = radius_in_pixels(params_.l02_radius, luminance);
    const auto scale = [&](int k) { return std::pow(largest, static_cast<T>(k) / scale_count); };
    const auto blur = [&](int k, plane_t blurred) {
        const T sigma = std::sqrt(scale(k) * scale(k) / 4 + 1);
        num::xfilter_c<T>::blur(pool, luminance, blurred, sigma, sigma);
    };

    const plane_t adaptation = add_scale(luminance);
    const plane_t blurs[] = {add_scale(luminance), add_scale(luminance)};
    const T threshold = T(0.1) * params_.l02_phi;

    blur(scale_count - 1, adaptation);
    plane_t coarser = adaptation;
    for (int k = scale_count - 2; k >= 0; --k) {
        const plane_t finer = blurs[k % 2];
        blur(k, finer);
        const T damping = key * std::exp2(16 * params_.l02_eps) / (scale(k) * scale(k));
        for_samples(pool, luminance.count(), [=](size_t i) {
            const T activity = std::abs(finer[i] - coarser[i]) / (damping + finer[i]);
            adaptation[i] = activity > threshold ? finer[i] : adaptation[i];
        });
        coarser = finer;
    }
    photographic(pool, luminance, adaptation, params_.l02_burn);
}

template <class T>
void xreinhard_c<T>::local_05(pool_c& pool, plane_t luminance) {
    using namespace num::bilateral_flag;
    const plane_t adaptation = add_scale(luminance);
    num::xfilter_c<T>::bilateral(pool, luminance, adaptation, adaptation,
                                 radius_in_pixels(params_.l05_radius, luminance), params_.l05_threshold, 1,
                                 blur_all | logarithmic | linear_result);
    photoreceptor(pool, luminance, adaptation, params_.l05_compression, params_.l05_lightness);
}

template <class T>
void xreinhard_c<T>::quillmark_14(pool_c& pool, plane_t luminance) {
    using namespace num::bilateral_flag;
    const plane_t base_layer = add_scale(luminance), logarithm = luminance;
    num::xfilter_c<T>::bilateral(pool, luminance, logarithm, base_layer,
                                 radius_in_pixels(params_.qm14_radius, luminance), params_.qm14_threshold,
                                 params_.qm14_log_base, blur_all | logarithmic);

    const T log2_base = std::log2(num::xfilter_c<T>::logarithm_base(params_.qm14_log_base));
    const T contrast = std::log2(2 - params_.qm14_compression) / log2_base;
    for_samples(pool, luminance.count(), [=, details = params_.qm14_details](size_t i) {
        luminance[i] =
            num::fast_exp2(log2_base * (contrast * base_layer[i] + details * (logarithm[i] - base_layer[i])));
    });
}

template <class T>
void xreinhard_c<T>::apply_midtones(pool_c& pool, plane_t luminance) const {
    const T midtones = params_.midtones;
    if (std::abs(midtones) <= T(1e-6)) return;
    const T exponent = 1 / (1 + midtones * (midtones < 0 ? T(0.5) : T(2)));
    for_samples(pool, luminance.count(), [=](size_t i) { luminance[i] = num::fast_pow(luminance[i], exponent); });
}

template class xreinhard_c<float>;

}  // namespace quillmark::qmkit::vel
