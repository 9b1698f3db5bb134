#pragma once

// Lengths in a scene count 8192 units to 200 metres.

namespace quillmark::qmkit::qsc {

inline constexpr float metres_per_unit = 200.0f / 8192;

constexpr float from_centimetres(float length) { return length * 8192 / 20000; }
constexpr float from_millimetres(float length) { return length * 8192 / 200000; }

}  // namespace quillmark::qmkit::qsc
