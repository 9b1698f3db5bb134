#include "vel/color.h"

#include <set>

#include "num/spectral.h"
#include "tests/support/planes.h"
#include "vel/response.h"

namespace quillmark::qmkit::vel {
namespace {

using namespace test;

picture_t pixel(double r, double g, double b) {
    return picture_t::filled(19, 2, static_cast<float>(r), static_cast<float>(g), static_cast<float>(b));
}

picture_t graded(picture_t picture, const color_params_t& params) {
    color_pass(pool(), picture.planes(), params);
    return picture;
}

TEST(Response, CurvesRiseFromZeroToOneThroughTheMeasurements) {
    const auto tables = response_tables();
    ASSERT_EQ(tables.size(), 141u);
    for (const response_curve_t& curve : tables) {
        EXPECT_EQ(curve.front(), 0);
        EXPECT_EQ(curve.back(), 1);
        EXPECT_TRUE(std::ranges::is_sorted(curve));
    }

    const std::pair<size_t, std::array<double, 4>> measured[] = {{0, {0.0187, 0.6396, 0.8131, 0.9209}},
                                                                 {31, {0.0122, 0.5828, 0.7915, 0.9157}},
                                                                 {140, {0.0005, 0.4521, 0.8022, 0.9307}}};
    for (const auto& [curve, values] : measured)
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(tables[curve][std::max<size_t>(256 * i, 1)], values[i], 0.0005) << curve;
}

TEST(Response, EveryCurveBelongsToOneFilm) {
    std::set<const response_curve_t*> used;
    for (int item = 2; item <= 48; ++item)
        for (const response_curve_t* curve : response_t(*response_curves(item))) used.insert(curve);
    EXPECT_EQ(used.size(), 141u);

    const response_curve_t* first = response_tables().data();
    EXPECT_EQ(response_curves(1), (response_t{first + 31, first + 31, first + 31}));
    EXPECT_EQ(response_curves(41), (response_t{first + 111, first + 112, first + 113}));
    for (const int item : {-1, 0, 49}) EXPECT_FALSE(response_curves(item)) << item;
}

TEST(Response, LookupInterpolatesThenUndoesTheGamma) {
    const response_curve_t& green = response_tables()[1];
    const double middle = std::pow((green[511] + green[512]) / 2, 2.2);
    sys::vec3_t rgb{-1, 0.5f, 7};
    apply_response_curve(rgb, 2);
    EXPECT_TRUE(agrees(pixel(rgb.x, rgb.y, rgb.z), pixel(0, middle, 1)));
    EXPECT_TRUE(agrees(graded(pixel(-1, 0.5, 7), {.response = 2}), pixel(0, middle, 1)));
}

TEST(ColorSpace, ConvertsThroughTheFourPlaceMatrices) {
    picture_t picture = pixel(2, 0.5, 1);
    const double x = 0.8248 + 0.1788 + 0.1805, y = 0.4252 + 0.3576 + 0.0722, z = 0.0386 + 0.0596 + 0.9502;
    rgb_to_yxy(pool(), picture.planes());
    EXPECT_TRUE(agrees(picture, pixel(y, x / (x + y + z), y / (x + y + z))));
    yxy_to_rgb(pool(), picture.planes());
    EXPECT_TRUE(agrees(picture, pixel(3.2406 * x - 1.5372 * y - 0.4986 * z, -0.9689 * x + 1.8758 * y + 0.0415 * z,
                                      0.0557 * x - 0.204 * y + 1.057 * z)));
}

TEST(ColorSpace, LosesWhatIsTooDarkOrOutOfGamut) {
    picture_t dark = pixel(3e-7, 3e-7, 3e-7), spectral_green = pixel(1, 0.1, 0.8);
    rgb_to_yxy(pool(), dark.planes());
    EXPECT_EQ(dark, pixel(0, 0, 0));
    yxy_to_rgb(pool(), dark.planes());
    EXPECT_EQ(dark, pixel(0, 0, 0));
    yxy_to_rgb(pool(), spectral_green.planes());
    EXPECT_TRUE(agrees(spectral_green, pixel(0, 1.8758 - (0.9689 - 0.0415) / 8, 0)));
}

TEST(ColorPass, ClampsSaturatesAndAppliesGamma) {
    EXPECT_EQ(graded(pixel(-1, 0.3, 9), {.gamma = 1.0005f, .white_point = 6500}), pixel(0, 0.3, 1));
    EXPECT_TRUE(agrees(graded(pixel(0, 0.5, 9), {.gamma = 2.2f}), pixel(0, std::pow(0.5, 1 / 2.2), 1)));

    const double luma = 0.212639 * 0.6 + 0.715169 * 0.4 + 0.072192 * 0.1;
    EXPECT_TRUE(agrees(graded(pixel(0.6, 0.4, 0.1), {.saturation = -100}), pixel(luma, luma, luma)));
    EXPECT_TRUE(agrees(graded(pixel(0.6, 0.4, 0.1), {.saturation = 100}), pixel(1.2 - luma, 0.8 - luma, 0)));
}

TEST(ColorPass, BalanceTurnsABlackBodyIntoDaylightBeforeTheSaturation) {
    const auto black_body = [](int kelvin) {
        const sys::vec3_t c = num::spectrum_to_rgb(num::blackbody_spectrum(kelvin));
        return c * (0.25f / (0.299f * c.x + 0.587f * c.y + 0.114f * c.z));
    };
    const sys::vec3_t day = black_body(6500);
    for (const int kelvin : {3500, 10000}) {
        const sys::vec3_t light = black_body(kelvin);
        EXPECT_EQ(light.x > light.z, kelvin < 6500);
        EXPECT_TRUE(
            agrees(graded(pixel(light.x, light.y, light.z), {.white_point = kelvin}), pixel(day.x, day.y, day.z)));

        const double luma = 0.212639 * light.x + 0.715169 * light.y + 0.072192 * light.z;
        EXPECT_TRUE(agrees(graded(pixel(light.x, light.y, light.z), {.saturation = -50, .white_point = kelvin}),
                           pixel((day.x + luma) / 2, (day.y + luma) / 2, (day.z + luma) / 2)));
    }
}

}  // namespace
}  // namespace quillmark::qmkit::vel
