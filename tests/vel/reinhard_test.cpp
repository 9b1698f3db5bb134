#include "vel/reinhard.h"

#include <set>

#include "num/filter.h"
#include "tests/support/planes.h"

namespace quillmark::qmkit::vel {
namespace {

using namespace test;
using enum tone_operator;
using params_t = xreinhard_c<float>::params_t;
constexpr histogram_mode unstretched = histogram_mode::none;

grid_t mapped(grid_t luminance, const params_t& params) {
    xreinhard_c<float>().run(pool(), luminance.plane(), params);
    return luminance;
}

TEST(Reinhard, GlobalOperatorsMeetTheirClosedForms) {
    const std::pair<params_t, double (*)(double)> cases[] = {
        {{.g02_burn = 0}, [](double l) { return l / (1 + l); }},
        {{.g02_burn = 5}, [](double l) { return l; }},
        {{.iso = 2, .g02_burn = 0.8f}, [](double l) { return 2 * l * (1 + 2 * l * 0.64) / (1 + 2 * l); }},
        {{.midtones = -1, .g02_burn = 1}, [](double l) { return l * l; }},
        {{.midtones = 1, .g02_burn = 1}, [](double l) { return std::cbrt(l); }},
        {{.histo_mode = unstretched, .op = global_05, .g05_lightness = 0.5f},
         [](double l) { return l / (l + std::pow(l, 0.3)); }},
        {{.histo_mode = unstretched, .op = global_05, .g05_compression = 0.5f, .g05_lightness = 0.25f},
         [](double l) { return l / (l + std::pow(std::exp(4) * l, 0.65)); }},
    };
    const grid_t luminance = grid_t::row({-1, 0, 1e-3f, 0.18f, 1, 30, 1e7f});
    const grid_t floored = luminance.mapped([](double l) { return std::max(l, 1e-6); });
    for (const auto& [params, curve] : cases) EXPECT_TRUE(agrees(mapped(luminance, params), floored.mapped(curve), 0));
}

TEST(Reinhard, LocalOperatorOf2002AdaptsToTheFirstActiveScale) {
    const grid_t luminance =
        grid_t::of(48, 36, [](int x, int y) { return (x > 30 && y > 20 ? 20 : 0.1) * (1 + 0.01 * x); });
    const grid_t exposed = luminance.mapped([](double l) { return 2 * l; });
    double log_sum = 0;
    for (const float l : exposed.samples) log_sum += std::log(l);
    const double a = std::exp(log_sum / (48 * 36)) * std::exp2(16 * 0.25);

    const auto scale = [](int k) { return std::exp(k / 8.0 * std::log(0.25 * 0.8 * 60)); };
    std::vector<grid_t> blurs;
    for (int k = 0; k < 8; ++k) {
        const double sigma = std::sqrt(12 * std::pow(0.25 * scale(k), 2) / 3 + 1);
        blurs.push_back(direct_blur(exposed, sigma, sigma));
    }

    std::set<int> chosen;
    const grid_t expected = grid_t::of(48, 36, [&](int x, int y) {
        const auto v = [&](int k) { return double{blurs[k].at(x, y)}; };
        int m = 0;
        while (m < 7 && std::abs((v(m) - v(m + 1)) / (a / (scale(m) * scale(m)) + v(m))) <= 0.02) ++m;
        chosen.insert(m);
        return exposed.at(x, y) * (1 + v(m) / 16) / (1 + v(m));
    });
    ASSERT_GE(chosen.size(), 6u);
    const params_t params{
        .iso = 2, .op = local_02, .l02_burn = 0.25f, .l02_radius = 0.8f, .l02_eps = 0.25f, .l02_phi = 0.2f};
    EXPECT_TRUE(agrees(mapped(luminance, params), expected));
}

TEST(Reinhard, BilateralOperatorsBuildOnTheFilteredLogarithm) {
    grid_t luminance = grid_t::random(40, 30), logarithm = luminance, base_layer = luminance;
    const auto filter = [&](float log_base) {
        num::xfilter_c<float>::bilateral(pool(), luminance.plane(), logarithm.plane(), base_layer.plane(),
                                         0.25f * 0.5f * 50, 0.4f, log_base,
                                         num::bilateral_flag::blur_all | num::bilateral_flag::logarithmic);
    };

    filter(1);
    const params_t photoreceptor{.histo_mode = unstretched,
                                 .op = local_05,
                                 .l05_compression = 0.5f,
                                 .l05_lightness = 0.25f,
                                 .l05_radius = 0.5f,
                                 .l05_threshold = 0.4f};
    EXPECT_TRUE(agrees(mapped(luminance, photoreceptor), grid_t::of(40, 30, [&](int x, int y) {
                           const double l = luminance.at(x, y);
                           return l / (l + std::pow(std::exp(4) * std::pow(10, base_layer.at(x, y)), 0.65));
                       })));

    filter(0.5f);
    const params_t layers{.histo_mode = unstretched,
                          .op = quillmark_14,
                          .qm14_radius = 0.5f,
                          .qm14_threshold = 0.4f,
                          .qm14_compression = 0.2f,
                          .qm14_details = 0.8f,
                          .qm14_log_base = 0.5f};
    EXPECT_TRUE(agrees(mapped(luminance, layers), grid_t::of(40, 30, [&](int x, int y) {
                           const double a = base_layer.at(x, y), b = logarithm.at(x, y);
                           return std::pow(6.35, std::log(1.8) / std::log(6.35) * a + 0.8 * (b - a));
                       })));
}

TEST(Reinhard, OnlyTheLaterOperatorsAreStretched) {
    const grid_t luminance = grid_t::random(20, 10);
    for (const tone_operator op : {global_02, local_02, global_05, local_05, quillmark_14}) {
        const auto [low, high] =
            std::ranges::minmax(mapped(luminance, {.op = op, .l02_radius = 1, .qm14_details = 1}).samples);
        EXPECT_EQ(low == 0 && high == 1, op >= global_05) << static_cast<int>(op);
    }
}

grid_t stretched(grid_t grid, histogram_mode mode, float black_clip, float white_clip) {
    stretch_histogram(pool(), grid.plane(), mode, black_clip, white_clip);
    return grid;
}

TEST(Histogram, NormalizationCutsItsSharesOffBothEnds) {
    // Sample i falls into bin 64 i, and 1,025 of them put the clips at 102.5 and 973.75 samples.
    const grid_t ramp = grid_t::of(1025, 1, [](int x, int) { return 3 + x; });
    const double low = 64 * 102 + 0.5, high = 64 * 973 + 0.25;
    EXPECT_TRUE(agrees(stretched(ramp, histogram_mode::normalization, 1, 0.5f), ramp.mapped([&](double v) {
        return std::clamp((64 * (v - 3) - low) / (high - low), 0.0, 1.0);
    })));
}

TEST(Histogram, EqualizationMapsValuesToTheirRanks) {
    EXPECT_TRUE(agrees(stretched(grid_t::row({0, 65536, 2, 2.5f, 100}), histogram_mode::equalization, 0, 0),
                       grid_t::row({0, 1, 0.2f, 0.4f, 0.6f})));
}

TEST(Histogram, DegenerateHistogramsAreLeftOrOnlyScaled) {
    const grid_t flat = grid_t::filled(5, 5, 7);
    EXPECT_EQ(stretched(flat, histogram_mode::normalization, 0, 0), flat);

    grid_t spike = grid_t::filled(10, 10, 3), scaled = grid_t::filled(10, 10, 0.25f);
    spike.at(0, 0) = 2, spike.at(1, 0) = 6;
    scaled.at(0, 0) = 0, scaled.at(1, 0) = 1;
    EXPECT_EQ(stretched(spike, histogram_mode::equalization, 1, 1), scaled);
}

}  // namespace
}  // namespace quillmark::qmkit::vel
