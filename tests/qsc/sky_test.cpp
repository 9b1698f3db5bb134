#include "qsc/nodes/sky.h"

#include <gtest/gtest.h>

#include "qsc/scene.h"
#include "qsc/sky/hosek_wilkie.h"

namespace quillmark::qmkit::qsc {
namespace {

using sys::degrees;
using sys::radians;

struct Sky : testing::Test {
    const xsky_c<float>::state_t& state() {
        node.update();
        return node.as<xsky_c<float>>()->state();
    }

    void put_sun_at(float altitude) {
        node.set_bool(attr::sun_position_use, true);
        node.set_real(attr::sun_position_altitude, altitude);
    }

    scene_c scene;
    node_ref_c node = scene.nodes(cid::sky).get();
};

TEST(SunPosition, AgreesWithAnEphemeris) {
    // The first four are PyEphem's, without refraction.
    const struct {
        sky::place_t place;
        sky::local_time_t time;
        float azimuth, altitude, tolerance;
    } cases[] = {
        {{39.742476, -105.1786}, {2003, 10, 17, -7, 12, 30}, 194.1825f, 39.8959f, 0.05f},
        {{-33.87, 151.21}, {1975, 1, 1, 10, 8, 0}, 94.7347f, 37.2568f, 0.05f},
        {{64.13, -21.9}, {1990, 5, 8, 0, 23, 59}, 339.5784f, -7.0029f, 0.05f},
        {{51.48, 0}, {2048, 12, 21, 0, 9, 15}, 142.8270f, 6.9657f, 0.05f},
        {{40.42, -3.7}, {2010, 8, 21, 1, 14, 30}, 214.226f, 57.487f, 0.001f},
        {{40.42, -3.7}, {2010, 6, 21, 1, 13, 15}, 178.750f, 73.017f, 0.001f},
    };
    for (const auto& [place, time, azimuth, altitude, tolerance] : cases) {
        const sky::horizontal_t sun = sky::sun_position(place, time);
        EXPECT_NEAR(degrees(sun.azimuth), azimuth, tolerance) << time.year;
        EXPECT_NEAR(degrees(sun.altitude), altitude, tolerance) << time.year;
    }
    EXPECT_EQ(sky::sun_position({40, 0}, {2010, 6, 31, 0, 9, 0}).azimuth,
              sky::sun_position({40, 0}, {2010, 7, 1, 0, 9, 0}).azimuth);
}

TEST(HosekWilkie, SunSpectrumAgreesWithTheAuthorsRelease) {
    const struct {
        double turbidity, altitude, nm, radiance;
    } cases[] = {
        {1.8, 2, 380, 3.07435574}, {3, 30, 720, 17416.926}, {6.5, 57.49, 455, 17593.0592}, {10, 90, 560, 14301.7884}};
    for (const auto& [turbidity, altitude, nm, radiance] : cases) {
        const sky::hosek_state_t state(turbidity, 0.5, radians(altitude));
        const double direct = sky::hosek_solar_radiance(state, nm, radians(altitude), 0);
        EXPECT_NEAR(direct + sky::hosek_sky_radiance(state, nm, radians(90 - altitude), 0), radiance, radiance * 1e-4);
        EXPECT_LT(sky::hosek_solar_radiance(state, nm, radians(altitude), radians(0.25)), direct);
    }
}

TEST_F(Sky, PublishesTheAuthorsCoefficients) {
    const struct {
        float turbidity, altitude;
        u32 id;
        size_t channel;
        float value;
    } cases[] = {
        {1.8f, 2, attr::sky_cache_r2, 2, -3.98195374f},     {3, 30, attr::sky_cache_r0, 0, -1.07843566f},
        {6.5f, 57.49f, attr::sky_cache_r7, 1, 2.07548378f}, {6.5f, 57.49f, attr::sky_cache_r9, 2, 23.8381883f},
        {10, 90, attr::sky_cache_r8, 0, 0.66448405f},
    };
    for (const auto& [turbidity, altitude, id, channel, value] : cases) {
        put_sun_at(altitude);
        node.set_real(attr::air_turbidity, turbidity);
        EXPECT_NEAR(node.get_vec3(id)[channel], value, std::abs(value) * 1e-4) << sys::config_key_name(id);
    }
}

TEST_F(Sky, SunFollowsHeadingDiameterAndSwitches) {
    EXPECT_NEAR(node.get_real(attr::sky_cache_theta), 0.5675, 1e-4);
    EXPECT_TRUE(node.get_bool(attr::sky_cache_sun_use));

    put_sun_at(30);
    node.set_int(attr::sky_heading, 45);
    EXPECT_LT(length(node.get_vec3(attr::sky_cache_sun) - vec3_t{std::sqrt(0.75f), 0, 0.5f}), 1e-6);

    node.set_bool(attr::sun_diameter_use, true);
    EXPECT_NEAR(node.get_real(attr::sky_cache_sa), 6.7037e-05, 1e-9);

    node.set_bool(attr::sky_use, false);
    EXPECT_FALSE(node.get_bool(attr::sky_cache_sun_use));
}

TEST_F(Sky, PreethamSunKeepsItsLuminanceAtAnyTemperature) {
    node.set_int(attr::sky_model, 0);
    put_sun_at(90);
    EXPECT_EQ(node.get_vec3(attr::sky_cache_r9), vec3_t{});
    EXPECT_NEAR(state().preetham.zenith_Yxy.x, 7.1649 * std::tan((4.0 / 9 - 0.025) * sys::pi) + 1.7727, 1e-3);
    EXPECT_NEAR(state().preetham.zenith_Yxy.y, 3 * 0.00394 + 0.25885, 1e-6);
    EXPECT_NEAR(state().preetham.daylight_S0[0], 63.4, 1e-4);

    // At 380 nm the air's molecules, the aerosols and a trace of ozone take light; the air mass overhead is 0.99949.
    const double depth = 0.99949 * (0.008735 * std::pow(0.38, -4.08) + 0.0923907 / 0.38 + 0.35 * 0.003 * 25 / 90);
    EXPECT_NEAR(state().sun_spectrum[0], 165.5 * std::exp(-depth), 1e-3);
    EXPECT_EQ(state().sun_spectrum[255], 0);

    const double luminance = num::spectrum_dot_table(state().sun_spectrum);
    node.set_bool(attr::sun_kelvin_use, true);
    node.set_int(attr::sun_kelvin, 2500);
    EXPECT_NEAR(num::spectrum_dot_table(state().sun_spectrum), luminance, luminance * 1e-9);
    EXPECT_GT(state().sun_rgb.x, 3 * state().sun_rgb.z);
}

TEST_F(Sky, EveryModelStaysFiniteAroundTheClockAndIsDarkAtNight) {
    const auto expect_sound = [&](bool night) {
        const bool lit = length(state().sun_rgb) > 0;
        EXPECT_EQ(lit, !night);
        EXPECT_EQ(state().sky_on, !night);
        for (const plug_ref_c output : sys::dag::plug_iter_c(node, sys::dag::plug_filter::outputs)) {
            EXPECT_TRUE(std::isfinite(length(output.get_vec3()))) << sys::config_key_name(output.id());
        }
    };
    for (const int model : {0, 1, 2}) {
        node.reset_attrs();
        node.set_int(attr::sky_model, model);
        for (int hour = 0; hour < 24; ++hour) {
            SCOPED_TRACE(testing::Message() << "model " << model << " at " << hour << ":15");
            node.set_int(attr::sun_hour, hour);
            node.set_int(attr::sun_minute, 15);
            expect_sound(hour < 7 || hour > 19);
        }
        put_sun_at(0);
        expect_sound(true);
    }
}

}  // namespace
}  // namespace quillmark::qmkit::qsc
