#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "num/plane.h"
#include "sys/thread/pool.h"

namespace quillmark::qmkit::test {

/// A running pool with a number of workers that divides few sizes.
inline sys::thread::pool_c& pool() {
    static sys::thread::pool_c workers(3);
    workers.start();
    return workers;
}

/// A plane that owns its samples and can be copied.
struct grid_t {
    /// `sample(x, y)` gives the values.
    template <class Sample>
    static grid_t of(int width, int height, Sample sample) {
        grid_t grid{width, height, {}};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) grid.samples.push_back(static_cast<float>(sample(x, y)));
        return grid;
    }

    static grid_t filled(int width, int height, float value) {
        return of(width, height, [=](int, int) { return value; });
    }

    static grid_t row(const std::vector<float>& values) { return {static_cast<int>(values.size()), 1, values}; }

    /// Samples spread over the four decades from 0.01 to 100.
    static grid_t random(int width, int height, unsigned seed = 1) {
        std::mt19937 generator(seed);
        return of(width, height, [&](int, int) { return std::pow(10.0, generator() / 0x1p30 - 2); });
    }

    template <class Map>
    grid_t mapped(Map map) const {
        return of(width, height, [&](int x, int y) { return map(double{at(x, y)}); });
    }

    num::xplane_t<float> plane() { return {samples.data(), width, height}; }
    float& at(int x, int y) { return samples[index(x, y)]; }
    float at(int x, int y) const { return samples[index(x, y)]; }

    /// Beyond the edges, the nearest sample.
    size_t index(int x, int y) const { return std::clamp(y, 0, height - 1) * width + std::clamp(x, 0, width - 1); }

    bool operator==(const grid_t&) const = default;

    int width, height;
    std::vector<float> samples;
};

/// Three planes of one size.
struct picture_t {
    static picture_t random(int width, int height) {
        return {grid_t::random(width, height, 1), grid_t::random(width, height, 2), grid_t::random(width, height, 3)};
    }

    static picture_t filled(int width, int height, float r, float g, float b) {
        return {grid_t::filled(width, height, r), grid_t::filled(width, height, g), grid_t::filled(width, height, b)};
    }

    static picture_t grey(const grid_t& grid) { return {grid, grid, grid}; }

    grid_t& operator[](size_t channel) { return channels[channel]; }
    const grid_t& operator[](size_t channel) const { return channels[channel]; }
    std::array<num::xplane_t<float>, 3> planes() {
        return {channels[0].plane(), channels[1].plane(), channels[2].plane()};
    }
    num::frame_t frame() const { return num::frame_t::whole(channels[0].width, channels[0].height); }

    bool operator==(const picture_t&) const = default;

    std::array<grid_t, 3> channels;
};

/// Whether every sample is within 1e-4 of what is expected, or within `absolute`.
inline testing::AssertionResult agrees(const grid_t& actual, const grid_t& expected, double absolute = 1e-6) {
    if (actual.width != expected.width || actual.height != expected.height)
        return testing::AssertionFailure() << "the sizes differ";
    for (size_t i = 0; i < actual.samples.size(); ++i) {
        const double is = actual.samples[i], wanted = expected.samples[i];
        if (std::abs(is - wanted) <= std::max(1e-4 * std::abs(wanted), absolute)) continue;
        return testing::AssertionFailure()
               << "(" << i % actual.width << ", " << i / actual.width << ") is " << is << ", not " << wanted;
    }
    return testing::AssertionSuccess();
}

inline testing::AssertionResult agrees(const picture_t& actual, const picture_t& expected, double absolute = 1e-6) {
    for (size_t c = 0; c < 3; ++c)
        if (auto result = agrees(actual[c], expected[c], absolute); !result) return result << " in channel " << c;
    return testing::AssertionSuccess();
}

/// A box of fractional radius along (dx, dy), tap by tap.
inline grid_t direct_box(const grid_t& source, double radius, int dx, int dy) {
    const auto reach = static_cast<int>(std::ceil(radius));
    return grid_t::of(source.width, source.height, [&](int x, int y) {
        double sum = 0;
        for (int k = -reach; k <= reach; ++k)
            sum += source.at(x + k * dx, y + k * dy) * std::min(1.0, radius + 1 - std::abs(k));
        return sum / (2 * radius + 1);
    });
}

/// Three boxes on each axis with the variance of a Gaussian.
inline grid_t direct_blur(grid_t grid, double sigma_x, double sigma_y) {
    const auto radius = [](double sigma) { return (std::sqrt(12 * sigma * sigma / 3 + 1) - 1) / 2; };
    for (int pass = 0; pass < 3; ++pass)
        grid = direct_box(direct_box(grid, radius(sigma_x), 1, 0), radius(sigma_y), 0, 1);
    return grid;
}

}  // namespace quillmark::qmkit::test
