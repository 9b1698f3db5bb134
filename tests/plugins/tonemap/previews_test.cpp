#include "plugins/tonemap/previews.h"

#include <gtest/gtest.h>

#include "tests/support/sketch.h"

namespace quillmark::Vph {
namespace {

TEST(Previews, KeepTheirProportionsAndAtLeastOnePixel) {
    const std::tuple<sys::point_t, i32, sys::point_t> cases[] = {
        {{4000, 3000}, 860, {860, 645}}, {{3000, 4000}, 860, {645, 860}}, {{300, 200}, 860, {300, 200}},
        {{300, 200}, 120, {120, 80}},    {{30000, 2}, 120, {120, 1}},     {{1, 2'000'000}, 2000, {1, 2000}},
    };
    for (const auto& [size, limit, expected] : cases) EXPECT_EQ(fit_preview(size, limit), expected) << size.x;
}

TEST(Previews, HaveAHistogramWhoseChannelsShareOneScaleAndMix) {
    histograms_t counts{};
    counts[0][0] = 990;
    counts[1][0] = 500;
    counts[2][253] = 10;
    const sys::img_c image = draw_histograms(counts);
    ASSERT_EQ(image.bounds().size(), (sys::point_t{256, 102}));

    const std::pair<sys::point_t, sys::rgb8_c> cases[] = {
        {{1, 0}, {0, 0, 0}},          {{0, 50}, {0, 0, 0}},         {{255, 50}, {0, 0, 0}},
        {{1, 101}, {0, 0, 0}},        {{1, 1}, {255, 128, 128}},    {{1, 49}, {255, 128, 128}},
        {{1, 50}, {255, 255, 128}},   {{2, 99}, {128, 128, 128}},   {{2, 100}, {255, 255, 255}},
        {{254, 98}, {128, 128, 128}}, {{254, 99}, {128, 128, 255}},
    };
    for (const auto& [at, color] : cases) EXPECT_EQ(test::color_of(image, at.x, at.y), color) << at.x << ", " << at.y;
}

}  // namespace
}  // namespace quillmark::Vph
