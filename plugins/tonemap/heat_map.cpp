#include "plugins/tonemap/heat_map.h"

#include <algorithm>
#include <cmath>

namespace quillmark::Vph {
namespace {

constexpr float log_of_darkest = -13.815511f;  // 1e-6
constexpr float log_of_range = 20.723267f;     // 1e9

constexpr float last_entry = 255;
constexpr float knot_spacing = 16;

/// Every sixteenth of the ramp's 256 entries, and its last; the others lie on straight lines between them.
constexpr float knots[][3] = {
    {1, 3, 8},      {15, 1, 99},    {63, 1, 143},   {108, 1, 161},   {143, 3, 165},   {175, 16, 153},
    {203, 34, 127}, {222, 57, 94},  {238, 83, 62},  {252, 112, 30},  {253, 139, 8},   {252, 166, 2},
    {254, 191, 2},  {253, 215, 23}, {253, 236, 72}, {251, 249, 154}, {253, 255, 254},
};

}  // namespace

std::array<float, 3> heat_color(float luminance) {
    const float level = luminance > 0 ? (std::log(luminance + 1e-6f) - log_of_darkest) / log_of_range : 0;
    const float entry = std::clamp(level, 0.0f, 1.0f) * last_entry;

    const auto knot = static_cast<int>(entry / knot_spacing);
    const float start = static_cast<float>(knot) * knot_spacing;
    const float weight = (entry - start) / std::min(knot_spacing, last_entry - start);
    const auto channel = [&](int c) { return std::lerp(knots[knot][c], knots[knot + 1][c], weight) / 255; };
    return {channel(0), channel(1), channel(2)};
}

}  // namespace quillmark::Vph
