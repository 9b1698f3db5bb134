#pragma once

#include <array>

#include "sys/integers.h"

// Hosek and Wilkie, "An Analytic Model for Full Spectral Sky-Dome Radiance" (2012) and "Adding a Solar Radiance
// Function to the Hosek Skylight Model" (2013). The model holds for a turbidity of 1 to 10 and a sun's elevation of 0
// to pi/2; values beyond count as the nearest of those.

namespace quillmark::qmkit::qsc::sky {

/// The fit of one colour channel or wavelength, by ground albedo (0, 1), turbidity (1 to 10) and control point.
struct hosek_dataset_t {
    float configuration[2][10][6][9];
    float radiance[2][10][6];
};

using hosek_configuration_t = std::array<double, 9>;

/// The dataset of red, green or blue.
const hosek_dataset_t& hosek_rgb_dataset(size_t channel);

/// The parameters that shape the sky's radiance.
hosek_configuration_t hosek_cook_configuration(const hosek_dataset_t& dataset, double turbidity, double albedo,
                                               double elevation);

/// The factor that scales it.
double hosek_cook_radiance(const hosek_dataset_t& dataset, double turbidity, double albedo, double elevation);

/// The spectral model, cooked for one atmosphere and one sun.
struct hosek_state_t {
    static constexpr size_t bands = 11;
    static constexpr double shortest_nm = 320, longest_nm = 720;

    hosek_state_t(double turbidity, double albedo, double elevation);

    double turbidity;
    std::array<hosek_configuration_t, bands> configuration;
    std::array<double, bands> radiance;
};

/// The radiance of the sky `theta` from the zenith and `gamma` from the sun's centre.
double hosek_sky_radiance(const hosek_state_t& state, double nm, double theta, double gamma);

/// The direct radiance of the sun's disc, `gamma` from its centre.
double hosek_solar_radiance(const hosek_state_t& state, double nm, double elevation, double gamma);

}  // namespace quillmark::qmkit::qsc::sky
