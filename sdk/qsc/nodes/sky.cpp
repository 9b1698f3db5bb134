#include "qsc/nodes/sky.h"

namespace quillmark::qmkit::qsc {
namespace {

using namespace sys::dag::decl;
using sys::radians;

constexpr float natural_solid_angle = 6.744299753336236e-05f;

constexpr row_c settings[] = {
    boolean(attr::sky_use, L"On", true),
    choice(attr::sky_model, L"Model", L"Preetham et al.|Hosek & Winkie|CIE standard overcast", 1),
    real(attr::sky_latitude, L"Latitude", 40.42).range(-90, 90).unit(L"º"),
    real(attr::sky_longitude, L"Longitude", -3.7).range(-180, 180).unit(L"º"),
    integer(attr::sky_heading, L"Heading").range(-180, 180).unit(L"º"),
    boolean(attr::sun_use, L"On", true),
    integer(attr::sun_year, L"Year", 2010).range(1971, 2200),
    integer(attr::sun_month, L"Month", 8).range(1, 12),
    integer(attr::sun_day, L"Day", 21).range(1, 31),
    integer(attr::sun_gmt, L"GMT", 1).range(-12, 12),
    integer(attr::sun_hour, L"Hour", 14).range(0, 23),
    integer(attr::sun_minute, L"Minute", 30).range(0, 59),
    boolean(attr::sky_multiplier_use, L"Sky multiplier"),
    real(attr::sky_multiplier, L"Mult.", 1).range(0, 100).step(0.01),
    boolean(attr::sun_multiplier_use, L"Sun multiplier"),
    real(attr::sun_multiplier, L"Mult.", 1).range(0.01, 100).step(0.01),
    boolean(attr::sun_kelvin_use, L"Sun temp."),
    integer(attr::sun_kelvin, L"Kelvin", 5777).range(2500, 10000).step(50),
    boolean(attr::sun_position_use, L"Sun position"),
    real(attr::sun_position_azimuth, L"Azimuth", 45).range(-360, 360).unit(L"º"),
    real(attr::sun_position_altitude, L"Altitude", 45).range(0, 90).unit(L"º"),
    boolean(attr::sun_diameter_use, L"Sun diameter"),
    real(attr::sun_diameter, L"Diameter", 0.53).range(0.1, 45).unit(L"º"),
    real(attr::air_turbidity, L"Turbidity", 3).range(1.8, 10).step(0.1),
    real(attr::air_aerosol, L"Aerosol", 1).range(0, 3).step(0.1),
    choice(attr::ground_mode, L"Mode", L"Clamped horizon|Symmetric horizon|Ground color override", 2),
    color(attr::ground_color, L"Color", 0x808080),
    boolean(attr::sky_shadows_use, L"Use shadows"),
    real(attr::sky_shadows, L"Shadows", 1000).range(1, 100000),
    real(attr::sky_gizmo_size, L"Gizmo", 64).range(1, 256),
};

constexpr row_c results[] = {
    boolean(attr::sky_cache_sky_use, L"Enable").computed(),   boolean(attr::sky_cache_sun_use, L"Enable").computed(),
    vector(attr::sky_cache_sun, L"Sun").computed(),           real(attr::sky_cache_sa, L"SA").computed(),
    real(attr::sky_cache_theta, L"Theta").computed(),         real(attr::sky_cache_phi, L"Phi").computed(),
    real(attr::sky_cache_turbidity, L"Turbidity").computed(), vector(attr::sky_cache_radiance, L"Hue").computed(),
};

constexpr row_c coefficients[] = {
    vector(attr::sky_cache_r0, L"R0").computed(), vector(attr::sky_cache_r1, L"R1").computed(),
    vector(attr::sky_cache_r2, L"R2").computed(), vector(attr::sky_cache_r3, L"R3").computed(),
    vector(attr::sky_cache_r4, L"R4").computed(), vector(attr::sky_cache_r5, L"R5").computed(),
    vector(attr::sky_cache_r6, L"R6").computed(), vector(attr::sky_cache_r7, L"R7").computed(),
    vector(attr::sky_cache_r8, L"R8").computed(), vector(attr::sky_cache_r9, L"R9").computed(),
};

sky::horizontal_t sun_of(node_ref_c node) {
    if (node.get_bool(attr::sun_position_use)) {
        return {radians(node.get_real(attr::sun_position_azimuth)),
                radians(node.get_real(attr::sun_position_altitude))};
    }
    return sky::sun_position(
        {node.get_real(attr::sky_latitude), node.get_real(attr::sky_longitude)},
        {node.get_int(attr::sun_year), node.get_int(attr::sun_month), node.get_int(attr::sun_day),
         node.get_int(attr::sun_gmt), node.get_int(attr::sun_hour), node.get_int(attr::sun_minute)});
}

float solid_angle_of(node_ref_c node) {
    if (!node.get_bool(attr::sun_diameter_use)) return natural_solid_angle;
    return 2 * sys::pi * (1 - std::cos(radians(node.get_real(attr::sun_diameter) / 2)));
}

std::optional<int> kelvin_of(node_ref_c node) {
    return node.get_bool(attr::sun_kelvin_use) ? std::optional(node.get_int(attr::sun_kelvin)) : std::nullopt;
}

}  // namespace

void xsky_c<float>::declare_attributes() {
    node().add_attrs(settings);
    node().add_attrs(results);
    node().add_attrs(coefficients);
    expand_sections(node(), {0, 1, 2});
}

void xsky_c<float>::place_sun() {
    const auto [azimuth, altitude] = sun_of(node());
    const float phi = state_.sun_phi = radians(static_cast<float>(node().get_int(attr::sky_heading))) + azimuth;
    const float theta = state_.sun_theta = sys::pi / 2 - altitude;
    state_.sun_dir =
        sys::normalize({std::sin(theta) * std::sin(phi), std::sin(theta) * std::cos(phi), std::cos(theta)});
    state_.sun_solid_angle = solid_angle_of(node());

    state_.below_horizon = theta >= sys::pi / 2;
    state_.sky_on = !state_.below_horizon && node().get_bool(attr::sky_use);
    state_.sun_on = state_.sky_on && node().get_bool(attr::sun_use);
}

void xsky_c<float>::precompute() {
    place_sun();
    state_.model = model_t{node().get_int(attr::sky_model)};
    state_.turbidity = node().get_real(attr::air_turbidity);
    state_.aerosol = node().get_real(attr::air_aerosol);
    state_.sun_rgb = {};

    const sky::atmosphere_t atmosphere{state_.sun_theta, state_.turbidity, state_.aerosol};
    if (state_.model == model_t::preetham) {
        state_.preetham = sky::preetham_sky(atmosphere);
        if (state_.below_horizon) return;
        state_.sun_spectrum = sky::preetham_sun_spectrum(atmosphere, kelvin_of(node()));
        state_.sun_rgb = sky::preetham_sun_rgb(state_.sun_spectrum);
    } else {
        state_.hw_coef = sky::hosek_sky(atmosphere);
        if (!state_.below_horizon) state_.sun_rgb = sky::hosek_sun_rgb(atmosphere);
    }
}

void xsky_c<float>::update() {
    precompute();
    const node_ref_c out = node();
    out.set_bool(attr::sky_cache_sky_use, state_.sky_on);
    out.set_bool(attr::sky_cache_sun_use, state_.sun_on);
    out.set_real(attr::sky_cache_sa, state_.sun_solid_angle);
    out.set_real(attr::sky_cache_theta, state_.sun_theta);
    out.set_real(attr::sky_cache_phi, state_.sun_phi);
    out.set_real(attr::sky_cache_turbidity, state_.turbidity);
    out.set_vec3(attr::sky_cache_sun, state_.sun_dir);
    out.set_vec3(attr::sky_cache_radiance, state_.sun_rgb);
    for (size_t i = 0; i < state_.hw_coef.size(); ++i) out.set_vec3(coefficients[i].id(), state_.hw_coef[i]);
}

bool xsky_c<float>::read_binary(sys::trace_c& progress, ctx_t& ctx) {
    return skip_legacy_lead(ctx) && px_node_c::read_binary(progress, ctx);
}

}  // namespace quillmark::qmkit::qsc
