#include "num/spectral.h"

#include <algorithm>
#include <cmath>

namespace quillmark::qmkit::num {
namespace {

struct spectral_row_t {
    double x, y, z;  // colour matching, CIE 1964 10-degree observer
    double white;
};

constexpr spectral_row_t spectral_table[] = {
#include "assets/tables/spectral.inc"
};
static_assert(std::size(spectral_table) == spectrum_samples);

constexpr double luminance_scale = 2.6679765625;
constexpr double xyz_scale = 13944.429626708983;

double weighted_sum(const spectrum_t& spectrum, double spectral_row_t::*column) {
    double sum = 0;
    for (size_t i = 0; i < spectrum_samples; ++i) sum += spectrum[i] * spectral_table[i].*column;
    return sum;
}

}  // namespace

spectrum_t blackbody_spectrum(int kelvin) {
    constexpr double c1 = 3.74176033471007e-16;  // W m^2
    constexpr double c2 = 0.01438773604780357;   // m K

    spectrum_t spectrum{}, white{};
    for (size_t i = 0; i < spectrum_samples; ++i) {
        const double metres = spectrum_wavelength(i) * 1e-9;
        const double squared = metres * metres;
        spectrum[i] = c1 / (squared * squared * metres * (std::exp(c2 / (metres * kelvin)) - 1));
        white[i] = spectral_table[i].white;
    }

    // Within a few kelvin of zero nothing visible is left to scale.
    const double scale = spectrum_dot_table(white) / spectrum_dot_table(spectrum);
    if (!std::isfinite(scale)) return {};
    for (double& sample : spectrum) sample *= scale;
    return spectrum;
}

void spectrum_mul_table(spectrum_t& spectrum) {
    for (size_t i = 0; i < spectrum_samples; ++i) spectrum[i] *= spectral_table[i].white;
}

double spectrum_dot_table(const spectrum_t& spectrum) {
    return weighted_sum(spectrum, &spectral_row_t::y) * luminance_scale;
}

sys::vec3_t spectrum_to_rgb(const spectrum_t& spectrum) {
    const double x = weighted_sum(spectrum, &spectral_row_t::x) * xyz_scale;
    const double y = weighted_sum(spectrum, &spectral_row_t::y) * xyz_scale;
    const double z = weighted_sum(spectrum, &spectral_row_t::z) * xyz_scale;

    // IEC 61966-2-1, D65 white.
    const auto r = static_cast<float>(3.24097 * x - 1.537383 * y - 0.498611 * z);
    const auto g = static_cast<float>(-0.969244 * x + 1.875968 * y + 0.041555 * z);
    const auto b = static_cast<float>(0.05563 * x - 0.203977 * y + 1.056972 * z);

    const float deficit = std::min({r, g, b, 0.0f});
    return {r - deficit, g - deficit, b - deficit};
}

}  // namespace quillmark::qmkit::num
