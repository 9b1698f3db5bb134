#include "qsc/nodes/map/patterns.h"

#include <algorithm>

#include "sys/numeric.h"

namespace quillmark::qmkit::qsc::map {
namespace {

using namespace sys::dag::decl;

constexpr row_c checker_attributes[] = {real(attr::checker_soften, L"Soften").range(0, 1).step(0.05)};
constexpr input_ids_t checker_inputs{attr::checker_swap, attr::checker_a_color, attr::checker_a_color_map,
                                     attr::checker_b_color, attr::checker_b_color_map};

constexpr row_c gradient_attributes[] = {choice(attr::gradient_mode, L"Mode", L"Linear|Swirl|Pyramidal|Radial")};
constexpr input_ids_t gradient_inputs{attr::gradient_swap, attr::gradient_a_color, attr::gradient_a_color_map,
                                      attr::gradient_b_color, attr::gradient_b_color_map};

constexpr row_c tiles_attributes[] = {
    choice(attr::tiles_brick, L"Brick",
           L"Square tiles|American Standard|English Standard|South African Standard|Australian Standard|Roman|"
           L"Jumbo Closure"),
    choice(attr::tiles_bond, L"Bond",
           L"Regular grid|Stretcher Bond|Stretcher Bond (1/3)|Stretcher Bond (2/3)|English Bond|Header Bond|"
           L"Flemish Bond|American Bond"),
    real(attr::tiles_mortar, L"Mortar", 0.1).range(0, 0.5).step(0.05),
    real(attr::tiles_bevel, L"Bevel").range(0.1, 1).step(0.05),
    real(attr::tiles_variance, L"Variance", 0.1).range(0, 1).step(0.05),
};
constexpr input_ids_t tiles_inputs{attr::tiles_swap, attr::tiles_a_color, attr::tiles_a_color_map, attr::tiles_b_color,
                                   attr::tiles_b_color_map};

/// How far a coordinate is from the middle of its unit interval: -0.5 to 0.5.
float from_middle(float x) { return x - std::floor(x) - 0.5f; }

/// 0 at the centre of an odd cell, 1 at that of an even one, 0.5 on every border.
float checker_ramp(vec3_t cells, size_t dimensions) {
    float distance = 0;
    bool odd = false;
    for (size_t axis = 0; axis < dimensions; ++axis) {
        distance = std::max(distance, std::abs(from_middle(cells[axis])));
        odd ^= std::fmod(std::floor(cells[axis]), 2.0f) != 0;
    }
    return odd ? distance : 1 - distance;
}

/// Steepens or flattens a ramp about its middle.
float harden(float t, float hardness) {
    constexpr float limit = 0.999999f;
    if (hardness > limit) return t >= 0.5f ? 1 : 0;
    if (hardness < -limit) return 0.5f;
    const float exponent = hardness >= 0 ? 1 / (1 - hardness) : 1 + hardness;
    const auto lower_half = [exponent](float x) { return 0.5f * std::pow(2 * x, exponent); };
    return t < 0.5f ? lower_half(t) : 1 - lower_half(1 - t);
}

double gradient_ramp(gradient_mode mode, vec3_t point) {
    constexpr double pi = sys::pi_v<double>;
    const double x = from_middle(point.x), y = from_middle(point.y);
    switch (mode) {
    case gradient_mode::swirl: return (std::atan2(y, x) + pi) / (2 * pi);
    case gradient_mode::pyramidal: return 1 - 2 * std::max(std::abs(x), std::abs(y));
    case gradient_mode::radial: return 1 - 2 * std::hypot(x, y);
    default: return x + 0.5;
    }
}

}  // namespace

void xchecker_c<float>::declare_attributes() {
    declare_map({1, 2}, {uvw_block(space_t::texture), checker_attributes, checker_inputs.rows()});
}

void xchecker_c<float>::update() {
    read_inputs(checker_inputs);
    placement_ = read_uvw(node());
    hardness_ = 1 - 2 * node().get_real(attr::checker_soften);
}

vec3_t xchecker_c<float>::evaluate(vec3_t uvw, bool environment, bool) {
    ensure_updated();
    const vec3_t cells = finite_point(2 * transform_uvw(placement_, uvw, environment));
    const float ramp = checker_ramp(cells, placement_.three_dimensional ? 3 : 2);
    return blend_inputs(harden(ramp, hardness_), uvw, environment);
}

void xgradient_c<float>::declare_attributes() {
    declare_map({1, 2}, {uvw_block(space_t::texture), gradient_attributes, gradient_inputs.rows()});
}

void xgradient_c<float>::update() {
    read_inputs(gradient_inputs);
    placement_ = read_uvw(node());
    mode_ = static_cast<gradient_mode>(node().get_int(attr::gradient_mode));
}

vec3_t xgradient_c<float>::evaluate(vec3_t uvw, bool environment, bool) {
    ensure_updated();
    const double ramp = gradient_ramp(mode_, transform_uvw(placement_, uvw, environment));
    return blend_inputs(static_cast<float>(ramp), uvw, environment);
}

void xtiles_c<float>::declare_attributes() {
    declare_map({1, 2}, {uvw_block(space_t::texture), tiles_attributes, tiles_inputs.rows()});
}

vec3_t xtiles_c<float>::evaluate(vec3_t, bool, bool) { return {}; }

}  // namespace quillmark::qmkit::qsc::map
