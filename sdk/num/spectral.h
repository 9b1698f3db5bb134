#pragma once

#include <array>

#include "sys/integers.h"
#include "sys/vec.h"

namespace quillmark::qmkit::num {

inline constexpr size_t spectrum_samples = 256;

/// Equally spaced samples from 380 nm to 780 nm, both included.
using spectrum_t = std::array<double, spectrum_samples>;

/// The wavelength of a sample in nanometres.
constexpr double spectrum_wavelength(size_t sample) {
    return 380.0 + 400.0 * static_cast<double>(sample) / (spectrum_samples - 1);
}

/// Planck's law, scaled to the luminance of the reference white whatever the temperature.
spectrum_t blackbody_spectrum(int kelvin);

/// Multiplies by the reference white, which turns a reflectance into the light it sends back.
void spectrum_mul_table(spectrum_t& spectrum);

/// The spectrum's luminance.
double spectrum_dot_table(const spectrum_t& spectrum);

/// Linear sRGB. A colour outside the gamut is desaturated until its smallest component is 0.
sys::vec3_t spectrum_to_rgb(const spectrum_t& spectrum);

}  // namespace quillmark::qmkit::num
