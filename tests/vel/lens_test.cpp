#include <bit>
#include <numbers>
#include <numeric>

#include "num/transform.h"
#include "sys/img/image.h"
#include "tests/support/planes.h"
#include "vel/aperture.h"
#include "vel/lens_light.h"
#include "vel/pipeline.h"

namespace quillmark::qmkit::vel {
namespace {

using namespace test;
using enum convolution_mode;

TEST(Aperture, IsARegularPolygonWithACornerAtTheTop) {
    constexpr int side = 400;
    const double radius = (side - 1) / 2.0 / std::sqrt(1.05);
    for (const auto& [blades, corners] : {std::pair{3, 3}, {6, 6}, {11, 11}, {2, 64}, {500, 64}}) {
        sys::img_c image(side + 5, side, sys::pixel_format::rgb8);
        draw_aperture(image, 0, blades, 1.05f);
        const double area = corners / 2.0 * radius * radius * std::sin(2 * std::numbers::pi / corners);
        EXPECT_NEAR(std::ranges::count(image.bytes(), 255) / 3.0, area, 0.006 * area) << blades;
    }

    const auto top_row = [](int degrees) {
        const aperture_c hexagon(side, degrees, 6, 1.05f);
        int y = 0;
        while (hexagon.span(y).last == 0) ++y;
        return std::tuple(y, hexagon.span(y).first, hexagon.span(y).last);
    };
    EXPECT_EQ(top_row(0), std::tuple(5, 200, 201));
    EXPECT_EQ(top_row(30), std::tuple(31, 103, 298));
}

TEST(Fringe, KeepsGreyAndTheCentreAndSpreadsBlueFurthest) {
    picture_t grey = picture_t::filled(200, 150, 2, 2, 2);
    Vph_c::fringe(pool(), grey.planes(), grey.frame(), 0.1f);
    EXPECT_TRUE(agrees(grey, picture_t::filled(200, 150, 2, 2, 2)));

    const picture_t noise = picture_t::random(41, 31);
    picture_t unmoved = noise, moved = noise;
    Vph_c::fringe(pool(), unmoved.planes(), noise.frame(), 0);
    Vph_c::fringe(pool(), moved.planes(), noise.frame(), 0.1f);
    EXPECT_TRUE(agrees(unmoved, noise));
    for (size_t c = 0; c < 3; ++c) EXPECT_NEAR(moved[c].at(20, 15) / noise[c].at(20, 15), 1, 1e-6);

    // A ramp shows where each channel is read from: the centroids of the spectrum's red, green and blue.
    picture_t ramp = picture_t::grey(grid_t::of(2000, 1, [](int x, int) { return x; }));
    Vph_c::fringe(pool(), ramp.planes(), ramp.frame(), 0.1f);
    const double centroids[] = {0.392, 0.584, 0.766};
    for (size_t c = 0; c < 3; ++c) EXPECT_NEAR(ramp[c].at(1900, 0), 1000 + 900 / (1 + 0.1 * centroids[c]), 1) << c;
}

TEST(Fringe, GlareDispersionMagnifiesGreenHalfAsMuchAsBlue) {
    // 100 000 squared overflows 32 bits; the most slices, 128, put green at 64 / 127.
    const grid_t ramp = grid_t::of(2000, 1, [](int x, int) { return x; });
    picture_t pattern = picture_t::grey(ramp);
    Vph_c::disperse_glare(pool(), pattern.planes(), {{100'000, 1}, {49'000, 0, 51'000, 1}}, 0.1f);
    EXPECT_EQ(pattern[0], ramp);
    EXPECT_NEAR(pattern[1].at(1900, 0), 1000 + 900 / (1 + 0.1 * 64 / 127), 0.5);
    EXPECT_NEAR(pattern[2].at(1900, 0), 1000 + 900 / 1.1, 0.5);
}

/// The sizes that a mode works in.
struct layout_t {
    layout_t(sys::point_t image, convolution_mode mode)
        : step(mode == down_sampled ? 2 : 1),
          working{(image.x + step - 1) / step, (image.y + step - 1) / step},
          size{power_of_two(working.x * (mode == not_cyclic ? 3 : 1)),
               power_of_two(working.y * (mode == not_cyclic ? 3 : 1))} {}

    static int power_of_two(int least) { return static_cast<int>(std::bit_ceil(static_cast<unsigned>(least))); }

    int step;
    sys::point_t working, size;
};

/// 1 / r^2 in a buffer of `size`, averaged over 4 x 4 points of the element up to r1 from the origin and over
/// 2 x 2 up to r2, where r1 = max(8, M / 128) and r2 = max(64, M / 16) for the longer side M.
double bloom_weight(int x, int y, sys::point_t size) {
    const int longer = std::max(size.x, size.y), distance = std::max(std::abs(x), std::abs(y));
    const int samples = distance > std::max(64, longer / 16) ? 1 : distance > std::max(8, longer / 128) ? 2 : 4;
    double sum = 0;
    for (int j = 0; j < samples; ++j)
        for (int i = 0; i < samples; ++i)
            sum += 1 / (std::pow(x + (i + 0.5) / samples - 0.5, 2) + std::pow(y + (j + 0.5) / samples - 0.5, 2));
    return sum / (samples * samples);
}

grid_t direct_bloom(const grid_t& image, convolution_mode mode) {
    const layout_t layout({image.width, image.height}, mode);
    const auto [step, working, size] = layout;
    const sys::point_t start{(size.x - working.x) / 2, (size.y - working.y) / 2};
    const grid_t padded = grid_t::of(size.x, size.y, [&, s = step](int x, int y) {
        const int left = s * (x - start.x), top = s * (y - start.y);
        return (image.at(left, top) + image.at(left + s - 1, top) + image.at(left, top + s - 1) +
                image.at(left + s - 1, top + s - 1)) /
               4;
    });

    // The taps lie within both the buffer and the window.
    const sys::rect_t taps{std::max(-working.x, -((size.x - 1) / 2)), std::max(-working.y, -((size.y - 1) / 2)),
                           std::min(working.x, size.x / 2 + 1), std::min(working.y, size.y / 2 + 1)};
    const grid_t weights = grid_t::of(taps.width(), taps.height(),
                                      [&](int i, int j) { return bloom_weight(taps.x0 + i, taps.y0 + j, size); });
    return grid_t::of(image.width, image.height, [&](int x, int y) {
        double sum = 0, total = 0;
        for (int dy = taps.y0; dy < taps.y1; ++dy) {
            for (int dx = taps.x0; dx < taps.x1; ++dx) {
                const double weight = weights.at(dx - taps.x0, dy - taps.y0);
                sum += weight * padded.at((start.x + x / layout.step - dx) & (padded.width - 1),
                                          (start.y + y / layout.step - dy) & (padded.height - 1));
                total += weight;
            }
        }
        return sum / total;
    });
}

constexpr sys::point_t awkward_sizes[] = {{13, 11}, {16, 4}, {1, 7}, {6, 1}, {1, 1}};

TEST(Bloom, AgreesWithTheDirectConvolutionInEveryMode) {
    for (const auto [width, height] : awkward_sizes) {
        for (const convolution_mode mode : {down_sampled, cyclic, not_cyclic}) {
            picture_t image = picture_t::random(width, height), light = picture_t::filled(width, height, 1, 1, 1);
            add_bloom(pool(), image.planes(), light.planes(), {mode, 0.4f, 0});
            for (size_t c = 0; c < 3; ++c) {
                EXPECT_TRUE(agrees(light[c], direct_bloom(image[c], mode).mapped([](double v) { return 1 + 0.4 * v; })))
                    << width << " x " << height << ", mode " << static_cast<int>(mode);
            }
        }
    }
}

/// Whether every sample is within `relative` of what is expected.
testing::AssertionResult close_to(const grid_t& actual, const grid_t& expected, double relative) {
    for (size_t i = 0; i < actual.samples.size(); ++i) {
        const double is = actual.samples[i], wanted = expected.samples[i];
        if (std::abs(is - wanted) <= relative * wanted) continue;
        return testing::AssertionFailure() << "(" << i % actual.width << ", " << i / actual.width << ") is " << is
                                           << ", not " << wanted << ", off by " << (is - wanted) / wanted;
    }
    return testing::AssertionSuccess();
}

TEST(Bloom, AgreesWithTheDirectSumOverPointsWhereTheKernelHasAllItsBands) {
    // Buffers 2048 and 4096 long put the ends of the supersampled bands past their floors, at M / 128 and M / 16.
    // The bands differ by little, hence the tolerance: 2 x 2 samples instead of one just beyond r2 change the light by
    // 7e-6.
    struct case_t {
        convolution_mode mode;
        int width, height;
    };
    struct source_t {
        size_t channel;
        int x, y;
        float value;
    };
    for (const auto [mode, width, height] :
         {case_t{down_sampled, 2100, 300}, case_t{cyclic, 2048, 512}, case_t{not_cyclic, 700, 120}}) {
        const layout_t layout({width, height}, mode);
        const auto [step, working, size] = layout;
        // Near the corner the light of the last source wraps around in the cyclic mode.
        const source_t sources[] = {{0, width / 2, height / 2, 1},
                                    {1, width / 5, height / 3, 3},
                                    {1, 4 * width / 5, 3 * height / 4, 0.25f},
                                    {2, 3, 2, 0.5f}};
        picture_t image = picture_t::filled(width, height, 0, 0, 0), light = image;
        for (const auto& [channel, x, y, value] : sources) image[channel].at(x, y) = value;
        add_bloom(pool(), image.planes(), light.planes(), {mode, 0.4f, 0});

        // The kernel on the buffer, with the origin at element 0, cut off outside twice the working size.
        const auto distance = [](int element, int side) { return 2 * element <= side ? element : element - side; };
        const auto in_window = [](int d, int extent) { return -extent <= d && d < extent; };
        const grid_t kernel = grid_t::of(size.x, size.y, [&](int x, int y) {
            const int dx = distance(x, size.x), dy = distance(y, size.y);
            return in_window(dx, working.x) && in_window(dy, working.y) ? bloom_weight(dx, dy, size) : 0;
        });
        const double total = std::accumulate(kernel.samples.begin(), kernel.samples.end(), 0.0);

        for (size_t c = 0; c < 3; ++c) {
            const grid_t expected = grid_t::of(width, height, [&](int x, int y) {
                double sum = 0;
                for (const source_t& source : sources) {
                    if (source.channel != c) continue;
                    // A pixel is a quarter of its element at half the resolution. Offsets wrap around the buffer.
                    const int dx = (x / step - source.x / step) & (size.x - 1);
                    const int dy = (y / step - source.y / step) & (size.y - 1);
                    sum += source.value / (step * step) * kernel.at(dx, dy);
                }
                return 0.4 * sum / total;
            });
            EXPECT_TRUE(close_to(light[c], expected, 1e-6))
                << width << " x " << height << ", mode " << static_cast<int>(mode) << ", channel " << c;
        }
    }
}

/// Glare, operation by operation in whole complex buffers.
picture_t plain_glare(picture_t image, const glare_params_t& params) {
    namespace flag = num::transform_flag;
    using enum num::transform_direction;
    using fft_c = num::transform::xfft_c<double>;
    constexpr auto floats = num::pixel_kind::float_plane;
    const int width = image[0].width, height = image[0].height;
    const layout_t layout({width, height}, params.scatter.mode);
    const int side = std::max(layout.working.x, layout.working.y);
    const u32 half = layout.step == 2 ? flag::half : 0;

    sys::img_c aperture(2 * side, 2 * side, sys::pixel_format::rgb8);
    draw_aperture(aperture, params.angle, params.blades, 1.05f);
    fft_c spectrum(2 * side, 2 * side, true);
    spectrum.import_image(pool(), aperture, flag::clamp);
    spectrum.transform_2d(pool(), forward_scaled);
    spectrum.power_spectrum(pool());
    const double sum = spectrum.stats().sum;
    picture_t patterns = picture_t::filled(side, side, 0, 0, 0), light = picture_t::filled(width, height, 0, 0, 0);
    for (const plane_t pattern : patterns.planes())
        spectrum.export_plane(pool(), pattern.data, side, side, floats, flag::shift);
    if (params.fringe > 0) Vph_c::disperse_glare(pool(), patterns.planes(), patterns.frame(), params.fringe);

    const auto luma = [&](int x, int y) {
        return 0.299 * image[0].at(x, y) + 0.587 * image[1].at(x, y) + 0.114 * image[2].at(x, y);
    };
    const double peak = std::ranges::max(grid_t::of(width, height, luma).samples);
    for (size_t c = 0; c < 3 && sum > 0; ++c) {
        fft_c kernel(layout.size.x, layout.size.y, true), signal = kernel;
        kernel.import_plane(pool(), patterns[c].samples.data(), side, side, floats, flag::shift);
        kernel.window(pool(), 2 * layout.working.x, 2 * layout.working.y);
        kernel.transform_2d(pool(), forward);
        signal.import_plane(pool(), image[c].samples.data(), width, height, floats, half | flag::clamp);
        if (params.scatter.ratio != 0) signal.compress(pool(), params.scatter.ratio, peak);
        signal.transform_2d(pool(), forward_scaled);
        signal.multiply(pool(), kernel);
        signal.transform_2d(pool(), inverse);
        signal.export_plane(pool(), light[c].samples.data(), width, height, floats, half | flag::add,
                            params.scatter.amount / sum);
    }
    return light;
}

TEST(Glare, AgreesWithThePlainTransformsInEveryMode) {
    for (const auto [width, height] : awkward_sizes) {
        for (const convolution_mode mode : {down_sampled, cyclic, not_cyclic}) {
            for (const glare_params_t& params :
                 {glare_params_t{{mode, 0.4f, 0}, 0, 6, 15}, {{mode, 2, 0.5f}, 0.1f, 5, 18}}) {
                picture_t image = picture_t::random(width, height), light = picture_t::filled(width, height, 0, 0, 0);
                add_glare(pool(), image.planes(), light.planes(), params);
                EXPECT_TRUE(agrees(light, plain_glare(image, params)))
                    << width << " x " << height << ", mode " << static_cast<int>(mode) << ", " << params.blades
                    << " blades";
            }
        }
    }
}

TEST(Glare, StaysCentredOnAPointAndScattersTheAmount) {
    picture_t image = picture_t::filled(45, 45, 0, 0, 0), light = image;
    image[1].at(22, 22) = 100;
    add_glare(pool(), image.planes(), light.planes(), {{not_cyclic, 0.5f, 0}, 0, 6, 0});
    const std::vector<float>& green = light[1].samples;
    EXPECT_EQ(std::ranges::max_element(green) - green.begin(), 22 * 45 + 22);
    EXPECT_NEAR(std::accumulate(green.begin(), green.end(), 0.0), 49, 1);  // the faintest streaks are cut off
    EXPECT_EQ(light[0], image[0]);
}

}  // namespace
}  // namespace quillmark::qmkit::vel
