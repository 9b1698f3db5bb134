#pragma once

#include <array>
#include <optional>
#include <span>

#include "num/lut.h"
#include "sys/vec.h"

namespace quillmark::qmkit::vel {

inline constexpr int response_entries = 1024;

/// How a film or a camera records light: entry i belongs to the input i / 1023, and the entries rise from 0 to 1.
using response_curve_t = std::array<float, response_entries>;

/// The curves for red, green and blue.
using response_t = std::array<const response_curve_t*, 3>;

/// All 141 curves.
std::span<const response_curve_t> response_tables();

/// The curves behind an item of the "Response" setting; nothing for the linear item and for an unknown one.
std::optional<response_t> response_curves(int item);

/// The curve at `value`, brought back to linear light from the curves' gamma of 2.2.
inline float response_lookup(std::span<const float, response_entries> curve, float value) {
    const num::lut_position_t at = num::lut_position(value, response_entries);
    return num::fast_pow(num::mix(curve[at.i0], curve[at.i1], at.t), 2.2f);
}

/// Sends a colour through the curves of an item, if it has any.
void apply_response_curve(sys::vec3_t& rgb, int item);

}  // namespace quillmark::qmkit::vel
