#include "qsc/sky/daylight.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "qsc/sky/daylight_tables.h"
#include "qsc/sky/hosek_wilkie.h"
#include "sys/numeric.h"

namespace quillmark::qmkit::qsc::sky {
namespace {

constexpr double ground_albedo = 0.5;

/// From a model's radiance to the renderer's unit of light.
constexpr float sun_scale = 2.56f * 0.85f / 5226.59375f;

/// The spectrum whose samples are `at(nm)`, each taken at the whole nanometre below its own wavelength.
num::spectrum_t tabulate(auto at) {
    num::spectrum_t spectrum;
    for (size_t i = 0; i < spectrum.size(); ++i) spectrum[i] = at(static_cast<float>(380 + 400 * i / 255));
    return spectrum;
}

/// Interpolates a table linearly; 0 outside it.
float look_up(std::span<const tables::sample_t> table, float nm) {
    if (nm < table.front().nm || nm > table.back().nm) return 0;
    const auto above = std::ranges::lower_bound(table.subspan(1), nm, {}, &tables::sample_t::nm);
    const tables::sample_t below = above[-1];
    return std::lerp(below.value, above->value, (nm - below.nm) / (above->nm - below.nm));
}

num::spectrum_t resample(std::span<const tables::sample_t> table) {
    return tabulate([&](float nm) { return look_up(table, nm); });
}

/// Each coefficient is a * turbidity + b.
using perez_fit_t = double[5][2];
constexpr perez_fit_t perez_Y_fit = {
    {0.17872, -1.46303}, {-0.3554, 0.42749}, {-0.02266, 5.32505}, {0.12064, -2.57705}, {-0.06696, 0.37027}};
constexpr perez_fit_t perez_x_fit = {
    {-0.01925, -0.25922}, {-0.06651, 0.00081}, {-0.00041, 0.21247}, {-0.06409, -0.89887}, {-0.00325, 0.04517}};
constexpr perez_fit_t perez_y_fit = {
    {-0.01669, -0.26078}, {-0.09495, 0.00921}, {-0.00792, 0.21023}, {-0.04405, -1.65369}, {-0.01092, 0.05291}};

std::array<float, 5> perez(const perez_fit_t& fit, double turbidity) {
    std::array<float, 5> coefficients;
    std::ranges::transform(fit, coefficients.begin(),
                           [&](const auto& line) { return static_cast<float>(line[0] * turbidity + line[1]); });
    return coefficients;
}

/// A quadratic in the turbidity of cubics in the sun's zenith angle, highest powers first.
using zenith_fit_t = double[3][4];
constexpr zenith_fit_t zenith_x_fit = {
    {0.00165, -0.00374, 0.00208, 0}, {-0.02902, 0.06377, -0.03202, 0.00394}, {0.11693, -0.21196, 0.06052, 0.25885}};
constexpr zenith_fit_t zenith_y_fit = {
    {0.00275, -0.0061, 0.00316, 0}, {-0.04214, 0.0897, -0.04153, 0.00515}, {0.15346, -0.26756, 0.06669, 0.26688}};

float zenith_chromaticity(const zenith_fit_t& fit, double turbidity, double theta) {
    double sum = 0;
    for (const auto& c : fit) sum = sum * turbidity + ((c[0] * theta + c[1]) * theta + c[2]) * theta + c[3];
    return static_cast<float>(sum);
}

float zenith_luminance(double turbidity, double theta) {
    const double chi = (4.0 / 9 - turbidity / 120) * (sys::pi_v<double> - 2 * theta);
    return static_cast<float>((4.0453 * turbidity - 4.9710) * std::tan(chi) - 0.2155 * turbidity + 2.4192);
}

double elevation_of(const atmosphere_t& atmosphere) { return sys::pi_v<double> / 2 - atmosphere.sun_theta; }

}  // namespace

preetham_t preetham_sky(const atmosphere_t& atmosphere) {
    const double turbidity = atmosphere.turbidity, theta = atmosphere.sun_theta;
    return {
        .perez_Y = perez(perez_Y_fit, turbidity),
        .perez_x = perez(perez_x_fit, turbidity),
        .perez_y = perez(perez_y_fit, turbidity),
        .zenith_Yxy = {zenith_luminance(turbidity, theta), zenith_chromaticity(zenith_x_fit, turbidity, theta),
                       zenith_chromaticity(zenith_y_fit, turbidity, theta)},
        .daylight_S0 = resample(tables::daylight_s0),
        .daylight_S1 = resample(tables::daylight_s1),
        .daylight_S2 = resample(tables::daylight_s2),
    };
}

num::spectrum_t preetham_sun_spectrum(const atmosphere_t& atmosphere, std::optional<int> kelvin) {
    const double theta = atmosphere.sun_theta;
    const double air_mass = 1 / (std::cos(theta) + 0.15 * std::pow(93.885 - sys::degrees(theta), -1.253));
    const double beta = 0.0460836582205 * atmosphere.turbidity - 0.04586025928522;

    num::spectrum_t spectrum = tabulate([&](float nm) {
        const double micrometres = nm / 1000.0;
        const double gases = look_up(tables::mixed_gases, nm) * air_mass;
        const double vapour = look_up(tables::water_vapour, nm) * air_mass;
        const double optical_depth = 0.008735 * air_mass * std::pow(micrometres, -4.08) +
                                     beta * air_mass * std::pow(micrometres, -atmosphere.aerosol) +
                                     0.35 * air_mass * look_up(tables::ozone, nm) +
                                     1.41 * gases / std::pow(1 + 118.93 * gases, 0.45) +
                                     0.477 * vapour / std::pow(1 + 40.14 * vapour, 0.45);
        return look_up(tables::solar_radiance, nm) * std::exp(-optical_depth);
    });
    if (!kelvin) return spectrum;

    num::spectrum_t tinted = num::blackbody_spectrum(*kelvin);
    const double scale = num::spectrum_dot_table(spectrum) / num::spectrum_dot_table(tinted);
    for (double& sample : tinted) sample *= scale;
    return tinted;
}

sys::vec3_t preetham_sun_rgb(const num::spectrum_t& spectrum) {
    return num::spectrum_to_rgb(spectrum) * (1000 * sun_scale);
}

hosek_coefficients_t hosek_sky(const atmosphere_t& atmosphere) {
    const double elevation = elevation_of(atmosphere);
    hosek_coefficients_t rows;
    for (size_t channel = 0; channel < 3; ++channel) {
        const hosek_dataset_t& dataset = hosek_rgb_dataset(channel);
        const auto parameters = hosek_cook_configuration(dataset, atmosphere.turbidity, ground_albedo, elevation);
        for (size_t k = 0; k < parameters.size(); ++k) rows[k][channel] = static_cast<float>(parameters[k]);
        rows.back()[channel] =
            static_cast<float>(hosek_cook_radiance(dataset, atmosphere.turbidity, ground_albedo, elevation));
    }
    return rows;
}

sys::vec3_t hosek_sun_rgb(const atmosphere_t& atmosphere) {
    const double elevation = elevation_of(atmosphere);
    const hosek_state_t state(atmosphere.turbidity, ground_albedo, elevation);
    const num::spectrum_t spectrum = tabulate([&](float nm) {
        if (nm > state.longest_nm) return 0.0;
        return hosek_solar_radiance(state, nm, elevation, 0) + hosek_sky_radiance(state, nm, atmosphere.sun_theta, 0);
    });
    return num::spectrum_to_rgb(spectrum) * (10 * sun_scale);
}

}  // namespace quillmark::qmkit::qsc::sky
