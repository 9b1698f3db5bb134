#include "num/transform.h"

#include <numbers>

#include "num/convolver.h"
#include "sys/img/image.h"
#include "tests/support/planes.h"

namespace quillmark::qmkit::num {
namespace {

using namespace test;
namespace flag = transform_flag;
using fft_c = transform::xfft_c<double>;
using complex_t = std::complex<double>;

void randomise(fft_c& buffer) {
    grid_t real = grid_t::random(buffer.width(), buffer.height(), 1),
           imaginary = grid_t::random(real.width, real.height, 2);
    for (int y = 0; y < real.height; ++y)
        for (int x = 0; x < real.width; ++x) buffer.at(x, y) = {real.at(x, y), imaginary.at(x, y)};
}

grid_t real_parts(fft_c& buffer) {
    return grid_t::of(buffer.width(), buffer.height(), [&](int x, int y) { return buffer.at(x, y).real(); });
}

complex_t direct_dft(fft_c& buffer, int u, int v, double sign) {
    complex_t sum;
    for (int y = 0; y < buffer.height(); ++y) {
        for (int x = 0; x < buffer.width(); ++x) {
            const double turns =
                double(u * x % buffer.width()) / buffer.width() + double(v * y % buffer.height()) / buffer.height();
            sum += buffer.at(x, y) * std::polar(1.0, sign * 2 * std::numbers::pi * turns);
        }
    }
    return sum;
}

TEST(Transform, AgreesWithTheDirectDft) {
    using enum transform_direction;
    for (const auto& [log2_w, log2_h] : {std::pair{0, 0}, {1, 2}, {4, 3}, {9, 0}, {0, 10}, {11, 1}}) {
        for (const transform_direction direction : {forward_scaled, forward, inverse}) {
            fft_c source(log2_w, log2_h, false);
            randomise(source);
            fft_c result = source;
            result.transform_2d(pool(), direction);
            const int count = 1 << (log2_w + log2_h);
            const double scale = direction == forward_scaled ? 1.0 / count : 1;
            for (int i = 0; i < count; i += 1 + count / 130 * 6) {
                const int u = i % source.width(), v = i / source.width();
                const complex_t expected = direct_dft(source, u, v, direction == inverse ? 1 : -1) * scale;
                ASSERT_NEAR(std::abs(result.at(u, v) - expected), 0, 1e-9) << log2_w << ' ' << log2_h << ' ' << i;
            }
        }
    }
}

TEST(Transform, RoundsSizesUpAndRefusesImpossibleOnes) {
    fft_c buffer(100, 1, true);
    EXPECT_EQ(std::pair(buffer.width(), buffer.height()), std::pair(128, 1));
    buffer.clear();
    EXPECT_EQ(buffer.width(), 0);
    EXPECT_EQ(buffer.stats().max, 0);
    EXPECT_THROW(fft_c(30, 30, false), std::bad_alloc);
    EXPECT_THROW(fft_c(2'000'000'000, 1, true), std::bad_alloc);
}

TEST(Transform, ImportCentresShiftsHalvesAndClamps) {
    const float pixels[] = {4, 8, 16};
    const std::pair<u32, std::vector<float>> cases[] = {
        {0, {0, 0, 4, 8, 16, 0, 0, 0}},
        {flag::clamp, {4, 4, 4, 8, 16, 16, 16, 16}},
        {flag::shift, {16, 0, 0, 0, 0, 0, 4, 8}},
        {flag::half, {0, 0, 0, 3, 4, 0, 0, 0}},
        {flag::half | flag::clamp, {4, 4, 4, 6, 16, 16, 16, 16}},
    };
    for (const auto& [flags, expected] : cases) {
        fft_c across(8, 1, true), down(1, 8, true);
        across.import_plane(pool(), pixels, 3, 1, pixel_kind::float_plane, flags);
        down.import_plane(pool(), pixels, 1, 3, pixel_kind::float_plane, flags);
        EXPECT_EQ(real_parts(across).samples, expected) << flags;
        EXPECT_EQ(real_parts(down).samples, expected) << flags;
    }
}

TEST(Transform, ImportReadsEveryKindIntoTheChosenComponent) {
    fft_c buffer(1, 1, true);
    sys::img_c bytes(1, 1, sys::pixel_format::rgb8), floats(1, 1, sys::pixel_format::rgb32f);
    bytes.row<sys::rgb8_c>(0)[0] = {255, 100, 0};
    floats.row<float>(0)[1] = 1000;

    buffer.import_image(pool(), bytes, flag::imaginary, 255);
    EXPECT_NEAR(std::abs(buffer.at(0, 0) - complex_t(0, 113)), 0, 1e-12);
    buffer.import_image(pool(), floats, flag::both);
    EXPECT_EQ(buffer.at(0, 0), complex_t(587, 587));
    buffer.import_image(pool(), bytes, flag::neither);
    buffer.import_image(pool(), sys::img_c(1, 1, sys::pixel_format::rgba8), flag::real);
    EXPECT_EQ(buffer.at(0, 0), complex_t(587, 587));
}

TEST(Transform, ExportWritesComponentsThroughTheirCurves) {
    fft_c buffer(1, 1, true);
    buffer.at(0, 0) = {3, 4};
    const std::pair<u32, double> cases[] = {{flag::real, 6},    {flag::imaginary, 8},     {flag::both, 10},
                                            {flag::neither, 0}, {flag::log, std::log(7)}, {flag::add, 106}};
    for (const auto& [flags, expected] : cases) {
        double pixel = 100;
        buffer.export_plane(pool(), &pixel, 1, 1, pixel_kind::double_plane, flags, 2);
        EXPECT_DOUBLE_EQ(pixel, expected) << flags;
    }

    std::array<u8, 3> rgb{};
    buffer.export_plane(pool(), rgb.data(), 1, 1, pixel_kind::rgb8, flag::imaginary | flag::gamma, 0.125);
    EXPECT_EQ(rgb, (std::array<u8, 3>{186, 186, 186}));
    buffer.export_plane(pool(), rgb.data(), 1, 1, pixel_kind::r8, flag::add);
    EXPECT_EQ(rgb, (std::array<u8, 3>{255, 186, 186}));

    // With clamping, every element lands on the one pixel.
    fft_c ones(64, 64, true);
    float pixel = 1;
    ones.import_plane(pool(), &pixel, 1, 1, pixel_kind::r32f, flag::clamp);
    ones.export_plane(pool(), &pixel, 1, 1, pixel_kind::r32f, flag::clamp | flag::add);
    EXPECT_EQ(pixel, 1 + 64 * 64);
}

TEST(Transform, ElementOperationsMeetTheirClosedForms) {
    fft_c buffer(2, 1, true);
    buffer.at(0, 0) = {3, 4};
    const auto [sum, min, max] = buffer.stats();
    EXPECT_EQ(std::tuple(sum, min, max), std::tuple(3, 0, 5));
    buffer.compress(pool(), 0.5, 6);
    EXPECT_EQ(buffer.at(0, 0), complex_t(1.5, 4));
    buffer.power_spectrum(pool());
    EXPECT_EQ(buffer.at(0, 0), 18.25);
    buffer.compress(pool(), 0, 0);
    EXPECT_EQ(buffer.stats().max, 0);

    fft_c kernel(256, 1, true);
    kernel.bloom_kernel(pool());
    EXPECT_NEAR(kernel.at(0, 0).real(), (32 + 2 * 6.4 + 32 / 9.0) / 4, 1e-5);
    EXPECT_NEAR(kernel.at(9, 0).real(), (1 / (8.75 * 8.75 + 0.0625) + 1 / (9.25 * 9.25 + 0.0625)) / 2, 1e-8);
    EXPECT_NEAR(kernel.at(256 - 100, 0).real(), 1e-4, 1e-10);
    kernel.window(pool(), 6, 1);
    for (int x = 0; x < 256; ++x) EXPECT_EQ(kernel.at(x, 0) != 0.0, x < 3 || x >= 253) << x;
}

TEST(Convolver, AgreesWithTheDirectSumAtEveryKindOfLength) {
    for (const sys::point_t size : {sys::point_t{1, 1}, {2, 4}, {16, 8}, {512, 2}, {1, 1024}, {2048, 1}}) {
        const grid_t image = grid_t::random(size.x, size.y, 1), kernel = grid_t::random(size.x, size.y, 2);
        const auto rows_of = [](const grid_t& grid) {
            return [&grid](int y, std::span<double> row) {
                std::copy_n(&grid.samples[grid.index(0, y)], row.size(), row.begin());
            };
        };
        std::vector<double> result(image.samples.size());
        convolver_c convolver(pool(), size, {0, size.y});
        convolver.set_kernel(rows_of(kernel));
        convolver.convolve(rows_of(image), [&](int y, std::span<const double> row) {
            std::ranges::copy(row, &result[image.index(0, y)]);
        });

        for (int i = 0; i < size.x * size.y; i += 1 + size.x * size.y / 130 * 6) {
            double expected = 0;
            for (int y = 0; y < size.y; ++y)
                for (int x = 0; x < size.x; ++x)
                    expected += double{kernel.at(x, y)} *
                                image.at((i % size.x - x) & (size.x - 1), (i / size.x - y) & (size.y - 1));
            ASSERT_NEAR(result[i] / expected, 1, 1e-12) << size.x << " x " << size.y << ' ' << i;
        }
    }
}

}  // namespace
}  // namespace quillmark::qmkit::num
