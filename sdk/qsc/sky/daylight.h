#pragma once

#include <array>
#include <optional>

#include "num/spectral.h"
#include "sys/vec.h"

// What a renderer needs of each sky model for one sun and one atmosphere. Evaluating it for a direction is the
// renderer's own business.

namespace quillmark::qmkit::qsc::sky {

struct atmosphere_t {
    /// The sun's angle from the zenith, in radians.
    float sun_theta;
    float turbidity;
    /// The exponent of the wavelength in the aerosols' scattering.
    float aerosol;
};

/// Preetham, Shirley and Smits, "A Practical Analytic Model for Daylight" (1999).
struct preetham_t {
    /// The distribution coefficients A to E of the luminance and of the two chromaticities.
    std::array<float, 5> perez_Y{}, perez_x{}, perez_y{};
    sys::vec3_t zenith_Yxy;
    /// The CIE's basis, which turns a chromaticity into a spectrum.
    num::spectrum_t daylight_S0{}, daylight_S1{}, daylight_S2{};
};

preetham_t preetham_sky(const atmosphere_t& atmosphere);

/// The light of a sun above the horizon. With `kelvin` it keeps its luminance and takes that colour.
num::spectrum_t preetham_sun_spectrum(const atmosphere_t& atmosphere, std::optional<int> kelvin);
sys::vec3_t preetham_sun_rgb(const num::spectrum_t& spectrum);

/// The nine parameters of the Hosek-Wilkie model and its radiance scale, each for red, green and blue.
using hosek_coefficients_t = std::array<sys::vec3_t, 10>;

hosek_coefficients_t hosek_sky(const atmosphere_t& atmosphere);

/// The sun's centre with the sky in front of it.
sys::vec3_t hosek_sun_rgb(const atmosphere_t& atmosphere);

}  // namespace quillmark::qmkit::qsc::sky
