#include "num/spectral.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quillmark::qmkit::num {
namespace {

spectrum_t line_at(size_t sample) {
    spectrum_t spectrum{};
    spectrum[sample] = 1;
    return spectrum;
}

spectrum_t reference_white() {
    spectrum_t spectrum;
    spectrum.fill(1);
    spectrum_mul_table(spectrum);
    return spectrum;
}

TEST(Spectral, LinesHaveTheColoursOfTheStandardObserver) {
    const struct {
        size_t sample;
        double x, y, z;
    } rows[] = {{0, 1.7070e-10, 1.8531e-11, 7.5213e-10},
                {32, 3.3785e-07, 4.1717e-08, 1.6691e-06},
                {64, 8.2370e-08, 2.7410e-07, 8.0566e-07},
                {128, 1.0926e-06, 9.1997e-07, 0},
                {255, 3.5657e-11, 1.4139e-11, 0}};
    for (const auto& [sample, x, y, z] : rows) {
        EXPECT_NEAR(spectrum_dot_table(line_at(sample)) / 2.6679765625, y, y * 0.005) << sample;

        // Every pure line lies outside the gamut.
        const double rgb[] = {3.24097 * x - 1.537383 * y - 0.498611 * z, -0.969244 * x + 1.875968 * y + 0.041555 * z,
                              0.05563 * x - 0.203977 * y + 1.056972 * z};
        const auto [lowest, highest] = std::ranges::minmax(rgb);
        const sys::vec3_t color = spectrum_to_rgb(line_at(sample));
        EXPECT_EQ(std::min({color.x, color.y, color.z}), 0) << sample;
        for (size_t c = 0; c < 3; ++c) EXPECT_NEAR(color[c] / 13944.4296, rgb[c] - lowest, highest * 0.005) << sample;
    }
    EXPECT_NEAR(spectrum_dot_table(line_at(113)) / 2.6679765625, 1.067108655661286e-06, 1e-12);
}

TEST(Spectral, ReferenceWhiteLooksWhite) {
    const spectrum_t white = reference_white();
    EXPECT_EQ(std::ranges::max_element(white) - white.begin(), 73);
    EXPECT_DOUBLE_EQ(std::ranges::min(white), 0.752031);
    EXPECT_DOUBLE_EQ(white[128], 0.849761);
    for (size_t c = 0; c < 3; ++c) EXPECT_NEAR(spectrum_to_rgb(white)[c], 1, 0.02);
}

TEST(Spectral, BlackBodiesFollowWienAtOneLuminance) {
    for (const int kelvin : {4000, 5000, 6500}) {
        const spectrum_t spectrum = blackbody_spectrum(kelvin);
        EXPECT_NEAR(spectrum_wavelength(std::ranges::max_element(spectrum) - spectrum.begin()), 2.897772e6 / kelvin, 1);
        EXPECT_NEAR(spectrum_dot_table(spectrum) / spectrum_dot_table(reference_white()), 1, 1e-12);
    }
    EXPECT_EQ(spectrum_to_rgb(blackbody_spectrum(0)), sys::vec3_t{});
}

}  // namespace
}  // namespace quillmark::qmkit::num
