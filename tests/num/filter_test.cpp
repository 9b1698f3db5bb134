#include "num/filter.h"

#include <numbers>

#include "tests/support/planes.h"

namespace quillmark::qmkit::num {
namespace {

using namespace test;
using filter_c = xfilter_c<float>;

TEST(Filter, ArithmeticTakesScalarsAndPlanes) {
    const struct {
        filter_op op;
        float operand;
        std::vector<float> expected;
    } cases[] = {
        {filter_op::set, 2, {2, 2, 2}},      {filter_op::add, 2, {1, 2, 5}},  {filter_op::sub, 2, {-3, -2, 1}},
        {filter_op::rsub, 2, {3, 2, -1}},    {filter_op::mul, 2, {-2, 0, 6}}, {filter_op::div, 2, {-0.5, 0, 1.5}},
        {filter_op::div, 1e-6f, {-1, 0, 3}}, {filter_op::min, 2, {-1, 0, 2}}, {filter_op::max, 2, {2, 2, 3}},
        {filter_op::pow, 2, {1, 0, 9}},      {filter_op{99}, 2, {-1, 0, 3}},
    };
    for (const auto& [op, operand, expected] : cases) {
        grid_t by_scalar = grid_t::row({-1, 0, 3}), by_plane = by_scalar, operands = grid_t::filled(3, 1, operand);
        filter_c::compute_op(pool(), by_scalar.plane(), op, operand);
        filter_c::compute_op_plane(pool(), by_plane.plane(), op, operands.plane());
        EXPECT_EQ(by_scalar.samples, expected) << static_cast<int>(op);
        EXPECT_EQ(by_plane.samples, expected) << static_cast<int>(op);
    }
}

TEST(Filter, VignettingFollowsTheCosineLawAboutTheFullImagesCentre) {
    constexpr float bright = 1000;  // lifts the darkest corners above the absolute tolerance
    const frame_t frames[] = {frame_t::whole(20, 14),
                              frame_t::whole(9, 40),
                              {{41, 30}, {3, 17, 22, 28}},
                              {{90000, 70000}, {100, 200, 109, 205}}};
    for (const frame_t& frame : frames) {
        for (const auto& [angle, ratio] : {std::pair{54.0f, 0.0f}, {160, 0.4f}, {1, 1}}) {
            const double t = std::tan(angle * std::numbers::pi / 360), w = frame.full_size.x;
            const auto light = [&](double dx, double dy) {
                return std::pow(w * w / ((dx * dx + dy * dy) * 2 * t * t + w * w), 2);
            };
            const double divisor = 1 - ratio * light(frame.full_size.x / 2, frame.full_size.y / 2);
            const grid_t expected = grid_t::of(frame.rect.width(), frame.rect.height(), [&](int x, int y) {
                return 1 - (1 - light(frame.rect.x0 + x - frame.full_size.x / 2,
                                      frame.rect.y0 + y - frame.full_size.y / 2)) /
                               divisor;
            });
            grid_t grid = grid_t::filled(expected.width, expected.height, bright);
            filter_c::compute_op_rect(pool(), grid.plane(), frame, filter_op::vignetting, angle, ratio);
            EXPECT_TRUE(agrees(grid, expected.mapped([](double factor) { return bright * factor; }))) << angle;
        }
    }
}

TEST(Filter, VignettingWithoutFalloffChangesNothing) {
    for (const auto& [side, angle] : {std::pair{1, 54.0f}, {4, 0}}) {
        grid_t grid = grid_t::filled(side, side, 3);
        filter_c::compute_op(pool(), grid.plane(), filter_op::vignetting, angle, 1);
        EXPECT_EQ(grid, grid_t::filled(side, side, 3));
    }
}

TEST(Filter, GrainIsBoxMullerOverTheMinimalStandardGenerator) {
    grid_t grid = grid_t::filled(33, 5, 9);
    std::minstd_rand0 generator(static_cast<u32>(reinterpret_cast<std::uintptr_t>(grid.samples.data())) ^ 123459876);
    double radius = 0, angle = 0;
    const grid_t expected = grid_t::of(33, 5, [&](int x, int) {
        if (x % 2 == 0) {
            radius = std::sqrt(std::max(0.0, -2 * 0.09 * std::log(generator() * 0x1p-31 + 1e-6)));
            angle = generator() * 0x1p-31 * 2 * std::numbers::pi;
        }
        return std::clamp(0.5 + radius * (x % 2 == 0 ? std::cos(angle) : std::sin(angle)), 0.0, 1.0);
    });

    sys::thread::pool_c one_band(1);
    filter_c::compute_op(one_band, grid.plane(), filter_op::grain, 0.09f);
    EXPECT_TRUE(agrees(grid, expected, 1e-4));

    filter_c::compute_op(pool(), grid.plane(), filter_op::grain, 0);
    EXPECT_EQ(grid, grid_t::filled(33, 5, 0.5f));
}

TEST(Filter, StatisticsKeepSmallValuesBesideASun) {
    grid_t grid = grid_t::filled(1000, 500, 0.01f);
    grid.at(0, 0) = 1e7f;
    grid.at(999, 499) = -2;
    const filter_c::stats_t stats = filter_c::stats(pool(), grid.plane());
    EXPECT_NEAR(stats.sum, 1e7 - 2 + 499998 * 0.01, 1);
    EXPECT_EQ(stats.min, -2);
    EXPECT_EQ(stats.max, 1e7f);
    EXPECT_NEAR(stats.log_average, 0.01 * std::pow(1e9 * 1e-4, 1 / 5e5), 1e-8);
    EXPECT_EQ(filter_c::stats(pool(), {}).log_average, 0);
}

TEST(Filter, AveragesWeighPartlyCoveredPixels) {
    picture_t picture{grid_t{2, 2, {1, 3, 5, 7}}, grid_t::filled(2, 2, 10), grid_t::filled(2, 2, 20)};
    constexpr i64 one = 65536;
    const std::pair<fixed_rect_t, float> cases[] = {
        {{one, 0, 2 * one, one}, 3},      {{one / 2, one, 3 * one / 2, 2 * one}, 6},
        {{0, 0, one, 5 * one / 4}, 1.8f}, {{-one, -one, 9 * one, 9 * one}, 4},
        {{one / 2, 0, one / 2, one}, 0},  {{3 * one, 0, 4 * one, one}, 0},
    };
    for (const auto& [box, red] : cases) {
        const auto mean = filter_c::average_rect(picture[0].plane(), picture[1].plane(), picture[2].plane(), box);
        EXPECT_EQ(mean, (red == 0 ? std::array<float, 3>{} : std::array<float, 3>{red, 10, 20}));
    }
}

TEST(Filter, BoxesAgreeWithTheirTaps) {
    for (const auto& [width, height] : {std::pair{37, 19}, {1, 9}, {9, 1}}) {
        for (const float radius : {0.0f, 0.3f, 1.0f, 2.6f, 7.0f, 50.5f}) {
            grid_t source = grid_t::random(width, height), result = source;
            filter_c::box_blur(pool(), source.plane(), result.plane(), radius, 9, filter_axes::horizontal);
            EXPECT_TRUE(agrees(result, direct_box(source, radius, 1, 0))) << radius;
            filter_c::box_blur(pool(), source.plane(), result.plane(), 9, radius, filter_axes::vertical);
            EXPECT_TRUE(agrees(result, direct_box(source, radius, 0, 1))) << radius;
        }
    }
}

TEST(Filter, BlurLeavesNoStreakBehindASun) {
    for (const float sun : {1e7f, 1e30f}) {
        grid_t grid = grid_t::random(60, 45);
        grid.at(5, 4) = sun;
        const grid_t expected = direct_blur(grid, 2.5, 1);
        filter_c::blur(pool(), grid.plane(), grid.plane(), 2.5f, 1);
        EXPECT_TRUE(agrees(grid, expected)) << sun;
    }
}

TEST(Filter, SharpenAddsWhatTheBlurTakes) {
    grid_t source = grid_t::random(21, 18), result = source;
    const grid_t blurred = direct_blur(source, 0.8, 0.8);
    filter_c::sharpen(pool(), source.plane(), result.plane(), 0.8f, 1.5f);
    const auto sharpened = [&](int x, int y) { return source.at(x, y) + 1.5 * (source.at(x, y) - blurred.at(x, y)); };
    EXPECT_TRUE(agrees(result, grid_t::of(21, 18, sharpened), 1e-5));
}

TEST(Filter, DirectKernelsAreNeitherFlippedNorNormalised) {
    grid_t source{3, 2, {1, 2, 3, 4, 5, 6}}, result = source;
    std::pair<grid_t, std::vector<float>> cases[] = {
        {{3, 1, {0, 1, 10}}, {21, 32, 33, 54, 65, 66}},
        {{1, 3, {10, 1, 0}}, {11, 22, 33, 14, 25, 36}},
        {{3, 3, {0, 0, 0, 0, 0, 0, 2, 0, 0}}, {8, 8, 10, 8, 8, 10}},
    };
    for (auto& [kernel, expected] : cases) {
        filter_c::convolve(pool(), source.plane(), result.plane(), kernel.plane());
        EXPECT_EQ(result.samples, expected);
    }
}

/// The mean of the source over the footprint of a magnified pixel.
double footprint_mean(const grid_t& source, sys::point_t centre, double scale, int x, int y) {
    const double left = (x - centre.x) / scale + centre.x, top = (y - centre.y) / scale + centre.y;
    const auto overlap = [&](double from, int pixel) {
        return std::max(0.0, std::min(from + 1 / scale, pixel + 1.0) - std::max<double>(from, pixel));
    };
    double sum = 0;
    for (auto j = static_cast<int>(std::floor(top)); j < top + 1; ++j)
        for (auto i = static_cast<int>(std::floor(left)); i < left + 1; ++i)
            sum += source.at(i, j) * overlap(left, i) * overlap(top, j);
    return sum * scale * scale;
}

TEST(Filter, StretchAveragesOverFootprints) {
    const filter_c::stretch_t copies[] = {{1, 0.5f}, {1.07f, 0.3f}, {2, 0.25f}};
    const std::pair<frame_t, sys::point_t> cases[] = {{frame_t::whole(31, 22), {15, 11}},
                                                      {{{100, 60}, {2, 35, 33, 57}}, {48, -5}},
                                                      {{{100, 60}, {60, 1, 91, 23}}, {-10, 29}}};
    for (const auto& [frame, centre] : cases) {
        grid_t source = grid_t::random(31, 22), result = source;
        filter_c::stretch(pool(), source.plane(), result.plane(), frame, copies);
        EXPECT_TRUE(agrees(result, grid_t::of(31, 22, [&, about = centre](int x, int y) {
                               double sum = 0;
                               for (const auto& copy : copies)
                                   sum += copy.weight * footprint_mean(source, about, copy.scale, x, y);
                               return sum;
                           })));
    }
}

/// The bilateral filter without a grid: every pixel's share in every other, axis by axis.
grid_t direct_bilateral(const grid_t& values, double sigma_s, double sigma_r, u32 flags) {
    const auto share = [](double from, double to, double extent, bool blurred) {
        constexpr double taps[] = {0.00598, 0.06063, 0.24184, 0.3831, 0.24184, 0.06063, 0.00598};
        const int last = std::max(1, static_cast<int>(std::ceil(extent))) - 1;
        const int cell = std::min(static_cast<int>(from + 0.5), last), i0 = std::min(static_cast<int>(to), last);
        const auto in_cell = [&](int i) {
            double sum = 0;
            for (int k = -3; k <= 3; ++k)
                sum += (std::clamp(i + k, 0, last) == cell) * (blurred ? taps[k + 3] : k == 0);
            return sum;
        };
        return std::lerp(in_cell(i0), in_cell(std::min(i0 + 1, last)), std::min(to - i0, 1.0));
    };
    const auto [low, high] = std::ranges::minmax(values.samples);
    const double depth = flags & bilateral_flag::no_value_axis ? 0 : (high - low) / sigma_r;
    return grid_t::of(values.width, values.height, [&, lowest = low](int x, int y) {
        double sum = 0, weights = 0;
        for (int j = 0; j < values.height; ++j) {
            for (int i = 0; i < values.width; ++i) {
                const double weight =
                    share(i / sigma_s, x / sigma_s, values.width / sigma_s, flags & bilateral_flag::blur_x) *
                    share(j / sigma_s, y / sigma_s, values.height / sigma_s, flags & bilateral_flag::blur_y) *
                    share((values.at(i, j) - lowest) / sigma_r, (values.at(x, y) - lowest) / sigma_r, depth,
                          flags & bilateral_flag::blur_value);
                sum += weight * values.at(i, j);
                weights += weight;
            }
        }
        return sum / weights;
    });
}

TEST(Filter, BilateralGridAgreesWithPairwiseWeights) {
    using namespace bilateral_flag;
    grid_t source = grid_t::random(13, 11), copy = source, filtered = source;
    const grid_t logarithm = source.mapped([](double v) { return std::log(v) / std::log(2.7 + 7.3 * 0.5); });
    for (const u32 flags : {blur_all, blur_x | blur_value, blur_y, blur_all | no_value_axis}) {
        for (const float sigma_s : {0.7f, 2.3f, 40.0f}) {
            filter_c::bilateral(pool(), source.plane(), copy.plane(), filtered.plane(), sigma_s, 0.6f, 0.5f,
                                flags | logarithmic);
            EXPECT_TRUE(agrees(copy, logarithm));
            EXPECT_TRUE(agrees(filtered, direct_bilateral(logarithm, sigma_s, 0.6, flags), 1e-4))
                << flags << ' ' << sigma_s;
        }
    }
}

TEST(Filter, BilateralGridOfManySlabsShowsNoSeamsInPlace) {
    // At the smallest sigma, neighbouring rows lie further apart than the slabs that are held at a time.
    const grid_t source = grid_t::random(2, 110).mapped([](double v) { return std::log(v); });
    for (const float sigma_s : {1.25f, 0.375f, 1 / 64.0f}) {
        grid_t plane = source;
        filter_c::bilateral(pool(), plane.plane(), plane.plane(), plane.plane(), sigma_s, 2, 1,
                            bilateral_flag::blur_all);
        EXPECT_TRUE(agrees(plane, direct_bilateral(source, sigma_s, 2, bilateral_flag::blur_all), 1e-4)) << sigma_s;
    }
}

TEST(Filter, BilateralKeepsEdgesAndAveragesWithoutSigmas) {
    using namespace bilateral_flag;
    grid_t edge = grid_t::of(20, 8, [](int x, int) { return x < 10 ? 0.01 : 1000; }), copy = edge, filtered = edge;
    filter_c::bilateral(pool(), edge.plane(), copy.plane(), filtered.plane(), 4, 0.4f, 1,
                        blur_all | logarithmic | linear_result);
    EXPECT_TRUE(agrees(filtered, edge));
    filter_c::bilateral(pool(), edge.plane(), copy.plane(), filtered.plane(), 0, 0, 1, blur_all);
    EXPECT_TRUE(agrees(filtered, grid_t::filled(20, 8, 500.005f)));
}

}  // namespace
}  // namespace quillmark::qmkit::num
