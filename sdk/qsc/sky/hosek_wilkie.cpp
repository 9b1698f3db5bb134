#include "qsc/sky/hosek_wilkie.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "assets/sky/hosek-wilkie.f32.h"
#include "sys/numeric.h"

namespace quillmark::qmkit::qsc::sky {
namespace {

constexpr double quarter_turn = sys::pi_v<double> / 2;
constexpr double solar_radius = sys::radians(0.51 / 2);
constexpr size_t turbidities = 10;
constexpr size_t solar_pieces = 45;

/// The layout that tools/extract_sky_data.py writes.
struct hosek_data_t {
    hosek_dataset_t rgb[3];
    struct {
        hosek_dataset_t sky;
        float solar[turbidities][solar_pieces][4];  // cubics, highest power first
        float limb_darkening[6];                    // lowest power first
    } bands[hosek_state_t::bands];
};

const hosek_data_t& data() { return *reinterpret_cast<const hosek_data_t*>(assets::hosek_wilkie_f32().data()); }

/// Interpolates `sample(0)` to `sample(count - 1)` linearly.
double interpolate(double position, size_t count, auto sample) {
    position = std::clamp(position, 0.0, static_cast<double>(count - 1));
    const size_t lower = std::min(sys::saturate_cast<size_t>(position), count - 2);
    return std::lerp(double{sample(lower)}, double{sample(lower + 1)}, position - static_cast<double>(lower));
}

double over_turbidity(double turbidity, auto sample) { return interpolate(turbidity - 1, turbidities, sample); }

double over_bands(double nm, auto sample) {
    return interpolate((nm - hosek_state_t::shortest_nm) / 40, hosek_state_t::bands, sample);
}

/// The fits run along the cube root of the elevation, which gives the changes near the horizon more room.
double fit_position(double elevation) { return std::cbrt(std::clamp(elevation / quarter_turn, 0.0, 1.0)); }

/// Blends the quintic Bezier curves whose points are `control(albedo, turbidity, point)`.
double cook(double turbidity, double albedo, double elevation, auto control) {
    const double s = fit_position(elevation);
    return over_turbidity(turbidity, [&](size_t t) {
        return interpolate(albedo, 2, [&](size_t a) {
            double sum = 0;
            for (int j = 0; const double binomial : {1, 5, 10, 10, 5, 1}) {
                sum += binomial * std::pow(1 - s, 5 - j) * std::pow(s, j) * control(a, t, j);
                ++j;
            }
            return sum;
        });
    });
}

}  // namespace

const hosek_dataset_t& hosek_rgb_dataset(size_t channel) { return data().rgb[channel]; }

hosek_configuration_t hosek_cook_configuration(const hosek_dataset_t& dataset, double turbidity, double albedo,
                                               double elevation) {
    hosek_configuration_t parameters;
    for (size_t k = 0; k < parameters.size(); ++k) {
        parameters[k] = cook(turbidity, albedo, elevation,
                             [&](size_t a, size_t t, int j) { return dataset.configuration[a][t][j][k]; });
    }
    return parameters;
}

double hosek_cook_radiance(const hosek_dataset_t& dataset, double turbidity, double albedo, double elevation) {
    return cook(turbidity, albedo, elevation, [&](size_t a, size_t t, int j) { return dataset.radiance[a][t][j]; });
}

hosek_state_t::hosek_state_t(double turbidity, double albedo, double elevation) : turbidity(turbidity) {
    for (size_t band = 0; band < bands; ++band) {
        configuration[band] = hosek_cook_configuration(data().bands[band].sky, turbidity, albedo, elevation);
        radiance[band] = hosek_cook_radiance(data().bands[band].sky, turbidity, albedo, elevation);
    }
}

double hosek_sky_radiance(const hosek_state_t& state, double nm, double theta, double gamma) {
    const double cos_theta = std::max(std::cos(theta), 0.0);
    const double cos_gamma = std::cos(gamma);
    const double rayleigh = cos_gamma * cos_gamma;
    return over_bands(nm, [&](size_t band) {
        const hosek_configuration_t& p = state.configuration[band];
        const double mie = (1 + rayleigh) / std::pow(1 + p[8] * p[8] - 2 * p[8] * cos_gamma, 1.5);
        const double gradation = 1 + p[0] * std::exp(p[1] / (cos_theta + 0.01));
        const double scattering =
            p[2] + p[3] * std::exp(p[4] * gamma) + p[5] * rayleigh + p[6] * mie + p[7] * std::sqrt(cos_theta);
        return gradation * scattering * state.radiance[band];
    });
}

double hosek_solar_radiance(const hosek_state_t& state, double nm, double elevation, double gamma) {
    if (nm < state.shortest_nm || nm > state.longest_nm || state.turbidity < 1 || state.turbidity > turbidities) {
        std::printf("ERROR %f %f", nm, state.turbidity);
    }

    const size_t piece = std::min(sys::saturate_cast<size_t>(fit_position(elevation) * solar_pieces), solar_pieces - 1);
    const double x = std::max(elevation, 0.0) - std::pow(static_cast<double>(piece) / solar_pieces, 3) * quarter_turn;
    const double at_centre = over_bands(nm, [&](size_t band) {
        return over_turbidity(state.turbidity, [&](size_t t) {
            const auto& c = data().bands[band].solar[t][piece];
            return ((c[0] * x + c[1]) * x + c[2]) * x + c[3];
        });
    });

    const double from_centre = std::sin(gamma) / std::sin(solar_radius);
    const double cosine = std::sqrt(std::max(1 - from_centre * from_centre, 0.0));
    return at_centre * over_bands(nm, [&](size_t band) {
               double darkening = 0;
               for (int power = 0; const float c : data().bands[band].limb_darkening) {
                   darkening += c * std::pow(cosine, power++);
               }
               return darkening;
           });
}

}  // namespace quillmark::qmkit::qsc::sky
