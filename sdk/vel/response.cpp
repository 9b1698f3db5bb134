#include "vel/response.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quillmark::qmkit::vel {
namespace {

/// A curve passes through (0, 0), its knots and (1, 1); x is the square root of the input.
struct knot_t {
    double x, y;
};

constexpr size_t free_knots = 12;
constexpr knot_t fitted_knots[][free_knots] = {
#include "assets/tables/response_curves.inc"
};

/// The curves for red, green and blue of the items from 1 on.
constexpr u8 item_curves[][3] = {
    {31, 31, 31},     // Quillmark camera
    {0, 1, 2},        // Agfacolor Futura 100
    {3, 4, 5},        // Agfacolor Futura 200
    {6, 7, 8},        // Agfacolor Futura 400
    {9, 10, 11},      // Agfacolor Futura II 100
    {12, 13, 14},     // Agfacolor Futura II 200
    {15, 16, 17},     // Agfacolor Futura II 400
    {18, 19, 20},     // Agfacolor HDC 100+
    {21, 22, 23},     // Agfacolor HDC 400+
    {24, 25, 26},     // Agfacolor HDC 200+
    {27, 28, 29},     // Agfacolor Optima II 100
    {30, 31, 32},     // Agfacolor Optima II 200
    {33, 34, 35},     // Agfacolor Ultra 050
    {36, 37, 38},     // Agfacolor Vista 100
    {39, 40, 41},     // Agfacolor Vista 200
    {42, 43, 44},     // Agfacolor Vista 400
    {45, 46, 47},     // Agfacolor Vista 800
    {48, 49, 50},     // Advantix 100
    {51, 52, 53},     // Advantix 200
    {54, 55, 56},     // Advantix 400
    {126, 127, 128},  // Canon DSC S315 #1
    {129, 130, 131},  // Canon DSC S315 #2
    {132, 133, 134},  // Canon DSC S315 #3
    {135, 136, 137},  // Canon DSC S315 #5
    {138, 139, 140},  // Canon DSC S315 #6
    {102, 103, 104},  // Ektachrome 100
    {84, 85, 86},     // Ektachrome 100+
    {87, 88, 89},     // Ektachrome 320t
    {90, 91, 92},     // Ektachrome 400x
    {93, 94, 95},     // Ektachrome 64
    {96, 97, 98},     // Ektachrome 64t
    {99, 100, 101},   // Ektachrome e100s
    {114, 115, 116},  // F125
    {117, 118, 119},  // F250
    {120, 121, 122},  // F400
    {123, 124, 125},  // FCI
    {57, 58, 59},     // Gold 100
    {60, 61, 62},     // Gold 200
    {105, 106, 107},  // Kodachrome 200
    {108, 109, 110},  // Kodachrome 25
    {111, 112, 113},  // Kodachrome 64
    {63, 64, 65},     // Max Zoom 800
    {66, 67, 68},     // Portra 100t
    {69, 70, 71},     // Portra 160n
    {72, 73, 74},     // Portra 160v
    {81, 82, 83},     // Portra 400n
    {78, 79, 80},     // Portra 400v
    {75, 76, 77},     // Portra 800
};

/// A cubic Hermite spline. Slopes that are the harmonic means of the neighbouring secants keep it monotone
/// (Butland, 1980).
response_curve_t expand(const knot_t (&fitted)[free_knots]) {
    std::array<knot_t, free_knots + 2> knots{};
    std::ranges::copy(fitted, knots.begin() + 1);
    knots.back() = {1, 1};

    const auto secant = [&](size_t k) { return (knots[k + 1].y - knots[k].y) / (knots[k + 1].x - knots[k].x); };
    const auto slope = [&](size_t k) {
        const double before = secant(k > 0 ? k - 1 : 0), after = secant(std::min(k, free_knots));
        return 2 * before * after / (before + after);
    };

    response_curve_t curve;
    size_t i = 0;
    const auto root = [&] { return std::sqrt(static_cast<double>(i) / (curve.size() - 1)); };
    for (size_t k = 0; k <= free_knots; ++k) {
        const double width = knots[k + 1].x - knots[k].x, straight = secant(k);
        const double leaving = slope(k) - straight, arriving = slope(k + 1) - straight;
        for (; root() < knots[k + 1].x; ++i) {
            const double t = (root() - knots[k].x) / width;
            const double bend = (1 - t) * leaving - t * arriving;
            curve[i] = static_cast<float>(knots[k].y + t * width * (straight + (1 - t) * bend));
        }
    }
    curve.back() = 1;
    return curve;
}

}  // namespace

std::span<const response_curve_t> response_tables() {
    static const std::vector<response_curve_t> tables = [] {
        std::vector<response_curve_t> curves(std::size(fitted_knots));
        std::transform(std::begin(fitted_knots), std::end(fitted_knots), curves.begin(), expand);
        return curves;
    }();
    return tables;
}

std::optional<response_t> response_curves(int item) {
    if (item < 1 || item > std::ssize(item_curves)) return std::nullopt;
    const auto& [red, green, blue] = item_curves[item - 1];
    const auto tables = response_tables();
    return response_t{&tables[red], &tables[green], &tables[blue]};
}

void apply_response_curve(sys::vec3_t& rgb, int item) {
    if (const auto curves = response_curves(item))
        for (size_t c = 0; c < 3; ++c) rgb[c] = response_lookup(*(*curves)[c], rgb[c]);
}

}  // namespace quillmark::qmkit::vel
