#pragma once

namespace quillmark::qmkit::num {

/// ITU-R BT.601.
constexpr double luma(double r, double g, double b) { return 0.299 * r + 0.587 * g + 0.114 * b; }

}  // namespace quillmark::qmkit::num
